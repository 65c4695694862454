#include "commands/cfbdmoveelementscommand.h"

#include "document/cfbddiagrammodel.h"

#include <algorithm>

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
    QVector<Move> merged = m_moves;
    for (const Move &move : next->m_moves) {
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&move](const Move &own) { return own.id == move.id; });
        if (it == merged.end())
            return false;
        it->to = move.to;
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
