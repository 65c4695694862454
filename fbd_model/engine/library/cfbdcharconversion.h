#ifndef CFBDCHARCONVERSION_H
#define CFBDCHARCONVERSION_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The conversions between the two string types and between a character
// and its string: STRING_TO_WSTRING, WSTRING_TO_STRING, CHAR_TO_STRING,
// WCHAR_TO_WSTRING, STRING_TO_CHAR and WSTRING_TO_WCHAR. A character goes
// into a one-character string; a string gives its first character. Text
// moves as it is, not as a literal (which CFBDTextConversion writes for the
// other types). A WSTRING with a character no byte holds, and an empty
// string to a character, are errors: OUT keeps what it held and ENO is
// FALSE.
class CFBDCharConversion
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDCHARCONVERSION_H
