#ifndef CFBDINTERFACEPATCHER_H
#define CFBDINTERFACEPATCHER_H

#include "document/cfbdvariable.h"
#include "tc6/cfbdprojectindex.h"

#include <QtCore/qvector.h>

#include <pugixml.hpp>

// Writes a POU's declarations as the Variables panel left them into the
// writer's copy of the tree, for an edited diagram and for a new project
// alike. Only what changed is touched: a variable keeps its node, and with
// it whatever the file said of it that we do not show, unless it was
// removed or moved to another section.
class CFBDInterfacePatcher
{
public:
    explicit CFBDInterfacePatcher(const CFBDProjectIndex &index) : x(index) { }

    void apply(pugi::xml_node pou, const QVector<CFBDVariable> &before,
               const QVector<CFBDVariable> &after);

private:
    static const char *sectionTag(CFBDVariable::Section section);
    // The declaration list the variable belongs in, made when there is none.
    pugi::xml_node list(pugi::xml_node interface, const CFBDVariable &variable);
    void setType(pugi::xml_node variable, const QString &type);
    void setLocation(pugi::xml_node variable, const QString &location);
    void setInitialValue(pugi::xml_node variable, const QString &value);
    void setComment(pugi::xml_node variable, const QString &comment);

    const CFBDProjectIndex x;
};

#endif // CFBDINTERFACEPATCHER_H
