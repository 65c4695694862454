#ifndef CFBDPINTYPE_H
#define CFBDPINTYPE_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

// The data types a pin can carry: the elementary types of IEC 61131-3 and
// the generic groups the standard functions are declared with. A generic pin
// takes any member of its group; which member is fixed by what is wired to it.
class FBD_MODEL_EXPORT CFBDPinType
{
public:
    // The first eight keep their values: files and code written before the
    // full set know them by number.
    enum Type {
        Bool,
        Int,
        Dint,
        Real,
        Time,
        Any,
        AnyNum,
        AnyBit,
        Byte,
        Word,
        Dword,
        Lword,
        Sint,
        Lint,
        Usint,
        Uint,
        Udint,
        Ulint,
        Lreal,
        Date,
        TimeOfDay,
        DateAndTime,
        String,
        AnyElementary,
        AnyMagnitude,
        AnyInt,
        AnySigned,
        AnyUnsigned,
        AnyReal,
        AnyDuration,
        AnyString,
        AnyDate,
        // The long times and dates count nanoseconds; WSTRING is text as
        // STRING is; CHAR and WCHAR are one character, held as its code.
        Ltime,
        Ldate,
        LtimeOfDay,
        LdateAndTime,
        Wstring,
        Char,
        Wchar,
        AnyChar,
        AnyChars
    };
    enum { TypeCount = AnyChars + 1 };

    static QString name(Type type);
    // False when text names no type we know; *type is then left alone.
    // Case does not matter, and the long forms TIME_OF_DAY,
    // DATE_AND_TIME, LTIME_OF_DAY and LDATE_AND_TIME name TOD, DT, LTOD
    // and LDT.
    static bool fromName(const QString &text, Type *type);
    // The elementary types in the order a list offers them (BOOL, BYTE ...
    // TIME, LTIME ... WSTRING, CHAR, WCHAR).
    static QVector<Type> elementaryTypes();
    static bool isGeneric(Type type);
    // Whether an elementary type belongs to a group; a type is a member of
    // itself.
    static bool isMember(Type type, Type group);

    // Whether a wire may carry a value from an output of type from to an
    // input of type to. A generic output stands for any of its members, so
    // it fits where one of them would.
    static bool fits(Type from, Type to);

    // Facts about elementary types, for the engine and for literals.
    static bool isInteger(Type type);
    static bool isSignedInteger(Type type);
    static bool isBitString(Type type);
    static bool isReal(Type type);
    // STRING and WSTRING: text of any length.
    static bool isString(Type type);
    // LTIME, LDATE, LTOD and LDT, which count nanoseconds where TIME, DATE,
    // TOD and DT count milliseconds.
    static bool isLongTime(Type type);
    // TIME, LTIME and the dates and times of day, long or not: a count of
    // time in 64 bits.
    static bool isTimeOrDate(Type type);
    // Bits of an integer or bit string type, 1 for BOOL, 0 for the rest.
    static int bitWidth(Type type);
};

#endif // CFBDPINTYPE_H
