#include "commands/cfbdremoveelementscommand.h"

CFBDRemoveElementsCommand::CFBDRemoveElementsCommand(CFBDDiagramModel *model,
                                                     const QVector<CFBDElement> &elements,
                                                     const QString &text, QUndoCommand *parent)
    : CFBDElementsCommand(model, elements, text, parent)
{
}

CFBDDiagramChange CFBDRemoveElementsCommand::change() const
{
    return changeOf(CFBDDiagramChange::RemoveElements);
}

void CFBDRemoveElementsCommand::apply()
{
    takeOut();
}

void CFBDRemoveElementsCommand::revert()
{
    putIn();
}
