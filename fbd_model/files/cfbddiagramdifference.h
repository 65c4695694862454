#ifndef CFBDDIAGRAMDIFFERENCE_H
#define CFBDDIAGRAMDIFFERENCE_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

class CFBDDiagram;

// What a recovery copy would change in the diagram as the file has it, in
// counts the user can weigh before restoring or discarding it without
// reading either file: elements added, removed, moved or otherwise
// changed, and wires added or removed.
class FBD_MODEL_EXPORT CFBDDiagramDifference
{
public:
    static CFBDDiagramDifference between(const CFBDDiagram &from, const CFBDDiagram &to);

    int added = 0;
    int removed = 0;
    int moved = 0;
    int changed = 0;
    int wiresAdded = 0;
    int wiresRemoved = 0;

    bool isEmpty() const;
    // One line, e.g. "2 elements added, 1 moved, 1 wire removed".
    QString summary() const;
};

#endif // CFBDDIAGRAMDIFFERENCE_H
