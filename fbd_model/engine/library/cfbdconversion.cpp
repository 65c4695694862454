#include "engine/library/cfbdconversion.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbddateintegers.h"
#include "engine/library/cfbdoperands.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using T = CFBDPinType;

// Rounds to the nearest integer, a tie to the even one (REAL_TO_INT(2.5)
// is 2, of 3.5 it is 4). False when the result lies outside To or x is no
// number.
template<class To>
bool realToInteger(double x, To *out)
{
    if (!std::isfinite(x))
        return false;
    const double r = CFBDConversion::roundHalfToEven(x);
    if (r < double(std::numeric_limits<To>::min()) || r > double(std::numeric_limits<To>::max()))
        return false;
    // The largest 64-bit values are no doubles: their bound rounds up.
    if (r >= 18446744073709551616.0 || (std::is_signed<To>::value && r >= 9223372036854775808.0))
        return false;
    *out = To(r);
    return true;
}

// Compared on 64 bits: To's bounds do not all go into From.
template<class To, class From>
bool inRange(From x)
{
    if constexpr (std::is_signed<From>::value && std::is_signed<To>::value)
        return qint64(x) >= qint64(std::numeric_limits<To>::min())
                && qint64(x) <= qint64(std::numeric_limits<To>::max());
    else if constexpr (std::is_signed<From>::value)
        return x >= 0 && quint64(x) <= quint64(std::numeric_limits<To>::max());
    else
        return quint64(x) <= quint64(std::numeric_limits<To>::max());
}

// Checked: both types are numbers (not BOOL or a bit string, which move
// their bits), so that a value outside the target's range is an error: ENO
// FALSE and the output as it was.
template<class From, class To, bool Checked>
bool opConvert(CFBDProgram &p, const CFBDOperation &op)
{
    const From x = CFBDOperands<From>::get(p, op.a);
    using O = CFBDOperands<To>;
    if constexpr (std::is_same<To, bool>::value) {
        O::put(p, op.out, x != From(0));
    } else if constexpr (std::is_floating_point<From>::value && std::is_integral<To>::value) {
        To value;
        if (!realToInteger<To>(double(x), &value))
            return false;
        O::put(p, op.out, value);
    } else if constexpr (std::is_same<To, float>::value && std::is_same<From, double>::value) {
        if (std::isfinite(x) && std::fabs(x) > double(FLT_MAX))
            return false;
        O::put(p, op.out, float(x));
    } else if constexpr (std::is_integral<From>::value && std::is_integral<To>::value) {
        if (Checked && !std::is_same<From, bool>::value && !inRange<To>(x))
            return false;
        O::put(p, op.out, O::wrap(quint64(x)));
    } else {
        O::put(p, op.out, To(x));
    }
    return true;
}

template<class From, bool Checked>
CFBDOperation::Fn convertTo(T::Type to)
{
    switch (to) {
    case T::Bool:
        return &opConvert<From, bool, Checked>;
    case T::Byte:
    case T::Usint:
        return &opConvert<From, quint8, Checked>;
    case T::Word:
    case T::Uint:
        return &opConvert<From, quint16, Checked>;
    case T::Dword:
    case T::Udint:
        return &opConvert<From, quint32, Checked>;
    case T::Lword:
    case T::Ulint:
        return &opConvert<From, quint64, Checked>;
    case T::Sint:
        return &opConvert<From, qint8, Checked>;
    case T::Int:
        return &opConvert<From, qint16, Checked>;
    case T::Dint:
        return &opConvert<From, qint32, Checked>;
    case T::Lint:
    case T::Time:
    case T::Ltime:
        return &opConvert<From, qint64, Checked>;
    case T::Char:
        return &opConvert<From, quint8, Checked>;
    case T::Wchar:
        return &opConvert<From, quint16, Checked>;
    case T::Real:
        return &opConvert<From, float, Checked>;
    case T::Lreal:
        return &opConvert<From, double, Checked>;
    default:
        break;
    }
    return nullptr;
}

} // namespace

double CFBDConversion::roundHalfToEven(double x)
{
    const double r = std::round(x);
    return std::fabs(r - x) == 0.5 ? 2.0 * std::round(x / 2.0) : r;
}

CFBDOperation::Fn CFBDConversion::convert(T::Type from, T::Type to)
{
    if (const CFBDOperation::Fn fn = CFBDDateIntegers::convert(from, to))
        return fn;
    const bool checked = !T::isBitString(from) && !T::isBitString(to);
    // Between times and dates the units differ: CFBDTimeConversion.
    if (T::isTimeOrDate(from) && T::isTimeOrDate(to))
        return nullptr;
    switch (from) {
    case T::Bool:
        return checked ? convertTo<bool, true>(to) : convertTo<bool, false>(to);
    case T::Byte:
    case T::Usint:
        return checked ? convertTo<quint8, true>(to) : convertTo<quint8, false>(to);
    case T::Word:
    case T::Uint:
        return checked ? convertTo<quint16, true>(to) : convertTo<quint16, false>(to);
    case T::Dword:
    case T::Udint:
        return checked ? convertTo<quint32, true>(to) : convertTo<quint32, false>(to);
    case T::Lword:
    case T::Ulint:
        return checked ? convertTo<quint64, true>(to) : convertTo<quint64, false>(to);
    case T::Sint:
        return checked ? convertTo<qint8, true>(to) : convertTo<qint8, false>(to);
    case T::Int:
        return checked ? convertTo<qint16, true>(to) : convertTo<qint16, false>(to);
    case T::Dint:
        return checked ? convertTo<qint32, true>(to) : convertTo<qint32, false>(to);
    case T::Lint:
    case T::Time:
    case T::Ltime:
        return checked ? convertTo<qint64, true>(to) : convertTo<qint64, false>(to);
    case T::Char:
        return checked ? convertTo<quint8, true>(to) : convertTo<quint8, false>(to);
    case T::Wchar:
        return checked ? convertTo<quint16, true>(to) : convertTo<quint16, false>(to);
    case T::Real:
        return checked ? convertTo<float, true>(to) : convertTo<float, false>(to);
    case T::Lreal:
        return checked ? convertTo<double, true>(to) : convertTo<double, false>(to);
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
    // Only the names made of the two types: BCD_TO_UINT and
    // DATE_AND_TIME_TO_DATE belong to other families.
    if (type.inputs.size() == 1 && type.outputs.size() == 1
        && type.typeName
                == T::name(type.inputs.first().type) + QLatin1String("_TO_")
                        + T::name(type.outputs.first().type))
        block.fn = convert(type.inputs.first().type, type.outputs.first().type);
    return block;
}
