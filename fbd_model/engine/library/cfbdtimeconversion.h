#ifndef CFBDTIMECONVERSION_H
#define CFBDTIMECONVERSION_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The conversions between the times and dates counted in milliseconds and
// the long ones counted in nanoseconds: TIME_TO_LTIME, LTIME_TO_TIME,
// DATE_TO_LDATE, TOD_TO_LTOD, DT_TO_LDT and back, and LDT_TO_LDATE and
// LDT_TO_LTOD. To the long type a value the nanoseconds cannot count (a
// TIME of more than 292 years, a date before 1678 or after 2261) is an
// error: OUT keeps what it held and ENO is FALSE. Back, the nanoseconds
// below a millisecond are dropped: a duration toward zero, a date or time
// of day toward the past, so that it stays on its day.
class CFBDTimeConversion
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDTIMECONVERSION_H
