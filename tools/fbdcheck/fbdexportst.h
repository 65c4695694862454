#ifndef FBDEXPORTST_H
#define FBDEXPORTST_H

#include <QtCore/qstringlist.h>

// fbdcheck FILE --export-st OUT.st
// Writes the project as Structured Text for a runtime (CFBDStWriter).
// Returns -1 when the arguments hold no --export-st, else the exit status:
// 0 written, 1 the file cannot be read or a POU cannot be exported (named
// on stderr), 2 bad command line.
int fbdExportSt(const QStringList &arguments);

#endif // FBDEXPORTST_H
