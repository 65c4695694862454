#ifndef CFBDTC6WRITER_H
#define CFBDTC6WRITER_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

class CFBDDiagram;
class QIODevice;

// Writes a diagram as a PLCopen TC6 2.01 project: the project it was read
// from with only the diagram's changes, or, for a diagram made in code, a
// new project with one program POU whose body is FBD. Text that XML cannot
// carry (most control characters, unpaired surrogates) is written as
// U+FFFD.
class FBD_MODEL_EXPORT CFBDTc6Writer
{
public:
    static QString namespaceUri();
    static bool write(const CFBDDiagram &diagram, QIODevice *device, QString *error = nullptr);
    static QByteArray toByteArray(const CFBDDiagram &diagram);
};

#endif // CFBDTC6WRITER_H
