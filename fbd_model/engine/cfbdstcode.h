#ifndef CFBDSTCODE_H
#define CFBDSTCODE_H

#include "engine/cfbdoperation.h"

#include <QtCore/qstring.h>

#include <vector>

// The instructions. The integer ones cut the 64-bit result back to the
// type's width by shifting left and back by the instruction's shift (S: with
// sign, U: without); R is LREAL and F is REAL, rounded to single precision.
// CutString cuts the string of slot out to a characters. Load and Store take two words: out :=
// element b of the array whose first slot is a (Store writes out into it), and the second word
// holds the lower bound (out) and the length (a). ForStep adds the step (slot b) to the control
// variable (a) and goes back to out while it has not passed the end (the second word's a; its shift
// wraps the variable, without sign when its b is 1); shift is 0 counting up, 1 down, 2 by the
// step's sign. ForTest, before the first pass, goes to out when a has passed b already (its second
// word's a: the step). Exec runs ops[out] with its EN/ENO. Subscript, for an array of more than one
// dimension, checks subscript a against the bounds in its second word (as
// Load's) and sets out := b * length + (a - lower), b being the place the
// subscripts before it gave (none when b is -1). AddElemS and AddElemU add
// to a the element b of the array whose first slot is the second word's b,
// checked as Load's, and take three words (the third unused). SumLoopS and SumLoopU are an
// AddElem into its own a whose ForStep, indexed by the same control variable, follows it: they
// run the whole loop from there, with the budget counted per pass as ForStep counts it. GetBit
// reads bit b of a; SetBit sets bit b of out to a, and cuts out back to its width.
// JumpUnlessLtS ... JumpUnlessNeI are a comparison of a and b and the JumpIfFalse after it,
// which the next word still is: they go to out when the comparison fails, else past that word.
// NOLINTBEGIN(bugprone-macro-parentheses): the list pastes names
// clang-format off
#define FBD_ST_CODES(X) \
    X(Nop) X(Move) X(MoveString) X(CutString) \
    X(AddS) X(AddU) X(SubS) X(SubU) X(MulS) X(MulU) X(DivS) X(DivU) X(ModS) X(ModU) X(NegS) \
    X(AddR) X(SubR) X(MulR) X(DivR) X(NegR) X(AddF) X(SubF) X(MulF) X(DivF) X(ExptR) X(ExptF) \
    X(EqI) X(NeI) X(LtS) X(LeS) X(GtS) X(GeS) X(LtU) X(LeU) X(GtU) X(GeU) \
    X(EqR) X(NeR) X(LtR) X(LeR) X(GtR) X(GeR) X(EqStr) X(NeStr) X(LtStr) X(LeStr) X(GtStr) X(GeStr) \
    X(And) X(Or) X(Xor) X(NotBool) X(NotBits) X(GetBit) X(SetBitS) X(SetBitU) \
    X(Load) X(LoadString) X(Store) X(StoreString) X(Subscript) X(AddElemS) X(AddElemU) X(SumLoopS) X(SumLoopU) \
    X(Jump) X(JumpIfFalse) X(JumpIfTrue) X(ForStep) X(ForTest) X(Exec) X(Stop) \
    X(JumpUnlessLtS) X(JumpUnlessLeS) X(JumpUnlessGtS) X(JumpUnlessGeS) \
    X(JumpUnlessLtU) X(JumpUnlessLeU) X(JumpUnlessGtU) X(JumpUnlessGeU) \
    X(JumpUnlessEqI) X(JumpUnlessNeI)
// clang-format on
// NOLINTEND(bugprone-macro-parentheses)

// A Structured Text body compiled for CFBDStMachine: a flat list of
// register instructions over the slots of the program's value array, the
// same slots an FBD body's operations use, so that the engine reads,
// forces and tracks an ST body's variables as it does a diagram's. Loops
// and branches are jumps; a call of a standard function or block, or of a
// POU of the project, is one instruction that runs a CFBDOperation as the
// scan loop would.
struct CFBDStCode
{
    enum Code : quint16 {
#define FBD_ST_CODE(name) name,
        FBD_ST_CODES(FBD_ST_CODE)
#undef FBD_ST_CODE
    };

    struct Instruction
    {
        Code code = Nop;
        quint8 shift = 0;
        qint32 out = 0;
        qint32 a = 0;
        qint32 b = 0;
    };

    static bool isCompareJump(Code c)
    {
        return c >= JumpUnlessLtS && c <= JumpUnlessNeI;
    }

    // Writes to slot from go to slot to from now on: forcing a variable
    // sends the body's writes to its spare slot, as the engine does with a
    // diagram's operations that write it.
    void moveOutputs(int from, int to)
    {
        for (size_t k = 0; k < code.size(); ++k) {
            Instruction &in = code[k];
            const bool second = k > 0
                    && (code[k - 1].code == Load || code[k - 1].code == LoadString
                        || code[k - 1].code == Store || code[k - 1].code == StoreString
                        || code[k - 1].code == ForStep || code[k - 1].code == ForTest);
            const bool writes = in.code != Nop && in.code != Store && in.code != StoreString
                    && in.code != Jump && in.code != JumpIfFalse && in.code != JumpIfTrue
                    && in.code != ForStep && in.code != ForTest && in.code != Exec
                    && in.code != Stop && !isCompareJump(in.code);
            if (!second && writes && in.out == from)
                in.out = to;
        }
    }

    std::vector<Instruction> code;
    // The line of the body each instruction comes from, for messages.
    std::vector<int> lines;
    std::vector<CFBDOperation> ops;
    // "function block MOTOR", for messages.
    QString pou;
};

#endif // CFBDSTCODE_H
