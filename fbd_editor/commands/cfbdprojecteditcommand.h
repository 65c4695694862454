#ifndef CFBDPROJECTEDITCOMMAND_H
#define CFBDPROJECTEDITCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdproject.h"
#include "fbd_editor_global.h"

#include <QtCore/qsharedpointer.h>

// The bodies that are not open, as a change through the whole project left
// them: the open diagram carries the project with every other body's
// changes, so swapping that project in and out is the part of the undo step
// that reaches them.
class FBD_EDITOR_EXPORT CFBDProjectEditCommand : public CFBDDiagramCommand
{
public:
    CFBDProjectEditCommand(CFBDDiagramModel *model, QSharedPointer<const CFBDProject> from,
                           QSharedPointer<const CFBDProject> to, const QString &text,
                           QUndoCommand *parent = nullptr);

    const QSharedPointer<const CFBDProject> &result() const { return m_to; }

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    QSharedPointer<const CFBDProject> m_from, m_to;
};

#endif // CFBDPROJECTEDITCOMMAND_H
