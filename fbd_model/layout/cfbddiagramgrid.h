#ifndef CFBDDIAGRAMGRID_H
#define CFBDDIAGRAMGRID_H

#include "fbd_model_global.h"

#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>

class CFBDDiagram;

// The grid a diagram's author drew on, so that what the user drags, places
// or nudges lands on it and a project drawn on a 5- or 8-unit grid shows no
// jogs. Elements the user does not move keep their positions, on the grid
// or not.
class FBD_MODEL_EXPORT CFBDDiagramGrid
{
public:
    // The editor's own, for a diagram it makes.
    static const int editorStep = 10;

    // The grid of a diagram read from a file: scaling is the file's
    // (0 or 1 in a direction where it gives none), else what the elements'
    // positions share. A step of 0: no grid in that direction.
    static QSizeF infer(const CFBDDiagram &diagram, const QSizeF &scaling);
    // The grid point nearest to point; whole units where there is no grid.
    static QPointF snap(const QPointF &point, const QSizeF &grid);
    // How far one arrow key moves an element.
    static QSizeF nudge(const QSizeF &grid);
};

#endif // CFBDDIAGRAMGRID_H
