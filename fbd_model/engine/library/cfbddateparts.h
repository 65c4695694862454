#ifndef CFBDDATEPARTS_H
#define CFBDDATEPARTS_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// Dates and times of day from their parts and back, on the proleptic
// Gregorian calendar: CONCAT_DATE, CONCAT_TOD, CONCAT_DT, SPLIT_DATE,
// SPLIT_TOD, SPLIT_DT and DAY_OF_WEEK (0 Sunday to 6 Saturday). The parts
// are integers of one type, the type the block computes with. A part out
// of its range (month 13, 31 April, hour 24, a year outside 1 to 9999), and
// a part that its output's type cannot hold, is an error: the outputs keep
// what they held and ENO is FALSE.
class CFBDDateParts
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDDATEPARTS_H
