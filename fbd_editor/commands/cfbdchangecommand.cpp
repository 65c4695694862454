#include "commands/cfbdchangecommand.h"

#include "document/cfbddiagrammodel.h"

#include <algorithm>

CFBDChangeCommand::CFBDChangeCommand(CFBDDiagramModel *model, const QString &text) : m_model(model)
{
    setText(text);
}

void CFBDChangeCommand::move(qint64 id, const QPointF &from, const QPointF &to)
{
    if (from != to)
        m_moves.append({id, from, to});
}

void CFBDChangeCommand::reshapeWire(const CFBDWire &wire, const QVector<QPointF> &from,
                                    const QVector<QPointF> &to)
{
    if (from != to)
        m_reshapes.append({wire, from, to});
}

void CFBDChangeCommand::rename(qint64 id, const QString &from, const QString &to)
{
    if (from != to)
        m_renames.append({id, from, to});
}

void CFBDChangeCommand::setVariables(const QVector<CFBDVariable> &from,
                                     const QVector<CFBDVariable> &to)
{
    m_variablesChanged = from != to;
    m_variablesFrom = from;
    m_variablesTo = to;
}

void CFBDChangeCommand::replace(const CFBDDiagram &from, const CFBDDiagram &to)
{
    m_replaced = true;
    m_diagramFrom = from;
    m_diagramTo = to;
}

bool CFBDChangeCommand::isEmpty() const
{
    return m_added.isEmpty() && m_removed.isEmpty() && m_wiresAdded.isEmpty()
            && m_wiresRemoved.isEmpty() && m_moves.isEmpty() && m_renames.isEmpty()
            && m_reshapes.isEmpty() && !m_variablesChanged && !m_replaced;
}

bool CFBDChangeCommand::mergeWith(const QUndoCommand *other)
{
    // A pause ends the burst: the next nudge is a step of its own.
    const int burst = 1000;
    const auto *next = static_cast<const CFBDChangeCommand *>(other);
    if (!m_nudge || !next->m_nudge || !m_lastNudge.isValid() || m_lastNudge.elapsed() > burst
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
    m_lastNudge.start();
    return true;
}

void CFBDChangeCommand::redo()
{
    if (m_nudge && !m_lastNudge.isValid())
        m_lastNudge.start();
    if (m_replaced)
        m_model->reset(m_diagramTo);
    if (m_variablesChanged)
        m_model->setVariables(m_variablesTo);
    for (const CFBDWire &wire : qAsConst(m_wiresRemoved))
        m_model->removeWire(wire);
    for (const CFBDElement &element : qAsConst(m_removed))
        m_model->removeElement(element.localId);
    for (const CFBDElement &element : qAsConst(m_added))
        m_model->addElement(element);
    for (const CFBDWire &wire : qAsConst(m_wiresAdded))
        m_model->addWire(wire);
    for (const Move &move : qAsConst(m_moves))
        m_model->moveElement(move.id, move.to);
    for (const Rename &rename : qAsConst(m_renames))
        m_model->renameElement(rename.id, rename.to);
    for (const Reshape &reshape : qAsConst(m_reshapes))
        m_model->setWirePoints(reshape.wire, reshape.to);
}

void CFBDChangeCommand::undo()
{
    for (const Reshape &reshape : qAsConst(m_reshapes))
        m_model->setWirePoints(reshape.wire, reshape.from);
    if (m_variablesChanged)
        m_model->setVariables(m_variablesFrom);
    for (const Rename &rename : qAsConst(m_renames))
        m_model->renameElement(rename.id, rename.from);
    for (const Move &move : qAsConst(m_moves))
        m_model->moveElement(move.id, move.from);
    for (const CFBDWire &wire : qAsConst(m_wiresAdded))
        m_model->removeWire(wire);
    for (const CFBDElement &element : qAsConst(m_added))
        m_model->removeElement(element.localId);
    for (const CFBDElement &element : qAsConst(m_removed))
        m_model->addElement(element);
    for (const CFBDWire &wire : qAsConst(m_wiresRemoved))
        m_model->addWire(wire);
    if (m_replaced)
        m_model->reset(m_diagramFrom);
}
