#include "run/cfbdlivevalueitem.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

namespace {

const QColor forcedColour(0xe0, 0x7b, 0x00);

QFont labelFont()
{
    QFont font;
    font.setPointSizeF(7);
    return font;
}

} // namespace

CFBDLiveValueItem::CFBDLiveValueItem(Kind kind, QGraphicsItem *parent, const QPointF &at)
    : QGraphicsItem(parent), m_kind(kind)
{
    setPos(at);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setFlag(ItemStacksBehindParent, false);
    // Above the wires and blocks around it.
    setZValue(kind == WireValue ? 0.5 : 2);
}

QColor CFBDLiveValueItem::trueColour()
{
    return QColor(0x1e, 0xa0, 0x3c);
}

QColor CFBDLiveValueItem::falseColour()
{
    return QColor(0x3a, 0x5f, 0xcd);
}

bool CFBDLiveValueItem::setValue(const CFBDValue &value, bool forced, bool repaint)
{
    if (value == m_value && value.isValid() == m_value.isValid() && forced == m_forced)
        return false;
    // Most changes leave the outline as it was: a wire's colour, a BOOL
    // pin's hidden label. Only a label of another width moves the scene's
    // index, which is what a large diagram would pay for on every scan.
    const QString before = text();
    const QColor colourBefore = colour();
    const QRectF rectBefore = labelRect();
    const CFBDValue old = m_value;
    const bool oldForced = m_forced;
    m_value = value;
    m_forced = forced;
    const QRectF rectAfter = labelRect();
    if (rectAfter != rectBefore) {
        m_value = old;
        m_forced = oldForced;
        prepareGeometryChange();
        m_value = value;
        m_forced = forced;
    }
    if (repaint && (text() != before || colour() != colourBefore || rectAfter != rectBefore))
        update();
    return true;
}

QColor CFBDLiveValueItem::colour() const
{
    if (m_kind != WireValue || !m_value.isValid() || m_value.type() != CFBDPinType::Bool)
        return QColor();
    return m_value.toBool() ? trueColour() : falseColour();
}

QString CFBDLiveValueItem::text() const
{
    if (m_kind != PinValue || !m_value.isValid())
        return QString();
    if (m_value.type() == CFBDPinType::Bool && !m_alwaysLabelled)
        return QString();
    return m_forced ? QStringLiteral("F ") + m_value.toLiteral() : m_value.toLiteral();
}

QRectF CFBDLiveValueItem::labelRect() const
{
    const QString shown = text();
    if (shown.isEmpty())
        return QRectF();
    const QFontMetricsF metrics(labelFont());
    const QSizeF size(metrics.horizontalAdvance(shown) + 6, metrics.height() + 2);
    // Above the pin and to its right, clear of the wire.
    return QRectF(QPointF(2, -size.height() - 2), size);
}

QRectF CFBDLiveValueItem::boundingRect() const
{
    switch (m_kind) {
    case WireValue:
        return parentItem() ? parentItem()->boundingRect().adjusted(-2, -2, 2, 2) : QRectF();
    case PinValue:
        return labelRect().adjusted(-1, -1, 1, 1);
    case Breakpoint:
        return QRectF(-6, -6, 12, 12);
    case StoppedHere:
        return parentItem() ? parentItem()->boundingRect().adjusted(-4, -4, 4, 4) : QRectF();
    }
    return QRectF();
}

void CFBDLiveValueItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    switch (m_kind) {
    case WireValue: {
        const QColor shown = colour();
        const QGraphicsItem *parent = parentItem();
        if (!shown.isValid() || !parent)
            return;
        // Only wire items, path items of their own type, are given one.
        const auto *wire = static_cast<const QGraphicsPathItem *>(parent);
        painter->setPen(QPen(shown, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(wire->path());
        return;
    }
    case PinValue: {
        const QRectF rect = labelRect();
        if (rect.isEmpty())
            return;
        painter->setPen(QPen(m_forced ? forcedColour : QColor(0x6b, 0x72, 0x80), 1));
        QColor fill = m_value.type() == CFBDPinType::Bool
                ? (m_value.toBool() ? trueColour() : falseColour()).lighter(170)
                : QColor(0xff, 0xfb, 0xe6);
        painter->setBrush(fill);
        painter->drawRoundedRect(rect, 2, 2);
        painter->setFont(labelFont());
        painter->setPen(m_forced ? forcedColour.darker(130) : QColor(0x1f, 0x29, 0x37));
        painter->drawText(rect, Qt::AlignCenter, text());
        return;
    }
    case Breakpoint:
        painter->setPen(QPen(QColor(0x8b, 0x10, 0x10), 1));
        painter->setBrush(QColor(0xd9, 0x26, 0x26));
        painter->drawEllipse(boundingRect().adjusted(1, 1, -1, -1));
        return;
    case StoppedHere:
        painter->setPen(QPen(QColor(0xf5, 0xa6, 0x23), 3));
        painter->setBrush(QColor(0xf5, 0xa6, 0x23, 40));
        painter->drawRoundedRect(boundingRect().adjusted(2, 2, -2, -2), 4, 4);
        return;
    }
}
