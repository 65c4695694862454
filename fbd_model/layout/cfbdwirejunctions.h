#ifndef CFBDWIREJUNCTIONS_H
#define CFBDWIREJUNCTIONS_H

#include "fbd_model_global.h"

#include <QtCore/qpoint.h>
#include <QtCore/qvector.h>

// Where the wires leaving one output part, drawn as dots so that a reader
// tells a branch from two wires crossing. An output may feed hundreds of
// inputs (a reset, an enable), so the dots of a whole fan are found at
// once: the routes sorted as strings of unit steps put routes that share a
// longer run next to each other, and every place where two routes part is
// where two neighbours in that order part. Each route then draws the dots
// it shares with its neighbours: together they draw every parting, and a
// fan of n routes costs n log n, not n squared comparisons.
class FBD_MODEL_EXPORT CFBDWireJunctions
{
public:
    // Where two routes from the same start first go different ways.
    static QPointF divergence(const QVector<QPointF> &a, const QVector<QPointF> &b);
    // For routes that all start at one output: the dots each draws, in the
    // routes' order. A route parting from the others at the output itself
    // draws no dot there.
    static QVector<QVector<QPointF>> dots(const QVector<QVector<QPointF>> &routes);
};

#endif // CFBDWIREJUNCTIONS_H
