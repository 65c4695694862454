#ifndef CFBDDROPTARGET_H
#define CFBDDROPTARGET_H

#include "rules/cfbdwireinsertion.h"

#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>

class CFBDCanvasEditing;
class CFBDDiagramScene;
struct CFBDElement;
class QGraphicsItem;

// What a block dragged over the canvas wires itself to when let go: the
// wire under the mouse, else a free output next to one of its inputs. A
// block from the library counts as soon as it is dragged in; a block of
// the diagram only while it has no wire. While dragged the target is drawn
// over the canvas, in the colour that says whether its types fit.
class CFBDDropTarget
{
public:
    CFBDDropTarget(CFBDDiagramScene *scene, const CFBDCanvasEditing *editor);
    // The mark is the scene's item and goes with it.
    ~CFBDDropTarget() = default;
    CFBDDropTarget(const CFBDDropTarget &) = delete;
    CFBDDropTarget &operator=(const CFBDDropTarget &) = delete;

    // A block of the type from the library, its position at at.
    void trackNew(const QString &typeName, const QPointF &at);
    // The block the mouse is moving, if it is one unwired block.
    void trackMoved(const QPointF &mouse);
    // The target found last, and an end to its mark.
    CFBDWireInsertion::Target take();
    void clear();
    // The canvas was cleared with its items, the mark among them.
    void forget() { m_mark = nullptr; }
    const CFBDWireInsertion::Target &target() const { return m_target; }
    bool fits() const { return m_fits; }

private:
    void track(const CFBDElement &element, const QPointF &mouse);
    void show();

    CFBDDiagramScene *m_scene;
    const CFBDCanvasEditing *m_editor;
    CFBDWireInsertion::Target m_target;
    bool m_fits = false;
    QGraphicsItem *m_mark = nullptr;
};

#endif // CFBDDROPTARGET_H
