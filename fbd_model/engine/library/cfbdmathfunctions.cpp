#include "engine/library/cfbdmathfunctions.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"

#include <cmath>
#include <limits>

namespace {

using T = CFBDPinType;

// A result that is no finite number is an error and leaves OUT alone.
template<class V>
bool putFinite(CFBDProgram &p, const CFBDOperation &op, double result)
{
    // Checked before narrowing: a double beyond FLT_MAX does not go into a
    // float.
    if (!std::isfinite(result) || std::fabs(result) > double(std::numeric_limits<V>::max()))
        return false;
    CFBDOperands<V>::put(p, op.out, V(result));
    return true;
}

// IN1 ** IN2; IN2 comes as LREAL whatever number was wired.
template<class V>
bool opExpt(CFBDProgram &p, const CFBDOperation &op)
{
    return putFinite<V>(
            p, op,
            std::pow(double(CFBDOperands<V>::get(p, op.a)), CFBDOperands<double>::get(p, op.b)));
}

template<class From, class To>
bool opTrunc(CFBDProgram &p, const CFBDOperation &op)
{
    const double x = std::trunc(double(CFBDOperands<From>::get(p, op.a)));
    // The bounds as doubles: the top of a 64-bit type rounds up to 2^63 or
    // 2^64, which is then already outside.
    const double below = double(std::numeric_limits<To>::min());
    const double above = double(std::numeric_limits<To>::max());
    if (!(x >= below) || !(x <= above) || x == 9223372036854775808.0 || x == 18446744073709551616.0)
        return false;
    CFBDOperands<To>::put(p, op.out, To(x));
    return true;
}

template<class From>
CFBDOperation::Fn truncTo(T::Type to)
{
    switch (to) {
    case T::Sint:
        return &opTrunc<From, qint8>;
    case T::Int:
        return &opTrunc<From, qint16>;
    case T::Dint:
        return &opTrunc<From, qint32>;
    case T::Lint:
        return &opTrunc<From, qint64>;
    case T::Usint:
        return &opTrunc<From, quint8>;
    case T::Uint:
        return &opTrunc<From, quint16>;
    case T::Udint:
        return &opTrunc<From, quint32>;
    case T::Ulint:
        return &opTrunc<From, quint64>;
    default:
        break;
    }
    return nullptr;
}

CFBDOperation::Fn trunc(T::Type from, T::Type to)
{
    if (from == T::Real)
        return truncTo<float>(to);
    if (from == T::Lreal)
        return truncTo<double>(to);
    return nullptr;
}

enum Function { Sqrt, Ln, Log, Exp, Sin, Cos, Tan, Asin, Acos, Atan };

template<Function F>
double apply(double x)
{
    switch (F) {
    case Sqrt:
        return std::sqrt(x);
    case Ln:
        return std::log(x);
    case Log:
        return std::log10(x);
    case Exp:
        return std::exp(x);
    case Sin:
        return std::sin(x);
    case Cos:
        return std::cos(x);
    case Tan:
        return std::tan(x);
    case Asin:
        return std::asin(x);
    case Acos:
        return std::acos(x);
    case Atan:
        break;
    }
    return std::atan(x);
}

template<class V, Function F>
bool opReal(CFBDProgram &p, const CFBDOperation &op)
{
    return putFinite<V>(p, op, apply<F>(double(CFBDOperands<V>::get(p, op.a))));
}

struct Named
{
    const char *name;
    CFBDOperation::Fn real;
    CFBDOperation::Fn lreal;
};

template<Function F>
Named named(const char *name)
{
    return {name, &opReal<float, F>, &opReal<double, F>};
}

} // namespace

CFBDBlockOperation CFBDMathFunctions::find(const CFBDBlockType &type, T::Type group)
{
    static const Named functions[] = {
            named<Sqrt>("SQRT"), named<Ln>("LN"),     named<Log>("LOG"), named<Exp>("EXP"),
            named<Sin>("SIN"),   named<Cos>("COS"),   named<Tan>("TAN"), named<Asin>("ASIN"),
            named<Acos>("ACOS"), named<Atan>("ATAN"),
    };
    CFBDBlockOperation block;
    const QString &name = type.typeName;
    for (const Named &f : functions) {
        if (name == QLatin1String(f.name))
            block.fn = group == T::Real ? f.real : group == T::Lreal ? f.lreal : nullptr;
    }
    if (name == QLatin1String("EXPT"))
        block.fn = group == T::Real ? &opExpt<float>
                : group == T::Lreal ? &opExpt<double>
                                    : nullptr;
    else if (name == QLatin1String("TRUNC"))
        block.fn = trunc(group, T::Dint);
    else if (name.contains(QLatin1String("_TRUNC_")) && type.inputs.size() == 1
             && type.outputs.size() == 1)
        block.fn = trunc(type.inputs.first().type, type.outputs.first().type);
    return block;
}
