#include "engine/library/cfbdbistablesandedges.h"

#include "document/cfbdblocktype.h"
#include "engine/cfbdprogram.h"

namespace {

using T = CFBDPinType;

// Q1 := S1 OR (NOT R AND Q1): set dominant.
bool opSR(CFBDProgram &p, const CFBDOperation &op)
{
    CFBDEngineWord &q = p.s[op.out];
    q.i = p.s[op.a].i || (!p.s[op.b].i && q.i);
    return true;
}

// Q1 := NOT R1 AND (S OR Q1): reset dominant.
bool opRS(CFBDProgram &p, const CFBDOperation &op)
{
    CFBDEngineWord &q = p.s[op.out];
    q.i = !p.s[op.b].i && (p.s[op.a].i || q.i);
    return true;
}

} // namespace

bool CFBDBistablesAndEdges::rTrig(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out].i = risingEdge(p.s, p.s[op.a].i != 0, quint32(op.state));
    return true;
}

bool CFBDBistablesAndEdges::fTrig(CFBDProgram &p, const CFBDOperation &op)
{
    const bool clk = p.s[op.a].i != 0;
    p.s[op.out].i = !clk && !p.s[op.state].i;
    p.s[op.state].i = !clk;
    return true;
}

bool CFBDBistablesAndEdges::setIf(CFBDProgram &p, const CFBDOperation &op)
{
    if (p.s[op.a].i)
        p.s[op.out].i = 1;
    return true;
}

bool CFBDBistablesAndEdges::resetIf(CFBDProgram &p, const CFBDOperation &op)
{
    if (p.s[op.a].i)
        p.s[op.out].i = 0;
    return true;
}

CFBDBlockOperation CFBDBistablesAndEdges::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("SR")) {
        block.fn = &opSR;
    } else if (name == QLatin1String("RS")) {
        block.fn = &opRS;
    } else if (name == QLatin1String("R_TRIG")) {
        block.fn = &rTrig;
        block.stateWords = 1;
    } else if (name == QLatin1String("F_TRIG")) {
        block.fn = &fTrig;
        block.stateWords = 1;
        block.firstState = 1;
    }
    return block;
}
