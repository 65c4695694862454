#ifndef CFBDWIRE_H
#define CFBDWIRE_H

#include <QtCore/qglobal.h>

// A link from one output to one input. An input takes one wire, so the
// input end alone tells wires apart.
struct CFBDWire
{
    qint64 fromId = -1;
    int fromPin = 0;
    qint64 toId = -1;
    int toPin = 0;

    bool operator==(const CFBDWire &other) const
    {
        return fromId == other.fromId && fromPin == other.fromPin && toId == other.toId
                && toPin == other.toPin;
    }
    bool operator!=(const CFBDWire &other) const { return !(*this == other); }
};

#endif // CFBDWIRE_H
