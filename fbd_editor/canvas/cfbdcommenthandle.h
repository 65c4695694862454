#ifndef CFBDCOMMENTHANDLE_H
#define CFBDCOMMENTHANDLE_H

#include "fbd_editor_global.h"

#include <QtCore/qsize.h>
#include <QtWidgets/qgraphicsitem.h>

class CFBDBlockItem;

// The grip at a selected comment's lower right corner: dragged, it shows
// the new outline and on release asks for that size. A child of the
// comment's item, so it moves and goes with it; the size is changed by
// whoever listens, who may refuse it.
class FBD_EDITOR_EXPORT CFBDCommentHandle : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit CFBDCommentHandle(CFBDBlockItem *comment);

    // To the corner of the comment's outline as it is now.
    void follow();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void resizeRequested(qint64 id, const QSizeF &size);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QSizeF sizeAt(const QPointF &scenePos) const;

    CFBDBlockItem *m_comment;
    // The outline while dragged; null otherwise.
    QGraphicsRectItem *m_preview = nullptr;
};

#endif // CFBDCOMMENTHANDLE_H
