#include "canvas/cfbdwireitem.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbditemgrid.h"
#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdroutefit.h"
#include "layout/cfbdwirerouter.h"

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>

namespace {

const qreal grid = CFBDBlockGeometry::grid;
bool near(qreal a, qreal b)
{
    return qAbs(a - b) < 0.5;
}

qreal snapped(qreal value)
{
    return qRound(value / grid) * grid;
}

QPainterPath polyline(const QVector<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    return path;
}

QString endName(const CFBDBlockItem *item, bool output, int pin)
{
    const CFBDElement &element = item->element();
    const QVector<CFBDPin> &pins = output ? element.outputs : element.inputs;
    const QString pinName = pin >= 0 && pin < pins.size() ? pins.at(pin).name : QString();
    if (element.kind != CFBDElement::Block)
        return pinName.isEmpty() ? element.name : element.name + QLatin1Char('.') + pinName;
    const QString owner = element.name.isEmpty() ? element.typeName : element.name;
    return pinName.isEmpty() ? owner : owner + QLatin1Char('.') + pinName;
}

} // namespace

CFBDWireItem::~CFBDWireItem()
{
    if (m_gridScene)
        CFBDItemGrid::remove(m_gridScene, CFBDItemGrid::Wires, this);
}

CFBDWireItem::CFBDWireItem(const CFBDWire &wire, CFBDBlockItem *from, CFBDBlockItem *to)
    : m_from(from), m_to(to)
{
    m_ends.fromId = wire.fromId;
    m_ends.fromPin = wire.fromPin;
    m_ends.toId = wire.toId;
    m_ends.toPin = wire.toPin;
    setFlag(ItemIsSelectable);
    // The tooltip is made when the mouse comes, not for every wire built.
    setAcceptHoverEvents(true);
    setZValue(0.5);
    adoptPoints();
    updatePath();
}

void CFBDWireItem::refresh()
{
    adoptPoints();
    updatePath();
}

const CFBDStyle &CFBDWireItem::style() const
{
    return m_from->style();
}

const QVector<QPointF> &CFBDWireItem::modelPoints() const
{
    static const QVector<QPointF> none;
    const CFBDDiagram &diagram = m_from->model()->diagram();
    const int index = diagram.wireInto(m_ends.toId, m_ends.toPin);
    if (index < 0)
        return none;
    // The input end names the wire; a wire from elsewhere into the same
    // input is not this one.
    const CFBDWire &wire = diagram.wires.at(index);
    return wire.fromId == m_ends.fromId && wire.fromPin == m_ends.fromPin ? wire.points : none;
}

void CFBDWireItem::adoptPoints()
{
    m_anchorFrom = m_from->pinScenePos(true, m_ends.fromPin);
    m_anchorTo = m_to->pinScenePos(false, m_ends.toPin);
}

QVector<QPointF> CFBDWireItem::storedPoints(const QVector<QPointF> &route)
{
    QVector<QPointF> points(route.crbegin(), route.crend());
    return points;
}

void CFBDWireItem::updatePath()
{
    const QPointF start = m_from->pinScenePos(true, m_ends.fromPin);
    const QPointF end = m_to->pinScenePos(false, m_ends.toPin);
    // A stored shape is kept, its ends taken along to where the pins are
    // (during a drag, before the model moves them), as a move will store
    // it; a wire without one is the editor's to route.
    const QVector<QPointF> &stored = modelPoints();
    m_followsPoints = !stored.isEmpty();
    prepareGeometryChange();
    m_route = m_followsPoints
            ? CFBDRouteFit::fit(storedPoints(stored), m_anchorFrom, start, m_anchorTo, end)
            : routed(start, end);
    setPath(polyline(m_route));
    // Entered where the route runs, for the wires routed after it. The
    // wire belongs to its ends' scene, even before it is added to it.
    const QGraphicsScene *scene = m_from->scene();
    if (m_gridScene && m_gridScene != scene)
        CFBDItemGrid::remove(m_gridScene, CFBDItemGrid::Wires, this);
    m_gridScene = scene;
    if (scene)
        CFBDItemGrid::place(scene, CFBDItemGrid::Wires, this, runRects(), fan());
    m_from->refreshJunctions(m_ends.fromPin);
}

QPair<const void *, int> CFBDWireItem::fan() const
{
    return {m_from, m_ends.fromPin};
}

QVector<QRectF> CFBDWireItem::runRects() const
{
    QVector<QRectF> rects;
    for (int i = 1; i < m_route.size(); ++i)
        rects.append(QRectF(m_route.at(i - 1), m_route.at(i)).normalized());
    if (rects.isEmpty())
        rects.append(path().controlPointRect());
    return rects;
}

