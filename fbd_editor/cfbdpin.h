#ifndef CFBDPIN_H
#define CFBDPIN_H

#include "cfbdpintype.h"

#include <QtCore/qstring.h>

// One input or output of a placed element.
struct CFBDPin
{
    QString name;
    CFBDPinType::Type type = CFBDPinType::Any;
    bool negated = false;
    // A connection a file made to an element the editor does not draw. It is
    // kept, and written back, so that such a link is not lost; it holds the
    // input as a wire would. Negative: none.
    qint64 foreignRefId = -1;
    QString foreignParameter;

    bool operator==(const CFBDPin &other) const
    {
        return name == other.name && type == other.type && negated == other.negated
                && foreignRefId == other.foreignRefId && foreignParameter == other.foreignParameter;
    }
    bool operator!=(const CFBDPin &other) const { return !(*this == other); }
};

#endif // CFBDPIN_H
