#ifndef CFBDRESIZECOMMAND_H
#define CFBDRESIZECOMMAND_H

#include "commands/cfbddiagramcommand.h"

#include <QtCore/qsize.h>

// One element's outline, from one size to another: a comment made larger
// by its handle. An empty size gives the outline back to the geometry.
class FBD_EDITOR_EXPORT CFBDResizeCommand : public CFBDDiagramCommand
{
public:
    CFBDResizeCommand(CFBDDiagramModel *model, qint64 id, const QSizeF &from, const QSizeF &to,
                      const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    qint64 m_id;
    QSizeF m_from, m_to;
};

#endif // CFBDRESIZECOMMAND_H
