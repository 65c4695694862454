#ifndef CFBDCOMMENTEDITOR_H
#define CFBDCOMMENTEDITOR_H

#include "fbd_editor_global.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpen.h>
#include <QtWidgets/qgraphicsitem.h>

class CFBDBlockItem;

// A comment's text edited where it stands, over its box: Enter starts a new
// line, Ctrl+Enter or a click elsewhere keeps the text, Escape drops it.
// It only reports the outcome, once, and hides; whoever opened it changes
// the diagram and deletes the editor.
class FBD_EDITOR_EXPORT CFBDCommentEditor : public QGraphicsTextItem
{
    Q_OBJECT

public:
    // Over the comment, with its text selected and focus on it.
    explicit CFBDCommentEditor(const CFBDBlockItem *comment);

    qint64 commentId() const { return m_id; }
    // Ends the typing as Ctrl+Enter does, keeping the text.
    void keep() { finish(true); }

signals:
    void committed(const QString &text);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void finish(bool keep);

    qint64 m_id;
    QBrush m_fill;
    QPen m_frame;
    bool m_finished = false;
};

#endif // CFBDCOMMENTEDITOR_H
