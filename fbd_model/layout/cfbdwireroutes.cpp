#include "layout/cfbdwireroutes.h"

#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdwirerouter.h"

#include <QtCore/qmath.h>
#include <QtCore/qset.h>

#include <algorithm>

namespace {

const qreal grid = CFBDBlockGeometry::grid;
// The index's cell: a few blocks wide.
const qreal cell = 200;
// A wire's name label sits above its block; the canvas keeps wires off it.
const qreal nameHeight = 16;

QRectF bodyOf(const CFBDElement &element)
{
    return CFBDBlockGeometry::body(element).translated(element.position);
}

QRectF outlineOf(const CFBDElement &element)
{
    const QRectF body = bodyOf(element);
    if (element.kind != CFBDElement::Block || element.name.isEmpty())
        return body;
    return body.adjusted(0, -nameHeight, 0, 0);
}

qreal snapped(qreal value)
{
    return qRound(value / grid) * grid;
}

} // namespace

CFBDWireRoutes::CFBDWireRoutes(const CFBDDiagram &diagram, const QVector<CFBDElement> &changed,
                               const QVector<CFBDWire> &made)
    : m_diagram(diagram)
{
    for (const CFBDElement &element : changed)
        m_changed.insert(element.localId, element);
    auto index = [this](const CFBDElement &element) {
        for (const Cell &at : cellsOf(bodyOf(element)))
            m_elements[at].append(element.localId);
    };
    for (const CFBDElement &element : diagram.elements) {
        if (!m_changed.contains(element.localId))
            index(element);
    }
    for (const CFBDElement &element : qAsConst(m_changed))
        index(element);
    QSet<QPair<qint64, int>> replaced;
    for (const CFBDWire &wire : made)
        replaced.insert(qMakePair(wire.toId, wire.toPin));
    for (const CFBDWire &wire : diagram.wires) {
        if (!replaced.contains(qMakePair(wire.toId, wire.toPin)))
            addRuns(wire);
    }
}

const CFBDElement *CFBDWireRoutes::element(qint64 id) const
{
    const auto it = m_changed.constFind(id);
    return it != m_changed.constEnd() ? &it.value() : m_diagram.element(id);
}

QVector<CFBDWireRoutes::Cell> CFBDWireRoutes::cellsOf(const QRectF &rect) const
{
    QVector<Cell> cells;
    const int left = qFloor(rect.left() / cell), right = qFloor(rect.right() / cell);
    const int top = qFloor(rect.top() / cell), bottom = qFloor(rect.bottom() / cell);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y)
            cells.append(qMakePair(x, y));
    }
    return cells;
}

void CFBDWireRoutes::addRuns(const CFBDWire &wire)
{
    for (int i = 1; i < wire.points.size(); ++i) {
        const QLineF line(wire.points.at(i - 1), wire.points.at(i));
        const int run = int(m_runs.size());
        m_runs.append({line, wire.fromId, wire.fromPin});
        for (const Cell &at : cellsOf(QRectF(line.p1(), line.p2()).normalized()))
            m_runCells[at].append(run);
    }
}

CFBDWire CFBDWireRoutes::routed(const CFBDWire &wire)
{
    const CFBDElement *source = element(wire.fromId);
    const CFBDElement *target = element(wire.toId);
    if (!wire.points.isEmpty() || !source || !target)
        return wire;
    const QPointF start = source->position + CFBDBlockGeometry::outputPoint(*source, wire.fromPin);
    const QPointF end = target->position + CFBDBlockGeometry::inputPoint(*target, wire.toPin);
    QVector<QRectF> obstacles {outlineOf(*source)};
    if (target != source)
        obstacles.append(outlineOf(*target));
    const QRectF region
            = QRectF(start, end).normalized().adjusted(-3 * grid, -3 * grid, 3 * grid, 3 * grid);
    const QVector<Cell> cells = cellsOf(region);
    // As the canvas looks: enough to know when the router would give up.
    QSet<qint64> seen {wire.fromId, wire.toId};
    for (const Cell &at : cells) {
        for (qint64 id : m_elements.value(at)) {
            if (obstacles.size() > CFBDWireRouter::maxObstacles + 2)
                break;
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const CFBDElement *other = element(id);
            if (other && bodyOf(*other).intersects(region))
                obstacles.append(outlineOf(*other));
        }
    }
    // Other wires' runs nearby, but for those of the same output, which
    // share their way on purpose.
    QVector<QLineF> avoid;
    if (obstacles.size() <= CFBDWireRouter::maxObstacles) {
        QSet<int> runs;
        for (const Cell &at : cells) {
            for (int run : m_runCells.value(at)) {
                const Run &r = m_runs.at(run);
                if ((r.fromId == wire.fromId && r.fromPin == wire.fromPin) || runs.contains(run))
                    continue;
                runs.insert(run);
                if (QRectF(r.line.p1(), r.line.p2())
                            .normalized()
                            .adjusted(-1, -1, 1, 1)
                            .intersects(region))
                    avoid.append(r.line);
            }
        }
    }
    // Wires between the pins of two blocks step in lanes of their own.
    const int lane = wire.fromPin + wire.toPin;
    QVector<QPointF> route = CFBDWireRouter::route(start, end, obstacles, lane, avoid);
    if (route.isEmpty()) {
        const qreal below
                = snapped(std::max(bodyOf(*source).bottom(), bodyOf(*target).bottom())) + grid;
        route = CFBDWireRouter::simpleRoute(start, end, below, lane);
    }
    CFBDWire made = wire;
    made.points = QVector<QPointF>(route.crbegin(), route.crend());
    addRuns(made);
    return made;
}

QVector<CFBDWire> CFBDWireRoutes::routed(const CFBDDiagram &diagram, const QVector<CFBDWire> &wires,
                                         const QVector<CFBDElement> &changed)
{
    const bool any = std::any_of(wires.cbegin(), wires.cend(),
                                 [](const CFBDWire &wire) { return wire.points.isEmpty(); });
    if (!any)
        return wires;
    CFBDWireRoutes routes(diagram, changed, wires);
    QVector<CFBDWire> out;
    out.reserve(wires.size());
    for (const CFBDWire &wire : wires)
        out.append(routes.routed(wire));
    return out;
}
