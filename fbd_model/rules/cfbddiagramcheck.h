#ifndef CFBDDIAGRAMCHECK_H
#define CFBDDIAGRAMCHECK_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"
#include "rules/cfbdproblem.h"

#include <atomic>

// The Check Diagram rules: what would make another tool refuse the body or
// run it other than the user meant. Checks warn; they never stop a save,
// since files from other tools may hold what the editor would not make.
class FBD_MODEL_EXPORT CFBDDiagramCheck
{
public:
    // Ordered by element, then as found; problems about the declarations
    // (elementId -1) come first.
    static QVector<CFBDProblem> check(const CFBDDiagram &diagram);
    // The same, given up (an empty list) as soon as it sees *stop set: a
    // check beside the window whose diagram changed meanwhile.
    static QVector<CFBDProblem> check(const CFBDDiagram &diagram, const std::atomic<bool> &stop);
};

#endif // CFBDDIAGRAMCHECK_H
