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
        *p.fault = tr("%1, line %2: %3").arg(code.pou).arg(code.lines[pc]).arg(what);
    return false;
}

} // namespace

bool CFBDStMachine::run(CFBDProgram &p, const CFBDOperation &op)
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
    auto endless = [&] {
        return fault(p, code, size_t(pc - start),
                     tr("the loop did not end within %1 instructions").arg(instructionBudget));
    };
    for (;;) {
        const I::Instruction &in = *pc;
        const int sh = in.shift;
        switch (in.code) {
        case I::Nop:
            break;
        case I::Move:
            s[in.out] = s[in.a];
            break;
        case I::MoveString:
            p.strings[size_t(s[in.out].i)] = p.strings[size_t(s[in.a].i)];
            break;
        case I::AddS:
            s[in.out].i = wrapSigned(s[in.a].u + s[in.b].u, sh);
            break;
        case I::AddU:
            s[in.out].u = wrapUnsigned(s[in.a].u + s[in.b].u, sh);
            break;
        case I::SubS:
            s[in.out].i = wrapSigned(s[in.a].u - s[in.b].u, sh);
            break;
        case I::SubU:
            s[in.out].u = wrapUnsigned(s[in.a].u - s[in.b].u, sh);
            break;
        case I::MulS:
            s[in.out].i = wrapSigned(s[in.a].u * s[in.b].u, sh);
            break;
        case I::MulU:
            s[in.out].u = wrapUnsigned(s[in.a].u * s[in.b].u, sh);
            break;
        case I::DivS: {
            const qint64 y = s[in.b].i;
            s[in.out].i = y == 0 ? 0 : (y == -1 ? wrapSigned(0 - s[in.a].u, sh) : s[in.a].i / y);
            break;
        }
        case I::DivU:
            s[in.out].u = s[in.b].u == 0 ? 0 : s[in.a].u / s[in.b].u;
            break;
        case I::ModS: {
            const qint64 y = s[in.b].i;
            s[in.out].i = y == 0 || y == -1 ? 0 : s[in.a].i % y;
            break;
        }
        case I::ModU:
            s[in.out].u = s[in.b].u == 0 ? 0 : s[in.a].u % s[in.b].u;
            break;
        case I::NegS:
            s[in.out].i = wrapSigned(0 - s[in.a].u, sh);
            break;
        case I::AddR:
            s[in.out].r = s[in.a].r + s[in.b].r;
            break;
        case I::SubR:
            s[in.out].r = s[in.a].r - s[in.b].r;
            break;
        case I::MulR:
            s[in.out].r = s[in.a].r * s[in.b].r;
            break;
        case I::DivR:
            s[in.out].r = s[in.a].r / s[in.b].r;
            break;
        case I::NegR:
            s[in.out].r = -s[in.a].r;
            break;
        case I::AddF:
            s[in.out].r = double(float(s[in.a].r + s[in.b].r));
            break;
        case I::SubF:
            s[in.out].r = double(float(s[in.a].r - s[in.b].r));
            break;
        case I::MulF:
            s[in.out].r = double(float(s[in.a].r * s[in.b].r));
            break;
        case I::DivF:
            s[in.out].r = double(float(s[in.a].r / s[in.b].r));
            break;
        case I::ExptR:
            s[in.out].r = std::pow(s[in.a].r, s[in.b].r);
            break;
        case I::ExptF:
            s[in.out].r = double(float(std::pow(s[in.a].r, s[in.b].r)));
            break;
        case I::EqI:
            s[in.out].i = s[in.a].u == s[in.b].u;
            break;
        case I::NeI:
            s[in.out].i = s[in.a].u != s[in.b].u;
            break;
        case I::LtS:
            s[in.out].i = s[in.a].i < s[in.b].i;
            break;
        case I::LeS:
            s[in.out].i = s[in.a].i <= s[in.b].i;
            break;
        case I::GtS:
            s[in.out].i = s[in.a].i > s[in.b].i;
            break;
        case I::GeS:
            s[in.out].i = s[in.a].i >= s[in.b].i;
            break;
        case I::LtU:
            s[in.out].i = s[in.a].u < s[in.b].u;
            break;
        case I::LeU:
            s[in.out].i = s[in.a].u <= s[in.b].u;
            break;
        case I::GtU:
            s[in.out].i = s[in.a].u > s[in.b].u;
            break;
        case I::GeU:
            s[in.out].i = s[in.a].u >= s[in.b].u;
            break;
        case I::EqR:
            s[in.out].i = s[in.a].r == s[in.b].r;
            break;
        case I::NeR:
            s[in.out].i = s[in.a].r != s[in.b].r;
            break;
        case I::LtR:
            s[in.out].i = s[in.a].r < s[in.b].r;
            break;
        case I::LeR:
            s[in.out].i = s[in.a].r <= s[in.b].r;
            break;
        case I::GtR:
            s[in.out].i = s[in.a].r > s[in.b].r;
            break;
        case I::GeR:
            s[in.out].i = s[in.a].r >= s[in.b].r;
            break;
        case I::EqStr:
            s[in.out].i = p.strings[size_t(s[in.a].i)] == p.strings[size_t(s[in.b].i)];
            break;
        case I::NeStr:
            s[in.out].i = p.strings[size_t(s[in.a].i)] != p.strings[size_t(s[in.b].i)];
            break;
        case I::And:
            s[in.out].u = s[in.a].u & s[in.b].u;
            break;
        case I::Or:
            s[in.out].u = s[in.a].u | s[in.b].u;
            break;
        case I::Xor:
            s[in.out].u = s[in.a].u ^ s[in.b].u;
            break;
        case I::NotBool:
            s[in.out].i = s[in.a].i == 0;
            break;
        case I::NotBits:
            s[in.out].u = wrapUnsigned(~s[in.a].u, sh);
            break;
        case I::Load:
        case I::LoadString:
        case I::Store:
        case I::StoreString: {
            const qint64 index = s[in.b].i - pc[1].out;
            if (index < 0 || index >= pc[1].a)
                return fault(p, code, size_t(pc - start),
                             tr("subscript %1 is outside the array").arg(s[in.b].i));
            const qint64 element = in.a + index;
            if (in.code == I::Load)
                s[in.out] = s[element];
            else if (in.code == I::Store)
                s[element] = s[in.out];
            else if (in.code == I::LoadString)
                p.strings[size_t(s[in.out].i)] = p.strings[size_t(s[element].i)];
            else
                p.strings[size_t(s[element].i)] = p.strings[size_t(s[in.out].i)];
            ++pc;
            break;
        }
        case I::Jump:
            if (in.out <= pc - start) {
                if (!back(in.out))
                    return endless();
                continue;
            }
            pc = start + in.out;
            continue;
        case I::JumpIfFalse:
        case I::JumpIfTrue:
            if ((s[in.a].i != 0) == (in.code == I::JumpIfTrue)) {
                if (in.out <= pc - start) {
                    if (!back(in.out))
                        return endless();
                    continue;
                }
                pc = start + in.out;
                continue;
            }
            break;
        case I::ForStep: {
            const qint64 next = s[in.a].i + s[in.b].i;
            const qint64 end = s[pc[1].a].i;
            const bool up = in.shift == 2 ? s[in.b].i >= 0 : in.shift == 0;
            s[in.a].i = wrapSigned(quint64(next), pc[1].shift);
            if (up ? next <= end : next >= end) {
                if (!back(in.out))
                    return endless();
                continue;
            }
            pc += 2;
            continue;
        }
        case I::ForTest: {
            const bool up = in.shift == 2 ? s[pc[1].a].i >= 0 : in.shift == 0;
            if (up ? s[in.a].i > s[in.b].i : s[in.a].i < s[in.b].i) {
                pc = start + in.out;
                continue;
            }
            pc += 2;
            continue;
        }
        case I::Exec:
            p.exec(code.ops[size_t(in.out)]);
            break;
        case I::Stop:
            return true;
        }
        ++pc;
    }
}
