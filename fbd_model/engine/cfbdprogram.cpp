/*
 * Prepares a program for the scan loop and carries values across its edges. While a body is
 * compiled, alloc and write fill the slot arrays; finish then keeps a copy of them as the initial
 * state, points s at the slots and packs the operations from the last to the first. At run time
 * call moves arguments between the caller's and the callee's slots around a run of the callee, and
 * checkRange and cutString correct a variable after a write. Forcing goes through moveOutput,
 * which repacks the operations that the changed output touches.
 */
#include "engine/cfbdprogram.h"

#include "engine/cfbdscanloop.h"

#include <algorithm>

namespace {

using T = CFBDPinType;

// Copies a value between two programs' arrays (strings live beside them).
void transfer(const CFBDProgram &from, int fromSlot, CFBDProgram &to, int toSlot)
{
    // A string slot's word is an index into its own program's strings, so the text is copied and
    // both indices stay as they are; copying the word would point into the wrong array.
    if (T::isString(to.types[size_t(toSlot)]))
        to.strings[size_t(to.s[toSlot].i)] = from.strings[size_t(from.s[fromSlot].i)];
    else
        to.s[toSlot] = from.s[fromSlot];
}

} // namespace

int CFBDProgram::alloc(T::Type type)
{
    CFBDEngineWord w;
    w.u = 0;
    if (T::isString(type)) {
        w.i = qint64(strings.size());
        strings.emplace_back();
    }
    values.push_back(w);
    types.push_back(type);
    return int(values.size() - 1);
}

void CFBDProgram::write(int slot, const CFBDValue &value)
{
    const T::Type type = types[size_t(slot)];
    if (T::isReal(type))
        values[size_t(slot)].r = type == T::Real ? double(float(value.toReal())) : value.toReal();
    else if (T::isString(type))
        strings[size_t(values[size_t(slot)].i)] = value.toText();
    else
        values[size_t(slot)].i = value.toInt();
}

CFBDValue CFBDProgram::read(int slot) const
{
    const T::Type type = types[size_t(slot)];
    const CFBDEngineWord w = values[size_t(slot)];
    if (T::isReal(type))
        return CFBDValue::ofReal(type, w.r);
    if (T::isString(type))
        return CFBDValue::ofText(type, strings[size_t(w.i)]);
    return CFBDValue::ofInt(type, w.i);
}

bool CFBDProgram::same(int slot, const std::vector<CFBDEngineWord> &before,
                       const std::vector<QString> &texts) const
{
    if (T::isString(types[size_t(slot)]))
        return strings[size_t(values[size_t(slot)].i)] == texts[size_t(values[size_t(slot)].i)];
    return values[size_t(slot)].u == before[size_t(slot)].u;
}

void CFBDProgram::finish()
{
    initialSlots = values;
    initialStrings = strings;
    // s points into the storage of values, so a slot allocated after this could move the storage
    // and leave s dangling.
    s = values.data();
    packed.clear();
    packedAt.clear();
    for (const CFBDOperation &op : ops) {
        packedAt.push_back(packed.size());
        packed.resize(packed.size() + size_t(op.packedLength()));
    }
    packedAt.push_back(packed.size());
    packed.emplace_back(); // where the scan loop puts the stop
    // From the end, so that a run's length is known at its start.
    for (size_t k = ops.size(); k-- > 0;)
        encode(k);
}

bool CFBDProgram::readsPrevious(size_t k) const
{
    return k > 0 && ops[k].readsResultOf(ops[k - 1]);
}

void CFBDProgram::markLiteral(int slot)
{
    if (literalSlots.size() <= size_t(slot))
        literalSlots.resize(size_t(slot) + 1);
    literalSlots[size_t(slot)] = true;
}

bool CFBDProgram::isLiteral(int slot) const
{
    return slot >= 0 && size_t(slot) < literalSlots.size() && literalSlots[size_t(slot)];
}

const CFBDEngineWord *CFBDProgram::literalSecond(size_t k) const
{
    const CFBDOperation &op = ops[k];
    // A counter can carry PV in its packed form only if R is a literal FALSE too, as that form
    // passes no reset.
    if (op.code == CFBDOperation::CodeCTU)
        return isLiteral(op.b) && !values[size_t(op.b)].i && isLiteral(op.c) ? &values[size_t(op.c)]
                                                                             : nullptr;
    if (!op.takesLiteral() || size_t(op.b) >= literalSlots.size() || !literalSlots[size_t(op.b)])
        return nullptr;
    const CFBDEngineWord &value = values[size_t(op.b)];
    // The packed field has 32 bits: 100000 fits, 3000000000 does not and stays in its slot.
    return value.i == qint32(value.i) ? &value : nullptr;
}

