#include "engine/library/cfbdbcdconversion.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"

namespace {

using T = CFBDPinType;

template<class V>
bool opFromBcd(CFBDProgram &p, const CFBDOperation &op)
{
    quint64 bits = quint64(CFBDOperands<V>::get(p, op.a));
    quint64 value = 0, scale = 1;
    for (size_t digit = 0; digit < sizeof(V) * 2; ++digit, bits >>= 4) {
        if ((bits & 0xF) > 9)
            return false;
        value += (bits & 0xF) * scale;
        scale *= 10;
    }
    CFBDOperands<V>::put(p, op.out, V(value));
    return true;
}

template<class V>
bool opToBcd(CFBDProgram &p, const CFBDOperation &op)
{
    quint64 value = quint64(CFBDOperands<V>::get(p, op.a));
    quint64 bits = 0;
    for (size_t digit = 0; digit < sizeof(V) * 2; ++digit, value /= 10)
        bits |= (value % 10) << (4 * digit);
    if (value != 0)
        return false;
    CFBDOperands<V>::put(p, op.out, V(bits));
    return true;
}

CFBDOperation::Fn fromBcd(T::Type bitString)
{
    switch (bitString) {
    case T::Byte:
        return &opFromBcd<quint8>;
    case T::Word:
        return &opFromBcd<quint16>;
    case T::Dword:
        return &opFromBcd<quint32>;
    case T::Lword:
        return &opFromBcd<quint64>;
    default:
        break;
    }
    return nullptr;
}

CFBDOperation::Fn toBcd(T::Type bitString)
{
    switch (bitString) {
    case T::Byte:
        return &opToBcd<quint8>;
    case T::Word:
        return &opToBcd<quint16>;
    case T::Dword:
        return &opToBcd<quint32>;
    case T::Lword:
        return &opToBcd<quint64>;
    default:
        break;
    }
    return nullptr;
}

} // namespace

CFBDBlockOperation CFBDBcdConversion::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    if (type.inputs.size() != 1 || type.outputs.size() != 1)
        return block;
    const QString &name = type.typeName;
    const QString from = T::name(type.inputs.first().type);
    const QString to = T::name(type.outputs.first().type);
    // Each bit string and its unsigned integer are of one width, so that
    // the pair names the width.
    if (name == from + QLatin1String("_BCD_TO_") + to || name == QLatin1String("BCD_TO_") + to)
        block.fn = fromBcd(type.inputs.first().type);
    else if (name == from + QLatin1String("_TO_BCD_") + to
             || name == from + QLatin1String("_TO_BCD"))
        block.fn = toBcd(type.outputs.first().type);
    return block;
}
