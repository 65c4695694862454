#ifndef CFBDTC6READER_H
#define CFBDTC6READER_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

class CFBDDiagram;
class QIODevice;

// Reads a PLCopen TC6 project into a diagram: the first POU with an FBD
// body. Elements of that body the editor does not draw are kept as XML and
// listed in CFBDDiagram::unsupported. On failure *diagram is left as it
// was and *error names the line.
class FBD_MODEL_EXPORT CFBDTc6Reader
{
public:
    static bool read(QIODevice *device, CFBDDiagram *diagram, QString *error);
    static bool read(const QByteArray &data, CFBDDiagram *diagram, QString *error);
};

#endif // CFBDTC6READER_H
