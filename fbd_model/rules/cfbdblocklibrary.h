#ifndef CFBDBLOCKLIBRARY_H
#define CFBDBLOCKLIBRARY_H

#include "document/cfbdblocktype.h"
#include "fbd_model_global.h"

#include <QtCore/qstringlist.h>

// The standard functions and function blocks the editor offers, and the two
// variables, by category. The table is built on first use and never changes.
class FBD_MODEL_EXPORT CFBDBlockLibrary
{
public:
    // In the order the drop-down box lists them.
    static QStringList categories();
    // Every entry, or those of one category (by the name categories() gives).
    static QVector<const CFBDBlockType *> blocks(const QString &category = QString());
    // The type's category in the language of the moment: the table keeps
    // the English name, so that a window opened in another language (in
    // the same process) still finds the blocks of each category.
    static QString categoryName(const CFBDBlockType &type);
    // The entry for a block type or for "inVariable" / "outVariable";
    // nullptr for a type the library does not hold.
    static const CFBDBlockType *find(const QString &typeName);

    // The names the library gives the two variable entries.
    static QString inVariableName();
    static QString outVariableName();

    // A new element of the type, with its pins, not yet placed.
    static CFBDElement instantiate(const CFBDBlockType &type);
    // The name the next extra input of an extensible element takes: the
    // last input's name with its number counted on (IN2 -> IN3).
    static QString nextInputName(const CFBDElement &element);
};

#endif // CFBDBLOCKLIBRARY_H
