#include "commands/cfbdprojecteditcommand.h"

#include "document/cfbddiagrammodel.h"

#include <utility>

CFBDProjectEditCommand::CFBDProjectEditCommand(CFBDDiagramModel *model,
                                               QSharedPointer<const CFBDProject> from,
                                               QSharedPointer<const CFBDProject> to,
                                               const QString &text, QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_from(std::move(from)), m_to(std::move(to))
{
}

CFBDDiagramChange CFBDProjectEditCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::EditVariables;
    return change;
}

void CFBDProjectEditCommand::apply()
{
    model()->setProject(m_to);
}

void CFBDProjectEditCommand::revert()
{
    model()->setProject(m_from);
}
