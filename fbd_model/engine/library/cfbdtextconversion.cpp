#include "engine/library/cfbdtextconversion.h"

#include "document/cfbdblocktype.h"
#include "engine/cfbdprogram.h"
#include "engine/library/cfbdstrings.h"

namespace {

using T = CFBDPinType;

bool opToText(CFBDProgram &p, const CFBDOperation &op)
{
    p.strings[size_t(p.s[op.out].i)] = p.read(op.a).toLiteral();
    return true;
}

bool opFromText(CFBDProgram &p, const CFBDOperation &op)
{
    const QString &text = p.strings[size_t(p.s[op.a].i)];
    if (text.size() > CFBDStrings::maxLength)
        return false;
    CFBDValue value;
    if (!CFBDValue::fromLiteral(text, p.types[size_t(op.out)], &value))
        return false;
    p.write(op.out, value);
    return true;
}

} // namespace

CFBDBlockOperation CFBDTextConversion::find(const CFBDBlockType &type, T::Type)
{
    CFBDBlockOperation block;
    if (type.inputs.size() != 1 || type.outputs.size() != 1)
        return block;
    const T::Type from = type.inputs.first().type, to = type.outputs.first().type;
    if (type.typeName != T::name(from) + QLatin1String("_TO_") + T::name(to) || from == to)
        return block;
    // Text to text and characters are CFBDCharConversion's.
    const auto textual
            = [](T::Type type) { return T::isString(type) || type == T::Char || type == T::Wchar; };
    if (textual(from) && textual(to))
        return block;
    if (T::isString(to) && !T::isGeneric(from))
        block.fn = &opToText;
    else if (T::isString(from) && !T::isGeneric(to))
        block.fn = &opFromText;
    return block;
}
