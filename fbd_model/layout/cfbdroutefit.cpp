#include "layout/cfbdroutefit.h"

#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdwirerouter.h"

#include <QtCore/qline.h>

namespace {

const qreal grid = CFBDBlockGeometry::grid;
// Further from its pin than this, a stored end point is a bend of its own.
const qreal endSlack = 3 * CFBDBlockGeometry::grid;

bool near(qreal a, qreal b)
{
    return qAbs(a - b) < 0.5;
}

// Takes the end at endIndex from the pin before to the pin now; neighbour
// is the point next to it along the route.
void moveEnd(QVector<QPointF> *points, int endIndex, int neighbour, const QPointF &before,
             const QPointF &pin)
{
    const QPointF old = points->at(endIndex);
    if (QLineF(old, before).length() > endSlack) {
        if (endIndex == 0)
            points->prepend(pin);
        else
            points->append(pin);
        return;
    }
    // The run next to the end keeps its direction: the bend after it
    // follows the pin. Not when that bend is the other end.
    if (points->size() > 2) {
        QPointF &next = (*points)[neighbour];
        if (near(old.y(), next.y()))
            next.setY(pin.y());
        else if (near(old.x(), next.x()))
            next.setX(pin.x());
    }
    (*points)[endIndex] = pin;
}

} // namespace

QVector<QPointF> CFBDRouteFit::orthogonal(const QVector<QPointF> &points)
{
    QVector<QPointF> out;
    for (const QPointF &point : points) {
        if (!out.isEmpty()) {
            const QPointF last = out.last();
            if (!near(last.x(), point.x()) && !near(last.y(), point.y())) {
                const qreal middle = qRound((last.x() + point.x()) / 2 / grid) * grid;
                out << QPointF(middle, last.y()) << QPointF(middle, point.y());
            }
        }
        out.append(point);
    }
    return out;
}

QVector<QPointF> CFBDRouteFit::fit(const QVector<QPointF> &route, const QPointF &fromBefore,
                                   const QPointF &from, const QPointF &toBefore, const QPointF &to)
{
    if (route.isEmpty())
        return route;
    QVector<QPointF> points = route;
    QPointF startWas = fromBefore, endWas = toBefore;
    const QPointF delta = from - fromBefore;
    if (!delta.isNull() && delta == to - toBefore) {
        for (QPointF &point : points)
            point += delta;
        startWas = from;
        endWas = to;
    }
    moveEnd(&points, 0, 1, startWas, from);
    moveEnd(&points, int(points.size()) - 1, int(points.size()) - 2, endWas, to);
    return CFBDWireRouter::simplified(orthogonal(points));
}
