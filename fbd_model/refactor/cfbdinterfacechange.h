#ifndef CFBDINTERFACECHANGE_H
#define CFBDINTERFACECHANGE_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"
#include "refactor/cfbdprojectedit.h"

class CFBDProject;

// A project function's or function block's inputs and outputs changed in
// its declarations: every block of it in the project's other FBD bodies
// takes the new pins. A wire stays on a pin whose name is kept, or that was
// renamed in place (same line of the declarations, same section); a wire
// on a pin that is gone is dropped and named in the edit's lost list, for
// the user to wire again.
class FBD_MODEL_EXPORT CFBDInterfaceChange
{
public:
    // False when the open body is no function or function block of the
    // project, or its inputs and outputs did not change.
    static bool follow(const CFBDProject &project, const CFBDDiagram &open,
                       const QVector<CFBDVariable> &before, const QVector<CFBDVariable> &after,
                       CFBDProjectEdit *edit);
    // The type's pins as after declares them; a function keeps its result
    // as the first output.
    static CFBDBlockType typeWith(const CFBDBlockType &was, const QVector<CFBDVariable> &after);
    // One block given the type's pins: its wires follow by pin name (with
    // renames, from the old name to the new, upper case); the wires that
    // cannot are removed and returned.
    static QVector<CFBDWire> reshape(CFBDDiagram *diagram, qint64 id, const CFBDBlockType &type,
                                     const QHash<QString, QString> &renames);
};

#endif // CFBDINTERFACECHANGE_H
