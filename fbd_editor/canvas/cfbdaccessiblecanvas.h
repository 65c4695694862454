#ifndef CFBDACCESSIBLECANVAS_H
#define CFBDACCESSIBLECANVAS_H

#include "fbd_editor_global.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qaccessiblewidget.h>

class CFBDDiagramScene;
class CFBDDiagramView;
class CFBDKeyboardFocus;

// The diagram view as a screen reader meets it: a canvas whose children are
// the diagram's elements in reading order (CFBDAccessibleElement), the one
// with the keyboard focus its focus child. It tells the platform when the
// keyboard focus moves, the selection changes or a wire being chosen by
// keyboard changes its end. The elements' interfaces are made when first
// asked for and dropped when their element goes, a new diagram comes or
// the view does, so that the platform's cache holds none for long.
class FBD_EDITOR_EXPORT CFBDAccessibleCanvas : public QAccessibleWidget
{
    Q_DECLARE_TR_FUNCTIONS(CFBDAccessibleCanvas)

public:
    explicit CFBDAccessibleCanvas(CFBDDiagramView *view);
    ~CFBDAccessibleCanvas() override;

    // Makes every diagram view answer with this interface: each view asks
    // when it is made and gives it back when it goes, so that the last one
    // takes the factory out of Qt before the library can be unloaded.
    static void installFactory();
    static void removeFactory();

    CFBDDiagramView *view() const;
    CFBDDiagramScene *scene() const;
    CFBDKeyboardFocus *keyboard() const;
    // Made when first asked for; null for an element the scene does not
    // show.
    QAccessibleInterface *elementInterface(qint64 id) const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    void focusMoved(qint64 id);
    void forget(qint64 id);
    void forgetAll();

    QPointer<CFBDDiagramScene> m_scene;
    mutable QHash<qint64, QAccessible::Id> m_elements;
    // Holds the connections to the scene and its model, which end with
    // this interface.
    QObject m_watch;
};

#endif // CFBDACCESSIBLECANVAS_H
