#ifndef CFBDCONNECTCOMMAND_H
#define CFBDCONNECTCOMMAND_H

#include "commands/cfbdwirescommand.h"
#include "fbd_editor_global.h"

// New wires between free pins: one drawn by hand, or those among pasted
// elements. Whether each fits is the editor's question, asked first.
class FBD_EDITOR_EXPORT CFBDConnectCommand : public CFBDWiresCommand
{
public:
    CFBDConnectCommand(CFBDDiagramModel *model, const QVector<CFBDWire> &wires, const QString &text,
                       QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;
};

#endif // CFBDCONNECTCOMMAND_H
