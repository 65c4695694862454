#ifndef CFBDSCHEMAVALIDATOR_H
#define CFBDSCHEMAVALIDATOR_H

#include "fbd_model_global.h"

#include <QtCore/qstringlist.h>

// Checks a file against the official PLCopen TC6 2.01 schema, which is
// compiled into the library, so that the editor can check what it writes
// and fbdcheck what it is given. The file is parsed without a network and
// without expanding entities; a DTD is refused where it starts, in the
// reader's words, so that no file is valid here that the editor refuses.
class FBD_MODEL_EXPORT CFBDSchemaValidator
{
public:
    // True when the file is valid; otherwise *errors holds one line per
    // problem, "Line N: message".
    static bool validate(const QByteArray &xml, QStringList *errors = nullptr);
    // The schema's text.
    static QByteArray schema();
};

#endif // CFBDSCHEMAVALIDATOR_H
