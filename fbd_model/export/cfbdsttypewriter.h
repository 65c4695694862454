#ifndef CFBDSTTYPEWRITER_H
#define CFBDSTTYPEWRITER_H

#include "document/cfbdproject.h"

// The project's data types as one TYPE ... END_TYPE block, read from the
// file itself: the project hands over only their names, and a runtime
// needs the whole definition (enumerations, structures, subranges, arrays,
// aliases) before the POUs that use them.
class CFBDStTypeWriter
{
public:
    // Empty when the project declares no data type; false with *error
    // naming a type whose kind has no ST form here.
    static bool write(const CFBDProject &project, QString *text, QString *error);
};

#endif // CFBDSTTYPEWRITER_H
