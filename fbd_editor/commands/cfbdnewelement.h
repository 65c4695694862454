#ifndef CFBDNEWELEMENT_H
#define CFBDNEWELEMENT_H

#include "document/cfbdblocktype.h"
#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qstringlist.h>

// The elements that are not blocks, as the editor makes them new: their
// pins and a first name that fits the body they go into. The library lists
// them, the canvas menu offers them and the editor places them by the
// names given here, so that each place agrees on what a new comment or
// continuation is. A new variable, connector or label takes a name nothing
// in the body has yet; a continuation takes a connector's name and a jump a
// label's (CFBDNamedLinks::nameToFollow), so that a pair placed one after
// the other is linked at once.
class FBD_EDITOR_EXPORT CFBDNewElement
{
public:
    // In the order the library and the menu list them; typeName is the
    // name the element is placed by ("comment", "inVariable"...).
    static const QVector<CFBDBlockType> &types();
    // nullptr for a name that is not one of them.
    static const CFBDBlockType *find(const QString &typeName);
    static const CFBDBlockType *find(CFBDElement::Kind kind);
    // "Input variable", "Comment"...: what the user reads.
    static QString title(CFBDElement::Kind kind);
    // What its name stands for: "Expression" for a variable, "Text" for
    // a comment, "Label" for a jump or label, "Name" for the others.
    static QString nameTitle(CFBDElement::Kind kind);
    // What the library's tooltip says about it.
    static QString description(CFBDElement::Kind kind);

    // A new element of the type for the diagram, with its pins and name,
    // not yet placed; localId is the id it will take.
    static CFBDElement make(const CFBDBlockType &type, const CFBDDiagram &diagram, qint64 localId);
};

#endif // CFBDNEWELEMENT_H
