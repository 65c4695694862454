#include "engine/library/cfbddateintegers.h"

#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

#include <limits>
#include <type_traits>

namespace {

using T = CFBDPinType;
using Count = CFBDOperands<qint64>;

constexpr qint64 msPerSecond = 1000;
constexpr qint64 secondsPerDay = 86400;
constexpr qint64 msPerDay = secondsPerDay * msPerSecond;
// 0001-01-01-00:00:00 and 9999-12-31-23:59:59 in seconds since 1970.
constexpr qint64 firstSecond = -62135596800LL;
constexpr qint64 lastSecond = 253402300799LL;

qint64 floorDiv(qint64 x, qint64 y)
{
    return x / y - (x % y != 0 && x < 0 ? 1 : 0);
}

template<class To>
bool fits(qint64 x)
{
    if constexpr (std::is_signed<To>::value)
        return x >= qint64(std::numeric_limits<To>::min())
                && x <= qint64(std::numeric_limits<To>::max());
    return x >= 0 && quint64(x) <= quint64(std::numeric_limits<To>::max());
}

// The integer of a date or time, seconds or milliseconds.
template<class To, T::Type From>
bool opToInteger(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 value = Count::get(p, op.a);
    const qint64 count = From == T::TimeOfDay ? value : floorDiv(value, msPerSecond);
    if (!fits<To>(count))
        return false;
    CFBDOperands<To>::put(p, op.out, To(count));
    return true;
}

// An integer to a date or time: a count outside the type's range is an
// error, a count of seconds to DATE is the day it falls on.
template<class From, T::Type To>
bool opFromInteger(CFBDProgram &p, const CFBDOperation &op)
{
    const From x = CFBDOperands<From>::get(p, op.a);
    if constexpr (std::is_unsigned<From>::value && sizeof(From) == 8) {
        if (x > quint64(std::numeric_limits<qint64>::max()))
            return false;
    }
    const qint64 count = qint64(x); // NOLINT(bugprone-signed-char-misuse): SINT is a number
    if constexpr (To == T::TimeOfDay) {
        if (count < 0 || count >= msPerDay)
            return false;
        Count::put(p, op.out, count);
        return true;
    }
    if (count < firstSecond || count > lastSecond)
        return false;
    Count::put(p, op.out,
               To == T::Date ? floorDiv(count, secondsPerDay) * msPerDay : count * msPerSecond);
    return true;
}

bool isDateOrTime(T::Type type)
{
    return type == T::Date || type == T::TimeOfDay || type == T::DateAndTime;
}

template<T::Type Date>
CFBDOperation::Fn between(T::Type integer, bool toInteger)
{
    if (toInteger)
        return CFBDTypePicker::integers(integer,
                                        [](auto v) { return &opToInteger<decltype(v), Date>; });
    return CFBDTypePicker::integers(integer,
                                    [](auto v) { return &opFromInteger<decltype(v), Date>; });
}

} // namespace

CFBDOperation::Fn CFBDDateIntegers::convert(T::Type from, T::Type to)
{
    const bool toInteger = isDateOrTime(from);
    const T::Type date = toInteger ? from : to;
    const T::Type integer = toInteger ? to : from;
    if (!isDateOrTime(date) || !T::isInteger(integer))
        return nullptr;
    switch (date) {
    case T::Date:
        return between<T::Date>(integer, toInteger);
    case T::TimeOfDay:
        return between<T::TimeOfDay>(integer, toInteger);
    default:
        return between<T::DateAndTime>(integer, toInteger);
    }
}
