#ifndef CFBDDATEINTEGERS_H
#define CFBDDATEINTEGERS_H

#include "engine/cfbdoperation.h"
#include "types/cfbdpintype.h"

// DT_TO_UDINT, DATE_TO_DINT, TOD_TO_UDINT, UDINT_TO_DT and the rest between
// DT, DATE, TOD and the integers, which projects written for other IDEs
// use to store and send dates as numbers. The integer counts seconds since
// 1970-01-01 for DT and DATE (the milliseconds of a DT dropped toward the
// past; a number to DATE gives the day that second falls on) and
// milliseconds since midnight for TOD. A value the target cannot hold (a
// DT of today to INT, a date before 1970 to an unsigned type, a number of
// seconds outside the years 1 to 9999, a TOD of a day or more) is an
// error: OUT keeps what it held and ENO is FALSE. TIME and LTIME are
// CFBDConversion's own: their count is what the integer holds.
class CFBDDateIntegers
{
public:
    // nullptr unless one of the two is DT, DATE or TOD and the other an
    // integer.
    static CFBDOperation::Fn convert(CFBDPinType::Type from, CFBDPinType::Type to);
};

#endif // CFBDDATEINTEGERS_H
