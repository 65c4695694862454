#ifndef CFBDDECLAREDTYPE_H
#define CFBDDECLAREDTYPE_H

#include "types/cfbdpintype.h"

#include <QtCore/qstringlist.h>

// A variable's declared type that is no elementary type but runs as one:
// a subrange ("INT (0..100)"), which is its base type checked on every
// write, or an enumeration ("Colour (Red, Green, Blue)"), whose values are
// their ordinals, 0 upwards, as an INT kept within them. The project's
// derived types reach the engine in these forms (aliases already as their
// base type, structures as one variable for each member), so that both
// compilers read a declaration the same way.
struct CFBDDeclaredType
{
    CFBDPinType::Type base = CFBDPinType::Any;
    qint64 lower = 0;
    qint64 upper = 0;
    // The enumeration's name, as typed literals give it ("Colour#Red"), and
    // its values in order; empty for a subrange.
    QString enumName;
    QStringList values;

    // False when the text is neither form.
    static bool parse(const QString &text, CFBDDeclaredType *out);
    // A value as written in an initial value or a literal ("Red",
    // "Colour#Red") to its ordinal; -1 when it is none of the values.
    int ordinal(const QString &text) const;
    // An initial value in the literal form of the base type.
    QString initialLiteral(const QString &initial) const;
};

#endif // CFBDDECLAREDTYPE_H
