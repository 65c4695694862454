/*
 * Derives sizes and points from name lengths, pin counts and fixed pitches. size() is the base for
 * outputPoint() and bounds(), so a wider element moves its right-hand pins too, while inputPoint()
 * needs only the header height and the index.
 */
#include "cfbdblockgeometry.h"

#include <QtCore/qmath.h>

#include <algorithm>

namespace {

const int charWidth = 7;
const int variableHeight = 30;

// Rounds up, never down, so text keeps its room: 61 becomes 70 and 60 stays 60.
int roundUpToGrid(qreal value)
{
    const int grid = CFBDBlockGeometry::grid;
    return int(qCeil(value / grid)) * grid;
}

int longestName(const QVector<CFBDPin> &pins)
{
    int longest = 0;
    for (const CFBDPin &pin : pins)
        longest = std::max(longest, int(pin.name.size()));
    return longest;
}

} // namespace

int CFBDBlockGeometry::headerHeight(const CFBDElement &element)
{
    return element.kind == CFBDElement::Block ? 20 : 0;
}

QSizeF CFBDBlockGeometry::size(const CFBDElement &element)
{
    if (element.kind != CFBDElement::Block) {
        // Long expressions are elided when drawn, so the width has a cap.
        const int chars = std::min(int(element.name.size()), 24);
        return QSizeF(roundUpToGrid(std::max(60, chars * charWidth + 20)), variableHeight);
    }
    const int pinChars = longestName(element.inputs) + longestName(element.outputs);
    // The longest input and output names are added because they can share a row: IN1 and OUT need
    // 6 * 7 + 24 = 66, rounded to 70.
    const int width = std::max({60, pinChars * charWidth + 24,
                                int(std::min(int(element.typeName.size()), 24)) * charWidth + 20});
    // A block without pins still gets one row, 20 + 20 = 40 high.
    const int rows = std::max({int(element.inputs.size()), int(element.outputs.size()), 1});
    return QSizeF(roundUpToGrid(width), headerHeight(element) + rows * pinPitch);
}

QPointF CFBDBlockGeometry::inputPoint(const CFBDElement &element, int index)
{
    if (element.kind != CFBDElement::Block)
        return QPointF(0, variableHeight / 2.0);
    // The first pin lies at y = 20 + 10 = 30 and the next at 50. The index is not checked against
    // the pins.
    return QPointF(-stub, headerHeight(element) + index * pinPitch + pinPitch / 2.0);
}

QPointF CFBDBlockGeometry::outputPoint(const CFBDElement &element, int index)
{
    const QSizeF extent = size(element);
    if (element.kind != CFBDElement::Block)
        return QPointF(extent.width(), variableHeight / 2.0);
    return QPointF(extent.width() + stub,
                   headerHeight(element) + index * pinPitch + pinPitch / 2.0);
}

QRectF CFBDBlockGeometry::bounds(const CFBDElement &element)
{
    const QSizeF extent = size(element);
    // Room for the stubs either side and the instance name above.
    return QRectF(-stub - 2, -18, extent.width() + 2 * stub + 4, extent.height() + 20);
}

// Goes to the nearest grid point: 14 becomes 10, 15 becomes 20.
QPointF CFBDBlockGeometry::snap(const QPointF &point)
{
    return QPointF(qRound(point.x() / grid) * grid, qRound(point.y() / grid) * grid);
}
