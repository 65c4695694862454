#ifndef CFBDSTCONFIGURATIONWRITER_H
#define CFBDSTCONFIGURATIONWRITER_H

#include "document/cfbdproject.h"

// The project's configurations as CONFIGURATION ... END_CONFIGURATION
// blocks: their global variables, resources, tasks and program instances,
// read from the file itself, which the project does not hand over. Without
// them a runtime would not know which program to run, or how often.
class CFBDStConfigurationWriter
{
public:
    // Empty when the project has no configuration.
    static QString write(const CFBDProject &project);
};

#endif // CFBDSTCONFIGURATIONWRITER_H
