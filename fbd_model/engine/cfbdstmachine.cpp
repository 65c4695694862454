#include "engine/cfbdstmachine.h"

#include "engine/cfbdprogram.h"
#include "engine/cfbdstcode.h"

#include <QtCore/qcoreapplication.h>

#include <cmath>

namespace {

using Word = CFBDEngineWord;
using I = CFBDStCode;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDEngine", text);
}

qint64 wrapSigned(quint64 v, int shift)
{
    return qint64(v << shift) >> shift;
}

quint64 wrapUnsigned(quint64 v, int shift)
{
    return (v << shift) >> shift;
}

bool fault(CFBDProgram &p, const CFBDStCode &code, size_t pc, const QString &what)
{
    if (p.fault && p.fault->isEmpty())
        *p.fault = QCoreApplication::translate("CFBDEngine", "%1, line %2: %3")
                           .arg(code.pou)
                           .arg(code.lines[pc])
                           .arg(what);
    return false;
}

} // namespace

// With GCC and Clang each instruction ends in its own jump to the next
// (through a table of label addresses), which the processor predicts from
// the instruction it leaves, as in the scan loop; elsewhere a switch.
// NOLINTBEGIN(bugprone-macro-parentheses): the macros paste labels
#if defined(__GNUC__)
#define FBD_ST_THREADED 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#define FBD_ST_OP(name) run##name:
#define FBD_ST_DISPATCH goto *labels[pc->code]
#else
#define FBD_ST_OP(name) case I::name:
#define FBD_ST_DISPATCH continue
#endif
#define FBD_ST_NEXT \
    ++pc; \
    FBD_ST_DISPATCH
#if defined(__GNUC__) && !defined(__clang__)
#define FBD_ST_NO_TAIL_MERGE __attribute__((optimize("no-crossjumping")))
#else
#define FBD_ST_NO_TAIL_MERGE
#endif

