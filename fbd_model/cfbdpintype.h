#ifndef CFBDPINTYPE_H
#define CFBDPINTYPE_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

// The data types a pin can carry: the elementary types the editor knows and
// the generic groups the standard functions are declared with. A generic pin
// takes any member of its group; which member is fixed by what is wired to it.
class FBD_MODEL_EXPORT CFBDPinType
{
public:
    enum Type { Bool, Int, Dint, Real, Time, Any, AnyNum, AnyBit };

    static QString name(Type type);
    // False when text names no type we know; *type is then left alone.
    static bool fromName(const QString &text, Type *type);
    static bool isGeneric(Type type);

    // Whether a wire may carry a value from an output of type from to an
    // input of type to. A generic output stands for any of its members, so
    // it fits where one of them would.
    static bool fits(Type from, Type to);
};

#endif // CFBDPINTYPE_H
