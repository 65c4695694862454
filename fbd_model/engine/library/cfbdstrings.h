#ifndef CFBDSTRINGS_H
#define CFBDSTRINGS_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"
#include "types/cfbdstringtype.h"

struct CFBDBlockType;

// The character string functions LEN, LEFT, RIGHT, MID, CONCAT, INSERT,
// DELETE, REPLACE and FIND on STRING. Positions count from 1. What the
// standard leaves open is an error (OUT keeps what it held, ENO FALSE): a
// negative length, a position outside the string (P below 1 or past its
// last character; for INSERT below 0 or past its length), and a result
// longer than maxLength. A length past the end takes what there is, and
// FIND answers 0 when IN2 is empty or not in IN1.
class CFBDStrings
{
public:
    // The longest string a function makes: LEN and FIND answer an INT, and
    // a CONCAT fed back to itself stops growing here instead of taking the
    // host's memory.
    static constexpr int maxLength = CFBDStringType::maxLength;

    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDSTRINGS_H
