#ifndef CFBDOPERATION_H
#define CFBDOPERATION_H

#include "engine/cfbdengineword.h"

#include <QtCore/qglobal.h>

#include <cstddef>

struct CFBDProgram;

// The operations most diagrams are made of, run inline by the scan loop
// (CFBDScanLoop) instead of through their function pointer: that saves the
// call and keeps the value array in a register, about half of a simple
// block's time. Only the two-input form without EN/ENO qualifies; the rest
// run the family's function named in the second column. The third and
// fourth columns are the field of the result and its value from the
// inputs' words x and y.
// NOLINTBEGIN(bugprone-macro-parentheses): the lists paste statements
#define FBD_INLINE_OPS(X) \
    X(AddInt, CFBDNumeric::add(CFBDPinType::Int), i, qint16(x.u + y.u)) \
    X(AddDint, CFBDNumeric::add(CFBDPinType::Dint), i, qint32(x.u + y.u)) \
    X(AddReal, CFBDNumeric::add(CFBDPinType::Real), r, double(float(x.r + y.r))) \
    X(AddLreal, CFBDNumeric::add(CFBDPinType::Lreal), r, x.r + y.r) \
    X(SubInt, CFBDNumeric::sub(CFBDPinType::Int), i, qint16(x.u - y.u)) \
    X(SubDint, CFBDNumeric::sub(CFBDPinType::Dint), i, qint32(x.u - y.u)) \
    X(SubLreal, CFBDNumeric::sub(CFBDPinType::Lreal), r, x.r - y.r) \
    X(MulInt, CFBDNumeric::mul(CFBDPinType::Int), i, qint16(x.u *y.u)) \
    X(MulDint, CFBDNumeric::mul(CFBDPinType::Dint), i, qint32(x.u *y.u)) \
    X(MulLreal, CFBDNumeric::mul(CFBDPinType::Lreal), r, x.r *y.r) \
    X(GtInt, CFBDComparison::gt(CFBDPinType::Int), i, x.i > y.i) \
    X(LtInt, CFBDComparison::lt(CFBDPinType::Int), i, x.i < y.i) \
    X(GeInt, CFBDComparison::ge(CFBDPinType::Int), i, x.i >= y.i) \
    X(LeInt, CFBDComparison::le(CFBDPinType::Int), i, x.i <= y.i) \
    X(EqInt, CFBDComparison::eq(CFBDPinType::Int), i, x.i == y.i) \
    X(AndBool, CFBDBitLogic::bitAnd(CFBDPinType::Bool), i, x.i &y.i) \
    X(OrBool, CFBDBitLogic::bitOr(CFBDPinType::Bool), i, x.i | y.i) \
    X(XorBool, CFBDBitLogic::bitXor(CFBDPinType::Bool), i, x.i ^ y.i) \
    X(NotBool, CFBDBitLogic::bitNot(CFBDPinType::Bool), i, !x.i)

// The inline operations that are not plain expressions, whatever their
// inputs: the loop calls the body their family keeps in its header
// (CFBDTimers::onDelay, CFBDCounters::countUp,
// CFBDBistablesAndEdges::risingEdge), which is inlined into it.
#define FBD_INLINE_BLOCKS(X) \
    X(Move, &CFBDSelection::moveWord, , ) \
    X(TON, &CFBDTimers::ton, , ) \
    X(CTU, &CFBDCounters::ctu, , ) \
    X(RTrig, &CFBDBistablesAndEdges::rTrig, , )

#define FBD_FAST_OPS(X) FBD_INLINE_OPS(X) FBD_INLINE_BLOCKS(X)
// NOLINTEND(bugprone-macro-parentheses)

