#ifndef CFBDVALUELABELPLACER_H
#define CFBDVALUELABELPLACER_H

#include <QtCore/qlist.h>

class CFBDLiveValueItem;
class CFBDWireItem;

// A value label sits just above its output pin, which in a dense diagram
// is often where another wire crosses the one leaving that pin, and the
// value cannot be read. This moves the label along that wire's first run,
// or below it, to the first spot no other wire and no other block covers;
// where there is none it stays where it was.
class CFBDValueLabelPlacer
{
public:
    // wires: those leaving the label's pin; the label moves along the
    // first of them, and all of them may pass under it.
    static void place(CFBDLiveValueItem *label, const QList<const CFBDWireItem *> &wires);
};

#endif // CFBDVALUELABELPLACER_H
