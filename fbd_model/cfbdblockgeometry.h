#ifndef CFBDBLOCKGEOMETRY_H
#define CFBDBLOCKGEOMETRY_H

#include "cfbdelement.h"
#include "fbd_model_global.h"

#include <QtCore/qrect.h>

// Where an element's outline and pins lie, relative to its position. The
// canvas draws by it and the file writer takes sizes and pin positions from
// it, so both agree without a font: widths come from character counts.
class FBD_MODEL_EXPORT CFBDBlockGeometry
{
public:
    static const int grid = 10;
    static const int pinPitch = 20;
    static const int stub = 10;

    static QSizeF size(const CFBDElement &element);
    // The pin's joining point, where the wire meets it: the end of a block
    // pin's stub, or the outline of a variable.
    static QPointF inputPoint(const CFBDElement &element, int index);
    static QPointF outputPoint(const CFBDElement &element, int index);
    // The outline with the pin stubs and the name above it.
    static QRectF bounds(const CFBDElement &element);
    static QPointF snap(const QPointF &point);

private:
    static int headerHeight(const CFBDElement &element);
};

#endif // CFBDBLOCKGEOMETRY_H
