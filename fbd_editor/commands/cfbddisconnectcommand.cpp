#include "commands/cfbddisconnectcommand.h"

CFBDDisconnectCommand::CFBDDisconnectCommand(CFBDDiagramModel *model,
                                             const QVector<CFBDWire> &wires, const QString &text,
                                             QUndoCommand *parent)
    : CFBDWiresCommand(model, wires, text, parent)
{
}

CFBDDiagramChange CFBDDisconnectCommand::change() const
{
    return changeOf(CFBDDiagramChange::Disconnect);
}

void CFBDDisconnectCommand::apply()
{
    takeOut();
}

void CFBDDisconnectCommand::revert()
{
    putIn();
}