// One operation of a compiled body: a standard function or block, a call,
// or one of the small steps around them (a conversion, a negated pin, a
// variable written). The compiler (CFBDCompiler) makes the list of them in
// execution order, each naming the slots of CFBDProgram::values it reads
// and writes; nothing of the diagram is left in it.
struct CFBDOperation
{
    using Fn = bool (*)(CFBDProgram &, const CFBDOperation &);
    Fn fn = nullptr;
    // The first output and the first two inputs, for the common case; all
    // inputs from args on, count of them, all outputs from outs on.
    int out = -1;
    int a = -1;
    int b = -1;
    // The third input and the second output, for the function blocks.
    int c = -1;
    int out2 = -1;
    int args = 0;
    int count = 0;
    int outs = 0;
    // Private values of a function block, or the index of a called POU.
    int state = -1;
    int en = -1;
    int eno = -1;
    // Index into CFBDProgram::order: the element this operation belongs to.
    int element = -1;
    // Non-zero: the scan loop runs the operation inline.
    int code = 0;

    // What the scan loop walks: the operations again, packed into 24 bytes
    // each (48 for a counter or timer), so that a large body's whole list
    // stays in the processor's cache beside its values; CFBDOperation, four
    // times the size, keeps what stepping, forcing and the slow path need.
    // An operation the loop does not run inline is one word naming its
    // CFBDOperation.
    struct Packed
    {
        // Where the loop's code for the operation begins (CFBDScanLoop::bind),
        // so that the jump to the next operation is one load: with GCC and
        // Clang, null elsewhere.
        const void *jump = nullptr;
        quint32 code = 0;
        // A counter's or timer's second word holds its second output in
        // out, PV in a and its private values in b.
        quint32 out = 0;
        quint32 a = 0;
        quint32 b = 0;
    };

    // Each inline operation comes twice: reading its first input from the
    // array, and (Acc) taking it from the register that holds the previous
    // operation's result, when that result is what it reads. A wire from
    // one block to the next is the common case, and the register spares it
    // the wait for the value's store to reach the load.
    // An integer expression whose second input is a literal that fits in
    // 32 bits (X + 1, a comparison with a limit) also comes with the value
    // itself in b (Lit, LitAcc), which spares the load from the array.
    // CTU likewise, when R is FALSE for good and PV a literal (CTUFixed).
    // An expression also comes as a run (Run): the first of several
    // operations in a row that are the same expression, each taking the
    // one before it from the register (a chain of ADDs). Its a, unused in
    // that form, holds how many of them follow from here, itself included;
    // the loop runs them without going back to the dispatch in between.
    // Every operation of the run is one of these, so that a run may be
    // entered at any of them (stepping, a breakpoint).
    enum Code : quint32 {
        CodeNotInline,
#define FBD_CODE(name, impl, field, value) Code##name, Code##name##Acc,
        FBD_FAST_OPS(FBD_CODE)
#undef FBD_CODE
#define FBD_CODE(name, impl, field, value) Code##name##Run,
                FBD_INLINE_OPS(FBD_CODE)
#undef FBD_CODE
#define FBD_CODE(name, impl, field, value) Code##name##Lit, Code##name##LitAcc,
                        FBD_INLINE_OPS(FBD_CODE)
#undef FBD_CODE
                                CodeCTUFixed,
        CodeCTUFixedAcc,
        CodeStop
    };

    // The code the scan loop runs op under: CodeNotInline unless it is one
    // of the lists above.
    static int inlineCode(const CFBDOperation &op);
    int packedLength() const;
    // Whether the operation reads what previous, run inline just before
    // it, has left in the register.
    bool readsResultOf(const CFBDOperation &previous) const;
    // Whether the operation, one of the expressions, may continue a run of
    // previous: the same expression, reading its result.
    bool continuesRun(const CFBDOperation &previous) const;
    // Writes the operation, ops[index] of its body, into its packed words;
    // fromPrevious chooses the form that takes the register, and a run of
    // more than one (the operations from here on that continue the run)
    // the form that runs them all.
    // literal, when given, is the value of the second input, a literal,
    // for the form that holds it; for CTU, that of PV, R being FALSE.
    void pack(Packed *to, size_t index, bool fromPrevious, size_t run,
              const CFBDEngineWord *literal) const;
    // Whether the operation has the form that holds its second input.
    bool takesLiteral() const;
    // How many operations the run at these packed words holds: 1 for an
    // operation that takes the register but is no run, 0 for the rest.
    static size_t runAt(const Packed &packed);
};

#endif // CFBDOPERATION_H
