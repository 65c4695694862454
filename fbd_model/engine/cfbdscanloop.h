#ifndef CFBDSCANLOOP_H
#define CFBDSCANLOOP_H

#include "engine/cfbdengineword.h"
#include "engine/cfbdoperation.h"

#include <cstddef>

struct CFBDProgram;

// The loop a scan spends its time in, kept apart from everything that
// prepares it: it walks a program's packed operations and does nothing
// else, so that its speed can be read (and measured, bench/engine) on its
// own. The operations it runs inline are the ones CFBDOperation lists; the
// families' bodies among them come in through their headers.
class CFBDScanLoop
{
public:
    // Runs p.ops [from, to).
    static void run(CFBDProgram &p, size_t from, size_t to);
    // Sets where the loop's code for the packed operation's code begins.
    static void bind(CFBDOperation::Packed *packed);

private:
    // Runs p->packed from the word at from up to the stop at to; acc is the
    // result the first operation may read. Without p, returns the table of
    // where each code's code begins (null where the loop is a switch).
    static const void *const *execute(CFBDProgram *p, size_t from, size_t to, CFBDEngineWord acc);
};

#endif // CFBDSCANLOOP_H
