#include "engine/library/cfbddateparts.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

#include <limits>

namespace {

using T = CFBDPinType;
using Ms = CFBDOperands<qint64>;

constexpr qint64 msPerDay = 86400000;
constexpr qint64 nsPerMs = 1000000;

struct Civil
{
    qint64 year;
    qint64 month;
    qint64 day;
};

// Days since 1970-01-01 of a date, and back: the calendar counted in eras
// of 400 years, which repeat exactly.
qint64 daysFromCivil(Civil c)
{
    const qint64 y = c.year - (c.month <= 2 ? 1 : 0);
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (c.month + (c.month > 2 ? -3 : 9)) + 2) / 5 + c.day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Civil civilFromDays(qint64 days)
{
    const qint64 z = days + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra
            = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const qint64 month = mp + (mp < 10 ? 3 : -9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month,
            dayOfYear - (153 * mp + 2) / 5 + 1};
}

bool validDate(Civil c)
{
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1)
        return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
    return c.day <= lengths[c.month - 1] + (c.month == 2 && leap ? 1 : 0);
}

// x modulo a day, in [0, a day) for a time before 1970 too; *days the
// whole days below x.
qint64 splitDay(qint64 x, qint64 *days)
{
    qint64 r = x % msPerDay;
    *days = x / msPerDay;
    if (r < 0) {
        r += msPerDay;
        --*days;
    }
    return r;
}

// Input k as a 64-bit number; false for a ULINT above the signed range.
template<class V>
bool part(const CFBDProgram &p, const CFBDOperation &op, int k, qint64 *value)
{
    const V v = CFBDOperands<V>::input(p, op, k);
    if constexpr (std::is_unsigned<V>::value) {
        if (quint64(v) > quint64(std::numeric_limits<qint64>::max()))
            return false;
    }
    *value = qint64(v); // NOLINT(bugprone-signed-char-misuse): SINT is a number
    return true;
}

// Hour, minute, second and millisecond from input `from` on, as
// milliseconds since midnight.
template<class V>
bool timeOfDay(const CFBDProgram &p, const CFBDOperation &op, int from, qint64 *ms)
{
    qint64 h, m, s, milli;
    if (!part<V>(p, op, from, &h) || !part<V>(p, op, from + 1, &m) || !part<V>(p, op, from + 2, &s)
        || !part<V>(p, op, from + 3, &milli))
        return false;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || milli < 0 || milli > 999)
        return false;
    *ms = ((h * 60 + m) * 60 + s) * 1000 + milli;
    return true;
}

template<class V>
bool date(const CFBDProgram &p, const CFBDOperation &op, qint64 *ms)
{
    Civil c {};
    if (!part<V>(p, op, 0, &c.year) || !part<V>(p, op, 1, &c.month) || !part<V>(p, op, 2, &c.day)
        || !validDate(c))
        return false;
    *ms = daysFromCivil(c) * msPerDay;
    return true;
}

template<class V>
bool opConcatDate(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 ms;
    if (!date<V>(p, op, &ms))
        return false;
    Ms::put(p, op.out, ms);
    return true;
}

template<class V>
bool opConcatTod(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 ms;
    if (!timeOfDay<V>(p, op, 0, &ms))
        return false;
    Ms::put(p, op.out, ms);
    return true;
}

template<class V>
bool opConcatDt(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 day, ms;
    if (!date<V>(p, op, &day) || !timeOfDay<V>(p, op, 3, &ms))
        return false;
    Ms::put(p, op.out, day + ms);
    return true;
}

// The long types count nanoseconds: a time in milliseconds to them, false
// when it is beyond what 64 bits of nanoseconds reach (before 1677 or after
// 2262 for an LDT).
bool toNanoseconds(qint64 ms, qint64 *ns)
{
    return !__builtin_mul_overflow(ms, nsPerMs, ns);
}

// And back, what is below a millisecond dropped toward the past.
qint64 toMilliseconds(qint64 ns)
{
    const qint64 ms = ns / nsPerMs;
    return ns % nsPerMs < 0 ? ms - 1 : ms;
}

template<class V>
bool opConcatLtod(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 ms, ns;
    if (!timeOfDay<V>(p, op, 0, &ms) || !toNanoseconds(ms, &ns))
        return false;
    Ms::put(p, op.out, ns);
    return true;
}

