#include "engine/library/cfbdnumeric.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

#include <cmath>

namespace {

using T = CFBDPinType;

struct AddF
{
    template<class V>
    static V apply(V x, V y)
    {
        if constexpr (std::is_integral<V>::value)
            return CFBDOperands<V>::wrap(quint64(x) + quint64(y));
        else
            return V(x + y);
    }
};
struct MulF
{
    template<class V>
    static V apply(V x, V y)
    {
        if constexpr (std::is_integral<V>::value)
            return CFBDOperands<V>::wrap(quint64(x) * quint64(y));
        else
            return V(x * y);
    }
};

template<class V>
bool opAdd(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<AddF>(p, op);
}
template<class V>
bool opMul(CFBDProgram &p, const CFBDOperation &op)
{
    return CFBDOperands<V>::template fold<MulF>(p, op);
}

template<class V>
bool opSub(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const V x = O::get(p, op.a), y = O::get(p, op.b);
    if constexpr (std::is_integral<V>::value)
        O::put(p, op.out, O::wrap(quint64(x) - quint64(y)));
    else
        O::put(p, op.out, V(x - y));
    return true;
}

// Division by zero leaves the output alone and reports through ENO.
template<class V>
bool opDiv(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const V x = O::get(p, op.a), y = O::get(p, op.b);
    if (y == V(0))
        return false;
    if constexpr (std::is_integral<V>::value && std::is_signed<V>::value) {
        // The one quotient that does not fit wraps, as the others do.
        if (y == V(-1)) {
            O::put(p, op.out, O::wrap(0 - quint64(x)));
            return true;
        }
    }
    O::put(p, op.out, V(x / y));
    return true;
}

// IN1 MOD 0 is 0, as the standard defines it; MOD -1 is 0 too, which keeps
// the smallest value's remainder (whose quotient does not fit) defined.
template<class V>
bool opMod(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const V x = O::get(p, op.a), y = O::get(p, op.b);
    if constexpr (std::is_integral<V>::value) {
        if (y == V(0) || (std::is_signed<V>::value && y == V(-1)))
            O::put(p, op.out, V(0));
        else
            O::put(p, op.out, V(x % y));
    }
    return true;
}

template<class V>
bool opAbs(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    const V x = O::get(p, op.a);
    if constexpr (std::is_floating_point<V>::value)
        O::put(p, op.out, V(std::fabs(x)));
    else if constexpr (std::is_signed<V>::value)
        O::put(p, op.out, x < 0 ? O::wrap(0 - quint64(x)) : x);
    else
        O::put(p, op.out, x);
    return true;
}

} // namespace

CFBDOperation::Fn CFBDNumeric::add(T::Type type)
{
    return CFBDTypePicker::numeric(type, [](auto v) { return &opAdd<decltype(v)>; });
}

CFBDOperation::Fn CFBDNumeric::sub(T::Type type)
{
    return CFBDTypePicker::numeric(type, [](auto v) { return &opSub<decltype(v)>; });
}

CFBDOperation::Fn CFBDNumeric::mul(T::Type type)
{
    return CFBDTypePicker::numeric(type, [](auto v) { return &opMul<decltype(v)>; });
}

CFBDBlockOperation CFBDNumeric::find(const CFBDBlockType &type, T::Type group)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("ADD"))
        block.fn = add(group);
    else if (name == QLatin1String("MUL"))
        block.fn = mul(group);
    else if (name == QLatin1String("SUB"))
        block.fn = sub(group);
    else if (name == QLatin1String("DIV"))
        block.fn = CFBDTypePicker::numeric(group, [](auto v) { return &opDiv<decltype(v)>; });
    else if (name == QLatin1String("MOD") && !T::isReal(group))
        block.fn = CFBDTypePicker::numeric(group, [](auto v) { return &opMod<decltype(v)>; });
    else if (name == QLatin1String("ABS"))
        block.fn = CFBDTypePicker::numeric(group, [](auto v) { return &opAbs<decltype(v)>; });
    // Both fold over further inputs: an extensible ADD of durations is one.
    else if (name == QLatin1String("ADD_TIME") || name == QLatin1String("ADD_LTIME"))
        block.fn = &opAdd<qint64>;
    else if (name == QLatin1String("SUB_TIME"))
        block.fn = &opSub<qint64>;
    return block;
}
