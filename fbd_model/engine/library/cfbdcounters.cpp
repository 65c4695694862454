#include "engine/library/cfbdcounters.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdoperands.h"

#include <limits>

namespace {

using T = CFBDPinType;

// CU and CD count on their rising edge.
bool edge(CFBDProgram &p, int state, bool now)
{
    return CFBDBistablesAndEdges::risingEdge(p.s, now, quint32(state));
}

// NOT (CV > 0) rather than CV <= 0: for the unsigned counters it is CV = 0.
template<class V>
bool atOrBelowZero(V cv)
{
    return !(cv > V(0));
}

template<class V>
bool opCTU(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const bool cu = edge(p, op.state, p.s[op.a].i != 0);
    const V pv = O::get(p, op.c);
    V cv = O::get(p, op.out2);
    if (p.s[op.b].i)
        cv = V(0);
    else if (cu && cv < std::numeric_limits<V>::max())
        ++cv;
    O::put(p, op.out2, cv);
    p.s[op.out].i = cv >= pv;
    return true;
}

template<class V>
bool opCTD(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const bool cd = edge(p, op.state, p.s[op.a].i != 0);
    const V pv = O::get(p, op.c);
    V cv = O::get(p, op.out2);
    if (p.s[op.b].i)
        cv = pv;
    else if (cd && cv > std::numeric_limits<V>::min())
        --cv;
    O::put(p, op.out2, cv);
    p.s[op.out].i = atOrBelowZero(cv);
    return true;
}

// R before LD; CU and CD on the same scan leave CV alone.
template<class V>
bool opCTUD(CFBDProgram &p, const CFBDOperation &op)
{
    using B = CFBDOperands<bool>;
    using O = CFBDOperands<V>;
    const bool cu = edge(p, op.state, B::input(p, op, 0));
    const bool cd = edge(p, op.state + 1, B::input(p, op, 1));
    const V pv = O::input(p, op, 4);
    const int cvSlot = p.args[size_t(op.outs) + size_t(2)];
    V cv = O::get(p, cvSlot);
    if (B::input(p, op, 2)) {
        cv = V(0);
    } else if (B::input(p, op, 3)) {
        cv = pv;
    } else if (!(cu && cd)) {
        if (cu && cv < std::numeric_limits<V>::max())
            ++cv;
        else if (cd && cv > std::numeric_limits<V>::min())
            --cv;
    }
    O::put(p, cvSlot, cv);
    p.s[op.out].i = cv >= pv;
    p.s[p.args[size_t(op.outs) + size_t(1)]].i = atOrBelowZero(cv);
    return true;
}

template<template<class> class Op>
CFBDOperation::Fn typed(T::Type type)
{
    switch (type) {
    case T::Int:
        return &Op<qint16>::run;
    case T::Dint:
        return &Op<qint32>::run;
    case T::Lint:
        return &Op<qint64>::run;
    case T::Udint:
        return &Op<quint32>::run;
    case T::Ulint:
        return &Op<quint64>::run;
    default:
        break;
    }
    return nullptr;
}

template<class V>
struct Up
{
    static bool run(CFBDProgram &p, const CFBDOperation &op) { return opCTU<V>(p, op); }
};
template<class V>
struct Down
{
    static bool run(CFBDProgram &p, const CFBDOperation &op) { return opCTD<V>(p, op); }
};
template<class V>
struct UpDown
{
    static bool run(CFBDProgram &p, const CFBDOperation &op) { return opCTUD<V>(p, op); }
};

} // namespace

bool CFBDCounters::ctu(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out].i = countUp(p.s, p.s[op.a].i != 0, p.s[op.b].i != 0, qint16(p.s[op.c].i),
                            quint32(op.out2), quint32(op.state));
    return true;
}

CFBDBlockOperation CFBDCounters::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    // CTU_DINT and the other typed counters name the type of PV and CV.
    const QString &name = type.typeName;
    const QString base = name.section(QLatin1Char('_'), 0, 0);
    if ((base != QLatin1String("CTU") && base != QLatin1String("CTD")
         && base != QLatin1String("CTUD"))
        || type.inputs.isEmpty()
        || (base != name && name != base + QLatin1Char('_') + T::name(type.inputs.last().type)))
        return block;
    const T::Type counted = type.inputs.last().type;
    if (base == QLatin1String("CTU")) {
        // INT counts inline in the scan loop, CTU and CTU_INT alike.
        block.fn = counted == T::Int ? &ctu : typed<Up>(counted);
        block.stateWords = 1;
    } else if (base == QLatin1String("CTD")) {
        block.fn = typed<Down>(counted);
        block.stateWords = 1;
    } else if (base == QLatin1String("CTUD")) {
        block.fn = typed<UpDown>(counted);
        block.stateWords = 2;
    }
    return block;
}
