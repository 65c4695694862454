#ifndef CFBDNUMERIC_H
#define CFBDNUMERIC_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The arithmetic functions ADD and MUL (extensible), SUB, DIV, MOD and ABS
// on every ANY_NUM type, and ADD_TIME and SUB_TIME on durations. Integers
// wrap at their width (the smallest value DIV -1 too); a division by zero
// leaves the output alone and reports through ENO; IN1 MOD 0 is 0. Two-input ADD, SUB and MUL on
// INT, DINT and LREAL (ADD on REAL too) run inline in the scan loop (FBD_INLINE_OPS in
// engine/cfbdoperation.h); these functions run for the rest.
class CFBDNumeric
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    static CFBDOperation::Fn add(CFBDPinType::Type type);
    static CFBDOperation::Fn sub(CFBDPinType::Type type);
    static CFBDOperation::Fn mul(CFBDPinType::Type type);
};

#endif // CFBDNUMERIC_H
