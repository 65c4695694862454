#ifndef CFBDCONVERSION_H
#define CFBDCONVERSION_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The type conversion functions (INT_TO_REAL and the rest of *_TO_*), and
// the conversions the compiler puts in by itself where an output feeds an
// input of a wider type. Reals go to integers rounded to the nearest, a
// tie to the even one. Between numbers a value the target cannot hold (an
// infinity, NaN, 1E10 to INT, -1 to UINT) is an error: the output keeps
// what it held and ENO is FALSE. BOOL and the bit strings move their bits,
// cut to the target's width.
class CFBDConversion
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    // From one elementary type to another; nullptr for a pair it cannot
    // convert.
    static CFBDOperation::Fn convert(CFBDPinType::Type from, CFBDPinType::Type to);
    // The nearest integer, a tie to the even one: 2.5 to 2, 3.5 to 4.
    static double roundHalfToEven(double x);
    // Whether a value of one type goes into another without loss, so that
    // an INT may feed a DINT input.
    static bool widens(CFBDPinType::Type from, CFBDPinType::Type to);
};

#endif // CFBDCONVERSION_H
