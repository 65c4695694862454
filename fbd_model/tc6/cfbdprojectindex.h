#ifndef CFBDPROJECTINDEX_H
#define CFBDPROJECTINDEX_H

#include "document/cfbdconfiguration.h"
#include "document/cfbdvariable.h"
#include "tc6/cfbdprojecttree.h"

#include <QtCore/qhash.h>
#include <QtCore/qvector.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Finds TC6 elements in a project's tree: by their local name under the
// prefix the file gives them, and the POUs, their bodies and declarations
// under the root. The reader indexes the file with it; the writer runs it
// again over its copy of the tree to find the same bodies there; the
// extractor and the patchers name what they read and write through it.
// The prefix and the line breaks are those of the tree it is made over; the
// nodes it is handed may be of a copy of that tree. The short helpers are
// inline: the extractor calls them for every node of a body.
class CFBDProjectIndex
{
public:
    explicit CFBDProjectIndex(const CFBDProject::Data::Tree &tree) : m_tree(&tree) { }

    int line(ptrdiff_t offset) const
    {
        if (offset < 0)
            return 0;
        const std::vector<quint32> &newlines = m_tree->newlines;
        return int(std::upper_bound(newlines.begin(), newlines.end(), quint32(offset))
                   - newlines.begin())
                + 1;
    }
    int line(pugi::xml_node node) const { return line(node.offset_debug()); }
    bool is(pugi::xml_node node, const char *local) const
    {
        const std::string &prefix = m_tree->prefix;
        const char *name = node.name();
        if (!prefix.empty()) {
            if (std::strncmp(name, prefix.data(), prefix.size()) != 0)
                return false;
            name += prefix.size();
        }
        // Most names differ at the first letter: no call for them.
        return name[0] == local[0] && std::strcmp(name, local) == 0;
    }
    // The element's TC6 local name, or nullptr for an element of another
    // namespace.
    const char *local(pugi::xml_node node) const
    {
        if (node.type() != pugi::node_element)
            return nullptr;
        const std::string &prefix = m_tree->prefix;
        const char *name = node.name();
        if (std::strncmp(name, prefix.data(), prefix.size()) != 0)
            return nullptr;
        name += prefix.size();
        return std::strchr(name, ':') ? nullptr : name;
    }
    pugi::xml_node child(pugi::xml_node node, const char *local) const
    {
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
            if (item.type() == pugi::node_element && is(item, local))
                return item;
        }
        return pugi::xml_node();
    }
    std::string tag(const char *local) const { return m_tree->prefix + local; }
    // The type a <type> or <returnType> names: "INT", "STRING", a derived
    // type's name.
    QString typeText(pugi::xml_node type) const;
    // The text of the node and everything inside it.
    static QString allText(pugi::xml_node node);
    // The POUs under root, their bodies in file order and their
    // declarations; each list may be nullptr.
    void collectBodies(pugi::xml_node root, std::vector<pugi::xml_node> *nodes,
                       QVector<CFBDProject::Body> *list, QVector<CFBDProject::Pou> *pouList,
                       QVector<QVector<CFBDVariable>> *variables) const;

    // The configurations, each with the tasks, program instances and
    // globals of its resources; the globals as declared.
    QVector<CFBDConfiguration> configurations(pugi::xml_node root) const;
    // The project's data types by upper-case name, each in the form
    // typeText() gives (an enumeration with its name before the values),
    // and the members of each structure.
    void collectDataTypes(pugi::xml_node root, QHash<QString, QString> *texts,
                          QHash<QString, QVector<CFBDVariable>> *members) const;
    // The variables of the lists under interface (a POU's interface, or a
    // configuration's or resource's globalVars, read as Local; a POU's own
    // globalVars are Global); with only,
    // of the lists of that name alone (a structure's "struct").
    QVector<CFBDVariable> readInterface(pugi::xml_node interface, const char *only = nullptr) const;

private:
    void addBody(pugi::xml_node body, int pou, CFBDProject::Body::Owner owner,
                 const QString &ownerName, std::vector<pugi::xml_node> *nodes,
                 QVector<CFBDProject::Body> *list, QStringList *langs) const;

    const CFBDProject::Data::Tree *m_tree;
};

#endif // CFBDPROJECTINDEX_H
