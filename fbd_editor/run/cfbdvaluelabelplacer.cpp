#include "run/cfbdvaluelabelplacer.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "layout/cfbdblockgeometry.h"
#include "run/cfbdlivevalueitem.h"

#include <QtCore/qline.h>
#include <QtWidgets/qgraphicsscene.h>

namespace {

bool isClear(const QGraphicsScene *scene, const QRectF &rect, const QGraphicsItem *owner,
             const QList<const CFBDWireItem *> &own)
{
    const QList<QGraphicsItem *> under = scene->items(rect, Qt::IntersectsItemShape);
    for (const QGraphicsItem *item : under) {
        if (item->type() == CFBDWireItem::Type) {
            if (!own.contains(static_cast<const CFBDWireItem *>(item)))
                return false;
        } else if (item->type() == CFBDBlockItem::Type && item != owner) {
            return false;
        }
    }
    return true;
}

} // namespace

void CFBDValueLabelPlacer::place(CFBDLiveValueItem *label, const QList<const CFBDWireItem *> &wires)
{
    const QGraphicsScene *scene = label->scene();
    const QRectF rect = label->boundingRect();
    if (!scene || rect.isEmpty())
        return;
    const QPointF home = label->pos();
    QPointF along;
    qreal length = 0;
    if (!wires.isEmpty() && wires.first()->route().size() >= 2) {
        const CFBDWireItem *wire = wires.first();
        const QLineF run(wire->mapToScene(wire->route().at(0)),
                         wire->mapToScene(wire->route().at(1)));
        length = run.length();
        if (length > 0)
            along = (run.p2() - run.p1()) / length;
    }
    // The label is drawn above its pin; below, it hangs as far under it.
    const qreal below = -(2 * rect.top() + rect.height());
    const qreal step = 2 * CFBDBlockGeometry::grid;
    for (const qreal side : {qreal(0), below}) {
        for (int i = 0; i < 4; ++i) {
            const qreal distance = qMin(i * step, qMax(qreal(0), length - rect.width()));
            if (i > 0 && distance <= (i - 1) * step)
                break;
            const QPointF at = home + along * distance + QPointF(0, side);
            label->setPos(at);
            if (isClear(scene, label->sceneBoundingRect(), label->parentItem(), wires))
                return;
        }
    }
    label->setPos(home);
}
