#ifndef CFBDTIMERS_H
#define CFBDTIMERS_H

#include "engine/cfbdengineword.h"
#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

#include <algorithm>

struct CFBDBlockType;

// The timers TP, TON and TOF, and their typed forms (TON_TIME as TON;
// TON_LTIME with PT and ET in LTIME, on the clock in nanoseconds). They run on the engine's
// simulated clock (CFBDProgram::now, the scan count times the cycle time), so the same inputs give
// the same outputs on any machine. Each keeps three private words: state[0] the time the run began,
// state[1] whether it runs (TP: 0 idle, 1 in the pulse, 2 pulse over while IN stays TRUE), state[2]
// IN of the last scan. TON runs inline in the scan loop (FBD_INLINE_BLOCKS in
// engine/cfbdoperation.h), which is why its body is here in the header.
class CFBDTimers
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    // The time since start, at most pt (never negative). The difference is
    // taken without a sign, where it is defined for any two times, so that a
    // run that spans the end of the clock's range still counts on.
    __attribute__((always_inline)) static qint64 elapsed(qint64 now, qint64 start, qint64 pt)
    {
        const quint64 since = quint64(now) - quint64(start);
        return since < quint64(pt) ? qint64(since) : pt;
    }

    // The body of TON: takes IN and returns Q; ptSlot, etSlot and state
    // are the slots of PT, ET and the first private word.
    __attribute__((always_inline)) static bool
    onDelay(CFBDEngineWord *s, qint64 now, bool in, quint32 ptSlot, quint32 etSlot, quint32 state)
    {
        CFBDEngineWord *st = s + state;
        if (!in) {
            st[1].i = 0;
            s[etSlot].i = 0;
            return false;
        }
        const qint64 pt = std::max<qint64>(0, s[ptSlot].i);
        if (!st[1].i) {
            st[1].i = 1;
            st[0].i = now;
        }
        const qint64 et = elapsed(now, st[0].i, pt);
        s[etSlot].i = et;
        return et >= pt;
    }

    static bool ton(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDTIMERS_H
