#ifndef CFBDBLOCKDESCRIPTION_H
#define CFBDBLOCKDESCRIPTION_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

// What each block of the library does, in one line, for the library's
// tooltip and the inspector: a user who meets SR or CTUD in a diagram reads
// its behaviour without a manual. Kept apart from the library's table of
// pins so that a text can change without touching what a block is.
class FBD_MODEL_EXPORT CFBDBlockDescription
{
public:
    // The description of a library block or variable entry in the language
    // of the moment; empty for a type the library does not hold.
    static QString of(const QString &typeName);
};

#endif // CFBDBLOCKDESCRIPTION_H
