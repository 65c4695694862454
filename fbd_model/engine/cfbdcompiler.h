#ifndef CFBDCOMPILER_H
#define CFBDCOMPILER_H

#include "document/cfbdpinref.h"
#include "engine/cfbdengine.h"

#include <utility>
#include <vector>

struct CFBDProgram;

// Turns an FBD body into a program: the flat list of operations in
// execution order, the slots they read and write, and the compiled bodies
// of the functions and function blocks it calls. All the work of reading
// the diagram is done here, once: which variable or output each input
// reads, the order the elements run in, the type each generic block
// computes with, and which library operation computes it. A scan then runs
// the list and never looks at the diagram.
class CFBDCompiler
{
public:
    // Where each pin's value lives: every output that gives one, and every
    // input of a block or variable that runs.
    using PinSlots = std::vector<std::pair<CFBDPinRef, int>>;

    // Compiles the diagram into *program, whose clock (now) is already
    // set, and packs it for the scan loop. False with *error naming the
    // element and what is wrong when it cannot run.
    static bool compile(const CFBDDiagram &diagram, const CFBDEngine::Resolver &resolver,
                        CFBDProgram *program, PinSlots *pins, QString *error);
    // The body of a function or function block called depth levels down,
    // in either language, into *program (not yet finished); for a function
    // returnType is that of its result. What an ST body calls is compiled
    // through here.
    static bool compileBody(const CFBDDiagram &body, const CFBDEngine::Resolver &resolver,
                            CFBDProgram *program, int depth, CFBDPinType::Type returnType,
                            QString *error);
};

#endif // CFBDCOMPILER_H
