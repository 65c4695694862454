#include "commands/cfbdaddelementscommand.h"

CFBDAddElementsCommand::CFBDAddElementsCommand(CFBDDiagramModel *model,
                                               const QVector<CFBDElement> &elements,
                                               const QString &text, QUndoCommand *parent)
    : CFBDElementsCommand(model, elements, text, parent)
{
}

CFBDDiagramChange CFBDAddElementsCommand::change() const
{
    return changeOf(CFBDDiagramChange::AddElements);
}

void CFBDAddElementsCommand::apply()
{
    putIn();
}

void CFBDAddElementsCommand::revert()
{
    takeOut();
}
