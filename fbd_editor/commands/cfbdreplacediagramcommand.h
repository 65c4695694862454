#ifndef CFBDREPLACEDIAGRAMCOMMAND_H
#define CFBDREPLACEDIAGRAMCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

// The whole diagram at once, as when the unsaved changes of a recovery
// copy come back on top of the diagram as loaded: one step, so that undo
// shows the diagram as the file has it.
class FBD_EDITOR_EXPORT CFBDReplaceDiagramCommand : public CFBDDiagramCommand
{
public:
    CFBDReplaceDiagramCommand(CFBDDiagramModel *model, const CFBDDiagram &from,
                              const CFBDDiagram &to, const QString &text,
                              QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    CFBDDiagram m_from, m_to;
};

#endif // CFBDREPLACEDIAGRAMCOMMAND_H
