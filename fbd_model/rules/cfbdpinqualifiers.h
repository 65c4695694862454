#ifndef CFBDPINQUALIFIERS_H
#define CFBDPINQUALIFIERS_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qvector.h>

// Which qualifiers a pin may carry, so that the editor offers only what the
// file format takes there and IEC 61131-3 gives a meaning to: negation on
// a Boolean (or bit string) pin of a block or variable; rising and falling
// edges on the Boolean inputs of function blocks, which keep the state an
// edge needs (a function has none); set and reset on the input of an
// output or in-out variable of type BOOL, the storing coil of a diagram.
class FBD_MODEL_EXPORT CFBDPinQualifiers
{
public:
    enum Qualifier { Negated, RisingEdge, FallingEdge, SetStorage, ResetStorage };

    // In the order a menu lists them; empty for a pin that takes none.
    static QVector<Qualifier> offered(const CFBDDiagram &diagram, const CFBDPinRef &pin);
    static bool holds(const CFBDPin &pin, Qualifier qualifier);
    // The pin with the qualifier on or off. One edge replaces the other,
    // set replaces reset; negation goes with either.
    static CFBDPin with(const CFBDPin &pin, Qualifier qualifier, bool on);
};

#endif // CFBDPINQUALIFIERS_H
