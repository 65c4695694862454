#include "commands/cfbdreshapewirecommand.h"

#include "document/cfbddiagrammodel.h"

CFBDReshapeWireCommand::CFBDReshapeWireCommand(CFBDDiagramModel *model, const CFBDWire &wire,
                                               const QVector<QPointF> &from,
                                               const QVector<QPointF> &to, const QString &text,
                                               QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_wire(wire), m_from(from), m_to(to)
{
}

CFBDDiagramChange CFBDReshapeWireCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::ReshapeWire;
    change.wires = {m_wire};
    return change;
}

void CFBDReshapeWireCommand::apply()
{
    model()->setWirePoints(m_wire, m_to);
}

void CFBDReshapeWireCommand::revert()
{
    model()->setWirePoints(m_wire, m_from);
}
