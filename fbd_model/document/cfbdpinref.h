#ifndef CFBDPINREF_H
#define CFBDPINREF_H

#include <QtCore/qglobal.h>

// Names one pin of one element: the element's local id, which side, and
// the pin's place on that side.
struct CFBDPinRef
{
    qint64 elementId = -1;
    bool output = false;
    int index = -1;

    bool isValid() const { return elementId >= 0 && index >= 0; }
    bool operator==(const CFBDPinRef &other) const
    {
        return elementId == other.elementId && output == other.output && index == other.index;
    }
};

#endif // CFBDPINREF_H
