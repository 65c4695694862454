#ifndef CFBDSELECTION_H
#define CFBDSELECTION_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The selection functions SEL, MUX, MAX, MIN (extensible) and LIMIT, and
// MOVE, which is also how a value reaches a variable. Moves and selections
// copy the value whatever its type; a string is copied as its text, the
// rest as their word. MOVE of a word runs inline in the scan loop
// (FBD_INLINE_BLOCKS in engine/cfbdoperation.h).
class CFBDSelection
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    // MOVE of a value of the type.
    static CFBDOperation::Fn move(CFBDPinType::Type type);
    // MOVE of anything but a string.
    static bool moveWord(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDSELECTION_H
