#include "commands/cfbdelementscommand.h"

#include "document/cfbddiagrammodel.h"

CFBDElementsCommand::CFBDElementsCommand(CFBDDiagramModel *model,
                                         const QVector<CFBDElement> &elements, const QString &text,
                                         QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_elements(elements)
{
}

CFBDDiagramChange CFBDElementsCommand::changeOf(CFBDDiagramChange::Kind kind) const
{
    CFBDDiagramChange change;
    change.kind = kind;
    for (const CFBDElement &element : m_elements)
        change.elementIds.append(element.localId);
    return change;
}

void CFBDElementsCommand::putIn()
{
    for (const CFBDElement &element : qAsConst(m_elements))
        model()->addElement(element);
}

void CFBDElementsCommand::takeOut()
{
    for (const CFBDElement &element : qAsConst(m_elements))
        model()->removeElement(element.localId);
}
