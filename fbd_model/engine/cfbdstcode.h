#ifndef CFBDSTCODE_H
#define CFBDSTCODE_H

#include "engine/cfbdoperation.h"

#include <QtCore/qstring.h>

#include <vector>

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
        Nop,
        Move,
        MoveString,
        // Integers: the 64-bit result cut back to the type's width by
        // shifting left and back by shift (S: with sign, U: without).
        AddS,
        AddU,
        SubS,
        SubU,
        MulS,
        MulU,
        DivS,
        DivU,
        ModS,
        ModU,
        NegS,
        // LREAL, and REAL (F: rounded to single precision).
        AddR,
        SubR,
        MulR,
        DivR,
        NegR,
        AddF,
        SubF,
        MulF,
        DivF,
        ExptR,
        ExptF,
        EqI,
        NeI,
        LtS,
        LeS,
        GtS,
        GeS,
        LtU,
        LeU,
        GtU,
        GeU,
        EqR,
        NeR,
        LtR,
        LeR,
        GtR,
        GeR,
        EqStr,
        NeStr,
        And,
        Or,
        Xor,
        NotBool,
        // ~a, cut to the width.
        NotBits,
        // out := the next instruction's a-th slot after a, with b the
        // subscript; the next instruction holds the lower bound (out) and
        // the length (a). Store writes slot out into the element.
        Load,
        LoadString,
        Store,
        StoreString,
        Jump,
        JumpIfFalse,
        JumpIfTrue,
        // FOR with a step known at compile time: a (the control variable)
        // plus the step (shift: 0 up, 1 down; b: the step's slot) and back
        // to out while it has not passed the next instruction's a.
        ForStep,
        // The test before the first pass: to out when a has passed b
        // (shift: 0 up, 1 down, 2 the sign of the next word's a).
        ForTest,
        // ops[out], with its EN/ENO.
        Exec,
        Stop
    };

    struct Instruction
    {
        Code code = Nop;
        quint8 shift = 0;
        qint32 out = 0;
        qint32 a = 0;
        qint32 b = 0;
    };

    std::vector<Instruction> code;
    // The line of the body each instruction comes from, for messages.
    std::vector<int> lines;
    std::vector<CFBDOperation> ops;
    // "function block MOTOR", for messages.
    QString pou;
};

#endif // CFBDSTCODE_H
