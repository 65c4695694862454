#ifndef CFBDCANVASCOMMANDS_H
#define CFBDCANVASCOMMANDS_H

#include "document/cfbdpinref.h"
#include "document/cfbdwire.h"

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>

#include <optional>

class CFBDActionSet;
class CFBDDiagramEditor;
class CFBDDiagramScene;
class CFBDDiagramView;
class CFBDElementCommands;
class QAbstractScrollArea;
class QMenu;
class QWidget;

// What the actions do on the canvas: the clipboard, deleting, selecting,
// aligning, zooming, placing from the library, and the context menus of
// the canvas, a block, a pin and a wire. Every change is asked of the
// editor, which may refuse it. With focus in another list or text, the
// clipboard, Delete and Select All leave the diagram alone.
class CFBDCanvasCommands : public QObject
{
    Q_OBJECT

public:
    CFBDCanvasCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene, CFBDDiagramView *view,
                       CFBDActionSet *actions, QWidget *window);

    // Near the middle of what is on show, on free space.
    void place(const QString &typeName);
    void contextMenu(const QPointF &scenePos, const QPoint &globalPos);
    // Adding and shaping the elements that are not blocks.
    CFBDElementCommands *elements() const { return m_elements; }

signals:
    void message(const QString &text);

private:
    // The list, tree or text with focus when it is not the canvas: the
    // clipboard, Delete and Select All act on the view in front of the
    // user, never on a diagram behind it.
    QAbstractScrollArea *otherViewInFront() const;
    void copySelection();
    void pasteClipboard();
    // The wires that start or end at the pin.
    QVector<CFBDWire> wiresAt(const CFBDPinRef &pin) const;
    void disconnectPin(const CFBDPinRef &pin);
    void zoomToSheet();

    CFBDDiagramEditor *m_editor;
    CFBDDiagramScene *m_scene;
    CFBDDiagramView *m_view;
    CFBDActionSet *m_actions;
    QWidget *m_window;
    CFBDElementCommands *m_elements;
    // What the last context menu was opened on, for its pin action.
    CFBDPinRef m_menuPin;
    // Where the canvas's own menu was opened, while it is open.
    std::optional<QPointF> m_pasteAt;
    QPointer<QMenu> m_menu;
};

#endif // CFBDCANVASCOMMANDS_H
