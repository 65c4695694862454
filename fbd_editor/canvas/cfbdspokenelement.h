#ifndef CFBDSPOKENELEMENT_H
#define CFBDSPOKENELEMENT_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstring.h>

// An element and its pins in words, for whoever cannot see the canvas: a
// screen reader walking the diagram, and the keyboard wiring telling where
// a wire would go. Short names first ("TON block T1"), the pins and what
// they are wired to on request.
class FBD_EDITOR_EXPORT CFBDSpokenElement
{
    Q_DECLARE_TR_FUNCTIONS(CFBDSpokenElement)

public:
    // Its kind, its type and its name.
    static QString name(const CFBDElement &element);
    // Each input with where its value comes from, each output with where it
    // goes.
    static QString pins(const CFBDDiagram &diagram, const CFBDElement &element);
    // A pin as the other end of a wire names it: "G1.Q", or "Start" for a
    // variable's only pin.
    static QString pinLabel(const CFBDDiagram &diagram, const CFBDPinRef &pin);
};

#endif // CFBDSPOKENELEMENT_H
