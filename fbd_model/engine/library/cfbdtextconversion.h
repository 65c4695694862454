#ifndef CFBDTEXTCONVERSION_H
#define CFBDTEXTCONVERSION_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The conversions between STRING or WSTRING and every other elementary type
// but the characters (INT_TO_STRING, STRING_TO_TIME, LTIME_TO_WSTRING ...). A value becomes its
// literal as the engine writes it ('42', '3.5', 'TRUE', 'T#1500ms', 'D#2024-05-01'); a text becomes
// the value it is a literal of, with or without its type's prefix and with blanks around it. A text
// that is no literal of the type, or one outside its range, is an error: OUT keeps what it held and
// ENO is FALSE.
class CFBDTextConversion
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDTEXTCONVERSION_H
