#include "commands/cfbddiagramcommand.h"

#include "document/cfbddiagrammodel.h"

CFBDDiagramCommand::CFBDDiagramCommand(CFBDDiagramModel *model, const QString &text,
                                       QUndoCommand *parent)
    : QUndoCommand(text, parent), m_model(model)
{
}

void CFBDDiagramCommand::redo()
{
    perform(false);
}

void CFBDDiagramCommand::undo()
{
    perform(true);
}

void CFBDDiagramCommand::perform(bool undoing)
{
    CFBDDiagramChange described = change();
    described.undoing = undoing;
    m_model->beginChange(described);
    if (undoing)
        revert();
    else
        apply();
    m_model->endChange();
}
