#ifndef CFBDSTMACHINE_H
#define CFBDSTMACHINE_H

#include "engine/cfbdoperation.h"

#include <QtCore/qglobal.h>

struct CFBDProgram;

// Runs a compiled Structured Text body (CFBDStCode) as one operation of its
// program: the scan loop calls run() where the body's turn comes, and it
// walks the instructions to the end. A body that loops without end is cut
// off after instructionBudget instructions in one run, with the POU and the
// line in the program's fault, so that a scan always ends.
class CFBDStMachine
{
public:
#ifdef FBD_ST_INSTRUCTION_BUDGET
    // The fuzzer's build cuts loops off sooner, so that it tries more inputs.
    static constexpr qint64 instructionBudget = FBD_ST_INSTRUCTION_BUDGET;
#else
    static constexpr qint64 instructionBudget = 50000000;
#endif

    // op.state indexes CFBDProgram::textCode.
    static bool run(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDSTMACHINE_H
