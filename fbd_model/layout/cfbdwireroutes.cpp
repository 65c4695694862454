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
// More wires to route than this: an index of the diagram pays.
const int smallBatch = 8;
// A block's name sits above it; the canvas keeps wires off it.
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

QRectF rectOf(const QLineF &line)
{
    return QRectF(line.p1(), line.p2()).normalized();
}

qreal snapped(qreal value)
{
    return qRound(value / grid) * grid;
}

quint64 cellKey(int x, int y)
{
    return (quint64(quint32(x)) << 32) | quint32(y);
}

// Each cell the rect touches.
template<typename F>
void forCells(const QRectF &rect, F each)
{
    const int left = qFloor(rect.left() / cell), right = qFloor(rect.right() / cell);
    const int top = qFloor(rect.top() / cell), bottom = qFloor(rect.bottom() / cell);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y)
            each(cellKey(x, y));
    }
}

} // namespace

CFBDWireRoutes::CFBDWireRoutes(const CFBDDiagram &diagram, const QVector<CFBDElement> &changed,
                               const QVector<CFBDWire> &made)
    : m_diagram(diagram)
{
    for (const CFBDElement &element : changed)
        m_changed.insert(element.localId, element);
    m_elements.reserve(int(diagram.elements.size() + m_changed.size()));
    for (const CFBDElement &element : diagram.elements) {
        if (!m_changed.contains(element.localId))
            m_elements.append(&element);
    }
    for (const CFBDElement &element : qAsConst(m_changed))
        m_elements.append(&element);
    QSet<QPair<qint64, int>> replaced;
    int unrouted = 0;
    for (const CFBDWire &wire : made) {
        replaced.insert(qMakePair(wire.toId, wire.toPin));
        unrouted += wire.points.isEmpty() ? 1 : 0;
    }
    for (const CFBDWire &wire : diagram.wires) {
        if (replaced.contains(qMakePair(wire.toId, wire.toPin)))
            continue;
        for (int i = 1; i < wire.points.size(); ++i)
            m_runs.append(
                    {QLineF(wire.points.at(i - 1), wire.points.at(i)), wire.fromId, wire.fromPin});
    }
    m_indexed = unrouted > smallBatch;
    if (m_indexed) {
        for (int i = 0; i < m_elements.size(); ++i)
            forCells(bodyOf(*m_elements.at(i)),
                     [&](quint64 key) { m_elementCells.emplace_back(key, i); });
        for (int i = 0; i < m_runs.size(); ++i)
            forCells(rectOf(m_runs.at(i).line),
                     [&](quint64 key) { m_runCells.emplace_back(key, i); });
        std::sort(m_elementCells.begin(), m_elementCells.end());
        std::sort(m_runCells.begin(), m_runCells.end());
    }
    m_elementSeen.fill(0, m_elements.size());
    m_runSeen.fill(0, m_runs.size());
}

const CFBDElement *CFBDWireRoutes::element(qint64 id) const
{
    const auto it = m_changed.constFind(id);
    return it != m_changed.constEnd() ? &it.value() : m_diagram.element(id);
}

void CFBDWireRoutes::addRun(const Run &run, bool made)
{
    const int index = int(m_runs.size());
    m_runs.append(run);
    m_runSeen.append(0);
    if (made && m_indexed)
        forCells(rectOf(run.line), [&](quint64 key) { m_madeCells[key].append(index); });
}

void CFBDWireRoutes::elementsNear(const QRectF &rect,
                                  const std::function<bool(const CFBDElement &)> &each)
{
    if (!m_indexed) {
        for (const CFBDElement *element : qAsConst(m_elements)) {
            if (bodyOf(*element).intersects(rect) && !each(*element))
                return;
        }
        return;
    }
    ++m_stamp;
    bool more = true;
    forCells(rect, [&](quint64 key) {
        auto it = std::lower_bound(m_elementCells.cbegin(), m_elementCells.cend(),
                                   std::make_pair(key, 0));
        for (; more && it != m_elementCells.cend() && it->first == key; ++it) {
            if (m_elementSeen.at(it->second) == m_stamp)
                continue;
            m_elementSeen[it->second] = m_stamp;
            const CFBDElement &element = *m_elements.at(it->second);
            if (bodyOf(element).intersects(rect))
                more = each(element);
        }
    });
}

void CFBDWireRoutes::runsNear(const QRectF &rect, const std::function<void(const Run &)> &each)
{
    const auto near = [&rect](const Run &run) {
        return rectOf(run.line).adjusted(-1, -1, 1, 1).intersects(rect);
    };
    if (!m_indexed) {
        for (const Run &run : qAsConst(m_runs)) {
            if (near(run))
                each(run);
        }
        return;
    }
    ++m_stamp;
    const auto visit = [&](int index) {
        if (m_runSeen.at(index) == m_stamp)
            return;
        m_runSeen[index] = m_stamp;
        if (near(m_runs.at(index)))
            each(m_runs.at(index));
    };
    forCells(rect, [&](quint64 key) {
        auto it = std::lower_bound(m_runCells.cbegin(), m_runCells.cend(), std::make_pair(key, 0));
        for (; it != m_runCells.cend() && it->first == key; ++it)
            visit(it->second);
        const auto made = m_madeCells.constFind(key);
        if (made != m_madeCells.constEnd()) {
            for (int index : made.value())
                visit(index);
        }
    });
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
    // As the canvas looks: enough to know when the router would give up.
    elementsNear(region, [&](const CFBDElement &other) {
        if (other.localId != wire.fromId && other.localId != wire.toId)
            obstacles.append(outlineOf(other));
        return obstacles.size() <= CFBDWireRouter::maxObstacles + 2;
    });
    // Other wires' runs nearby, but for those of the same output, which
    // share their way on purpose.
    QVector<QLineF> avoid;
    if (obstacles.size() <= CFBDWireRouter::maxObstacles) {
        runsNear(region, [&](const Run &run) {
            if (run.fromId != wire.fromId || run.fromPin != wire.fromPin)
                avoid.append(run.line);
        });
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
    for (int i = 1; i < route.size(); ++i)
        addRun({QLineF(route.at(i - 1), route.at(i)), wire.fromId, wire.fromPin}, true);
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
