#include "engine/cfbdscanloop.h"

#include "engine/cfbdoperation.h"
#include "engine/cfbdprogram.h"
// The bodies of TON, CTU and R_TRIG, which the loop runs inline: their
// headers hold them so that they are compiled into the loop here.
#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdcounters.h"
#include "engine/library/cfbdtimers.h"

#include <algorithm>
#include <cstddef>

// With GCC and Clang each operation ends in its own jump to the next one
// (to the label address bind() put in its packed word) instead of going back to one
// switch: one taken branch per operation instead of three, and a jump the
// processor predicts from the operation it leaves. Elsewhere a switch.
// The list ends in a stop operation, put in for the end of a partial run,
// so that no operation compares against the end.
// GCC would merge the operations' identical endings into one shared
// jump again (cross-jumping); that alone costs a quarter of the speed.
#if defined(__GNUC__)
#define FBD_THREADED 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#if defined(__GNUC__) && !defined(__clang__)
#define FBD_NO_TAIL_MERGE __attribute__((optimize("no-crossjumping")))
#else
#define FBD_NO_TAIL_MERGE
#endif

// The macros paste names and statements, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
// clang-format off
FBD_NO_TAIL_MERGE const void *const *CFBDScanLoop::execute(CFBDProgram *p, size_t from, size_t to,
                                                           CFBDEngineWord acc)
{
    using Word = CFBDEngineWord;
    using Op = CFBDOperation;
#ifdef FBD_THREADED
    static const void *const labels[] = {
        &&runNotInline,
#define FBD_LABEL(name, impl, field, value) &&run##name, &&run##name##Acc,
        FBD_FAST_OPS(FBD_LABEL)
#undef FBD_LABEL
#define FBD_LABEL(name, impl, field, value) &&run##name##Run,
        FBD_INLINE_OPS(FBD_LABEL)
#undef FBD_LABEL
#define FBD_LABEL(name, impl, field, value) &&run##name##Lit, &&run##name##LitAcc,
        FBD_INLINE_OPS(FBD_LABEL)
#undef FBD_LABEL
        &&runCTUFixed, &&runCTUFixedAcc,
        &&runStop};
    if (!p)
        return labels;
#else
    if (!p)
        return nullptr;
#endif
    Word *const s = p->s;
    const qint64 time = *p->now;
    const Op::Packed *pc = p->packed.data() + from;
    const Op::Packed *const end = p->packed.data() + to;
#ifdef FBD_THREADED
#define FBD_OP(name) run##name:
#define FBD_NEXT(n) pc += (n); goto *pc->jump;
    goto *pc->jump;
#else
#define FBD_OP(name) case Op::Code##name:
#define FBD_NEXT(n) pc += (n); continue;
    for (;;) {
        switch (pc->code) {
#endif
// The two forms of an operation of n words; x is its first input.
#define FBD_TWICE(name, n, ...) \
    FBD_OP(name) { const Word x = s[pc->a]; __VA_ARGS__; } FBD_NEXT(n) \
    FBD_OP(name##Acc) { const Word x = acc; __VA_ARGS__; } FBD_NEXT(n)
#define FBD_CASE(name, impl, field, value) \
    FBD_TWICE(name, 1, [[maybe_unused]] const Word y = s[pc->b]; acc.field = (value); s[pc->out] = acc)
    FBD_INLINE_OPS(FBD_CASE)
#undef FBD_CASE
// The same with the second input's value in b (the reals have no such
// form; the compiler never packs one).
#define FBD_CASE(name, impl, field, value) \
    FBD_TWICE(name##Lit, 1, [[maybe_unused]] Word y; y.i = qint32(pc->b); acc.field = (value); s[pc->out] = acc)
    FBD_INLINE_OPS(FBD_CASE)
#undef FBD_CASE
// A run: its operations one after the other, as far as the run goes or the
// partial run ends (where the stop is).
#define FBD_CASE(name, impl, field, value) \
    FBD_OP(name##Run) { \
        const Op::Packed *const last = pc + std::min<ptrdiff_t>(pc->a, end - pc); \
        do { \
            const Word x = acc; \
            [[maybe_unused]] const Word y = s[pc->b]; \
            acc.field = (value); \
            s[pc->out] = acc; \
        } while (++pc != last); \
    } FBD_NEXT(0)
    FBD_INLINE_OPS(FBD_CASE)
#undef FBD_CASE
    FBD_TWICE(Move, 1, acc = x; s[pc->out] = acc)
    FBD_TWICE(TON, 2,
              acc.i = CFBDTimers::onDelay(s, time, x.i != 0, pc->b, pc[1].out, pc[1].b); s[pc->out] = acc)
    FBD_TWICE(CTU, 2,
              acc.i = CFBDCounters::countUp(s, x.i != 0, s[pc->b].i != 0, qint16(s[pc[1].a].i), pc[1].out,
                                            pc[1].b);
              s[pc->out] = acc)
    // R left open or a literal FALSE, PV a literal: PV's value in its place.
    FBD_TWICE(CTUFixed, 2,
              acc.i = CFBDCounters::countUp(s, x.i != 0, false, qint16(pc[1].a), pc[1].out, pc[1].b);
              s[pc->out] = acc)
    FBD_TWICE(RTrig, 1, acc.i = CFBDBistablesAndEdges::risingEdge(s, x.i != 0, pc->b); s[pc->out] = acc)
#undef FBD_TWICE
    FBD_OP(NotInline) { p->exec(p->ops[pc->out]); } FBD_NEXT(1)
    FBD_OP(Stop) { return nullptr; }
#ifndef FBD_THREADED
        }
    }
#endif
#undef FBD_OP
#undef FBD_NEXT
}
// clang-format on

#ifdef FBD_THREADED
#pragma GCC diagnostic pop
#undef FBD_THREADED
#endif
#undef FBD_NO_TAIL_MERGE

void CFBDScanLoop::run(CFBDProgram &p, size_t from, size_t to)
{
    // The previous operation's result, for the first one if it reads it.
    CFBDEngineWord acc;
    acc.u = 0;
    if (p.readsPrevious(from))
        acc = p.s[p.ops[from - 1].out];
    CFBDOperation::Packed &stop = p.packed[p.packedAt[to]];
    const CFBDOperation::Packed was = stop;
    stop.code = CFBDOperation::CodeStop;
    bind(&stop);
    execute(&p, p.packedAt[from], p.packedAt[to], acc);
    stop = was;
}

void CFBDScanLoop::bind(CFBDOperation::Packed *packed)
{
    static const void *const *const labels = execute(nullptr, 0, 0, CFBDEngineWord());
    if (labels)
        packed->jump = labels[packed->code];
}
// NOLINTEND(bugprone-macro-parentheses)
