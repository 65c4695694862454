#ifndef CFBDCOUNTERS_H
#define CFBDCOUNTERS_H

#include "engine/cfbdengineword.h"
#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The counters CTU, CTD and CTUD on INT, and their typed forms on INT,
// DINT, LINT, UDINT and ULINT (CTU_DINT ... CTUD_ULINT), counting on a
// rising edge of CU or CD and stopping at the ends of their type's range;
// each keeps CU (and CD) of the last scan as its private words. CTU runs inline in the scan loop
// (FBD_INLINE_BLOCKS in engine/cfbdoperation.h), which is why its body is
// here in the header.
class CFBDCounters
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    static constexpr qint16 counterMax = 32767;

    // The body of CTU: takes CU, R and PV and returns Q; cvSlot and state
    // are the slots of CV and its private word.
    __attribute__((always_inline)) static bool countUp(CFBDEngineWord *s, bool clk, bool reset,
                                                       qint16 pv, quint32 cvSlot, quint32 state)
    {
        const bool cu = clk && !s[state].i;
        s[state].i = clk;
        qint16 cv = qint16(s[cvSlot].i);
        if (reset)
            cv = 0;
        else if (cu && cv < counterMax)
            ++cv;
        s[cvSlot].i = cv;
        return cv >= pv;
    }

    static bool ctu(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDCOUNTERS_H
