#include "engine/library/cfbdbitlogic.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

namespace {

using T = CFBDPinType;

struct AndF
{
    template<class V>
    static V apply(V x, V y)
    {
        return V(x & y);
    }
};
struct OrF
{
    template<class V>
    static V apply(V x, V y)
    {
        return V(x | y);
    }
};
struct XorF
{
    template<class V>
    static V apply(V x, V y)
    {
        return V(x ^ y);
    }
};

template<class V>
bool opAnd(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<AndF>(p, op);
}
template<class V>
bool opOr(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<OrF>(p, op);
}
template<class V>
bool opXor(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<XorF>(p, op);
}

template<class V>
bool opNot(CFBDProgram &p, const CFBDOperation &op)
{
    if constexpr (std::is_same<V, bool>::value)
        CFBDOperands<V>::put(p, op.out, !CFBDOperands<V>::get(p, op.a));
    else
        CFBDOperands<V>::put(p, op.out, V(~CFBDOperands<V>::get(p, op.a)));
    return true;
}

} // namespace

CFBDOperation::Fn CFBDBitLogic::bitAnd(T::Type type)
{
    return CFBDTypePicker::bits(type, [](auto v) { return &opAnd<decltype(v)>; });
}

CFBDOperation::Fn CFBDBitLogic::bitOr(T::Type type)
{
    return CFBDTypePicker::bits(type, [](auto v) { return &opOr<decltype(v)>; });
}

CFBDOperation::Fn CFBDBitLogic::bitXor(T::Type type)
{
    return CFBDTypePicker::bits(type, [](auto v) { return &opXor<decltype(v)>; });
}

CFBDOperation::Fn CFBDBitLogic::bitNot(T::Type type)
{
    return CFBDTypePicker::bits(type, [](auto v) { return &opNot<decltype(v)>; });
}

CFBDBlockOperation CFBDBitLogic::find(const CFBDBlockType &type, T::Type group)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("AND"))
        block.fn = bitAnd(group);
    else if (name == QLatin1String("OR"))
        block.fn = bitOr(group);
    else if (name == QLatin1String("XOR"))
        block.fn = bitXor(group);
    else if (name == QLatin1String("NOT"))
        block.fn = bitNot(group);
    return block;
}
