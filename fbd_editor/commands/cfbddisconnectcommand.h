#ifndef CFBDDISCONNECTCOMMAND_H
#define CFBDDISCONNECTCOMMAND_H

#include "commands/cfbdwirescommand.h"
#include "fbd_editor_global.h"

// Wires taken away, by themselves or as the first part of deleting the
// elements they join; undo draws them again as they were stored.
class FBD_EDITOR_EXPORT CFBDDisconnectCommand : public CFBDWiresCommand
{
public:
    CFBDDisconnectCommand(CFBDDiagramModel *model, const QVector<CFBDWire> &wires,
                          const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;
};

#endif // CFBDDISCONNECTCOMMAND_H
