#include "engine/library/cfbdtimers.h"

#include "document/cfbdblocktype.h"
#include "engine/cfbdprogram.h"

namespace {

using T = CFBDPinType;

// The clock counts milliseconds; a timer of LTIME counts nanoseconds, the
// clock's time times Scale (wrapping as the clock does, so that a run across
// the wrap still counts on).
template<quint64 Scale>
qint64 clock(const CFBDProgram &p)
{
    return qint64(quint64(*p.now) * Scale);
}

template<quint64 Scale>
bool opTOF(CFBDProgram &p, const CFBDOperation &op)
{
    const bool input = p.s[op.a].i != 0;
    const qint64 pt = std::max<qint64>(0, p.s[op.b].i);
    const qint64 now = clock<Scale>(p);
    CFBDEngineWord *st = p.s + op.state;
    CFBDEngineWord &et = p.s[op.out2];
    CFBDEngineWord &q = p.s[op.out];
    if (input) {
        q.i = 1;
        et.i = 0;
        st[1].i = 0;
    } else {
        if (st[2].i && !st[1].i) {
            st[1].i = 1;
            st[0].i = now;
        }
        if (st[1].i) {
            et.i = CFBDTimers::elapsed(now, st[0].i, pt);
            if (et.i >= pt) {
                q.i = 0;
                st[1].i = 0;
            }
        }
    }
    st[2].i = input;
    return true;
}

template<quint64 Scale>
bool opTP(CFBDProgram &p, const CFBDOperation &op)
{
    const bool input = p.s[op.a].i != 0;
    const qint64 pt = std::max<qint64>(0, p.s[op.b].i);
    const qint64 now = clock<Scale>(p);
    CFBDEngineWord *st = p.s + op.state;
    CFBDEngineWord &et = p.s[op.out2];
    if (st[1].i == 0 && input && !st[2].i) {
        st[1].i = 1;
        st[0].i = now;
    }
    if (st[1].i == 1) {
        et.i = CFBDTimers::elapsed(now, st[0].i, pt);
        if (et.i >= pt)
            st[1].i = 2;
    }
    if (st[1].i == 2 && !input) {
        st[1].i = 0;
        et.i = 0;
    }
    p.s[op.out].i = st[1].i == 1;
    st[2].i = input;
    return true;
}

constexpr quint64 nsPerMs = 1000000;

bool opTONLong(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out].i = CFBDTimers::onDelay(p.s, clock<nsPerMs>(p), p.s[op.a].i != 0, quint32(op.b),
                                        quint32(op.out2), quint32(op.state));
    return true;
}

} // namespace

bool CFBDTimers::ton(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out].i = onDelay(p.s, *p.now, p.s[op.a].i != 0, quint32(op.b), quint32(op.out2),
                            quint32(op.state));
    return true;
}

CFBDBlockOperation CFBDTimers::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("TP") || name == QLatin1String("TP_TIME"))
        block.fn = &opTP<1>;
    else if (name == QLatin1String("TON") || name == QLatin1String("TON_TIME"))
        block.fn = &ton;
    else if (name == QLatin1String("TOF") || name == QLatin1String("TOF_TIME"))
        block.fn = &opTOF<1>;
    else if (name == QLatin1String("TP_LTIME"))
        block.fn = &opTP<nsPerMs>;
    else if (name == QLatin1String("TON_LTIME"))
        block.fn = &opTONLong;
    else if (name == QLatin1String("TOF_LTIME"))
        block.fn = &opTOF<nsPerMs>;
    if (block.fn)
        block.stateWords = 3;
    return block;
}
