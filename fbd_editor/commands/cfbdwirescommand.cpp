#include "commands/cfbdwirescommand.h"

#include "document/cfbddiagrammodel.h"

CFBDWiresCommand::CFBDWiresCommand(CFBDDiagramModel *model, const QVector<CFBDWire> &wires,
                                   const QString &text, QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_wires(wires)
{
}

CFBDDiagramChange CFBDWiresCommand::changeOf(CFBDDiagramChange::Kind kind) const
{
    CFBDDiagramChange change;
    change.kind = kind;
    change.wires = m_wires;
    return change;
}

void CFBDWiresCommand::putIn()
{
    model()->addWires(m_wires);
}

void CFBDWiresCommand::takeOut()
{
    model()->removeWires(m_wires);
}