template<class V>
bool opConcatLdt(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 day, ms, ns;
    if (!date<V>(p, op, &day) || !timeOfDay<V>(p, op, 3, &ms) || !toNanoseconds(day + ms, &ns))
        return false;
    Ms::put(p, op.out, ns);
    return true;
}

// The parts into the first count outputs, all or none.
template<class V>
bool putParts(CFBDProgram &p, const CFBDOperation &op, const qint64 *parts, int count)
{
    for (int k = 0; k < count; ++k) {
        if (parts[k] < qint64(std::numeric_limits<V>::min())
            || (parts[k] > 0 && quint64(parts[k]) > quint64(std::numeric_limits<V>::max())))
            return false;
    }
    for (int k = 0; k < count; ++k)
        CFBDOperands<V>::put(p, p.args[size_t(op.outs) + size_t(k)], V(parts[k]));
    return true;
}

template<class V>
bool opSplitDate(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 days;
    splitDay(Ms::get(p, op.a), &days);
    const Civil c = civilFromDays(days);
    const qint64 parts[] = {c.year, c.month, c.day};
    return putParts<V>(p, op, parts, 3);
}

// IN in milliseconds, from a long type's nanoseconds when Long.
template<bool Long>
qint64 inputMs(const CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 in = Ms::get(p, op.a);
    return Long ? toMilliseconds(in) : in;
}

template<class V, bool Long>
bool opSplitTod(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 days;
    const qint64 ms = splitDay(inputMs<Long>(p, op), &days);
    const qint64 parts[] = {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
    return putParts<V>(p, op, parts, 4);
}

template<class V, bool Long>
bool opSplitDt(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 days;
    const qint64 ms = splitDay(inputMs<Long>(p, op), &days);
    const Civil c = civilFromDays(days);
    const qint64 parts[]
            = {c.year, c.month, c.day, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
    return putParts<V>(p, op, parts, 7);
}

// 1970-01-01 was a Thursday, day 4 of a week that begins on Sunday.
template<class V>
bool opDayOfWeek(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 days;
    splitDay(Ms::get(p, op.a), &days);
    const qint64 weekday[] = {((days + 4) % 7 + 7) % 7};
    return putParts<V>(p, op, weekday, 1);
}

} // namespace

CFBDBlockOperation CFBDDateParts::find(const CFBDBlockType &type, T::Type group)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("CONCAT_DATE"))
        block.fn = CFBDTypePicker::integers(group,
                                            [](auto v) { return &opConcatDate<decltype(v)>; });
    else if (name == QLatin1String("CONCAT_TOD"))
        block.fn
                = CFBDTypePicker::integers(group, [](auto v) { return &opConcatTod<decltype(v)>; });
    else if (name == QLatin1String("CONCAT_DT"))
        block.fn = CFBDTypePicker::integers(group, [](auto v) { return &opConcatDt<decltype(v)>; });
    else if (name == QLatin1String("SPLIT_DATE"))
        block.fn
                = CFBDTypePicker::integers(group, [](auto v) { return &opSplitDate<decltype(v)>; });
    else if (name == QLatin1String("SPLIT_TOD"))
        block.fn = CFBDTypePicker::integers(group,
                                            [](auto v) { return &opSplitTod<decltype(v), false>; });
    else if (name == QLatin1String("SPLIT_DT"))
        block.fn = CFBDTypePicker::integers(group,
                                            [](auto v) { return &opSplitDt<decltype(v), false>; });
    else if (name == QLatin1String("CONCAT_LTOD"))
        block.fn = CFBDTypePicker::integers(group,
                                            [](auto v) { return &opConcatLtod<decltype(v)>; });
    else if (name == QLatin1String("CONCAT_LDT"))
        block.fn
                = CFBDTypePicker::integers(group, [](auto v) { return &opConcatLdt<decltype(v)>; });
    else if (name == QLatin1String("SPLIT_LTOD"))
        block.fn = CFBDTypePicker::integers(group,
                                            [](auto v) { return &opSplitTod<decltype(v), true>; });
    else if (name == QLatin1String("SPLIT_LDT"))
        block.fn = CFBDTypePicker::integers(group,
                                            [](auto v) { return &opSplitDt<decltype(v), true>; });
    else if (name == QLatin1String("DAY_OF_WEEK"))
        block.fn
                = CFBDTypePicker::integers(group, [](auto v) { return &opDayOfWeek<decltype(v)>; });
    return block;
}
