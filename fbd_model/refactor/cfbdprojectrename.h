#ifndef CFBDPROJECTRENAME_H
#define CFBDPROJECTRENAME_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"
#include "refactor/cfbdprojectedit.h"

class CFBDProject;

// A declared name changed everywhere it is used: the declaration, every
// variable element and instance block of the FBD bodies it reaches, and
// every use in their ST bodies, as CFBDNameScope finds them. A global takes
// its VAR_EXTERNAL declarations along. IEC names compare without case, so
// "start" is a use of "Start", and a new name that differs from a taken one
// only in case is taken.
class FBD_MODEL_EXPORT CFBDProjectRename
{
public:
    // The rename of from to to, starting from the open diagram (which
    // stands for its body in project); false with *error, for the user,
    // when to is no identifier or is declared where the name reaches.
    static bool rename(const CFBDProject &project, const CFBDDiagram &open, const QString &from,
                       const QString &to, CFBDProjectEdit *edit, QString *error);
    // The rename of a POU of the project: every block of it, every
    // declaration of its type, calls and its own result in ST, the
    // configurations' program instances. False with *error when to is no
    // identifier or another POU or data type has it.
    static bool renamePou(const CFBDProject &project, const CFBDDiagram &open, const QString &from,
                          const QString &to, CFBDProjectEdit *edit, QString *error);
    // An expression that names the variable (or a member of it: "T1.Q")
    // with the name replaced; empty when it names something else.
    static QString renamedUse(const QString &expression, const QString &from, const QString &to);
    // Renames the uses in one FBD body, and its declaration when declared
    // is set; the ids of the elements changed.
    static QVector<qint64> renameIn(CFBDDiagram *diagram, const QString &from, const QString &to,
                                    bool declared);
};

#endif // CFBDPROJECTRENAME_H
