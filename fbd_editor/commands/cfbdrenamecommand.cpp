#include "commands/cfbdrenamecommand.h"

#include "document/cfbddiagrammodel.h"

CFBDRenameCommand::CFBDRenameCommand(CFBDDiagramModel *model, qint64 id, const QString &from,
                                     const QString &to, const QString &text, QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_id(id), m_from(from), m_to(to)
{
}

CFBDDiagramChange CFBDRenameCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::RenameElement;
    change.elementIds = {m_id};
    return change;
}

void CFBDRenameCommand::apply()
{
    model()->renameElement(m_id, m_to);
}

void CFBDRenameCommand::revert()
{
    model()->renameElement(m_id, m_from);
}
