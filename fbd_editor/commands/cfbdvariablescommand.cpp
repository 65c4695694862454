#include "commands/cfbdvariablescommand.h"

#include "document/cfbddiagrammodel.h"

CFBDVariablesCommand::CFBDVariablesCommand(CFBDDiagramModel *model,
                                           const QVector<CFBDVariable> &from,
                                           const QVector<CFBDVariable> &to, const QString &text,
                                           QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_from(from), m_to(to)
{
}

CFBDDiagramChange CFBDVariablesCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::EditVariables;
    return change;
}

void CFBDVariablesCommand::apply()
{
    model()->setVariables(m_to);
}

void CFBDVariablesCommand::revert()
{
    model()->setVariables(m_from);
}
