#ifndef CFBDWIRINGRULE_H
#define CFBDWIRINGRULE_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qstring.h>

// Which two pins a wire may join, and what a refusal tells the user. The
// canvas asks it to light the pins a wire being drawn may end on, the editor
// before it makes or moves a wire, and the tests for both: one rule, so that
// what is lit is what is accepted. The relation between types is
// CFBDPinType::fits; Check Diagram applies the same relation to wires a file
// brought in.
class FBD_MODEL_EXPORT CFBDWiringRule
{
public:
    enum WireCheck { WireFits, NoSuchPin, InputToInput, OutputToOutput, InputTaken, TypeMismatch };

    // Whether a wire may join the two pins of diagram, in either order.
    // *wire, when given and the wire fits, receives it running from the
    // output to the input.
    static WireCheck check(const CFBDDiagram &diagram, const CFBDPinRef &a, const CFBDPinRef &b,
                           CFBDWire *wire = nullptr);
    // The general reason for a verdict; empty for WireFits.
    static QString text(WireCheck check);
    // What the user is told when the two pins cannot be joined: for types
    // that do not fit, both concrete types by name; empty if the wire fits.
    static QString refusal(const CFBDDiagram &diagram, const CFBDPinRef &a, const CFBDPinRef &b);
};

#endif // CFBDWIRINGRULE_H
