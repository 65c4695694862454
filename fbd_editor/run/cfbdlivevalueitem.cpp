#include "run/cfbdlivevalueitem.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "style/cfbdstyle.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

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

const CFBDStyle *CFBDLiveValueItem::style() const
{
    const QGraphicsItem *parent = parentItem();
    if (parent && parent->type() == CFBDWireItem::Type)
        return &static_cast<const CFBDWireItem *>(parent)->style();
    if (parent && parent->type() == CFBDBlockItem::Type)
        return &static_cast<const CFBDBlockItem *>(parent)->style();
    return nullptr;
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
    m_value = value;
    m_forced = forced;
    const bool resized = remeasure();
    if (repaint && (resized || text() != before || colour() != colourBefore))
        update();
    return true;
}

void CFBDLiveValueItem::restyle()
{
    if (remeasure())
        update();
}

bool CFBDLiveValueItem::remeasure()
{
    const QRectF rect = measureLabel();
    if (rect == m_labelRect)
        return false;
    prepareGeometryChange();
    m_labelRect = rect;
    return true;
}

QColor CFBDLiveValueItem::colour() const
{
    if (m_kind != WireValue || !m_value.isValid() || m_value.type() != CFBDPinType::Bool)
        return QColor();
    const CFBDStyle *style = this->style();
    if (!style)
        return QColor();
    return style->colour(m_value.toBool() ? CFBDStyle::LiveTrue : CFBDStyle::LiveFalse);
}

QString CFBDLiveValueItem::text() const
{
    if (m_kind != PinValue || !m_value.isValid())
        return QString();
    if (m_value.type() == CFBDPinType::Bool && !m_alwaysLabelled)
        return QString();
    return m_forced ? QStringLiteral("F ") + m_value.toLiteral() : m_value.toLiteral();
}

QRectF CFBDLiveValueItem::measureLabel() const
{
    const QString shown = text();
    const CFBDStyle *style = this->style();
    if (shown.isEmpty() || !style)
        return QRectF();
    const QFontMetricsF metrics(style->font(CFBDStyle::ValueFont));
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
        return m_labelRect.adjusted(-1, -1, 1, 1);
    case Breakpoint:
        return QRectF(-6, -6, 12, 12);
    case StoppedHere:
        return parentItem() ? parentItem()->boundingRect().adjusted(-4, -4, 4, 4) : QRectF();
    }
    return QRectF();
}

void CFBDLiveValueItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const CFBDStyle *style = this->style();
    if (!style)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    switch (m_kind) {
    case WireValue: {
        if (!colour().isValid())
            return;
        // Only wire items, path items of their own type, are given one.
        const auto *wire = static_cast<const QGraphicsPathItem *>(parentItem());
        painter->setPen(
                style->pen(m_value.toBool() ? CFBDStyle::LiveTruePen : CFBDStyle::LiveFalsePen));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(wire->path());
        return;
    }
    case PinValue: {
        const QRectF &rect = m_labelRect;
        if (rect.isEmpty())
            return;
        painter->setPen(
                style->pen(m_forced ? CFBDStyle::ForcedOutlinePen : CFBDStyle::ValueOutlinePen));
        const CFBDStyle::Colour fill = m_value.type() != CFBDPinType::Bool ? CFBDStyle::ValueFill
                : m_value.toBool()                                         ? CFBDStyle::LiveTrueFill
                                   : CFBDStyle::LiveFalseFill;
        painter->setBrush(style->brush(fill));
        painter->drawRoundedRect(rect, 2, 2);
        painter->setFont(style->font(CFBDStyle::ValueFont));
        painter->setPen(style->pen(m_forced ? CFBDStyle::ForcedTextPen : CFBDStyle::ValueTextPen));
        painter->drawText(rect, Qt::AlignCenter, text());
        return;
    }
    case Breakpoint:
        painter->setPen(style->pen(CFBDStyle::BreakpointPen));
        painter->setBrush(style->brush(CFBDStyle::Breakpoint));
        painter->drawEllipse(boundingRect().adjusted(1, 1, -1, -1));
        return;
    case StoppedHere:
        painter->setPen(style->pen(CFBDStyle::StoppedHerePen));
        painter->setBrush(style->brush(CFBDStyle::StoppedHereFill));
        painter->drawRoundedRect(boundingRect().adjusted(2, 2, -2, -2), 4, 4);
        return;
    }
}
