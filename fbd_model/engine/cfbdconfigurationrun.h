#ifndef CFBDCONFIGURATIONRUN_H
#define CFBDCONFIGURATIONRUN_H

#include "document/cfbdconfiguration.h"
#include "engine/cfbdengine.h"

struct CFBDOperation;
struct CFBDProgram;

// A configuration as one program: its globals are the program's variables,
// and each program instance is a call its task starts on the simulated
// clock. A periodic task runs at the first scan whose time has reached its
// next start, then every interval after (a task slower than its interval
// skips the starts it missed rather than piling them up); a single task
// runs in the scan its variable turns TRUE; a program with no task runs in
// every scan. Within a scan the tasks run by priority, 0 first, then in
// the order the file declares them, and the programs of a task in theirs.
// Each instance's variables are listed as "Instance.Variable"; its
// VAR_EXTERNAL are the configuration's globals of those names.
class CFBDConfigurationRun
{
public:
    // Into *program (its clock already set), not yet finished. False with
    // *error naming the program instance or task at fault.
    static bool compile(const CFBDConfiguration &configuration,
                        const CFBDEngine::Resolver &resolver, CFBDProgram *program, QString *error);

private:
    // The operation of one program instance: runs its call when its task
    // is due.
    static bool start(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDCONFIGURATIONRUN_H
