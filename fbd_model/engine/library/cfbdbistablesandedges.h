#ifndef CFBDBISTABLESANDEDGES_H
#define CFBDBISTABLESANDEDGES_H

#include "engine/cfbdengineword.h"
#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The bistables SR and RS, the edge detectors R_TRIG and F_TRIG, and the
// qualifiers of a pin that work like them: a rising or falling edge input,
// a set or reset output or variable. R_TRIG runs inline in the scan loop
// (FBD_INLINE_BLOCKS in engine/cfbdoperation.h), which is why its body is
// here in the header.
class CFBDBistablesAndEdges
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    // The body of R_TRIG: takes CLK and returns Q; state is its private
    // word, CLK of the last scan.
    __attribute__((always_inline)) static bool risingEdge(CFBDEngineWord *s, bool clk,
                                                          quint32 state)
    {
        const bool q = clk && !s[state].i;
        s[state].i = clk;
        return q;
    }

    static bool rTrig(CFBDProgram &p, const CFBDOperation &op);
    // A falling edge is not seen before CLK was TRUE once: the private
    // word starts TRUE.
    static bool fTrig(CFBDProgram &p, const CFBDOperation &op);
    // An output or variable marked (S) or (R): set or reset while the
    // value is TRUE, left alone while it is FALSE.
    static bool setIf(CFBDProgram &p, const CFBDOperation &op);
    static bool resetIf(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDBISTABLESANDEDGES_H
