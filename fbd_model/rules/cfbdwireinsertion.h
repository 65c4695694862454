#ifndef CFBDWIREINSERTION_H
#define CFBDWIREINSERTION_H

#include "document/cfbddiagram.h"
#include "document/cfbdpinref.h"
#include "document/cfbdwire.h"
#include "fbd_model_global.h"

#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

// The wires a block makes for itself when it is dropped where wiring is
// meant: on a wire, which it then takes the place of (the wire's output
// into its first input that takes it, its first output that fits into the
// wire's input), or with an input next to a free output. The same rule as
// wiring by hand decides what fits, so a drop never makes a wire that
// drawing it would be refused.
class FBD_MODEL_EXPORT CFBDWireInsertion
{
public:
    struct Target
    {
        // The wire the block is dropped on; fromId < 0 for none.
        CFBDWire wire;
        // Else a free output, and the block's input dropped next to it.
        CFBDPinRef output;
        int input = -1;

        bool isWire() const { return wire.fromId >= 0 && wire.toId >= 0; }
        bool isValid() const { return isWire() || (output.isValid() && input >= 0); }
        bool operator==(const Target &other) const
        {
            return wire == other.wire && output == other.output && input == other.input;
        }
    };

    // The new wires for the unwired element elementId of diagram at target
    // (for a wire, it is to be taken away); empty, with *refusal saying
    // why, when nothing fits.
    static QVector<CFBDWire> wires(const CFBDDiagram &diagram, qint64 elementId,
                                   const Target &target, QString *refusal = nullptr);
};

#endif // CFBDWIREINSERTION_H
