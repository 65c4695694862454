#include "engine/library/cfbdcharconversion.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"

namespace {

using Text = CFBDOperands<QString>;
using Code = CFBDOperands<quint16>;

bool opWiden(CFBDProgram &p, const CFBDOperation &op)
{
    Text::put(p, op.out, Text::get(p, op.a));
    return true;
}

bool opNarrow(CFBDProgram &p, const CFBDOperation &op)
{
    const QString text = Text::get(p, op.a);
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    Text::put(p, op.out, text);
    return true;
}

bool opCharToText(CFBDProgram &p, const CFBDOperation &op)
{
    Text::put(p, op.out, QString(QChar(Code::get(p, op.a))));
    return true;
}

bool opTextToChar(CFBDProgram &p, const CFBDOperation &op)
{
    const QString text = Text::get(p, op.a);
    if (text.isEmpty()
        || (p.types[size_t(op.out)] == CFBDPinType::Char && text.at(0).unicode() > 0xFF))
        return false;
    Code::put(p, op.out, text.at(0).unicode());
    return true;
}

} // namespace

CFBDBlockOperation CFBDCharConversion::find(const CFBDBlockType &type, CFBDPinType::Type)
{
    static const struct
    {
        const char *name;
        CFBDOperation::Fn fn;
    } functions[] = {
            {"STRING_TO_WSTRING", &opWiden},   {"WSTRING_TO_STRING", &opNarrow},
            {"CHAR_TO_STRING", &opCharToText}, {"WCHAR_TO_WSTRING", &opCharToText},
            {"STRING_TO_CHAR", &opTextToChar}, {"WSTRING_TO_WCHAR", &opTextToChar},
    };
    CFBDBlockOperation block;
    for (const auto &f : functions) {
        if (type.typeName == QLatin1String(f.name))
            block.fn = f.fn;
    }
    return block;
}
