#include "engine/library/cfbdcomparison.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

namespace {

using T = CFBDPinType;

struct GtF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return y < x;
    }
};
struct GeF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return !(x < y);
    }
};
struct EqF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return x == y;
    }
};
struct LeF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return !(y < x);
    }
};
struct LtF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return x < y;
    }
};
struct NeF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return !(x == y);
    }
};

// IN1 > IN2 > IN3 ...: each neighbouring pair.
template<class V, class F>
bool compare(CFBDProgram &p, const CFBDOperation &op)
{
    using O = CFBDOperands<V>;
    V prev = O::get(p, op.a);
    V next = O::get(p, op.b);
    bool result = F::apply(prev, next);
    for (int k = 2; result && k < op.count; ++k) {
        prev = next;
        next = O::input(p, op, k);
        result = F::apply(prev, next);
    }
    p.s[op.out].i = result;
    return true;
}

template<class F>
CFBDOperation::Fn comparison(T::Type type)
{
    return CFBDTypePicker::ordered(type, [](auto v) { return &compare<decltype(v), F>; });
}

} // namespace

CFBDOperation::Fn CFBDComparison::gt(T::Type type)
{
    return comparison<GtF>(type);
}

CFBDOperation::Fn CFBDComparison::ge(T::Type type)
{
    return comparison<GeF>(type);
}

CFBDOperation::Fn CFBDComparison::eq(T::Type type)
{
    return comparison<EqF>(type);
}

CFBDOperation::Fn CFBDComparison::le(T::Type type)
{
    return comparison<LeF>(type);
}

CFBDOperation::Fn CFBDComparison::lt(T::Type type)
{
    return comparison<LtF>(type);
}

CFBDBlockOperation CFBDComparison::find(const CFBDBlockType &type, T::Type group)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("GT"))
        block.fn = gt(group);
    else if (name == QLatin1String("GE"))
        block.fn = ge(group);
    else if (name == QLatin1String("EQ"))
        block.fn = eq(group);
    else if (name == QLatin1String("LE"))
        block.fn = le(group);
    else if (name == QLatin1String("LT"))
        block.fn = lt(group);
    else if (name == QLatin1String("NE"))
        block.fn = comparison<NeF>(group);
    return block;
}
