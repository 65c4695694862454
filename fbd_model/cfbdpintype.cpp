/*
 * Reduces type matching to bit sets: members() gives the elementary types a type covers, and
 * fits() asks whether two such sets overlap. One table of names serves the lookups in both
 * directions.
 */
#include "cfbdpintype.h"

namespace {

// Each elementary type is one bit; a generic type is the set of its members.
enum : unsigned { BoolBit = 1, IntBit = 2, DintBit = 4, RealBit = 8, TimeBit = 16 };

unsigned members(CFBDPinType::Type type)
{
    switch (type) {
    case CFBDPinType::Bool:
        return BoolBit;
    case CFBDPinType::Int:
        return IntBit;
    case CFBDPinType::Dint:
        return DintBit;
    case CFBDPinType::Real:
        return RealBit;
    case CFBDPinType::Time:
        return TimeBit;
    case CFBDPinType::AnyNum:
        return IntBit | DintBit | RealBit;
    case CFBDPinType::AnyBit:
        // BOOL is the only bit string type the editor has.
        return BoolBit;
    case CFBDPinType::Any:
        break;
    }
    // Any ends up here, as would a type without a case of its own.
    return BoolBit | IntBit | DintBit | RealBit | TimeBit;
}

struct TypeName
{
    CFBDPinType::Type type;
    const char *name;
};

// A new type needs a row here besides its case in members(); without the row its name is empty and
// fromName() cannot find it.
const TypeName typeNames[] = {{CFBDPinType::Bool, "BOOL"},      {CFBDPinType::Int, "INT"},
                              {CFBDPinType::Dint, "DINT"},      {CFBDPinType::Real, "REAL"},
                              {CFBDPinType::Time, "TIME"},      {CFBDPinType::Any, "ANY"},
                              {CFBDPinType::AnyNum, "ANY_NUM"}, {CFBDPinType::AnyBit, "ANY_BIT"}};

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
    for (const TypeName &entry : typeNames) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *type = entry.type;
            return true;
        }
    }
    return false;
}

bool CFBDPinType::isGeneric(Type type)
{
    return type == Any || type == AnyNum || type == AnyBit;
}

// INT (2) fits ANY_NUM (2 + 4 + 8 = 14) because they share a bit. INT to DINT gives 2 & 4 = 0, so
// there is no implicit widening.
bool CFBDPinType::fits(Type from, Type to)
{
    return (members(from) & members(to)) != 0;
}
