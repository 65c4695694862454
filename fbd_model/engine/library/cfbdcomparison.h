#ifndef CFBDCOMPARISON_H
#define CFBDCOMPARISON_H

#include "engine/library/cfbdblockoperation.h"
#include "types/cfbdpintype.h"

struct CFBDBlockType;

// The comparison functions GT, GE, EQ, LE, LT (extensible: each
// neighbouring pair of inputs) and NE, on every elementary type. Two-input
// GT, LT, GE, LE and EQ on INT, and GT, LT and EQ on DINT, run inline in
// the scan loop (FBD_INLINE_OPS in engine/cfbdoperation.h); these
// functions run for the rest.
class CFBDComparison
{
public:
    static CFBDBlockOperation find(const CFBDBlockType &type, CFBDPinType::Type group);

    static CFBDOperation::Fn gt(CFBDPinType::Type type);
    static CFBDOperation::Fn ge(CFBDPinType::Type type);
    static CFBDOperation::Fn eq(CFBDPinType::Type type);
    static CFBDOperation::Fn le(CFBDPinType::Type type);
    static CFBDOperation::Fn lt(CFBDPinType::Type type);
};

#endif // CFBDCOMPARISON_H
