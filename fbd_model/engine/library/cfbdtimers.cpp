#include "engine/library/cfbdtimers.h"

#include "document/cfbdblocktype.h"
#include "engine/cfbdprogram.h"

namespace {

using T = CFBDPinType;

bool opTOF(CFBDProgram &p, const CFBDOperation &op)
{
    const bool input = p.s[op.a].i != 0;
    const qint64 pt = std::max<qint64>(0, p.s[op.b].i);
    const qint64 now = *p.now;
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

bool opTP(CFBDProgram &p, const CFBDOperation &op)
{
    const bool input = p.s[op.a].i != 0;
    const qint64 pt = std::max<qint64>(0, p.s[op.b].i);
    const qint64 now = *p.now;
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
    if (name == QLatin1String("TP"))
        block.fn = &opTP;
    else if (name == QLatin1String("TON"))
        block.fn = &ton;
    else if (name == QLatin1String("TOF"))
        block.fn = &opTOF;
    if (block.fn)
        block.stateWords = 3;
    return block;
}
