#include "engine/library/cfbdbitshifts.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"
#include "engine/library/cfbdtypepicker.h"

namespace {

using T = CFBDPinType;

enum Shift { Left, Right, RotateLeft, RotateRight };

// On 64 bits without a sign, where every shift below 64 is defined, and
// cut down to the width; BOOL is one bit wide.
template<class V, Shift S>
bool opShift(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 n = CFBDOperands<qint64>::get(p, op.b);
    if (n < 0)
        return false;
    constexpr int width = std::is_same<V, bool>::value ? 1 : int(sizeof(V)) * 8;
    constexpr quint64 mask = width == 64 ? ~quint64(0) : (quint64(1) << width) - 1;
    const quint64 x = quint64(CFBDOperands<V>::get(p, op.a)) & mask;
    quint64 result;
    if constexpr (S == Left || S == Right) {
        if (n >= width)
            result = 0;
        else
            result = S == Left ? (x << n) & mask : x >> n;
    } else {
        const int k = int(n % width);
        const int left = S == RotateLeft ? k : (width - k) % width;
        result = left == 0 ? x : ((x << left) | (x >> (width - left))) & mask;
    }
    if constexpr (std::is_same<V, bool>::value)
        CFBDOperands<V>::put(p, op.out, result != 0);
    else
        CFBDOperands<V>::put(p, op.out, V(result));
    return true;
}

template<Shift S>
CFBDOperation::Fn shift(T::Type group)
{
    return CFBDTypePicker::bits(group, [](auto v) { return &opShift<decltype(v), S>; });
}

} // namespace

CFBDBlockOperation CFBDBitShifts::find(const CFBDBlockType &type, T::Type group)
{
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    if (name == QLatin1String("SHL"))
        block.fn = shift<Left>(group);
    else if (name == QLatin1String("SHR"))
        block.fn = shift<Right>(group);
    else if (name == QLatin1String("ROL"))
        block.fn = shift<RotateLeft>(group);
    else if (name == QLatin1String("ROR"))
        block.fn = shift<RotateRight>(group);
    return block;
}
