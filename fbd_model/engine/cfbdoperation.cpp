#include "engine/cfbdoperation.h"

#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdbitlogic.h"
#include "engine/library/cfbdcomparison.h"
#include "engine/library/cfbdcounters.h"
#include "engine/library/cfbdnumeric.h"
#include "engine/library/cfbdselection.h"
#include "engine/library/cfbdtimers.h"

#include <utility>

int CFBDOperation::inlineCode(const CFBDOperation &op)
{
    using Match = std::pair<Fn, Code>;
    static const Match blocks[] = {
#define FBD_MATCH(name, impl, field, value) {impl, Code##name},
            FBD_INLINE_BLOCKS(FBD_MATCH)};
    static const Match twoInputs[] = {// DINT compares as INT does: both are held sign-extended.
                                      {CFBDComparison::gt(CFBDPinType::Dint), CodeGtInt},
                                      {CFBDComparison::lt(CFBDPinType::Dint), CodeLtInt},
                                      {CFBDComparison::eq(CFBDPinType::Dint), CodeEqInt},
                                      FBD_INLINE_OPS(FBD_MATCH)};
#undef FBD_MATCH
    if (op.en >= 0 || op.eno >= 0)
        return CodeNotInline;
    for (const Match &match : blocks) {
        if (op.fn == match.first)
            return match.second;
    }
    if (op.count > 2)
        return CodeNotInline;
    for (const Match &match : twoInputs) {
        if (op.fn == match.first)
            return match.second;
    }
    return CodeNotInline;
}

int CFBDOperation::packedLength() const
{
    return code == CodeTON || code == CodeCTU ? 2 : 1;
}

bool CFBDOperation::readsResultOf(const CFBDOperation &previous) const
{
    if (code == CodeNotInline || previous.code == CodeNotInline)
        return false;
    return a >= 0 && a == previous.out;
}

namespace {

// Each expression's code, the code of its run and of its form with a
// literal (none for the reals).
struct RunCode
{
    quint32 code;
    quint32 run;
    quint32 literal;
};
#define FBD_LITERAL_i(name) CFBDOperation::Code##name##Lit
#define FBD_LITERAL_r(name) CFBDOperation::CodeNotInline
const RunCode runCodes[] = {
#define FBD_RUN(name, impl, field, value) \
    {CFBDOperation::Code##name, CFBDOperation::Code##name##Run, FBD_LITERAL_##field(name)},
        FBD_INLINE_OPS(FBD_RUN)
#undef FBD_RUN
};
#undef FBD_LITERAL_i
#undef FBD_LITERAL_r

const RunCode *runCodeOf(int code)
{
    for (const RunCode &entry : runCodes) {
        if (entry.code == quint32(code))
            return &entry;
    }
    return nullptr;
}

} // namespace

bool CFBDOperation::continuesRun(const CFBDOperation &previous) const
{
    return code == previous.code && readsResultOf(previous) && runCodeOf(code);
}

bool CFBDOperation::takesLiteral() const
{
    const RunCode *entry = runCodeOf(code);
    return b >= 0 && entry && entry->literal != CodeNotInline;
}

size_t CFBDOperation::runAt(const Packed &packed)
{
    const quint32 firstRun = runCodes[0].run;
    if (packed.code >= firstRun && packed.code < CodeStop)
        return packed.a;
    // The register forms are the even codes below the runs.
    return packed.code != CodeNotInline && packed.code < firstRun && packed.code % 2 == 0 ? 1 : 0;
}

void CFBDOperation::pack(Packed *to, size_t index, bool fromPrevious, size_t run,
                         const CFBDEngineWord *literal) const
{
    to[0].code = quint32(code) + (fromPrevious ? 1 : 0);
    to[0].out = quint32(out);
    to[0].a = quint32(a);
    // A one-input operation reads a real slot as its second, unused.
    to[0].b = quint32(b >= 0 ? b : a);
    const RunCode *entry = runCodeOf(code);
    if (entry && literal && takesLiteral()) {
        to[0].code = entry->literal + (fromPrevious ? 1 : 0);
        to[0].b = quint32(qint32(literal->i));
        return;
    }
    if (entry && run > 1) {
        to[0].code = entry->run;
        to[0].a = quint32(run);
        return;
    }
    switch (code) {
    case CodeNotInline:
        to[0].out = quint32(index);
        break;
    case CodeRTrig:
        to[0].b = quint32(state);
        break;
    case CodeCTU:
        to[1].out = quint32(out2);
        to[1].a = quint32(c);
        to[1].b = quint32(state);
        if (literal) {
            to[0].code = CodeCTUFixed + (fromPrevious ? 1 : 0);
            to[1].a = quint32(qint32(qint16(literal->i)));
        }
        break;
    case CodeTON:
        to[1].out = quint32(out2);
        to[1].b = quint32(state);
        break;
    default:
        break;
    }
}
