#include "engine/library/cfbdcounters.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdoperands.h"

namespace {

using T = CFBDPinType;

// CU and CD count on their rising edge.
bool edge(CFBDProgram &p, int state, bool now)
{
    return CFBDBistablesAndEdges::risingEdge(p.s, now, quint32(state));
}

bool opCTD(CFBDProgram &p, const CFBDOperation &op)
{
    const bool cd = edge(p, op.state, p.s[op.a].i != 0);
    const qint16 pv = qint16(p.s[op.c].i);
    const int cvSlot = op.out2;
    qint16 cv = qint16(p.s[cvSlot].i);
    if (p.s[op.b].i)
        cv = pv;
    else if (cd && cv > CFBDCounters::counterMin)
        --cv;
    CFBDOperands<qint16>::put(p, cvSlot, cv);
    p.s[op.out].i = cv <= 0;
    return true;
}

bool opCTUD(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<bool>;
    const bool cu = edge(p, op.state, O::input(p, op, 0));
    const bool cd = edge(p, op.state + 1, O::input(p, op, 1));
    const qint16 pv = CFBDOperands<qint16>::input(p, op, 4);
    const int cvSlot = p.args[size_t(op.outs) + size_t(2)];
    qint16 cv = CFBDOperands<qint16>::get(p, cvSlot);
    if (O::input(p, op, 2)) {
        cv = 0;
    } else if (O::input(p, op, 3)) {
        cv = pv;
    } else if (!(cu && cd)) {
        if (cu && cv < CFBDCounters::counterMax)
            ++cv;
        else if (cd && cv > CFBDCounters::counterMin)
            --cv;
    }
    CFBDOperands<qint16>::put(p, cvSlot, cv);
    p.s[op.out].i = cv >= pv;
    p.s[p.args[size_t(op.outs) + size_t(1)]].i = cv <= 0;
    return true;
}

} // namespace

bool CFBDCounters::ctu(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out].i = countUp(p.s, p.s[op.a].i != 0, quint32(op.b), quint32(op.c), quint32(op.out2),
                            quint32(op.state));
    return true;
}

CFBDBlockOperation CFBDCounters::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("CTU")) {
        block.fn = &ctu;
        block.stateWords = 1;
    } else if (name == QLatin1String("CTD")) {
        block.fn = &opCTD;
        block.stateWords = 1;
    } else if (name == QLatin1String("CTUD")) {
        block.fn = &opCTUD;
        block.stateWords = 2;
    }
    return block;
}
