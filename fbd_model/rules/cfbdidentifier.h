#ifndef CFBDIDENTIFIER_H
#define CFBDIDENTIFIER_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

// IEC 61131-3 identifiers: what a POU, a variable or an instance may be
// called. Another tool compiles the project, so a name it would refuse is
// refused here first, with the reason.
class FBD_MODEL_EXPORT CFBDIdentifier
{
public:
    // Empty when name is a valid identifier, else why not, for the user.
    static QString check(const QString &name);
    static bool isValid(const QString &name) { return check(name).isEmpty(); }
    // Whether the name is a keyword of the language, in any case.
    static bool isKeyword(const QString &name);
    // A valid identifier made from any text (a diagram's file name, say):
    // other characters become underscores, runs of them one, a leading
    // digit or a keyword gets a prefix. Never empty.
    static QString fromText(const QString &text);
};

#endif // CFBDIDENTIFIER_H
