#include "layout/cfbddiagramgrid.h"

#include "document/cfbddiagram.h"

#include <QtCore/qmath.h>

#include <cmath>
#include <numeric>

namespace {

// Positions that share a step of 20 or 40 were drawn on a grid of 10, as
// likely as not: the step is the largest divisor up to the editor's own.
qreal stepOf(qint64 shared)
{
    if (shared < 2)
        return 0;
    for (qint64 step = CFBDDiagramGrid::editorStep; step >= 2; --step) {
        if (shared % step == 0)
            return qreal(step);
    }
    return qreal(shared);
}

qreal snapped(qreal value, qreal step)
{
    return step > 0 ? std::round(value / step) * step : std::round(value);
}

} // namespace

QSizeF CFBDDiagramGrid::infer(const CFBDDiagram &diagram, const QSizeF &scaling)
{
    qint64 shared[2] = {0, 0};
    bool whole[2] = {true, true};
    for (const CFBDElement &element : diagram.elements) {
        const qreal at[2] = {element.position.x(), element.position.y()};
        for (int axis = 0; axis < 2; ++axis) {
            if (at[axis] != std::floor(at[axis]))
                whole[axis] = false;
            else
                shared[axis] = std::gcd(shared[axis], qint64(std::llabs(qint64(at[axis]))));
        }
    }
    const qreal given[2] = {scaling.width(), scaling.height()};
    qreal step[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (given[axis] > 1)
            step[axis] = given[axis];
        else if (!whole[axis])
            step[axis] = 0;
        else if (shared[axis] == 0)
            step[axis] = editorStep; // nothing placed, or all on one line
        else
            step[axis] = stepOf(shared[axis]);
    }
    return QSizeF(step[0], step[1]);
}

QPointF CFBDDiagramGrid::snap(const QPointF &point, const QSizeF &grid)
{
    return QPointF(snapped(point.x(), grid.width()), snapped(point.y(), grid.height()));
}

QSizeF CFBDDiagramGrid::nudge(const QSizeF &grid)
{
    return QSizeF(grid.width() > 0 ? grid.width() : editorStep,
                  grid.height() > 0 ? grid.height() : editorStep);
}
