#include "types/cfbdpintype.h"

namespace {

using T = CFBDPinType;

// Each elementary type is one bit; a generic type is the set of its members.
constexpr quint64 bit(T::Type type)
{
    return quint64(1) << unsigned(type);
}

constexpr quint64 bitStrings
        = bit(T::Bool) | bit(T::Byte) | bit(T::Word) | bit(T::Dword) | bit(T::Lword);
constexpr quint64 signedInts = bit(T::Sint) | bit(T::Int) | bit(T::Dint) | bit(T::Lint);
constexpr quint64 unsignedInts = bit(T::Usint) | bit(T::Uint) | bit(T::Udint) | bit(T::Ulint);
constexpr quint64 reals = bit(T::Real) | bit(T::Lreal);
constexpr quint64 durations = bit(T::Time) | bit(T::Ltime);
constexpr quint64 dates = bit(T::Date) | bit(T::TimeOfDay) | bit(T::DateAndTime) | bit(T::Ldate)
        | bit(T::LtimeOfDay) | bit(T::LdateAndTime);
constexpr quint64 strings = bit(T::String) | bit(T::Wstring);
constexpr quint64 chars = bit(T::Char) | bit(T::Wchar);
constexpr quint64 nums = signedInts | unsignedInts | reals;
constexpr quint64 magnitudes = nums | durations;
constexpr quint64 elementary = magnitudes | bitStrings | strings | chars | dates;
constexpr quint64 longTimes
        = bit(T::Ltime) | bit(T::Ldate) | bit(T::LtimeOfDay) | bit(T::LdateAndTime);

quint64 members(T::Type type)
{
    switch (type) {
    case T::Any:
    case T::AnyElementary:
        return elementary;
    case T::AnyMagnitude:
        return magnitudes;
    case T::AnyNum:
        return nums;
    case T::AnyInt:
        return signedInts | unsignedInts;
    case T::AnySigned:
        return signedInts;
    case T::AnyUnsigned:
        return unsignedInts;
    case T::AnyReal:
        return reals;
    case T::AnyDuration:
        return durations;
    case T::AnyBit:
        return bitStrings;
    case T::AnyString:
        return strings;
    case T::AnyDate:
        return dates;
    case T::AnyChar:
        return chars;
    case T::AnyChars:
        return strings | chars;
    default:
        break;
    }
    return unsigned(type) < unsigned(T::TypeCount) ? bit(type) : 0;
}

struct TypeName
{
    T::Type type;
    const char *name;
};

// The first name of a type is the one it is written with.
const TypeName typeNames[] = {
        {T::Bool, "BOOL"},
        {T::Byte, "BYTE"},
        {T::Word, "WORD"},
        {T::Dword, "DWORD"},
        {T::Lword, "LWORD"},
        {T::Sint, "SINT"},
        {T::Int, "INT"},
        {T::Dint, "DINT"},
        {T::Lint, "LINT"},
        {T::Usint, "USINT"},
        {T::Uint, "UINT"},
        {T::Udint, "UDINT"},
        {T::Ulint, "ULINT"},
        {T::Real, "REAL"},
        {T::Lreal, "LREAL"},
        {T::Time, "TIME"},
        {T::Ltime, "LTIME"},
        {T::Date, "DATE"},
        {T::Ldate, "LDATE"},
        {T::TimeOfDay, "TOD"},
        {T::LtimeOfDay, "LTOD"},
        {T::DateAndTime, "DT"},
        {T::LdateAndTime, "LDT"},
        {T::String, "STRING"},
        {T::Wstring, "WSTRING"},
        {T::Char, "CHAR"},
        {T::Wchar, "WCHAR"},
        {T::Any, "ANY"},
        {T::AnyElementary, "ANY_ELEMENTARY"},
        {T::AnyMagnitude, "ANY_MAGNITUDE"},
        {T::AnyNum, "ANY_NUM"},
        {T::AnyInt, "ANY_INT"},
        {T::AnySigned, "ANY_SIGNED"},
        {T::AnyUnsigned, "ANY_UNSIGNED"},
        {T::AnyReal, "ANY_REAL"},
        {T::AnyDuration, "ANY_DURATION"},
        {T::AnyBit, "ANY_BIT"},
        {T::AnyString, "ANY_STRING"},
        {T::AnyDate, "ANY_DATE"},
        {T::AnyChar, "ANY_CHAR"},
        {T::AnyChars, "ANY_CHARS"},
        {T::TimeOfDay, "TIME_OF_DAY"},
        {T::DateAndTime, "DATE_AND_TIME"},
        {T::LtimeOfDay, "LTIME_OF_DAY"},
        {T::LdateAndTime, "LDATE_AND_TIME"},
};

} // namespace

QString CFBDPinType::name(Type type)
{
    for (const TypeName &entry : typeNames) {
        if (entry.type == type)
            return QLatin1String(entry.name);
    }
    return QString();
}

bool CFBDPinType::fromName(const QString &text, Type *type)
{
    const QString trimmed = text.trimmed();
    for (const TypeName &entry : typeNames) {
        if (trimmed.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *type = entry.type;
            return true;
        }
    }
    return false;
}

QVector<CFBDPinType::Type> CFBDPinType::elementaryTypes()
{
    QVector<Type> types;
    for (const TypeName &entry : typeNames) {
        if (!isGeneric(entry.type) && !types.contains(entry.type))
            types.append(entry.type);
    }
    return types;
}

bool CFBDPinType::isGeneric(Type type)
{
    return type == Any || type == AnyNum || type == AnyBit
            || (type >= AnyElementary && type <= AnyDate) || type == AnyChar || type == AnyChars;
}

bool CFBDPinType::isMember(Type type, Type group)
{
    return !isGeneric(type) && (members(type) & members(group)) != 0;
}

bool CFBDPinType::fits(Type from, Type to)
{
    return (members(from) & members(to)) != 0;
}

bool CFBDPinType::isInteger(Type type)
{
    return !isGeneric(type) && (members(type) & (signedInts | unsignedInts)) != 0;
}

bool CFBDPinType::isSignedInteger(Type type)
{
    return !isGeneric(type) && (members(type) & signedInts) != 0;
}

bool CFBDPinType::isBitString(Type type)
{
    return !isGeneric(type) && (members(type) & bitStrings) != 0;
}

bool CFBDPinType::isReal(Type type)
{
    return !isGeneric(type) && (members(type) & reals) != 0;
}

bool CFBDPinType::isString(Type type)
{
    return type == String || type == Wstring;
}

bool CFBDPinType::isLongTime(Type type)
{
    return !isGeneric(type) && (members(type) & longTimes) != 0;
}

bool CFBDPinType::isTimeOrDate(Type type)
{
    return !isGeneric(type) && (members(type) & (durations | dates)) != 0;
}

int CFBDPinType::bitWidth(Type type)
{
    switch (type) {
    case Bool:
        return 1;
    case Byte:
    case Sint:
    case Usint:
        return 8;
    case Word:
    case Int:
    case Uint:
        return 16;
    case Dword:
    case Dint:
    case Udint:
        return 32;
    case Lword:
    case Lint:
    case Ulint:
        return 64;
    default:
        break;
    }
    return 0;
}
