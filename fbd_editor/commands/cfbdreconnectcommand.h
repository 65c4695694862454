#ifndef CFBDRECONNECTCOMMAND_H
#define CFBDRECONNECTCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdwire.h"
#include "fbd_editor_global.h"

// One end of a wire dragged to another pin: the old wire goes and the new
// one comes in a single step, and undo gives back the old one with its
// route.
class FBD_EDITOR_EXPORT CFBDReconnectCommand : public CFBDDiagramCommand
{
public:
    CFBDReconnectCommand(CFBDDiagramModel *model, const CFBDWire &from, const CFBDWire &to,
                         const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    CFBDWire m_from, m_to;
};

#endif // CFBDRECONNECTCOMMAND_H
