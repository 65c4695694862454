#ifndef CFBDDECLARATIONS_H
#define CFBDDECLARATIONS_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qset.h>
#include <QtCore/qstring.h>

class QUndoCommand;
class CFBDDiagramModel;

// What keeps a body's declarations and its uses of them together: a placed
// function block gets its instance declared, and a name changed on either
// side (an instance on the canvas, a variable in the declarations) changes
// on the other too, in the same undo step. IEC names compare without case.
class FBD_EDITOR_EXPORT CFBDDeclarations
{
public:
    // Every name already taken in the body, upper case: block instances and
    // declared variables.
    static QSet<QString> takenNames(const CFBDDiagram &diagram);
    // The declaration of that name, or -1.
    static int indexOf(const QVector<CFBDVariable> &variables, const QString &name);
    // An expression that names the variable (or a member of it: "T1.Q")
    // with the name replaced; empty when it names something else.
    static QString renamedUse(const QString &expression, const QString &from, const QString &to);
    // Adds to step the renames of every element of the body that uses the
    // variable from, instance blocks included, except the element skip.
    static void renameUses(CFBDDiagramModel *model, const QString &from, const QString &to,
                           qint64 skip, QUndoCommand *step);
};

#endif // CFBDDECLARATIONS_H
