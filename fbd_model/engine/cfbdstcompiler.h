#ifndef CFBDSTCOMPILER_H
#define CFBDSTCOMPILER_H

#include "engine/cfbdengine.h"

struct CFBDProgram;

// Turns a POU whose body is Structured Text into a program the scan loop
// runs like a diagram's: CFBDCompiler has given the POU's elementary
// variables their slots; this parses the text (CFBDStParser), gives
// arrays and function block instances theirs, and compiles the statements
// into CFBDStCode, which becomes the program's one operation. Function
// blocks and functions the text calls are compiled as CFBDCompiler does for
// a block, whatever their body's language, so an ST body calls FBD bodies
// and the other way round.
class CFBDStCompiler
{
public:
    // False with *error naming the POU, the line and the column.
    static bool compile(const CFBDDiagram &body, const CFBDEngine::Resolver &resolver,
                        CFBDProgram &program, int depth, QString *error);
};

#endif // CFBDSTCOMPILER_H
