#include "engine/library/cfbdselection.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

namespace {

using T = CFBDPinType;

struct MaxF
{
    template<class V>
    static V apply(const V &x, const V &y)
    {
        return x < y ? y : x;
    }
};
struct MinF
{
    template<class V>
    static V apply(const V &x, const V &y)
    {
        return y < x ? y : x;
    }
};

template<class V>
bool opMax(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<MaxF>(p, op);
}
template<class V>
bool opMin(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<MinF>(p, op);
}

template<class V>
bool opLimit(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const V mn = O::input(p, op, 0), x = O::input(p, op, 1), mx = O::input(p, op, 2);
    O::put(p, op.out, MinF::apply(MaxF::apply(x, mn), mx));
    return true;
}

bool opMoveText(CFBDProgram &p, const CFBDOperation &op)
{
    p.strings[size_t(p.s[op.out].i)] = p.strings[size_t(p.s[op.a].i)];
    return true;
}

// G, IN0, IN1: IN0 is the second input (b), IN1 the third argument.
bool opSel(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out]
            = p.s[CFBDOperands<bool>::input(p, op, 0) ? p.args[size_t(op.args) + size_t(2)] : op.b];
    return true;
}
bool opSelText(CFBDProgram &p, const CFBDOperation &op)
{
    const int from
            = CFBDOperands<bool>::input(p, op, 0) ? p.args[size_t(op.args) + size_t(2)] : op.b;
    p.strings[size_t(p.s[op.out].i)] = p.strings[size_t(p.s[from].i)];
    return true;
}

// K, IN0, IN1 ...; a K past the inputs leaves the output alone and
// reports through ENO.
bool opMux(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 k = p.s[op.a].i;
    if (k < 0 || k >= op.count - 1)
        return false;
    p.s[op.out] = p.s[p.args[size_t(op.args) + 1 + size_t(k)]];
    return true;
}
bool opMuxText(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 k = p.s[op.a].i;
    if (k < 0 || k >= op.count - 1)
        return false;
    p.strings[size_t(p.s[op.out].i)]
            = p.strings[size_t(p.s[p.args[size_t(op.args) + 1 + size_t(k)]].i)];
    return true;
}

} // namespace

bool CFBDSelection::moveWord(CFBDProgram &p, const CFBDOperation &op)
{
    p.s[op.out] = p.s[op.a];
    return true;
}

CFBDOperation::Fn CFBDSelection::move(T::Type type)
{
    return T::isString(type) ? &opMoveText : &moveWord;
}

CFBDBlockOperation CFBDSelection::find(const CFBDBlockType &type, T::Type group)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    const bool text = T::isString(group);
    if (name == QLatin1String("MOVE"))
        block.fn = move(group);
    else if (name == QLatin1String("SEL"))
        block.fn = text ? &opSelText : &opSel;
    else if (name == QLatin1String("MUX"))
        block.fn = text ? &opMuxText : &opMux;
    else if (name == QLatin1String("MAX"))
        block.fn = CFBDTypePicker::ordered(group, [](auto v) { return &opMax<decltype(v)>; });
    else if (name == QLatin1String("MIN"))
        block.fn = CFBDTypePicker::ordered(group, [](auto v) { return &opMin<decltype(v)>; });
    else if (name == QLatin1String("LIMIT"))
        block.fn = CFBDTypePicker::ordered(group, [](auto v) { return &opLimit<decltype(v)>; });
    return block;
}
