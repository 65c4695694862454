#include "cfbdblockitem.h"

#include "cfbdblockgeometry.h"
#include "cfbdwireitem.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>

namespace {

const QColor outline(0x33, 0x3b, 0x46);
const QColor selectedOutline(0x1f, 0x6f, 0xd1);
const QColor blockFill(0xff, 0xff, 0xf4);
const QColor variableFill(0xee, 0xf4, 0xff);

} // namespace

CFBDBlockItem::CFBDBlockItem(const CFBDElement &element)
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setZValue(1);
    setElement(element);
}

void CFBDBlockItem::setElement(const CFBDElement &element)
{
    prepareGeometryChange();
    m_element = element;
    m_size = CFBDBlockGeometry::size(element);
    m_bounds = CFBDBlockGeometry::bounds(element);
    setPos(element.position);
    update();
}

QRectF CFBDBlockItem::boundingRect() const
{
    return m_bounds;
}

void CFBDBlockItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const qreal detail = option->levelOfDetailFromTransform(painter->worldTransform());
    const bool selected = option->state & QStyle::State_Selected;
    const QRectF body(QPointF(0, 0), m_size);
    painter->setPen(QPen(selected ? selectedOutline : outline, selected ? 2 : 1));
    // Sized in scene units, so that text keeps to the widths the geometry
    // gives whatever the desktop's font.
    QFont small = painter->font();
    small.setPixelSize(11);
    painter->setFont(small);
    // Text is unreadable when zoomed far out and costs most of the drawing.
    const bool withText = detail >= 0.4;

    if (m_element.kind != CFBDElement::Block) {
        painter->setBrush(variableFill);
        painter->drawRoundedRect(body, 6, 6);
        if (withText) {
            const QString text = painter->fontMetrics().elidedText(m_element.name, Qt::ElideRight,
                                                                   int(body.width()) - 8);
            painter->drawText(body, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        const bool negated = m_element.kind == CFBDElement::InVariable
                ? !m_element.outputs.isEmpty() && m_element.outputs.first().negated
                : !m_element.inputs.isEmpty() && m_element.inputs.first().negated;
        if (negated) {
            const qreal x = m_element.kind == CFBDElement::InVariable ? body.right() : 0;
            painter->setBrush(Qt::white);
            painter->drawEllipse(QPointF(x, body.center().y()), 3, 3);
        }
        return;
    }

    painter->setBrush(blockFill);
    painter->drawRect(body);
    paintPins(painter, false, withText);
    paintPins(painter, true, withText);
    if (!withText)
        return;
    QFont bold = painter->font();
    bold.setBold(true);
    painter->save();
    painter->setFont(bold);
    painter->drawText(QRectF(0, 2, body.width(), 16), Qt::AlignCenter | Qt::TextSingleLine,
                      m_element.typeName);
    painter->restore();
    if (!m_element.name.isEmpty()) {
        const QString name = painter->fontMetrics().elidedText(m_element.name, Qt::ElideRight,
                                                               int(m_bounds.width()));
        painter->drawText(QRectF(m_bounds.left(), -18, m_bounds.width(), 16),
                          Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, name);
    }
}

void CFBDBlockItem::paintPins(QPainter *painter, bool output, bool withNames)
{
    const QVector<CFBDPin> &pins = output ? m_element.outputs : m_element.inputs;
    for (int i = 0; i < pins.size(); ++i) {
        const CFBDPin &pin = pins.at(i);
        const QPointF end = output ? CFBDBlockGeometry::outputPoint(m_element, i)
                                   : CFBDBlockGeometry::inputPoint(m_element, i);
        const QPointF edge(output ? m_size.width() : 0, end.y());
        if (pin.negated) {
            // The negation circle sits on the outline, the stub beyond it.
            const QPointF centre(edge.x() + (output ? 3 : -3), end.y());
            painter->drawLine(end, QPointF(centre.x() + (output ? 3 : -3), end.y()));
            painter->setBrush(Qt::white);
            painter->drawEllipse(centre, 3, 3);
        } else {
            painter->drawLine(end, edge);
        }
        if (withNames && !pin.name.isEmpty()) {
            const QRectF label(output ? m_size.width() / 2 : 4, end.y() - 8, m_size.width() / 2 - 4,
                               16);
            painter->drawText(label,
                              (output ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter
                                      | Qt::TextSingleLine,
                              pin.name);
        }
    }
}

CFBDPinRef CFBDBlockItem::pinAt(const QPointF &pos) const
{
    CFBDPinRef found;
    const int stub = CFBDBlockGeometry::stub;
    for (int side = 0; side < 2; ++side) {
        const bool output = side == 1;
        const QVector<CFBDPin> &pins = output ? m_element.outputs : m_element.inputs;
        for (int i = 0; i < pins.size(); ++i) {
            const QPointF end = output ? CFBDBlockGeometry::outputPoint(m_element, i)
                                       : CFBDBlockGeometry::inputPoint(m_element, i);
            // The stub, and a little of the outline it meets.
            const qreal reach = m_element.kind == CFBDElement::Block ? stub + 6 : 8;
            const QRectF area = output ? QRectF(end.x() - reach, end.y() - 6, reach + 4, 12)
                                       : QRectF(end.x() - 4, end.y() - 6, reach + 4, 12);
            if (area.contains(pos)) {
                found.elementId = m_element.localId;
                found.output = output;
                found.index = i;
                return found;
            }
        }
    }
    return found;
}

QPointF CFBDBlockItem::pinScenePos(bool output, int index) const
{
    return mapToScene(output ? CFBDBlockGeometry::outputPoint(m_element, index)
                             : CFBDBlockGeometry::inputPoint(m_element, index));
}

QVariant CFBDBlockItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange)
        return CFBDBlockGeometry::snap(value.toPointF());
    if (change == ItemPositionHasChanged) {
        for (CFBDWireItem *wire : qAsConst(m_wires))
            wire->updatePath();
    }
    return QGraphicsItem::itemChange(change, value);
}
