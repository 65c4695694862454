#ifndef CFBDSTWRITER_H
#define CFBDSTWRITER_H

#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "fbd_model_global.h"

// A diagram drawn here runs in the simulator only; an IEC 61131-3 runtime
// compiles Structured Text. This writes a project as one ST source: every
// POU with its declarations, an FBD body translated into statements in the
// order the engine runs its elements, an ST body as it is.
//
// An FBD body becomes one statement (or IF) per element that runs: a block
// a function call assigned to a variable of its own, or a function block
// call with formal arguments (TON_1(IN := x, PT := T#1s)); a negated pin
// NOT, an edge-triggered input an R_TRIG or F_TRIG of its own, a set or
// reset output an IF; a block with EN an IF that sets its ENO. The value of
// every output is held in a variable declared in the POU's own VAR block
// (named _B<localId>_<pin>), so that a feedback input reads the previous
// scan's value as in the engine, and connectors and continuations are
// resolved to the output that gives the value.
//
// What cannot be expressed is refused by name: jumps, labels and returns
// (the engine runs none of them, so their meaning here would be a guess),
// in-out pins of blocks, bodies in IL, LD or SFC, actions and transitions
// (they belong to SFC), and every body the engine refuses to compile. Two differences from the simulator remain: ENO is
// TRUE whenever EN is (a runtime reports its own errors), and a function's
// local variables start afresh at each call on a runtime.
class FBD_MODEL_EXPORT CFBDStWriter
{
public:
    // The whole project as ST text; false with *error naming the POU and the
    // construct that cannot be exported. open, when given, is an edited
    // diagram of one of the project's bodies, written in place of the body
    // as read.
    static bool write(const CFBDProject &project, QString *text, QString *error,
                      const CFBDDiagram *open = nullptr);
    // The project of a diagram open in the editor, with the diagram as it
    // is now; a diagram made in code alone, as one program.
    static bool write(const CFBDDiagram &open, QString *text, QString *error);
    // One FBD body as an ST body the engine runs: the body's variables with
    // the ones the translation adds, language "ST" and the statements as
    // text. The resolver supplies the bodies of the project's functions and
    // function blocks, as for the engine.
    static bool translate(const CFBDDiagram &body, const CFBDEngine::Resolver &resolver,
                          CFBDDiagram *st, QString *error);
    // A POU as ST text, from an ST body (translate()'s or one read).
    static QString pouText(const CFBDDiagram &st);
    // Declaration blocks (VAR_INPUT ... END_VAR), consecutive variables of
    // one section and qualifiers in one block; a Local variable goes into
    // localKeyword's block (VAR, or VAR_GLOBAL in a configuration).
    static QStringList declarationLines(const QVector<CFBDVariable> &variables,
                                        const QString &localKeyword = QStringLiteral("VAR"));
};

#endif // CFBDSTWRITER_H
