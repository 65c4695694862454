#ifndef CFBDVARIABLESCOMMAND_H
#define CFBDVARIABLESCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdvariable.h"
#include "fbd_editor_global.h"

// The body's declared variables, from one list to another as the
// declarations panel edited them; the list is small, so it is kept whole.
class FBD_EDITOR_EXPORT CFBDVariablesCommand : public CFBDDiagramCommand
{
public:
    CFBDVariablesCommand(CFBDDiagramModel *model, const QVector<CFBDVariable> &from,
                         const QVector<CFBDVariable> &to, const QString &text,
                         QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    QVector<CFBDVariable> m_from, m_to;
};

#endif // CFBDVARIABLESCOMMAND_H
