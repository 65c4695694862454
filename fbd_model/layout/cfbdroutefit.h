#ifndef CFBDROUTEFIT_H
#define CFBDROUTEFIT_H

#include "fbd_model_global.h"

#include <QtCore/qpoint.h>
#include <QtCore/qvector.h>

// Makes a stored wire route meet its pins where they are now, at right
// angles. The canvas draws a stored route through it, a move stores what it
// gives and the file writer writes what it gives, so that the route a file
// holds after an edit is the one the canvas showed: never a diagonal
// segment another tool would draw as such.
class FBD_MODEL_EXPORT CFBDRouteFit
{
public:
    // route runs from the output end to the input end. Its ends were at
    // the pins fromBefore and toBefore and are taken to from and to: the
    // run next to a moved end bends with it, a route whose two ends moved
    // alike moves whole. An end further from its pin than a few grid steps
    // was a bend of its own, and the pin is joined on.
    static QVector<QPointF> fit(const QVector<QPointF> &route, const QPointF &fromBefore,
                                const QPointF &from, const QPointF &toBefore, const QPointF &to);
    // The same with both pins where they were.
    static QVector<QPointF> fit(const QVector<QPointF> &route, const QPointF &from,
                                const QPointF &to)
    {
        return fit(route, from, from, to, to);
    }
    // Each diagonal step becomes a step at right angles, bending at its
    // middle.
    static QVector<QPointF> orthogonal(const QVector<QPointF> &points);
};

#endif // CFBDROUTEFIT_H
