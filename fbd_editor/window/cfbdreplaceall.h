#ifndef CFBDREPLACEALL_H
#define CFBDREPLACEALL_H

#include "fbd_editor_global.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstring.h>

class CFBDDiagramEditor;

// Replace All of Find and Replace: a name the open body declares is
// renamed through the project as a rename in the Variables panel would
// (its uses in every body it reaches, one undo step), and so is the name
// of a POU of the project (its blocks, declarations and calls); any other text is
// replaced where it is text, in the body's comments and literals, never
// in a name, so that a replace cannot leave a use without its declaration.
class FBD_EDITOR_EXPORT CFBDReplaceAll
{
    Q_DECLARE_TR_FUNCTIONS(CFBDReplaceAll)

public:
    // What was done, for the status bar; empty when the editor refused
    // (it says why itself).
    static QString run(CFBDDiagramEditor *editor, const QString &text, const QString &with);
};

#endif // CFBDREPLACEALL_H
