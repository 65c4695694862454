#include "engine/cfbdstmachine.h"

#include "engine/cfbdprogram.h"
#include "engine/cfbdstcode.h"

#include <QtCore/qcoreapplication.h>

#include <algorithm>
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

enum class LoopEnd { Done, Outside, Endless, Declined };

// The passes of a SumLoop (pc at it, its ForStep at pc[3], the step's end
// and width at pc[4]), each exactly as AddElem and ForStep would run it:
// the element's subscript checked, the control variable stepped and wrapped
// as ForStep does, the budget less the pass's words at each jump back. The
// sum is kept on 64 bits and cut to its width once at the end, which is the
// same sum: a wrapping add is arithmetic modulo the width. Where nothing can
// fail for a stretch of passes (counting up, every subscript inside, the
// budget ahead) the stretch runs without the tests. Declined when the end
// is no value of the control variable's type, which only the passes one at
// a time treat right.
template<bool Signed>
inline LoopEnd sumLoop(Word *s, const I::Instruction *pc, qint64 *budget)
{
    constexpr qint64 pass = 4;
    const I::Instruction &step = pc[3];
    const int wrap = pc[4].shift;
    const bool unsignedControl = pc[4].b != 0;
    const auto cut = [wrap, unsignedControl](qint64 v) {
        return unsignedControl ? qint64(wrapUnsigned(quint64(v), wrap))
                               : wrapSigned(quint64(v), wrap);
    };
    const qint64 end = s[pc[4].a].i;
    if (cut(end) != end)
        return LoopEnd::Declined;
    const qint64 lower = pc[1].out;
    const qint64 length = pc[1].a;
    const Word *const elements = s + pc[1].b;
    const qint64 by = s[step.b].i;
    const bool up = step.shift == 2 ? by >= 0 : step.shift == 0;
    qint64 i = s[step.a].i;
    quint64 sum = s[pc->a].u;
    qint64 left = *budget;
    LoopEnd result;
    for (;;) {
        if (up && by > 0 && wrap > 0 && i <= end && i >= lower && i - lower < length
            && left > pass) {
            // Narrower than 64 bits, so none of these overflows.
            const qint64 continuing = (end - i) / by;
            const qint64 inside = (length - 1 - (i - lower)) / by + 1;
            const qint64 ahead = (left - 1) / pass;
            const qint64 n = std::min(continuing, std::min(inside, ahead));
            const Word *e = elements + (i - lower);
            for (qint64 k = 0; k < n; ++k, e += by)
                sum += e->u;
            i += n * by;
            left -= n * pass;
        }
        const qint64 index = i - lower;
        if (index < 0 || index >= length) {
            result = LoopEnd::Outside;
            break;
        }
        sum += elements[index].u;
        const qint64 next = qint64(quint64(i) + quint64(by));
        i = cut(next);
        if (!(up ? next <= end : next >= end)) {
            result = LoopEnd::Done;
            break;
        }
        left -= pass;
        if (left <= 0) {
            result = LoopEnd::Endless;
            break;
        }
    }
    s[step.a].i = i;
    if (Signed)
        s[pc->out].i = wrapSigned(sum, pc->shift);
    else
        s[pc->out].u = wrapUnsigned(sum, pc->shift);
    *budget = left;
    return result;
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
    FBD_ST_OP(CutString)
    {
        QString &text = p.strings[size_t(s[pc->out].i)];
        if (text.size() > pc->a)
            text.truncate(pc->a);
        FBD_ST_NEXT;
    }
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
    // By character code, as QString orders its UTF-16 units: a STRING's
    // characters are codes below 256, a WSTRING's below 65536.
    FBD_ST_OP(LtStr)
    s[pc->out].i = p.strings[size_t(s[pc->a].i)] < p.strings[size_t(s[pc->b].i)];
    FBD_ST_NEXT;
    FBD_ST_OP(LeStr)
    s[pc->out].i = p.strings[size_t(s[pc->a].i)] <= p.strings[size_t(s[pc->b].i)];
    FBD_ST_NEXT;
    FBD_ST_OP(GtStr)
    s[pc->out].i = p.strings[size_t(s[pc->a].i)] > p.strings[size_t(s[pc->b].i)];
    FBD_ST_NEXT;
    FBD_ST_OP(GeStr)
    s[pc->out].i = p.strings[size_t(s[pc->a].i)] >= p.strings[size_t(s[pc->b].i)];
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
    FBD_ST_OP(SumLoopS)
    FBD_ST_OP(SumLoopU)
    if (pc->out == pc->a) {
        const LoopEnd end = pc->code == I::SumLoopS ? sumLoop<true>(s, pc, &budget)
                                                    : sumLoop<false>(s, pc, &budget);
        if (end == LoopEnd::Outside)
            return outside();
        if (end == LoopEnd::Endless)
            return endless();
        if (end == LoopEnd::Done) {
            pc += 5;
            FBD_ST_DISPATCH;
        }
    }
    if (pc->code == I::SumLoopS)
        goto addElemS;
    goto addElemU;
    FBD_ST_OP(AddElemS)
addElemS : {
    const qint64 index = s[pc->b].i - pc[1].out;
    if (index < 0 || index >= pc[1].a)
        return outside();
    s[pc->out].i = wrapSigned(s[pc->a].u + s[pc[1].b + index].u, pc->shift);
    pc += 3;
    FBD_ST_DISPATCH;
}
    FBD_ST_OP(AddElemU)
addElemU : {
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
    // A comparison and the JumpIfFalse that is its second word: where the
    // comparison fails the jump is taken as that word would take it (the
    // budget counted from there), else the machine goes on past it.
#define FBD_ST_JUMP_UNLESS(name, holds) \
    FBD_ST_OP(name) \
    if (!(holds)) { \
        if (pc->out <= pc + 1 - start) { \
            ++pc; \
            if (!back(pc->out)) \
                return endless(); \
            FBD_ST_DISPATCH; \
        } \
        pc = start + pc->out; \
        FBD_ST_DISPATCH; \
    } \
    pc += 2; \
    FBD_ST_DISPATCH;
    FBD_ST_JUMP_UNLESS(JumpUnlessLtS, s[pc->a].i < s[pc->b].i)
    FBD_ST_JUMP_UNLESS(JumpUnlessLeS, s[pc->a].i <= s[pc->b].i)
    FBD_ST_JUMP_UNLESS(JumpUnlessGtS, s[pc->a].i > s[pc->b].i)
    FBD_ST_JUMP_UNLESS(JumpUnlessGeS, s[pc->a].i >= s[pc->b].i)
    FBD_ST_JUMP_UNLESS(JumpUnlessLtU, s[pc->a].u < s[pc->b].u)
    FBD_ST_JUMP_UNLESS(JumpUnlessLeU, s[pc->a].u <= s[pc->b].u)
    FBD_ST_JUMP_UNLESS(JumpUnlessGtU, s[pc->a].u > s[pc->b].u)
    FBD_ST_JUMP_UNLESS(JumpUnlessGeU, s[pc->a].u >= s[pc->b].u)
    FBD_ST_JUMP_UNLESS(JumpUnlessEqI, s[pc->a].u == s[pc->b].u)
    FBD_ST_JUMP_UNLESS(JumpUnlessNeI, s[pc->a].u != s[pc->b].u)
#undef FBD_ST_JUMP_UNLESS
    FBD_ST_OP(ForStep)
    {
        const qint64 next = s[pc->a].i + s[pc->b].i;
        const qint64 end = s[pc[1].a].i;
        const bool up = pc->shift == 2 ? s[pc->b].i >= 0 : pc->shift == 0;
        s[pc->a].i = pc[1].b != 0 ? qint64(wrapUnsigned(quint64(next), pc[1].shift))
                                  : wrapSigned(quint64(next), pc[1].shift);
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
