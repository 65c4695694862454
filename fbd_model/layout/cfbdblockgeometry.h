#ifndef CFBDBLOCKGEOMETRY_H
#define CFBDBLOCKGEOMETRY_H

#include "document/cfbdelement.h"
#include "fbd_model_global.h"

#include <QtCore/qrect.h>

// Where an element's outline and pins lie, relative to its position. The
// canvas draws by it and the file writer takes sizes and pin positions from
// it, so both agree without a font: widths come from character counts. A
// size and pin positions the file gave are kept as they are; the editor
// lays out only what the file leaves to it, with its pins on the outline.
class FBD_MODEL_EXPORT CFBDBlockGeometry
{
public:
    // The step the editor lays out and routes on.
    static const int grid = 10;
    static const int pinPitch = 20;
    // The short line drawn out of the outline at a pin; its wire runs over
    // it.
    static const int stub = 10;
    // Height of the one-line elements: variables, connectors, jumps...
    static const int lineHeight = 20;

    static QSizeF size(const CFBDElement &element);
    // The outline: size() at the element's origin.
    static QRectF body(const CFBDElement &element);
    // The pin's joining point, where the wire meets it: where the file put
    // it, else on the outline (left for inputs, right for outputs).
    static QPointF inputPoint(const CFBDElement &element, int index);
    static QPointF outputPoint(const CFBDElement &element, int index);
    // The outline with the pin stubs, the name above it and the marks
    // around it: everything the canvas draws for the element.
    static QRectF bounds(const CFBDElement &element);

    // A block's title row, above its pins.
    static int headerHeight(const CFBDElement &element);
    // The row a block's pin is drawn in. An in-out pin shares the row of
    // its input half, as IEC 61131-3 draws it; the other outputs fill the
    // rows from the top.
    static int inputRow(const CFBDElement &element, int index);
    static int outputRow(const CFBDElement &element, int index);
    static int rowCount(const CFBDElement &element);
    // The height of a pin row's middle, below the element's top.
    static qreal rowY(const CFBDElement &element, int row);
};

#endif // CFBDBLOCKGEOMETRY_H
