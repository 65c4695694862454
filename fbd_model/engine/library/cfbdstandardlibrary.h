#ifndef CFBDSTANDARDLIBRARY_H
#define CFBDSTANDARDLIBRARY_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// Where a standard block becomes an operation: asks each family in turn.
// CFBDBlockLibrary (rules/) says what a block looks like; the families
// here say how the engine computes it. A new family is one more pair of
// files in this folder and one more line in find().
class CFBDStandardLibrary
{
public:
    // The operation of a block of the type computing with group (the
    // member of its generic type it was given); no operation when none
    // computes that.
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);
};

#endif // CFBDSTANDARDLIBRARY_H