bool CFBDProgram::continuesRun(size_t k) const
{
    return k > 0 && k < ops.size() && ops[k].continuesRun(ops[k - 1]) && !literalSecond(k);
}

void CFBDProgram::encode(size_t k)
{
    const bool fromPrevious = readsPrevious(k);
    const CFBDEngineWord *literal = literalSecond(k);
    // Counts the operations from k on that pass their result along. If 5, 6 and 7 form one run, 7
    // is packed with 1, 6 with 2 and 5 with 3, which is why k + 1 must be packed before k.
    size_t run = 0;
    if (fromPrevious && !literal)
        run = 1 + (continuesRun(k + 1) ? CFBDOperation::runAt(packed[packedAt[k + 1]]) : 0);
    ops[k].pack(packed.data() + packedAt[k], k, fromPrevious, run, literal);
    CFBDScanLoop::bind(packed.data() + packedAt[k]);
}

void CFBDProgram::moveOutput(size_t k, int slot)
{
    ops[k].out = slot;
    // The next one goes first, because k's run length is read from its packed word.
    if (k + 1 < ops.size())
        encode(k + 1);
    encode(k);
    // The run k ended or joined is one longer or shorter at each of its
    // operations before k.
    for (size_t j = k; continuesRun(j); --j)
        encode(j - 1);
}

void CFBDProgram::restore()
{
    // Copied in place, so that s still points at the slots.
    std::copy(initialSlots.cbegin(), initialSlots.cend(), values.begin());
    strings = initialStrings;
}

bool CFBDProgram::checkRange(CFBDProgram &p, const CFBDOperation &op)
{
    const Variable &var = p.variables[size_t(op.state)];
    // With a range of 0..10, 12 becomes 10 and -3 becomes 0. The fault text keeps the first
    // violation, as it is written only while empty.
    const qint64 value = p.s[var.slot].i;
    if (value >= var.lower && value <= var.upper)
        return true;
    if (p.fault && p.fault->isEmpty())
        *p.fault = QStringLiteral("%1 := %2 lies outside %3..%4")
                           .arg(var.name)
                           .arg(value)
                           .arg(var.lower)
                           .arg(var.upper);
    p.s[var.slot].i = value < var.lower ? var.lower : var.upper;
    return false;
}

bool CFBDProgram::cutString(CFBDProgram &p, const CFBDOperation &op)
{
    const Variable &var = p.variables[size_t(op.state)];
    QString &text = p.strings[size_t(p.s[var.slot].i)];
    if (text.size() > var.maxLength)
        text.truncate(var.maxLength);
    return true;
}

void CFBDProgram::shareExternals(Call *call)
{
    for (const Variable &inner : call->body->variables) {
        if (inner.section != CFBDVariable::External)
            continue;
        int v = variableIndex.value(inner.name.toUpper(), -1);
        if (v < 0) {
            Variable own;
            own.name = inner.name;
            own.type = inner.type;
            own.section = CFBDVariable::External;
            own.slot = alloc(inner.type);
            own.scratch = alloc(inner.type);
            write(own.slot, call->body->read(inner.slot));
            v = int(variables.size());
            variableIndex.insert(own.name.toUpper(), v);
            variables.push_back(own);
        }
        // A variable of the same name but another type is not linked; the callee then works on its
        // own copy.
        if (variables[size_t(v)].type != inner.type)
            continue;
        call->in.emplace_back(variables[size_t(v)].slot, inner.slot);
        call->out.emplace_back(inner.slot, variables[size_t(v)].slot);
    }
}

bool CFBDProgram::call(CFBDProgram &p, const CFBDOperation &op)
{
    Call &call = p.calls[size_t(op.state)];
    CFBDProgram &body = *call.body;
    // A function starts from its initial values at each call; a function block keeps its slots, so
    // its state lasts from scan to scan.
    if (call.function)
        body.restore();
    for (const auto &link : call.in)
        transfer(p, link.first, body, link.second);
    CFBDScanLoop::run(body, 0, body.ops.size());
    for (const auto &link : call.out)
        transfer(body, link.first, p, link.second);
    return true;
}
