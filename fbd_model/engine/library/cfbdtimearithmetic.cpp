#include "engine/library/cfbdtimearithmetic.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdconversion.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

#include <cmath>

namespace {

using T = CFBDPinType;
using Ms = CFBDOperands<qint64>;

constexpr qint64 day = 86400000;
constexpr qint64 longDay = day * 1000000;

// x modulo a day, in [0, day) for negative x too.
template<qint64 Day = day>
qint64 inDay(qint64 x)
{
    const qint64 r = x % Day;
    return r < 0 ? r + Day : r;
}

qint64 wrapAdd(qint64 x, qint64 y)
{
    return qint64(quint64(x) + quint64(y));
}

qint64 wrapSub(qint64 x, qint64 y)
{
    return qint64(quint64(x) - quint64(y));
}

// A real number of milliseconds to a TIME: the nearest, a tie to the even
// one. False for what no TIME holds.
bool toMs(double x, qint64 *ms)
{
    if (!std::isfinite(x))
        return false;
    const double r = CFBDConversion::roundHalfToEven(x);
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        return false;
    *ms = qint64(r);
    return true;
}

template<class V>
bool opMulTime(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 t = Ms::get(p, op.a);
    const V k = CFBDOperands<V>::get(p, op.b);
    if constexpr (std::is_floating_point<V>::value) {
        qint64 ms;
        if (!toMs(double(t) * double(k), &ms))
            return false;
        Ms::put(p, op.out, ms);
    } else {
        Ms::put(p, op.out, qint64(quint64(t) * quint64(k)));
    }
    return true;
}

template<class V>
bool opDivTime(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 t = Ms::get(p, op.a);
    const V k = CFBDOperands<V>::get(p, op.b);
    if (k == V(0))
        return false;
    if constexpr (std::is_floating_point<V>::value) {
        qint64 ms;
        if (!toMs(double(t) / double(k), &ms))
            return false;
        Ms::put(p, op.out, ms);
    } else if constexpr (std::is_signed<V>::value) {
        // The one quotient that does not fit wraps, as DIV's does.
        Ms::put(p, op.out, k == V(-1) ? wrapSub(0, t) : t / qint64(k));
    } else {
        // An unsigned divisor above the signed range leaves 0 or -1 and
        // sign: divided as a magnitude.
        const quint64 magnitude = t < 0 ? 0 - quint64(t) : quint64(t);
        const quint64 q = magnitude / quint64(k);
        Ms::put(p, op.out, t < 0 ? qint64(0 - q) : qint64(q));
    }
    return true;
}

using Binary = qint64 (*)(qint64, qint64);

template<Binary F>
bool opBinary(CFBDProgram &p, const CFBDOperation &op)
{
    Ms::put(p, op.out, F(Ms::get(p, op.a), Ms::get(p, op.b)));
    return true;
}

template<qint64 Day>
qint64 addTodTime(qint64 tod, qint64 t)
{
    return inDay<Day>(inDay<Day>(tod) + inDay<Day>(t));
}

template<qint64 Day>
qint64 subTodTime(qint64 tod, qint64 t)
{
    return inDay<Day>(inDay<Day>(tod) - inDay<Day>(t));
}

template<qint64 Day>
qint64 concatDateTod(qint64 date, qint64 tod)
{
    return wrapAdd(wrapSub(date, inDay<Day>(date)), inDay<Day>(tod));
}

bool opTimeOfDay(CFBDProgram &p, const CFBDOperation &op)
{
    Ms::put(p, op.out, inDay(Ms::get(p, op.a)));
    return true;
}

bool opDate(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 dt = Ms::get(p, op.a);
    Ms::put(p, op.out, wrapSub(dt, inDay(dt)));
    return true;
}

} // namespace

CFBDBlockOperation CFBDTimeArithmetic::find(const CFBDBlockType &type, T::Type group)
{
    static const struct
    {
        const char *name;
        CFBDOperation::Fn fn;
    } functions[] = {
            {"ADD_TOD_TIME", &opBinary<&addTodTime<day>>},
            {"ADD_DT_TIME", &opBinary<&wrapAdd>},
            {"SUB_DATE_DATE", &opBinary<&wrapSub>},
            {"SUB_TOD_TIME", &opBinary<&subTodTime<day>>},
            {"SUB_TOD_TOD", &opBinary<&wrapSub>},
            {"SUB_DT_TIME", &opBinary<&wrapSub>},
            {"SUB_DT_DT", &opBinary<&wrapSub>},
            {"CONCAT_DATE_TOD", &opBinary<&concatDateTod<day>>},
            {"SUB_LTIME", &opBinary<&wrapSub>},
            {"ADD_LTOD_LTIME", &opBinary<&addTodTime<longDay>>},
            {"ADD_LDT_LTIME", &opBinary<&wrapAdd>},
            {"SUB_LDATE_LDATE", &opBinary<&wrapSub>},
            {"SUB_LTOD_LTIME", &opBinary<&subTodTime<longDay>>},
            {"SUB_LTOD_LTOD", &opBinary<&wrapSub>},
            {"SUB_LDT_LTIME", &opBinary<&wrapSub>},
            {"SUB_LDT_LDT", &opBinary<&wrapSub>},
            {"CONCAT_LDATE_LTOD", &opBinary<&concatDateTod<longDay>>},
            {"DT_TO_TOD", &opTimeOfDay},
            {"DATE_AND_TIME_TO_TIME_OF_DAY", &opTimeOfDay},
            {"DT_TO_DATE", &opDate},
            {"DATE_AND_TIME_TO_DATE", &opDate},
    };
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    // A long duration is multiplied and divided as a count, as TIME is.
    if (name == QLatin1String("MUL_TIME") || name == QLatin1String("MUL_LTIME")) {
        block.fn = CFBDTypePicker::numeric(group, [](auto v) { return &opMulTime<decltype(v)>; });
    } else if (name == QLatin1String("DIV_TIME") || name == QLatin1String("DIV_LTIME")) {
        block.fn = CFBDTypePicker::numeric(group, [](auto v) { return &opDivTime<decltype(v)>; });
    } else {
        for (const auto &f : functions) {
            if (name == QLatin1String(f.name))
                block.fn = f.fn;
        }
    }
    return block;
}
