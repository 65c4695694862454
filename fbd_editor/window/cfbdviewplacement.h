#ifndef CFBDVIEWPLACEMENT_H
#define CFBDVIEWPLACEMENT_H

#include <QtCore/qbytearray.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>

class CFBDDiagramScene;
class CFBDDiagramView;

// Where the canvas looks and where new things land, so that what the user
// works on is in sight: Actual Size comes back to the diagram itself, not
// to wherever the sheet happened to be, and a paste lands at the mouse on
// the canvas or, where its own place is out of sight, in the middle of
// what is shown.
class CFBDViewPlacement
{
public:
    // What the diagram's blocks and wires cover; null when it has none.
    static QRectF diagramRect(const CFBDDiagramScene *scene);
    // At the present zoom: the diagram's middle in the middle of the view,
    // or the sheet's top left for an empty diagram.
    static void centreOnDiagram(CFBDDiagramView *view, const CFBDDiagramScene *scene);
    // The shift for a copied fragment: the top left of its elements at the scene
    // point at when given (where the canvas's menu was opened), else at the
    // mouse when it is over the canvas, either on the diagram's grid; next
    // to where it was copied from (nextTo) when that is in view; else in
    // the middle of the view.
    static QPointF pasteOffset(const CFBDDiagramView *view, const QByteArray &fragment,
                               const QPointF &nextTo, const QSizeF &grid,
                               const QPointF *at = nullptr);
};

#endif // CFBDVIEWPLACEMENT_H
