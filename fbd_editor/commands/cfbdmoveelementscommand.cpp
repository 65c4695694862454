#include "commands/cfbdmoveelementscommand.h"

#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdroutefit.h"
#include "layout/cfbdwireroutes.h"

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
    QHash<QPair<qint64, int>, int> routes;
    for (int i = 0; i < m_routes.size(); ++i)
        routes.insert(qMakePair(m_routes.at(i).wire.toId, m_routes.at(i).wire.toPin), i);
    for (const Route &route : next->m_routes) {
        const auto it = routes.constFind(qMakePair(route.wire.toId, route.wire.toPin));
        if (it == routes.constEnd())
            m_routes.append(route);
        else
            m_routes[it.value()].after = route.after;
    }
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

// Once, before the first move: the model still has every element where
// it was.
void CFBDMoveElementsCommand::fitRoutes()
{
    m_fitted = true;
    QHash<qint64, QPointF> to;
    for (const Move &move : qAsConst(m_moves))
        to.insert(move.id, move.to);
    const CFBDDiagram &diagram = model()->diagram();
    // Wires without a route that an end of moved: stored as drawn where
    // the elements land, so that the file shows no diagonal the canvas
    // does not. Those whose ends stay where they were keep the file's
    // form.
    QVector<CFBDWire> unrouted;
    for (const CFBDWire &wire : diagram.wires) {
        if (!to.contains(wire.fromId) && !to.contains(wire.toId))
            continue;
        if (wire.points.isEmpty()) {
            unrouted.append(wire);
            continue;
        }
        const CFBDElement *source = diagram.element(wire.fromId);
        const CFBDElement *target = diagram.element(wire.toId);
        if (!source || !target)
            continue;
        const QPointF fromPin = CFBDBlockGeometry::outputPoint(*source, wire.fromPin);
        const QPointF toPin = CFBDBlockGeometry::inputPoint(*target, wire.toPin);
        // Stored from the input end; fitted from the output end.
        const QVector<QPointF> route(wire.points.crbegin(), wire.points.crend());
        const QVector<QPointF> fitted = CFBDRouteFit::fit(
                route, source->position + fromPin,
                to.value(wire.fromId, source->position) + fromPin, target->position + toPin,
                to.value(wire.toId, target->position) + toPin);
        m_routes.append({wire, wire.points, QVector<QPointF>(fitted.crbegin(), fitted.crend())});
    }
    if (unrouted.isEmpty())
        return;
    QVector<CFBDElement> landed;
    for (const Move &move : qAsConst(m_moves)) {
        if (const CFBDElement *element = diagram.element(move.id)) {
            landed.append(*element);
            landed.last().position = move.to;
        }
    }
    for (const CFBDWire &wire : CFBDWireRoutes::routed(diagram, unrouted, landed)) {
        if (!wire.points.isEmpty())
            m_routes.append({wire, {}, wire.points});
    }
}

void CFBDMoveElementsCommand::apply()
{
    if (!m_fitted)
        fitRoutes();
    for (const Move &move : qAsConst(m_moves))
        model()->moveElement(move.id, move.to);
    // After the moves, so that each wire takes its new shape from pins
    // already in place.
    for (const Route &route : qAsConst(m_routes))
        model()->setWirePoints(route.wire, route.after);
}

void CFBDMoveElementsCommand::revert()
{
    for (const Move &move : qAsConst(m_moves))
        model()->moveElement(move.id, move.from);
    for (const Route &route : qAsConst(m_routes))
        model()->setWirePoints(route.wire, route.before);
}
