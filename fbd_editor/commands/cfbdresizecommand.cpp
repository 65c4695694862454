#include "commands/cfbdresizecommand.h"

#include "document/cfbddiagrammodel.h"

CFBDResizeCommand::CFBDResizeCommand(CFBDDiagramModel *model, qint64 id, const QSizeF &from,
                                     const QSizeF &to, const QString &text, QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_id(id), m_from(from), m_to(to)
{
}

CFBDDiagramChange CFBDResizeCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::ResizeElement;
    change.elementIds = {m_id};
    return change;
}

void CFBDResizeCommand::apply()
{
    model()->resizeElement(m_id, m_to);
}

void CFBDResizeCommand::revert()
{
    model()->resizeElement(m_id, m_from);
}
