#include "canvas/cfbdexecutionorderoverlay.h"

#include "document/cfbddiagrammodel.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleoption.h>

CFBDExecutionOrderOverlay::CFBDExecutionOrderOverlay(const CFBDDiagramModel *model,
                                                     const CFBDStyle &style)
    : m_model(model), m_style(style)
{
    // Over the elements and their wires, and never in the way of a click.
    setZValue(1000);
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

QRectF CFBDExecutionOrderOverlay::badgeRect(const QPointF &elementPosition)
{
    // Above and left of the corner: clear of the instance name and the pins.
    return QRectF(elementPosition - QPointF(30, 17), QSizeF(28, 16));
}

void CFBDExecutionOrderOverlay::refresh(const QHash<qint64, int> &runPlaces)
{
    prepareGeometryChange();
    m_runPlaces = runPlaces;
    m_bounds = QRectF();
    for (const CFBDElement &element : m_model->diagram().elements) {
        if (!badgeText(element.localId).isEmpty())
            m_bounds |= badgeRect(element.position);
    }
    update();
}

QString CFBDExecutionOrderOverlay::badgeText(qint64 id) const
{
    const CFBDElement *element = m_model->diagram().element(id);
    if (!element || element->kind == CFBDElement::Comment)
        return QString();
    if (element->executionOrderId > 0)
        return QString::number(element->executionOrderId);
    const int place = m_runPlaces.value(id, 0);
    return place > 0 ? QStringLiteral("(%1)").arg(place) : QString();
}

QRectF CFBDExecutionOrderOverlay::boundingRect() const
{
    return m_bounds.adjusted(-1, -1, 1, 1);
}

void CFBDExecutionOrderOverlay::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                      QWidget *)
{
    painter->setFont(m_style.font(CFBDStyle::SmallFont));
    for (const CFBDElement &element : m_model->diagram().elements) {
        const QRectF badge = badgeRect(element.position);
        if (!option->exposedRect.intersects(badge))
            continue;
        const QString text = badgeText(element.localId);
        if (text.isEmpty())
            continue;
        const bool set = element.executionOrderId > 0;
        painter->setPen(set ? QPen(m_style.colour(CFBDStyle::Selected))
                            : m_style.pen(CFBDStyle::QuietPen));
        painter->setBrush(set ? m_style.brush(CFBDStyle::Selected)
                              : m_style.brush(CFBDStyle::Sheet));
        painter->drawRoundedRect(badge, 7, 7);
        painter->setPen(set ? QPen(m_style.colour(CFBDStyle::Sheet))
                            : m_style.pen(CFBDStyle::QuietPen));
        painter->drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}
