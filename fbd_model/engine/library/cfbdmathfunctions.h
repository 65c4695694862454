#ifndef CFBDMATHFUNCTIONS_H
#define CFBDMATHFUNCTIONS_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The numerical functions of REAL and LREAL: SQRT, LN, LOG, EXP, SIN, COS,
// TAN, ASIN, ACOS, ATAN, EXPT, and the truncations TRUNC and REAL_TRUNC_INT
// and the rest (toward zero, where the conversions round). A result that
// is no finite number (SQRT of a negative, LN of 0, ASIN of 2, EXP of 1000
// on REAL), and a truncation outside the target's range, is an error: the
// output keeps what it held and ENO is FALSE.
class CFBDMathFunctions
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDMATHFUNCTIONS_H
