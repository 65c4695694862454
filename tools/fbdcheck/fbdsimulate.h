#ifndef FBDSIMULATE_H
#define FBDSIMULATE_H

#include <QtCore/qstringlist.h>

// fbdcheck FILE --simulate SCANS [--pou NAME] [--cycle MS]
//          [--set NAME=VALUE[@SCAN]]... [--trace OUT.csv]
// Runs the diagram for SCANS scans and writes a trace. Returns -1 when the
// arguments hold no --simulate (the rest of fbdcheck handles them), else
// the exit status: 0 run, 1 the file cannot be loaded or run, 2 bad
// command line (an unknown variable or a malformed value among them).
int fbdSimulate(const QStringList &arguments);

#endif // FBDSIMULATE_H
