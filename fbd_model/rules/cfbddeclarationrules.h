#ifndef CFBDDECLARATIONRULES_H
#define CFBDDECLARATIONRULES_H

#include "document/cfbddiagram.h"
#include "document/cfbdvariable.h"
#include "fbd_model_global.h"

#include <QtCore/qstringlist.h>

// What one line of a POU's declarations may say, beyond its name: a type
// the project knows, a direct address another tool can map, an initial
// value of the declared type, RETAIN and CONSTANT only where a section
// takes them. The Variables panel refuses an edit by these, with the
// reason; what a file already holds is left as it is.
class FBD_MODEL_EXPORT CFBDDeclarationRules
{
public:
    // The types a declaration may choose in this diagram's project: the
    // elementary types, then the project's data types, then the function
    // block types (the library's and the project's), each named once.
    static QStringList typeChoices(const CFBDDiagram &diagram);
    // Empty when the type is one of typeChoices() (in any case; *spelled
    // then says it as the list does), or else why not.
    static QString checkType(const QString &type, const CFBDDiagram &diagram,
                             QString *spelled = nullptr);
    // An IEC direct address: %IX0.0, %QW3, %MD10, %I*; empty is none.
    // Empty when valid (*spelled then in upper case), or else why not.
    static QString checkLocation(const QString &location, QString *spelled = nullptr);
    // Empty when the variable's location holds its type: a bit (%IX0.0)
    // a BOOL, a byte, word, double or long word (%IB, %IW, %ID, %IL) a type
    // of that width; '*' without a size, and types of no fixed width,
    // anything. Else why not.
    static QString checkLocationFits(const CFBDVariable &variable);
    // Empty when the variable's initial value is a literal of its type (or
    // none, or a value of a data type of the project, which is not parsed
    // here), or else why not.
    static QString checkInitialValue(const CFBDVariable &variable, const CFBDDiagram &diagram);
    static bool mayRetain(CFBDVariable::Section section);
    static bool mayBeConstant(CFBDVariable::Section section);
    // The first reason a whole declaration breaks these, or empty.
    static QString check(const CFBDVariable &variable, const CFBDDiagram &diagram);
};

#endif // CFBDDECLARATIONRULES_H
