#ifndef CFBDWIRINGRULE_H
#define CFBDWIRINGRULE_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"
#include "types/cfbdpintype.h"

#include <QtCore/qstring.h>

#include <memory>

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
    // that do not fit, both types by name ("BOOL output into INT input");
    // empty if the wire fits.
    static QString refusal(const CFBDDiagram &diagram, const CFBDPinRef &a, const CFBDPinRef &b);
    // The type a pin carries in this diagram, which may be narrower than
    // the pin's own: a variable element's declared type, and a generic
    // block pin's type as what is wired into the block's pins of the same
    // family binds it (an ADD fed an INT adds INTs). The pin's own type
    // when nothing binds it.
    static CFBDPinType::Type typeAt(const CFBDDiagram &diagram, const CFBDPinRef &pin);
    // Whether the types at an output and an input may be joined by a wire,
    // by typeAt and, for ADD, SUB, MUL and DIV, by their forms for
    // durations and dates (a TOD into ADD's IN1). Wiring and Check Diagram
    // both judge a wire by it.
    static bool typesFit(const CFBDDiagram &diagram, const CFBDPinRef &from, const CFBDPinRef &to);

    // While one lives, the questions above about its diagram share what
    // they found: each declared type and each pin's binding is worked out
    // once, so that judging every wire of a diagram (Check Diagram) stays
    // linear. The diagram must not change while it lives.
    class FBD_MODEL_EXPORT Batch
    {
    public:
        explicit Batch(const CFBDDiagram &diagram);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        struct Cache;

    private:
        std::unique_ptr<Cache> m_cache;
    };
};

#endif // CFBDWIRINGRULE_H
