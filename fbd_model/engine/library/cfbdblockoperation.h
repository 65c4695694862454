#ifndef CFBDBLOCKOPERATION_H
#define CFBDBLOCKOPERATION_H

#include "engine/cfbdoperation.h"

// What computes one standard block, as its family hands it to the
// compiler: the operation, and how many private words the block keeps from
// scan to scan (a timer's start, an edge detector's last input), which
// the compiler allocates beside its values. No operation when the family
// does not have the block or cannot compute with the type asked for.
struct CFBDBlockOperation
{
    CFBDOperation::Fn fn = nullptr;
    int stateWords = 0;
    // The first private word before the first scan.
    qint64 firstState = 0;
};

#endif // CFBDBLOCKOPERATION_H
