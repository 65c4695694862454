#ifndef CFBDPIN_H
#define CFBDPIN_H

#include "types/cfbdpintype.h"

#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>

// One input or output of a placed element. An in-out pin of a block shows
// on both sides, under one name, with inOut set on each.
struct CFBDPin
{
    // IEC 61131-3 input qualifiers: an edge-triggered input sees TRUE only
    // in the scan its value turns TRUE (rising) or FALSE (falling).
    enum Edge { NoEdge, Rising, Falling };
    // Output qualifiers: a set output latches TRUE, a reset output FALSE.
    enum Storage { NoStorage, Set, Reset };

    QString name;
    CFBDPinType::Type type = CFBDPinType::Any;
    bool negated = false;
    Edge edge = NoEdge;
    Storage storage = NoStorage;
    // Not drawn (TC6 "hidden"), kept as the file had it.
    bool hidden = false;
    bool inOut = false;
    // A connection a file made to an element the editor does not draw. It is
    // kept, and written back, so that such a link is not lost; it holds the
    // input as a wire would. Negative: none.
    qint64 foreignRefId = -1;
    QString foreignParameter;
    // Where a file put the pin's joining point, relative to the element's
    // position, so that the pin is drawn, and its wires end, where the
    // file's author had them. Not placed: the editor's layout decides.
    QPointF relPosition;
    bool placed = false;

    bool operator==(const CFBDPin &other) const
    {
        return name == other.name && type == other.type && negated == other.negated
                && edge == other.edge && storage == other.storage && hidden == other.hidden
                && inOut == other.inOut && foreignRefId == other.foreignRefId
                && foreignParameter == other.foreignParameter && placed == other.placed
                && (!placed || relPosition == other.relPosition);
    }
    bool operator!=(const CFBDPin &other) const { return !(*this == other); }
};

#endif // CFBDPIN_H
