#ifndef CFBDBCDCONVERSION_H
#define CFBDBCDCONVERSION_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// Binary-coded decimal, four bits a digit: WORD_BCD_TO_UINT (16#1234 is
// 1234), UINT_TO_BCD_WORD back, for BYTE/USINT up to LWORD/ULINT, and the
// short names BCD_TO_UINT and UINT_TO_BCD. A digit above 9, and a number
// with more digits than the bit string holds, is an error: OUT keeps what
// it held and ENO is FALSE.
class CFBDBcdConversion
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDBCDCONVERSION_H
