#include "engine/library/cfbdconversion.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"

#include <cfloat>
#include <cmath>

namespace {

using T = CFBDPinType;

template<class To>
To realToInteger(double x)
{
    if (!std::isfinite(x))
        return To(0);
    const double r = std::round(x);
    quint64 bits;
    if (r >= 9223372036854775808.0)
        bits = r < 18446744073709551616.0 ? quint64(r) : ~quint64(0);
    else if (r < -9223372036854775808.0)
        bits = quint64(1) << 63;
    else
        bits = quint64(qint64(r));
    return CFBDOperands<To>::wrap(bits);
}

template<class From, class To>
bool opConvert(CFBDProgram &p, const CFBDOperation &op)
{
    const From x = CFBDOperands<From>::get(p, op.a);
    using O = CFBDOperands<To>;
    if constexpr (std::is_same<To, bool>::value) {
        O::put(p, op.out, x != From(0));
    } else if constexpr (std::is_floating_point<From>::value && std::is_integral<To>::value) {
        O::put(p, op.out, realToInteger<To>(double(x)));
    } else if constexpr (std::is_same<To, float>::value) {
        const double wide = double(x);
        O::put(p, op.out,
               wide > double(FLT_MAX)            ? HUGE_VALF
                       : wide < -double(FLT_MAX) ? -HUGE_VALF
                                                 : float(wide));
    } else if constexpr (std::is_integral<From>::value && std::is_integral<To>::value) {
        O::put(p, op.out, O::wrap(quint64(x)));
    } else {
        O::put(p, op.out, To(x));
    }
    return true;
}

template<class From>
CFBDOperation::Fn convertTo(T::Type to)
{
    switch (to) {
    case T::Bool:
        return &opConvert<From, bool>;
    case T::Byte:
    case T::Usint:
        return &opConvert<From, quint8>;
    case T::Word:
    case T::Uint:
        return &opConvert<From, quint16>;
    case T::Dword:
    case T::Udint:
        return &opConvert<From, quint32>;
    case T::Lword:
    case T::Ulint:
        return &opConvert<From, quint64>;
    case T::Sint:
        return &opConvert<From, qint8>;
    case T::Int:
        return &opConvert<From, qint16>;
    case T::Dint:
        return &opConvert<From, qint32>;
    case T::Lint:
    case T::Time:
        return &opConvert<From, qint64>;
    case T::Real:
        return &opConvert<From, float>;
    case T::Lreal:
        return &opConvert<From, double>;
    default:
        break;
    }
    return nullptr;
}

} // namespace

CFBDOperation::Fn CFBDConversion::convert(T::Type from, T::Type to)
{
    switch (from) {
    case T::Bool:
        return convertTo<bool>(to);
    case T::Byte:
    case T::Usint:
        return convertTo<quint8>(to);
    case T::Word:
    case T::Uint:
        return convertTo<quint16>(to);
    case T::Dword:
    case T::Udint:
        return convertTo<quint32>(to);
    case T::Lword:
    case T::Ulint:
        return convertTo<quint64>(to);
    case T::Sint:
        return convertTo<qint8>(to);
    case T::Int:
        return convertTo<qint16>(to);
    case T::Dint:
        return convertTo<qint32>(to);
    case T::Lint:
    case T::Time:
        return convertTo<qint64>(to);
    case T::Real:
        return convertTo<float>(to);
    case T::Lreal:
        return convertTo<double>(to);
    default:
        break;
    }
    return nullptr;
}

bool CFBDConversion::widens(T::Type from, T::Type to)
{
    if (from == to)
        return true;
    const int wf = T::bitWidth(from), wt = T::bitWidth(to);
    if (T::isSignedInteger(from) && T::isSignedInteger(to))
        return wf <= wt;
    if (T::isInteger(from) && !T::isSignedInteger(from)) {
        if (T::isSignedInteger(to))
            return wf < wt;
        if (T::isInteger(to))
            return wf <= wt;
    }
    if (T::isBitString(from) && from != T::Bool && T::isBitString(to))
        return wf <= wt;
    if (T::isInteger(from) && to == T::Real)
        return wf <= 16;
    if (T::isInteger(from) && to == T::Lreal)
        return wf <= 32;
    return from == T::Real && to == T::Lreal;
}

CFBDBlockOperation CFBDConversion::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    if (type.typeName.contains(QLatin1String("_TO_")))
        block.fn = convert(type.inputs.first().type, type.outputs.first().type);
    return block;
}
