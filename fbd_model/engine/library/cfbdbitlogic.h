#ifndef CFBDBITLOGIC_H
#define CFBDBITLOGIC_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The bit logic functions AND, OR, XOR (extensible) and NOT, bit by bit on
// every ANY_BIT type, BOOL among them. NOT is also what a negated pin
// compiles to. The two-input forms on BOOL run inline in the scan loop
// (FBD_INLINE_OPS in engine/cfbdoperation.h); these functions run for the
// rest.
class CFBDBitLogic
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    static CFBDOperation::Fn bitAnd(CFBDPinType::Type type);
    static CFBDOperation::Fn bitOr(CFBDPinType::Type type);
    static CFBDOperation::Fn bitXor(CFBDPinType::Type type);
    static CFBDOperation::Fn bitNot(CFBDPinType::Type type);
};

#endif // CFBDBITLOGIC_H
