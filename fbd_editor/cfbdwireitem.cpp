#include "cfbdwireitem.h"

#include "cfbdblockgeometry.h"
#include "cfbdblockitem.h"

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>

CFBDWireItem::CFBDWireItem(const CFBDWire &wire, CFBDBlockItem *from, CFBDBlockItem *to)
    : m_wire(wire), m_from(from), m_to(to)
{
    setFlag(ItemIsSelectable);
    setZValue(0.5);
    setPen(QPen(QColor(0x24, 0x2a, 0x33), 1.5));
    updatePath();
}

void CFBDWireItem::updatePath()
{
    const QPointF start = m_from->pinScenePos(true, m_wire.fromPin);
    const QPointF end = m_to->pinScenePos(false, m_wire.toPin);
    const qreal step = CFBDBlockGeometry::grid;
    QPainterPath path(start);
    if (end.x() >= start.x() + step) {
        const qreal middle = qRound((start.x() + end.x()) / 2 / step) * step;
        path.lineTo(middle, start.y());
        path.lineTo(middle, end.y());
    } else {
        // Backwards, as feedback runs: round under both blocks.
        const qreal below
                = std::max(m_from->sceneBoundingRect().bottom(), m_to->sceneBoundingRect().bottom())
                + step;
        path.lineTo(start.x() + step, start.y());
        path.lineTo(start.x() + step, below);
        path.lineTo(end.x() - step, below);
        path.lineTo(end.x() - step, end.y());
    }
    path.lineTo(end);
    setPath(path);
}

QRectF CFBDWireItem::boundingRect() const
{
    // Covers the wider shape below and the selected pen.
    return path().controlPointRect().adjusted(-5, -5, 5, 5);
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
    QPen line = pen();
    if (selected) {
        line.setColor(QColor(0x1f, 0x6f, 0xd1));
        line.setWidthF(2.5);
    }
    painter->setPen(line);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path());
}
