#ifndef CFBDICONPAINTER_H
#define CFBDICONPAINTER_H

#include "fbd_editor_global.h"

#include <QtGui/qicon.h>

class CFBDStyle;
class QPainter;

// The editor's tool icons, drawn in code so that the library carries no image
// files and the icons stay sharp at every toolbar size.
class FBD_EDITOR_EXPORT CFBDIconPainter
{
public:
    enum Shape {
        New,
        Open,
        Save,
        Check,
        Run,
        Cut,
        Copy,
        Paste,
        Delete,
        AlignLeft,
        AlignCenter,
        AlignRight,
        AlignTop,
        AlignMiddle,
        AlignBottom,
        ZoomIn,
        ZoomOut,
        ZoomFit,
        ZoomActual,
        Hierarchy,
        // A curved arrow back, and the same mirrored.
        Undo,
        Redo
    };

    // Painted at each size and device pixel ratio it is shown at, once for
    // the whole process and shared by every window, until the application
    // object goes, in the colours of the application's palette at the first
    // icon.
    static QIcon icon(Shape shape);
    // Draws the shape into a 24 x 24 box at the painter's origin.
    static void paint(QPainter *painter, Shape shape, const CFBDStyle &style);
};

#endif // CFBDICONPAINTER_H
