#ifndef CFBDPROJECTEDIT_H
#define CFBDPROJECTEDIT_H

#include "document/cfbdblocktype.h"
#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qmap.h>
#include <QtCore/qstringlist.h>

class CFBDProject;

// What one change through the whole project leaves, body by body, for the
// editor to take in as one undo step: a rename reaches bodies that are not
// open, and their new state has to travel with the open one.
class FBD_MODEL_EXPORT CFBDProjectEdit
{
public:
    // The FBD bodies it changed as they now stand, the open one among them.
    QVector<CFBDDiagram> diagrams;
    // ST and IL bodies, by body.
    QMap<int, QString> texts;
    // The declarations of POUs that have no FBD body, by POU.
    QMap<int, QVector<CFBDVariable>> interfaces;
    // POUs renamed, by POU.
    QMap<int, QString> pouNames;
    // A configuration global renamed; empty for none.
    QString globalFrom, globalTo;
    // What was changed, "Main: Start (element 1)", for the user to read.
    QStringList changed;
    // Text a lexer could not read, left as it was: "Twice".
    QStringList skipped;
    // A project function's or function block's new pins.
    QVector<CFBDBlockType> types;
    // Wires an interface change could not keep: "Main: G1.B".
    QStringList lost;

    bool isEmpty() const;
    // The body's diagram in this edit, or nullptr.
    const CFBDDiagram *diagram(int body) const;
    // Puts the edit into project, all but the FBD body skip (the open one,
    // which the editor changes with commands of its own).
    void applyTo(CFBDProject *project, int skip) const;
};

#endif // CFBDPROJECTEDIT_H
