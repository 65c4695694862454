#include "engine/library/cfbdtimeconversion.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"

#include <limits>

namespace {

using Count = CFBDOperands<qint64>;

constexpr qint64 nsPerMs = 1000000;
constexpr qint64 nsPerDay = 86400000LL * nsPerMs;

bool opToLong(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 ms = Count::get(p, op.a);
    const qint64 limit = std::numeric_limits<qint64>::max() / nsPerMs;
    if (ms > limit || ms < -limit)
        return false;
    Count::put(p, op.out, ms * nsPerMs);
    return true;
}

bool opDurationToShort(CFBDProgram &p, const CFBDOperation &op)
{
    Count::put(p, op.out, Count::get(p, op.a) / nsPerMs);
    return true;
}

qint64 floorDiv(qint64 x, qint64 y)
{
    return x / y - (x % y != 0 && x < 0 ? 1 : 0);
}

bool opDateToShort(CFBDProgram &p, const CFBDOperation &op)
{
    Count::put(p, op.out, floorDiv(Count::get(p, op.a), nsPerMs));
    return true;
}

bool opLongTimeOfDay(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 ns = Count::get(p, op.a);
    Count::put(p, op.out, ns - floorDiv(ns, nsPerDay) * nsPerDay);
    return true;
}

bool opLongDate(CFBDProgram &p, const CFBDOperation &op)
{
    Count::put(p, op.out, floorDiv(Count::get(p, op.a), nsPerDay) * nsPerDay);
    return true;
}

} // namespace

CFBDBlockOperation CFBDTimeConversion::find(const CFBDBlockType &type, CFBDPinType::Type)
{
    static const struct
    {
        const char *name;
        CFBDOperation::Fn fn;
    } functions[] = {
            {"TIME_TO_LTIME", &opToLong},
            {"DATE_TO_LDATE", &opToLong},
            {"TOD_TO_LTOD", &opToLong},
            {"DT_TO_LDT", &opToLong},
            {"LTIME_TO_TIME", &opDurationToShort},
            {"LDATE_TO_DATE", &opDateToShort},
            {"LTOD_TO_TOD", &opDateToShort},
            {"LDT_TO_DT", &opDateToShort},
            {"LDT_TO_LTOD", &opLongTimeOfDay},
            {"LDT_TO_LDATE", &opLongDate},
    };
    CFBDBlockOperation block;
    for (const auto &f : functions) {
        if (type.typeName == QLatin1String(f.name))
            block.fn = f.fn;
    }
    return block;
}
