#include "canvas/cfbdcommenthandle.h"

#include "canvas/cfbdblockitem.h"

#include <QtGui/qcursor.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qgraphicssceneevent.h>

#include <algorithm>

namespace {

const qreal half = 4;
// Smaller than this a comment shows no line of text.
const QSizeF least(40, 20);

} // namespace

CFBDCommentHandle::CFBDCommentHandle(CFBDBlockItem *comment)
    : QGraphicsObject(comment), m_comment(comment)
{
    setObjectName(QStringLiteral("commentHandle"));
    setCursor(Qt::SizeFDiagCursor);
    setAcceptedMouseButtons(Qt::LeftButton);
    setToolTip(tr("Drag to resize the comment"));
    follow();
}

void CFBDCommentHandle::follow()
{
    setPos(m_comment->sceneBody().size().width(), m_comment->sceneBody().size().height());
}

QRectF CFBDCommentHandle::boundingRect() const
{
    return QRectF(-half, -half, 2 * half, 2 * half);
}

void CFBDCommentHandle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const CFBDStyle &style = m_comment->style();
    painter->setPen(style.pen(CFBDStyle::SelectedPen));
    painter->setBrush(style.brush(CFBDStyle::CommentFill));
    painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
}

QSizeF CFBDCommentHandle::sizeAt(const QPointF &scenePos) const
{
    const QPointF corner = scenePos - m_comment->scenePos();
    return QSizeF(std::max(least.width(), corner.x()), std::max(least.height(), corner.y()));
}

void CFBDCommentHandle::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    delete m_preview;
    m_preview = new QGraphicsRectItem(QRectF(QPointF(), m_comment->sceneBody().size()), m_comment);
    m_preview->setPen(m_comment->style().pen(CFBDStyle::PreviewPen));
    event->accept();
}

void CFBDCommentHandle::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_preview)
        m_preview->setRect(QRectF(QPointF(), sizeAt(event->scenePos())));
    event->accept();
}

void CFBDCommentHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    delete m_preview;
    m_preview = nullptr;
    event->accept();
    const QSizeF size = sizeAt(event->scenePos());
    if (size != m_comment->sceneBody().size())
        emit resizeRequested(m_comment->localId(), size);
}
