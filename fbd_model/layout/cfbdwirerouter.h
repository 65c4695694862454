#ifndef CFBDWIREROUTER_H
#define CFBDWIREROUTER_H

#include "fbd_model_global.h"

#include <QtCore/qline.h>
#include <QtCore/qrect.h>
#include <QtCore/qvector.h>

// Routes a wire at right angles from an output to an input around the
// outlines of the elements in its way, so that no wire seems to run into a
// block it does not join. The search runs on the lines just outside the
// obstacles and prefers few bends; it is meant for the handful of
// obstacles near one wire, and gives up beyond that.
class FBD_MODEL_EXPORT CFBDWireRouter
{
public:
    // More obstacles than this: route() gives up.
    static const int maxObstacles = 40;

    // From the output's joining point to the input's, leaving to the right
    // and entering from the left; both ends included. Empty when there are
    // too many obstacles or no way through. Wires of other lanes step
    // sideways a grid apart, so that wires between the same two columns do
    // not run down one line and seem joined.
    // The route keeps off the avoid segments (other wires' runs): it may
    // cross them, but runs along one, or beside one nearer than a grid
    // step, only where there is no other way.
    static QVector<QPointF> route(const QPointF &from, const QPointF &to,
                                  const QVector<QRectF> &obstacles, int lane = 0,
                                  const QVector<QLineF> &avoid = {});
    // The route that ignores obstacles: a step in the middle going
    // forwards, round under the line below going backwards.
    static QVector<QPointF> simpleRoute(const QPointF &from, const QPointF &to, qreal below,
                                        int lane = 0);
    // Whether two segments lie on one line and overlap or come within two
    // grid steps of each other: drawn so, two wires read as one.
    static bool runsAlong(const QLineF &a, const QLineF &b);
    // Whether a segment of the route runs through the inside of the rect.
    static bool crosses(const QVector<QPointF> &route, const QRectF &obstacle);
    // Without repeated points and without points in the middle of a
    // straight run.
    static QVector<QPointF> simplified(const QVector<QPointF> &route);
};

#endif // CFBDWIREROUTER_H
