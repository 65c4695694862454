#ifndef CFBDTIMEARITHMETIC_H
#define CFBDTIMEARITHMETIC_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// Arithmetic on durations, times of day and dates, all counted in
// milliseconds: MUL_TIME and DIV_TIME (a TIME by any number), ADD_TOD_TIME,
// ADD_DT_TIME, SUB_DATE_DATE, SUB_TOD_TIME, SUB_TOD_TOD, SUB_DT_TIME,
// SUB_DT_DT, CONCAT_DATE_TOD, and DT_TO_TOD / DT_TO_DATE under their short
// and long names; and the same on the long types in nanoseconds (SUB_LTIME,
// MUL_LTIME, DIV_LTIME, ADD_LTOD_LTIME ... CONCAT_LDATE_LTOD). A time of day stays
// within its day (TOD#23:00 + T#2h is TOD#01:00); the rest wrap at 64 bits as integers do. DIV_TIME
// by zero, and a product or quotient with a real that is no finite number of milliseconds, is an
// error: OUT keeps what it held and ENO is FALSE.
class CFBDTimeArithmetic
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDTIMEARITHMETIC_H
