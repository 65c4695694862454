#include "engine/library/cfbdstrings.h"

#include "document/cfbdblocktype.h"
#include "engine/library/cfbdoperands.h"

namespace {

using T = CFBDPinType;
using Text = CFBDOperands<QString>;
// Lengths and positions come as LINT whatever integer was wired.
using Count = CFBDOperands<qint64>;

bool putText(CFBDProgram &p, const CFBDOperation &op, const QString &text)
{
    if (text.size() > CFBDStrings::maxLength)
        return false;
    Text::put(p, op.out, text);
    return true;
}

bool putCount(CFBDProgram &p, const CFBDOperation &op, qint64 count)
{
    if (count > CFBDStrings::maxLength)
        return false;
    CFBDOperands<qint16>::put(p, op.out, qint16(count));
    return true;
}

bool opLen(CFBDProgram &p, const CFBDOperation &op)
{
    return putCount(p, op, Text::get(p, op.a).size());
}

bool opLeft(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 l = Count::get(p, op.b);
    if (l < 0)
        return false;
    const QString in = Text::get(p, op.a);
    return putText(p, op, in.left(int(std::min<qint64>(l, in.size()))));
}

bool opRight(CFBDProgram &p, const CFBDOperation &op)
{
    const qint64 l = Count::get(p, op.b);
    if (l < 0)
        return false;
    const QString in = Text::get(p, op.a);
    return putText(p, op, in.right(int(std::min<qint64>(l, in.size()))));
}

// Whether L characters from position P (from 1) name a part of a string
// of the size; *from and *count are that part, cut at the string's end.
bool part(qint64 size, qint64 l, qint64 pos, int *from, int *count)
{
    if (l < 0 || pos < 1 || pos > size)
        return false;
    *from = int(pos - 1);
    *count = int(std::min<qint64>(l, size - *from));
    return true;
}

bool opMid(CFBDProgram &p, const CFBDOperation &op)
{
    const QString in = Text::get(p, op.a);
    int from, count;
    if (!part(in.size(), Count::get(p, op.b), Count::get(p, op.c), &from, &count))
        return false;
    return putText(p, op, in.mid(from, count));
}

bool opConcat(CFBDProgram &p, const CFBDOperation &op)
{
    qint64 size = 0;
    for (int k = 0; k < op.count; ++k)
        size += Text::input(p, op, k).size();
    if (size > CFBDStrings::maxLength)
        return false;
    QString joined;
    joined.reserve(int(size));
    for (int k = 0; k < op.count; ++k)
        joined += Text::input(p, op, k);
    return putText(p, op, joined);
}

// IN2 after the P-th character of IN1; P = 0 puts it in front.
bool opInsert(CFBDProgram &p, const CFBDOperation &op)
{
    const QString in1 = Text::get(p, op.a), in2 = Text::get(p, op.b);
    const qint64 pos = Count::get(p, op.c);
    if (pos < 0 || pos > in1.size() || qint64(in1.size()) + in2.size() > CFBDStrings::maxLength)
        return false;
    return putText(p, op, in1.left(int(pos)) + in2 + in1.mid(int(pos)));
}

bool opDelete(CFBDProgram &p, const CFBDOperation &op)
{
    QString in = Text::get(p, op.a);
    int from, count;
    if (!part(in.size(), Count::get(p, op.b), Count::get(p, op.c), &from, &count))
        return false;
    return putText(p, op, in.remove(from, count));
}

// L characters of IN1 from position P replaced by IN2.
bool opReplace(CFBDProgram &p, const CFBDOperation &op)
{
    QString in1 = Text::get(p, op.a);
    const QString in2 = Text::get(p, op.b);
    int from, count;
    if (!part(in1.size(), Count::get(p, op.c), Count::input(p, op, 3), &from, &count)
        || qint64(in1.size()) - count + in2.size() > CFBDStrings::maxLength)
        return false;
    return putText(p, op, in1.replace(from, count, in2));
}

bool opFind(CFBDProgram &p, const CFBDOperation &op)
{
    const QString in1 = Text::get(p, op.a), in2 = Text::get(p, op.b);
    return putCount(p, op, in2.isEmpty() ? 0 : in1.indexOf(in2) + 1);
}

} // namespace

CFBDBlockOperation CFBDStrings::find(const CFBDBlockType &type, T::Type group)
{
    static const struct
    {
        const char *name;
        CFBDOperation::Fn fn;
    } functions[] = {
            {"LEN", &opLen},       {"LEFT", &opLeft},       {"RIGHT", &opRight},
            {"MID", &opMid},       {"CONCAT", &opConcat},   {"INSERT", &opInsert},
            {"DELETE", &opDelete}, {"REPLACE", &opReplace}, {"FIND", &opFind},
    };
    CFBDBlockOperation block;
    if (!T::isString(group))
        return block;
    for (const auto &f : functions) {
        if (type.typeName == QLatin1String(f.name))
            block.fn = f.fn;
    }
    return block;
}
