#ifndef CFBDBASICCHECK_H
#define CFBDBASICCHECK_H

#include "cfbdproblempanel.h"

class CFBDDiagram;

// The few rules the window checks on its own: a block type the library
// does not know, an input left without a value, an instance name that is
// no identifier, two instances of one name. The full rule set lives in the
// model library; this keeps Check Diagram useful where that is missing.
class CFBDBasicCheck
{
public:
    static QVector<CFBDProblemEntry> check(const CFBDDiagram &diagram);
};

#endif // CFBDBASICCHECK_H
