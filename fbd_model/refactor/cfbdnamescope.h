#ifndef CFBDNAMESCOPE_H
#define CFBDNAMESCOPE_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

class CFBDProject;

// Where a name declared in the open body can be used: in the bodies of its
// own POU (its actions and transitions too), or, for a configuration's
// global, in every POU that declares it VAR_EXTERNAL. Rename and Where Used
// walk the same bodies, so that what one lists the other changes.
class FBD_MODEL_EXPORT CFBDNameScope
{
public:
    bool global = false;
    // The POUs (indexes into CFBDProject::pous()) whose bodies may use it.
    QVector<int> pous;

    // The scope of name as the open diagram sees it: a global when it is
    // declared VAR_EXTERNAL there, or not declared there and a global of
    // the project. Without a project, empty: the open body alone.
    static CFBDNameScope of(const CFBDProject &project, const CFBDDiagram &open,
                            const QString &name);
    // The POU of a body, or -1.
    static int pouOf(const CFBDProject &project, int body);
    // An FBD body as it stands: the open diagram, an edited one of the
    // project, or the file's.
    static bool bodyDiagram(const CFBDProject &project, const CFBDDiagram &open, int body,
                            CFBDDiagram *diagram);
    // The declaration of that name in variables, any case, or -1.
    static int indexOf(const QVector<CFBDVariable> &variables, const QString &name);
};

#endif // CFBDNAMESCOPE_H
