#ifndef CFBDREMOVEELEMENTSCOMMAND_H
#define CFBDREMOVEELEMENTSCOMMAND_H

#include "commands/cfbdelementscommand.h"
#include "fbd_editor_global.h"

// Elements taken out, whole, so that undo puts each back with its local id
// and the wires that Delete disconnected in the same step find their pins
// again.
class FBD_EDITOR_EXPORT CFBDRemoveElementsCommand : public CFBDElementsCommand
{
public:
    CFBDRemoveElementsCommand(CFBDDiagramModel *model, const QVector<CFBDElement> &elements,
                              const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;
};

#endif // CFBDREMOVEELEMENTSCOMMAND_H
