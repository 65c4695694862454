#include "commands/cfbdconnectcommand.h"

CFBDConnectCommand::CFBDConnectCommand(CFBDDiagramModel *model, const QVector<CFBDWire> &wires,
                                       const QString &text, QUndoCommand *parent)
    : CFBDWiresCommand(model, wires, text, parent)
{
}

CFBDDiagramChange CFBDConnectCommand::change() const
{
    return changeOf(CFBDDiagramChange::Connect);
}

void CFBDConnectCommand::apply()
{
    putIn();
}

void CFBDConnectCommand::revert()
{
    takeOut();
}
