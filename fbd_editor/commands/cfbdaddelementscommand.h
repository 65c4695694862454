#ifndef CFBDADDELEMENTSCOMMAND_H
#define CFBDADDELEMENTSCOMMAND_H

#include "commands/cfbdelementscommand.h"
#include "fbd_editor_global.h"

// New elements, with the local ids they were given: a placed block, or the
// elements of a paste, whose wires a connect in the same step adds.
class FBD_EDITOR_EXPORT CFBDAddElementsCommand : public CFBDElementsCommand
{
public:
    CFBDAddElementsCommand(CFBDDiagramModel *model, const QVector<CFBDElement> &elements,
                           const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;
};

#endif // CFBDADDELEMENTSCOMMAND_H
