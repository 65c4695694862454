#ifndef CFBDVARIABLE_H
#define CFBDVARIABLE_H

#include <QtCore/qstring.h>

// One declared variable of a POU: a line of its interface, as the Variables
// panel shows it and the engine and the wiring rules read it.
struct CFBDVariable
{
    // Global: a program's own VAR_GLOBAL, which its instance holds like its
    // locals and the file keeps apart from them.
    enum Section { Input, Output, InOut, Local, External, Temp, Global };

    QString name;
    Section section = Local;
    // As declared: an elementary type ("INT"), a derived type of the
    // project, or a function block type for an instance.
    QString type;
    // The initial value in IEC literal form, empty: the type's default.
    QString initialValue;
    QString comment;
    bool constant = false;
    bool retain = false;
    // An IEC direct address ("%IX0.0", "%QW3", "%I*"), empty for none: the
    // file's address attribute. Last and initialised, so lists written
    // field by field stay as they are.
    QString location = QString();

    bool operator==(const CFBDVariable &other) const
    {
        return name == other.name && section == other.section && type == other.type
                && initialValue == other.initialValue && location == other.location
                && comment == other.comment && constant == other.constant && retain == other.retain;
    }
    bool operator!=(const CFBDVariable &other) const { return !(*this == other); }
};

#endif // CFBDVARIABLE_H
