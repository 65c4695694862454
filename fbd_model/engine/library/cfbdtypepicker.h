#ifndef CFBDTYPEPICKER_H
#define CFBDTYPEPICKER_H

#include "engine/cfbdoperation.h"
#include "types/cfbdpintype.h"

#include <QtCore/qstring.h>

// Chooses the instance of an operation template for the type a block
// computes with: the families write an operation once over a C++ type,
// the compiler knows the block's IEC type. pick is called with a value of
// the C++ type and returns the operation for it, as in
// numeric(type, [](auto v) { return &opAdd<decltype(v)>; }). Each gives
// nullptr for a type outside its group.
// NOLINTBEGIN(bugprone-branch-clone): the branches differ in the type only
class CFBDTypePicker
{
public:
    // ANY_INT.
    template<class Pick>
    static CFBDOperation::Fn integers(CFBDPinType::Type type, Pick pick)
    {
        switch (type) {
        case CFBDPinType::Sint:
            return pick(qint8());
        case CFBDPinType::Int:
            return pick(qint16());
        case CFBDPinType::Dint:
            return pick(qint32());
        case CFBDPinType::Lint:
            return pick(qint64());
        case CFBDPinType::Usint:
            return pick(quint8());
        case CFBDPinType::Uint:
            return pick(quint16());
        case CFBDPinType::Udint:
            return pick(quint32());
        case CFBDPinType::Ulint:
            return pick(quint64());
        default:
            break;
        }
        return nullptr;
    }

    // ANY_NUM, and TIME and LTIME as their counts of milliseconds and
    // nanoseconds.
    template<class Pick>
    static CFBDOperation::Fn numeric(CFBDPinType::Type type, Pick pick)
    {
        if (CFBDOperation::Fn fn = integers(type, pick))
            return fn;
        switch (type) {
        case CFBDPinType::Time:
        case CFBDPinType::Ltime:
            return pick(qint64());
        case CFBDPinType::Real:
            return pick(float());
        case CFBDPinType::Lreal:
            return pick(double());
        default:
            break;
        }
        return nullptr;
    }

    // ANY_BIT.
    template<class Pick>
    static CFBDOperation::Fn bits(CFBDPinType::Type type, Pick pick)
    {
        switch (type) {
        case CFBDPinType::Bool:
            return pick(bool());
        case CFBDPinType::Byte:
            return pick(quint8());
        case CFBDPinType::Word:
            return pick(quint16());
        case CFBDPinType::Dword:
            return pick(quint32());
        case CFBDPinType::Lword:
            return pick(quint64());
        default:
            break;
        }
        return nullptr;
    }

    // Every elementary type: what can be compared and ordered.
    template<class Pick>
    static CFBDOperation::Fn ordered(CFBDPinType::Type type, Pick pick)
    {
        if (CFBDOperation::Fn fn = numeric(type, pick))
            return fn;
        if (CFBDOperation::Fn fn = bits(type, pick))
            return fn;
        switch (type) {
        case CFBDPinType::Date:
        case CFBDPinType::TimeOfDay:
        case CFBDPinType::DateAndTime:
        case CFBDPinType::Ltime:
        case CFBDPinType::Ldate:
        case CFBDPinType::LtimeOfDay:
        case CFBDPinType::LdateAndTime:
            return pick(qint64());
        case CFBDPinType::Char:
            return pick(quint8());
        case CFBDPinType::Wchar:
            return pick(quint16());
        case CFBDPinType::String:
        case CFBDPinType::Wstring:
            return pick(QString());
        default:
            break;
        }
        return nullptr;
    }
};
// NOLINTEND(bugprone-branch-clone)

#endif // CFBDTYPEPICKER_H
