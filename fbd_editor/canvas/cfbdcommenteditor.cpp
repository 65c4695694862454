#include "canvas/cfbdcommenteditor.h"

#include "canvas/cfbdblockitem.h"

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextcursor.h>
#include <QtGui/qtextdocument.h>

CFBDCommentEditor::CFBDCommentEditor(const CFBDBlockItem *comment) : m_id(comment->localId())
{
    setObjectName(QStringLiteral("commentEditor"));
    setFont(comment->style().font(CFBDStyle::TextFont));
    setDefaultTextColor(comment->style().pen(CFBDStyle::TextPen).color());
    m_fill = comment->style().brush(CFBDStyle::CommentFill);
    m_frame = comment->style().pen(CFBDStyle::SelectedPen);
    setPlainText(comment->element().name);
    document()->setDocumentMargin(2);
    const QRectF body = comment->sceneBody();
    setTextWidth(std::max(40.0, body.width() - 4));
    setPos(body.topLeft() + QPointF(2, 0));
    // Over every element and wire.
    setZValue(1000);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    setTextCursor(all);
}

void CFBDCommentEditor::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        finish(true);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        finish(false);
        event->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void CFBDCommentEditor::focusOutEvent(QFocusEvent *event)
{
    QGraphicsTextItem::focusOutEvent(event);
    // A menu or a dialog over the canvas takes focus only for a while.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finish(true);
}

void CFBDCommentEditor::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    // An opaque sheet, so that the text below does not show through.
    painter->fillRect(boundingRect(), m_fill);
    painter->setPen(m_frame);
    painter->drawRect(boundingRect());
    QGraphicsTextItem::paint(painter, option, widget);
}

void CFBDCommentEditor::finish(bool keep)
{
    if (m_finished)
        return;
    m_finished = true;
    // Gone from sight at once; whoever listens deletes it later.
    hide();
    if (keep)
        emit committed(toPlainText());
    else
        emit cancelled();
}
