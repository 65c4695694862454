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

void CFBDOperation::pack(Packed *to, size_t index, bool fromPrevious) const
{
    to[0].code = quint32(code) + (fromPrevious ? 1 : 0);
    to[0].out = quint32(out);
    to[0].a = quint32(a);
    // A one-input operation reads a real slot as its second, unused.
    to[0].b = quint32(b >= 0 ? b : a);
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
        break;
    case CodeTON:
        to[1].out = quint32(out2);
        to[1].b = quint32(state);
        break;
    default:
        break;
    }
}
