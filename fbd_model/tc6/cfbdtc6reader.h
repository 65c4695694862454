#ifndef CFBDTC6READER_H
#define CFBDTC6READER_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

class CFBDDiagram;
class QIODevice;

// Reads a PLCopen TC6 2.01 project and takes out its first FBD body as a
// diagram, which carries the whole project (CFBDDiagram::project) so that
// saving keeps everything else. Elements of the body the editor does not
// draw stay in the project and are listed in CFBDDiagram::unsupported. On
// failure *diagram is left as it was and *error names the line. The limits
// a file must keep to are CFBDProject::Limits.
class FBD_MODEL_EXPORT CFBDTc6Reader
{
public:
    static bool read(QIODevice *device, CFBDDiagram *diagram, QString *error);
    static bool read(const QByteArray &data, CFBDDiagram *diagram, QString *error);
};

#endif // CFBDTC6READER_H
