#ifndef CFBDWIRE_H
#define CFBDWIRE_H

#include <QtCore/qpoint.h>
#include <QtCore/qvector.h>

// A link from one output to one input. An input takes one wire, so the
// input end alone tells wires apart.
struct CFBDWire
{
    qint64 fromId = -1;
    int fromPin = 0;
    qint64 toId = -1;
    int toPin = 0;
    // The wire's route as the file stored it, in diagram coordinates, from
    // the input end to the output end (the order TC6 writes); empty: the
    // editor routes it.
    QVector<QPointF> points;

    // Wires are told apart by their ends; the route is their shape.
    bool operator==(const CFBDWire &other) const
    {
        return fromId == other.fromId && fromPin == other.fromPin && toId == other.toId
                && toPin == other.toPin;
    }
    bool operator!=(const CFBDWire &other) const { return !(*this == other); }
};

#endif // CFBDWIRE_H
