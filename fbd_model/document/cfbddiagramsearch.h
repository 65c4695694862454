#ifndef CFBDDIAGRAMSEARCH_H
#define CFBDDIAGRAMSEARCH_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

// What Find (Ctrl+F) finds in a body: the elements whose name, expression,
// label, comment text or block type holds the text, in reading order, so
// that Next walks the sheet as the eye does: top to bottom, left to right.
class FBD_MODEL_EXPORT CFBDDiagramSearch
{
public:
    // Case does not count, as in IEC names; empty text finds nothing.
    static QVector<qint64> matches(const CFBDDiagram &diagram, const QString &text);
};

#endif // CFBDDIAGRAMSEARCH_H
