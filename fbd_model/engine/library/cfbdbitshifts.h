#ifndef CFBDBITSHIFTS_H
#define CFBDBITSHIFTS_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The bit shift functions SHL, SHR, ROL and ROR on every ANY_BIT type.
// SHL and SHR fill with zeros, so that N at or past the width gives 0;
// ROL and ROR rotate by N modulo the width. A negative N is an error: OUT
// keeps what it held and ENO is FALSE.
class CFBDBitShifts
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDBITSHIFTS_H
