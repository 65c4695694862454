#include "commands/cfbdreplacediagramcommand.h"

#include "document/cfbddiagrammodel.h"

CFBDReplaceDiagramCommand::CFBDReplaceDiagramCommand(CFBDDiagramModel *model,
                                                     const CFBDDiagram &from, const CFBDDiagram &to,
                                                     const QString &text, QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_from(from), m_to(to)
{
}

CFBDDiagramChange CFBDReplaceDiagramCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::ReplaceDiagram;
    return change;
}

void CFBDReplaceDiagramCommand::apply()
{
    model()->reset(m_to);
}

void CFBDReplaceDiagramCommand::revert()
{
    model()->reset(m_from);
}
