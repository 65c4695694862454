#include "commands/cfbdmoveelementscommand.h"

#include "document/cfbddiagrammodel.h"

#include <QtCore/qhash.h>

CFBDMoveElementsCommand::CFBDMoveElementsCommand(CFBDDiagramModel *model,
                                                 const QVector<Move> &moves, const QString &text,
                                                 QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_moves(moves)
{
}

bool CFBDMoveElementsCommand::mergeWith(const QUndoCommand *other)
{
    // Same id, so the same class.
    const auto *next = static_cast<const CFBDMoveElementsCommand *>(other);
    if (m_nudgedAt < 0 || next->m_nudgedAt < 0 || next->m_nudgedAt - m_nudgedAt > nudgePause
        || next->m_moves.size() != m_moves.size())
        return false;
    // By id, so that a burst on thousands of selected elements stays linear.
    QHash<qint64, int> index;
    index.reserve(m_moves.size());
    for (int i = 0; i < m_moves.size(); ++i)
        index.insert(m_moves.at(i).id, i);
    QVector<Move> merged = m_moves;
    for (const Move &move : next->m_moves) {
        const auto it = index.constFind(move.id);
        if (it == index.constEnd())
            return false;
        merged[it.value()].to = move.to;
    }
    m_moves = merged;
    // The pause is counted from the latest press, not the first.
    m_nudgedAt = next->m_nudgedAt;
    return true;
}

CFBDDiagramChange CFBDMoveElementsCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::MoveElements;
    for (const Move &move : m_moves)
        change.elementIds.append(move.id);
    return change;
}

void CFBDMoveElementsCommand::apply()
{
    for (const Move &move : qAsConst(m_moves))
        model()->moveElement(move.id, move.to);
}

void CFBDMoveElementsCommand::revert()
{
    for (const Move &move : qAsConst(m_moves))
        model()->moveElement(move.id, move.from);
}
