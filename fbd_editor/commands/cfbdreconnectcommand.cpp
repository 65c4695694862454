#include "commands/cfbdreconnectcommand.h"

#include "document/cfbddiagrammodel.h"

CFBDReconnectCommand::CFBDReconnectCommand(CFBDDiagramModel *model, const CFBDWire &from,
                                           const CFBDWire &to, const QString &text,
                                           QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_from(from), m_to(to)
{
}

CFBDDiagramChange CFBDReconnectCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::Reconnect;
    change.wires = {m_from, m_to};
    return change;
}

void CFBDReconnectCommand::apply()
{
    model()->removeWire(m_from);
    model()->addWire(m_to);
}

void CFBDReconnectCommand::revert()
{
    model()->removeWire(m_to);
    model()->addWire(m_from);
}