FBD_ST_NO_TAIL_MERGE bool CFBDStMachine::run(CFBDProgram &p, const CFBDOperation &op)
{
    const CFBDStCode &code = *p.textCode[size_t(op.state)];
    const I::Instruction *const start = code.code.data();
    const I::Instruction *pc = start;
    Word *const s = p.s;
    qint64 budget = instructionBudget;
    // A jump back is where a loop goes round: only there is the budget
    // counted, by the length of the pass.
    auto back = [&](qint32 target) {
        budget -= (pc - start) - target + 1;
        pc = start + target;
        return budget > 0;
    };
    auto outside = [&] {
        return fault(p, code, size_t(pc - start),
                     tr("subscript %1 is outside the array").arg(s[pc->b].i));
    };
    auto endless = [&] {
        return fault(p, code, size_t(pc - start),
                     tr("the loop did not end within %1 instructions").arg(instructionBudget));
    };
#ifdef FBD_ST_THREADED
    static const void *const labels[] = {
#define FBD_ST_LABEL(name) &&run##name,
            FBD_ST_CODES(FBD_ST_LABEL)
#undef FBD_ST_LABEL
    };
    FBD_ST_DISPATCH;
#else
    for (;;) {
        switch (pc->code) {
#endif
    FBD_ST_OP(Nop)
    FBD_ST_NEXT;
    FBD_ST_OP(Move)
    s[pc->out] = s[pc->a];
    FBD_ST_NEXT;
    FBD_ST_OP(MoveString)
    p.strings[size_t(s[pc->out].i)] = p.strings[size_t(s[pc->a].i)];
    FBD_ST_NEXT;
    FBD_ST_OP(AddS)
    s[pc->out].i = wrapSigned(s[pc->a].u + s[pc->b].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(AddU)
    s[pc->out].u = wrapUnsigned(s[pc->a].u + s[pc->b].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(SubS)
    s[pc->out].i = wrapSigned(s[pc->a].u - s[pc->b].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(SubU)
    s[pc->out].u = wrapUnsigned(s[pc->a].u - s[pc->b].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(MulS)
    s[pc->out].i = wrapSigned(s[pc->a].u * s[pc->b].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(MulU)
    s[pc->out].u = wrapUnsigned(s[pc->a].u * s[pc->b].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(DivS)
    {
        const qint64 y = s[pc->b].i;
        s[pc->out].i
                = y == 0 ? 0 : (y == -1 ? wrapSigned(0 - s[pc->a].u, pc->shift) : s[pc->a].i / y);
        FBD_ST_NEXT;
    }
    FBD_ST_OP(DivU)
    s[pc->out].u = s[pc->b].u == 0 ? 0 : s[pc->a].u / s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(ModS)
    {
        const qint64 y = s[pc->b].i;
        s[pc->out].i = y == 0 || y == -1 ? 0 : s[pc->a].i % y;
        FBD_ST_NEXT;
    }
    FBD_ST_OP(ModU)
    s[pc->out].u = s[pc->b].u == 0 ? 0 : s[pc->a].u % s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(NegS)
    s[pc->out].i = wrapSigned(0 - s[pc->a].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(AddR)
    s[pc->out].r = s[pc->a].r + s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(SubR)
    s[pc->out].r = s[pc->a].r - s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(MulR)
    s[pc->out].r = s[pc->a].r * s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(DivR)
    s[pc->out].r = s[pc->a].r / s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(NegR)
    s[pc->out].r = -s[pc->a].r;
    FBD_ST_NEXT;
    FBD_ST_OP(AddF)
    s[pc->out].r = double(float(s[pc->a].r + s[pc->b].r));
    FBD_ST_NEXT;
    FBD_ST_OP(SubF)
    s[pc->out].r = double(float(s[pc->a].r - s[pc->b].r));
    FBD_ST_NEXT;
    FBD_ST_OP(MulF)
    s[pc->out].r = double(float(s[pc->a].r * s[pc->b].r));
    FBD_ST_NEXT;
    FBD_ST_OP(DivF)
    s[pc->out].r = double(float(s[pc->a].r / s[pc->b].r));
    FBD_ST_NEXT;
    FBD_ST_OP(ExptR)
    s[pc->out].r = std::pow(s[pc->a].r, s[pc->b].r);
    FBD_ST_NEXT;
    FBD_ST_OP(ExptF)
    s[pc->out].r = double(float(std::pow(s[pc->a].r, s[pc->b].r)));
    FBD_ST_NEXT;
    FBD_ST_OP(EqI)
    s[pc->out].i = s[pc->a].u == s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(NeI)
    s[pc->out].i = s[pc->a].u != s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(LtS)
    s[pc->out].i = s[pc->a].i < s[pc->b].i;
    FBD_ST_NEXT;
    FBD_ST_OP(LeS)
    s[pc->out].i = s[pc->a].i <= s[pc->b].i;
    FBD_ST_NEXT;
    FBD_ST_OP(GtS)
    s[pc->out].i = s[pc->a].i > s[pc->b].i;
    FBD_ST_NEXT;
    FBD_ST_OP(GeS)
    s[pc->out].i = s[pc->a].i >= s[pc->b].i;
    FBD_ST_NEXT;
    FBD_ST_OP(LtU)
    s[pc->out].i = s[pc->a].u < s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(LeU)
    s[pc->out].i = s[pc->a].u <= s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(GtU)
    s[pc->out].i = s[pc->a].u > s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(GeU)
    s[pc->out].i = s[pc->a].u >= s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(EqR)
    s[pc->out].i = s[pc->a].r == s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(NeR)
    s[pc->out].i = s[pc->a].r != s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(LtR)
    s[pc->out].i = s[pc->a].r < s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(LeR)
    s[pc->out].i = s[pc->a].r <= s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(GtR)
    s[pc->out].i = s[pc->a].r > s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(GeR)
    s[pc->out].i = s[pc->a].r >= s[pc->b].r;
    FBD_ST_NEXT;
    FBD_ST_OP(EqStr)
    s[pc->out].i = p.strings[size_t(s[pc->a].i)] == p.strings[size_t(s[pc->b].i)];
    FBD_ST_NEXT;
    FBD_ST_OP(NeStr)
    s[pc->out].i = p.strings[size_t(s[pc->a].i)] != p.strings[size_t(s[pc->b].i)];
    FBD_ST_NEXT;
    FBD_ST_OP(And)
    s[pc->out].u = s[pc->a].u & s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(Or)
    s[pc->out].u = s[pc->a].u | s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(Xor)
    s[pc->out].u = s[pc->a].u ^ s[pc->b].u;
    FBD_ST_NEXT;
    FBD_ST_OP(NotBool)
    s[pc->out].i = s[pc->a].i == 0;
    FBD_ST_NEXT;
    FBD_ST_OP(NotBits)
    s[pc->out].u = wrapUnsigned(~s[pc->a].u, pc->shift);
    FBD_ST_NEXT;
    FBD_ST_OP(GetBit)
    s[pc->out].i = qint64((s[pc->a].u >> pc->b) & 1U);
    FBD_ST_NEXT;
    FBD_ST_OP(SetBitS)
    FBD_ST_OP(SetBitU)
    {
        const quint64 mask = quint64(1) << pc->b;
        const quint64 v = s[pc->a].i ? (s[pc->out].u | mask) : (s[pc->out].u & ~mask);
        if (pc->code == I::SetBitS)
            s[pc->out].i = wrapSigned(v, pc->shift);
        else
            s[pc->out].u = wrapUnsigned(v, pc->shift);
    }
    FBD_ST_NEXT;
    FBD_ST_OP(Load)
    FBD_ST_OP(LoadString)
    FBD_ST_OP(Store)
    FBD_ST_OP(StoreString)
    {
        const qint64 index = s[pc->b].i - pc[1].out;
        if (index < 0 || index >= pc[1].a)
            return fault(p, code, size_t(pc - start),
                         tr("subscript %1 is outside the array").arg(s[pc->b].i));
        const qint64 element = pc->a + index;
        if (pc->code == I::Load)
            s[pc->out] = s[element];
        else if (pc->code == I::Store)
            s[element] = s[pc->out];
        else if (pc->code == I::LoadString)
            p.strings[size_t(s[pc->out].i)] = p.strings[size_t(s[element].i)];
        else
            p.strings[size_t(s[element].i)] = p.strings[size_t(s[pc->out].i)];
        ++pc;
        FBD_ST_NEXT;
    }
    // The signed and the unsigned sum each have their own body: a summing
    // loop runs one of them every pass, and a test of the code would cost it.
    FBD_ST_OP(AddElemS)
    {
        const qint64 index = s[pc->b].i - pc[1].out;
        if (index < 0 || index >= pc[1].a)
            return outside();
        s[pc->out].i = wrapSigned(s[pc->a].u + s[pc[1].b + index].u, pc->shift);
        pc += 3;
        FBD_ST_DISPATCH;
    }
    FBD_ST_OP(AddElemU)
    {
        const qint64 index = s[pc->b].i - pc[1].out;
        if (index < 0 || index >= pc[1].a)
            return outside();
        s[pc->out].u = wrapUnsigned(s[pc->a].u + s[pc[1].b + index].u, pc->shift);
        pc += 3;
        FBD_ST_DISPATCH;
    }
    FBD_ST_OP(Subscript)
    {
        const qint64 index = s[pc->a].i - pc[1].out;
        if (index < 0 || index >= pc[1].a)
            return fault(p, code, size_t(pc - start),
                         tr("subscript %1 is outside the array").arg(s[pc->a].i));
        s[pc->out].i = (pc->b >= 0 ? s[pc->b].i * pc[1].a : 0) + index;
        ++pc;
        FBD_ST_NEXT;
    }
    FBD_ST_OP(Jump)
    if (pc->out <= pc - start) {
        if (!back(pc->out))
            return endless();
        FBD_ST_DISPATCH;
    }
    pc = start + pc->out;
    FBD_ST_DISPATCH;
    FBD_ST_OP(JumpIfFalse)
    FBD_ST_OP(JumpIfTrue)
    if ((s[pc->a].i != 0) == (pc->code == I::JumpIfTrue)) {
        if (pc->out <= pc - start) {
            if (!back(pc->out))
                return endless();
            FBD_ST_DISPATCH;
        }
        pc = start + pc->out;
        FBD_ST_DISPATCH;
    }
    FBD_ST_NEXT;
    FBD_ST_OP(ForStep)
    {
        const qint64 next = s[pc->a].i + s[pc->b].i;
        const qint64 end = s[pc[1].a].i;
        const bool up = pc->shift == 2 ? s[pc->b].i >= 0 : pc->shift == 0;
        s[pc->a].i = wrapSigned(quint64(next), pc[1].shift);
        if (up ? next <= end : next >= end) {
            if (!back(pc->out))
                return endless();
            FBD_ST_DISPATCH;
        }
        pc += 2;
        FBD_ST_DISPATCH;
    }
    FBD_ST_OP(ForTest)
    {
        const bool up = pc->shift == 2 ? s[pc[1].a].i >= 0 : pc->shift == 0;
        if (up ? s[pc->a].i > s[pc->b].i : s[pc->a].i < s[pc->b].i) {
            pc = start + pc->out;
            FBD_ST_DISPATCH;
        }
        pc += 2;
        FBD_ST_DISPATCH;
    }
    FBD_ST_OP(Exec)
    p.exec(code.ops[size_t(pc->out)]);
    FBD_ST_NEXT;
    FBD_ST_OP(Stop)
    return true;
#ifndef FBD_ST_THREADED
}
}
#endif
}
// NOLINTEND(bugprone-macro-parentheses)

#ifdef FBD_ST_THREADED
#pragma GCC diagnostic pop
#undef FBD_ST_THREADED
#endif
#undef FBD_ST_OP
#undef FBD_ST_DISPATCH
#undef FBD_ST_NEXT
#undef FBD_ST_NO_TAIL_MERGE
