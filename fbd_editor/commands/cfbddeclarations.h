#ifndef CFBDDECLARATIONS_H
#define CFBDDECLARATIONS_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

class QUndoCommand;
class CFBDDiagramModel;
class CFBDProject;

// What keeps declarations and their uses together: a placed function block
// gets its instance declared, a name changed on either side (an instance on
// the canvas, a variable in the declarations) changes in every body of the
// project it reaches, in the same undo step, and a block deleted with the
// last use of its instance takes the declaration along. IEC names compare
// without case.
class FBD_EDITOR_EXPORT CFBDDeclarations
{
    Q_DECLARE_TR_FUNCTIONS(CFBDDeclarations)

public:
    // Every name already taken in the body, upper case: block instances and
    // declared variables.
    static QSet<QString> takenNames(const CFBDDiagram &diagram);
    // The declaration of that name, or -1.
    static int indexOf(const QVector<CFBDVariable> &variables, const QString &name);
    // Adds to step the rename of from to to through the project
    // (CFBDProjectRename): the open body's elements, and its declaration
    // when declaration is set, by commands of their own; the other bodies
    // by one project command, which follows any such command step already
    // holds. False with *error when the rename is refused; *note gets what
    // the user should hear of it: the other bodies it reached, the ST text
    // it could not read.
    static bool renameEverywhere(CFBDDiagramModel *model, const QString &from, const QString &to,
                                 bool declaration, QUndoCommand *step, QString *error,
                                 QString *note = nullptr);
    // Adds to step the rename of a POU of the project through every body
    // (CFBDProjectRename::renamePou); false with *error when refused.
    static bool renamePou(CFBDDiagramModel *model, const QString &from, const QString &to,
                          QUndoCommand *step, QString *error);
    // Adds to step what a change of the open function's or function block's
    // inputs and outputs does to its blocks in the other bodies
    // (CFBDInterfaceChange); *lost gets the wires that could not stay.
    // False when the interface did not change.
    static bool followInterface(CFBDDiagramModel *model, const QVector<CFBDVariable> &before,
                                const QVector<CFBDVariable> &after, QUndoCommand *step,
                                QStringList *lost);
    // The instances whose last block is among ids and that no other
    // element of the body nor any other body of the POU uses: what a
    // delete of those blocks leaves declared for nothing.
    static QVector<CFBDVariable> unusedAfterDelete(const CFBDDiagram &diagram,
                                                   const QSet<qint64> &ids);

private:
    // The project as the commands step holds so far leave it.
    static QSharedPointer<const CFBDProject> projectAfter(const CFBDDiagramModel *model,
                                                          const QUndoCommand *step);
};

#endif // CFBDDECLARATIONS_H
