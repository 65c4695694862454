#ifndef CFBDKEYBOARDFOCUS_H
#define CFBDKEYBOARDFOCUS_H

#include "fbd_editor_global.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qvector.h>

class CFBDCanvasEditing;
class CFBDDiagramModel;
class CFBDDiagramScene;
class CFBDKeyboardWiring;
class QKeyEvent;

// The canvas without a mouse: one element has the keyboard focus, drawn
// with a dotted frame while the canvas has focus. Tab and Shift+Tab walk
// the elements in reading order (CFBDReadingOrder) and select each, as in a
// drawing program, and leave the canvas after the last; the arrow keys nudge
// what is selected, as they did before, and move to the nearest element that
// way when nothing is to be nudged; Ctrl+arrows move the focus alone, Space
// selects the focused element and Ctrl+Space adds or takes it from the
// selection. Enter opens it as a double-click does, W starts a wire from it
// (CFBDKeyboardWiring). It watches the scene's events from outside, so that
// the scene's own mouse and nudging stay as they were.
class FBD_EDITOR_EXPORT CFBDKeyboardFocus : public QObject
{
    Q_OBJECT

public:
    CFBDKeyboardFocus(CFBDDiagramScene *scene, CFBDCanvasEditing *editor);
    ~CFBDKeyboardFocus() override;

    CFBDDiagramScene *scene() const;
    const CFBDDiagramModel *model() const;
    CFBDKeyboardWiring *wiring() const { return m_wiring; }

    // -1: none.
    qint64 focusedElement() const { return m_focus; }
    // Scrolls the views to it unless told not to; the selection stays.
    void setFocusedElement(qint64 id, bool reveal = true);
    // Focused and the only element selected, as Tab leaves it.
    void focusAndSelect(qint64 id);
    // Whether the frame is on show: the canvas has the keyboard.
    bool isShown() const { return m_shown; }

    // The diagram's elements in reading order, made again only after a
    // change of the diagram.
    const QVector<qint64> &readingOrder() const;
    int readingIndex(qint64 id) const;
    // The element after (or before) from in reading order; from -1: the
    // first (or last). -1 past the end, unless wrap.
    qint64 next(qint64 from, bool forward, bool wrap) const;
    // The nearest element from from that way (an arrow key), or -1.
    qint64 neighbour(qint64 from, int arrowKey) const;
    // What a double-click does: a user block's body, else its name.
    void open(qint64 id);
    // Where a menu the keyboard asks for belongs, in scene coordinates: on
    // the pin a wire being chosen has, else on the focused element. False:
    // the keyboard is on nothing.
    bool menuPlace(QPointF *at) const;

signals:
    void focusChanged(qint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(QKeyEvent *event);
    bool arrowPressed(int key, Qt::KeyboardModifiers modifiers);
    void showFrame();
    void forgetOrder();
    void elementRemoved(qint64 id);
    void findLostFocus();

    CFBDDiagramScene *m_scene;
    CFBDCanvasEditing *m_editor;
    CFBDKeyboardWiring *m_wiring = nullptr;
    qint64 m_focus = -1;
    bool m_shown = false;
    // The element drawn with the frame, which may be gone.
    qint64 m_framed = -1;
    mutable QVector<qint64> m_order;
    mutable QHash<qint64, int> m_index;
    mutable bool m_orderValid = false;
    // The elements that followed a focused element taken away: the first
    // still there takes the focus once the edit is over.
    QVector<qint64> m_lostFollowers;
};

#endif // CFBDKEYBOARDFOCUS_H