QVector<QPointF> CFBDWireItem::routed(const QPointF &start, const QPointF &end) const
{
    const QRectF fromBody = m_from->sceneBody();
    const QRectF toBody = m_to->sceneBody();
    QVector<QRectF> obstacles {m_from->sceneOutline()};
    if (m_to != m_from)
        obstacles.append(m_to->sceneOutline());
    QVector<QLineF> avoid;
    if (const QGraphicsScene *scene = m_from->scene()) {
        const QRectF region = QRectF(start, end)
                                      .normalized()
                                      .adjusted(-3 * grid, -3 * grid, 3 * grid, 3 * grid);
        // Enough to know when the router would give up.
        const QVector<CFBDBlockItem *> found
                = CFBDBlockItem::itemsIn(scene, region, CFBDWireRouter::maxObstacles + 3);
        for (CFBDBlockItem *item : found) {
            if (item != m_from && item != m_to)
                obstacles.append(item->sceneOutline());
        }
        // Other wires' runs nearby, but for those from the same output,
        // which share the way on purpose; not looked for where the router
        // gives up anyway.
        const QVector<QGraphicsItem *> wires = obstacles.size() > CFBDWireRouter::maxObstacles
                ? QVector<QGraphicsItem *>()
                : CFBDItemGrid::near(scene, CFBDItemGrid::Wires, region, INT_MAX, fan());
        for (QGraphicsItem *item : wires) {
            const auto *other = static_cast<const CFBDWireItem *>(item);
            for (int i = 1; i < other->m_route.size(); ++i) {
                const QLineF run(other->m_route.at(i - 1), other->m_route.at(i));
                if (QRectF(run.p1(), run.p2())
                            .normalized()
                            .adjusted(-1, -1, 1, 1)
                            .intersects(region))
                    avoid.append(run);
            }
        }
    }
    // Wires between the pins of two blocks step in lanes of their own.
    const int lane = m_ends.fromPin + m_ends.toPin;
    QVector<QPointF> points = CFBDWireRouter::route(start, end, obstacles, lane, avoid);
    if (points.isEmpty()) {
        const qreal below = snapped(std::max(fromBody.bottom(), toBody.bottom())) + grid;
        points = CFBDWireRouter::simpleRoute(start, end, below, lane);
    }
    return points;
}

int CFBDWireItem::segmentAt(const QPointF &scenePos, qreal tolerance) const
{
    int best = -1;
    qreal bestDistance = tolerance;
    for (int i = 0; i + 1 < m_route.size(); ++i) {
        const QPointF a = m_route.at(i), b = m_route.at(i + 1);
        const QPointF ab = b - a;
        const qreal length2 = QPointF::dotProduct(ab, ab);
        const qreal t = length2 > 0
                ? std::clamp(QPointF::dotProduct(scenePos - a, ab) / length2, 0.0, 1.0)
                : 0.0;
        const qreal distance = QLineF(a + t * ab, scenePos).length();
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QVector<QPointF> CFBDWireItem::routeWithSegmentMoved(int segment, const QPointF &scenePos) const
{
    const QVector<QPointF> &r = m_route;
    if (segment < 0 || segment + 1 >= r.size())
        return r;
    const QPointF a = r.at(segment), b = r.at(segment + 1);
    QPointF delta;
    if (near(a.y(), b.y()))
        delta = QPointF(0, snapped(scenePos.y()) - a.y());
    else if (near(a.x(), b.x()))
        delta = QPointF(snapped(scenePos.x()) - a.x(), 0);
    else
        return r;
    if (delta.isNull())
        return r;
    const QPointF along = (b - a) / QLineF(a, b).length();
    QVector<QPointF> out;
    if (segment == 0) {
        // The output's pin stays where it is, with a stub before the step.
        const QPointF stub = a + along * std::min(grid, QLineF(a, b).length() / 2);
        out << a << stub << stub + delta;
    } else {
        out << r.mid(0, segment) << a + delta;
    }
    if (segment + 2 == r.size()) {
        const QPointF stub = b - along * std::min(grid, QLineF(a, b).length() / 2);
        out << stub + delta << stub << b;
    } else {
        out << b + delta << r.mid(segment + 2);
    }
    return CFBDWireRouter::simplified(out);
}

void CFBDWireItem::setPreview(const QVector<QPointF> &route)
{
    prepareGeometryChange();
    m_preview = route;
    update();
}

const QVector<QPointF> &CFBDWireItem::junctions() const
{
    m_from->settleJunctions(m_ends.fromPin);
    return m_junctions;
}

void CFBDWireItem::setJunctions(const QVector<QPointF> &dots)
{
    if (dots != m_junctions) {
        m_junctions = dots;
        update();
    }
}

QString CFBDWireItem::description() const
{
    return QStringLiteral("%1 %2 %3")
            .arg(endName(m_from, true, m_ends.fromPin), QString(QChar(0x2192)),
                 endName(m_to, false, m_ends.toPin));
}

QVariant CFBDWireItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Taken out of its scene without being deleted: out of the grid too.
    if (change == ItemSceneHasChanged && !scene() && m_gridScene) {
        CFBDItemGrid::remove(m_gridScene, CFBDItemGrid::Wires, this);
        m_gridScene = nullptr;
    }
    return QGraphicsPathItem::itemChange(change, value);
}

void CFBDWireItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setToolTip(description());
    QGraphicsPathItem::hoverEnterEvent(event);
}

QRectF CFBDWireItem::boundingRect() const
{
    // Covers the wider shape, the selected pen, the dots and the preview.
    QRectF rect = path().controlPointRect();
    if (!m_preview.isEmpty())
        rect |= polyline(m_preview).controlPointRect();
    return rect.adjusted(-5, -5, 5, 5);
}

QPainterPath CFBDWireItem::shape() const
{
    // Wide enough to be clicked.
    QPainterPathStroker stroker;
    stroker.setWidth(8);
    return stroker.createStroke(path());
}

void CFBDWireItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const bool selected = option->state & QStyle::State_Selected;
    const CFBDStyle &style = this->style();
    const QPen &line = style.pen(selected ? CFBDStyle::SelectedWirePen : CFBDStyle::WirePen);
    painter->setPen(line);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path());
    if (!junctions().isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(line.brush());
        for (const QPointF &dot : m_junctions)
            painter->drawEllipse(dot, 3, 3);
    }
    if (!m_preview.isEmpty()) {
        painter->setPen(style.pen(CFBDStyle::PreviewPen));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(polyline(m_preview));
    }
}
