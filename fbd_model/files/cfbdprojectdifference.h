#ifndef CFBDPROJECTDIFFERENCE_H
#define CFBDPROJECTDIFFERENCE_H

#include "fbd_model_global.h"

#include <QtCore/qstringlist.h>

class CFBDProject;

// A recovery copy holds the whole project, so what restoring it would do
// reaches past the open body: a rename or an interface change made while
// another body was open. This names the bodies and POU declarations that
// differ between the project as open and the copy, for the user to weigh
// beside the open body's counts (CFBDDiagramDifference).
class FBD_MODEL_EXPORT CFBDProjectDifference
{
public:
    // The titles of from's bodies, other than except, whose content differs
    // in to, and of the POUs whose declarations do; both projects of one
    // file. from's edited diagrams count as its bodies.
    static QStringList changedParts(const CFBDProject &from, const CFBDProject &to, int except);
};

#endif // CFBDPROJECTDIFFERENCE_H
