#include "window/cfbdviewplacement.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdwireitem.h"
#include "document/cfbddiagram.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbddiagramgrid.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qnumeric.h>
#include <QtGui/qcursor.h>
#include <QtWidgets/qgraphicsitem.h>

QRectF CFBDViewPlacement::diagramRect(const CFBDDiagramScene *scene)
{
    QRectF drawn;
    const QList<QGraphicsItem *> all = scene->items();
    for (const QGraphicsItem *item : all) {
        if (item->type() == CFBDBlockItem::Type || item->type() == CFBDWireItem::Type)
            drawn |= item->sceneBoundingRect();
    }
    return drawn;
}

void CFBDViewPlacement::centreOnDiagram(CFBDDiagramView *view, const CFBDDiagramScene *scene)
{
    const QRectF drawn = diagramRect(scene);
    if (drawn.isValid()) {
        view->centerOn(drawn.center());
    } else if (scene->hasSheet()) {
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        view->centerOn(scene->sheet()->rect().topLeft() + shown.center() - shown.topLeft());
    }
}

QPointF CFBDViewPlacement::pasteOffset(const CFBDDiagramView *view, const QByteArray &fragment,
                                       const QPointF &nextTo, const QSizeF &grid, const QPointF *at)
{
    CFBDDiagram pasted;
    if (fragment.isEmpty() || !CFBDTc6Reader::read(fragment, &pasted, nullptr))
        return nextTo;
    QRectF group;
    QPointF origin(qInf(), qInf());
    for (const CFBDElement &element : qAsConst(pasted.elements)) {
        group |= CFBDBlockGeometry::bounds(element).translated(element.position);
        origin = QPointF(qMin(origin.x(), element.position.x()),
                         qMin(origin.y(), element.position.y()));
    }
    if (!group.isValid())
        return nextTo;
    if (at)
        return CFBDDiagramGrid::snap(*at, grid) - origin;
    const QWidget *viewport = view->viewport();
    const QPoint mouse = viewport->mapFromGlobal(QCursor::pos());
    if (viewport->isVisible() && viewport->rect().contains(mouse))
        return CFBDDiagramGrid::snap(view->mapToScene(mouse), grid) - origin;
    const QRectF shown = view->mapToScene(viewport->rect()).boundingRect();
    if (shown.contains(group.translated(nextTo)))
        return nextTo;
    return shown.center() - group.center();
}
