#ifndef CFBDSTRINGTYPE_H
#define CFBDSTRINGTYPE_H

#include "fbd_model_global.h"
#include "types/cfbdpintype.h"

#include <QtCore/qstring.h>

// A string declared with its length, STRING[10] or WSTRING(80): the pin
// type stays STRING or WSTRING (what wires and blocks see), and the engine
// cuts what is written to the variable to the length. Read here once for
// the compilers and the compile budget, which must all take it for a
// string and not for the name of a block type.
class FBD_MODEL_EXPORT CFBDStringType
{
public:
    // The longest declared length, as long as a string function's result
    // may be; a string declared without one holds that many characters.
    static constexpr int maxLength = 32767;

    // False when text is no string with a length of 1 to maxLength.
    static bool parse(const QString &text, CFBDPinType::Type *type, int *length);
};

#endif // CFBDSTRINGTYPE_H
