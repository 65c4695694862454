#ifndef CFBDPROJECTDATA_H
#define CFBDPROJECTDATA_H

#include "document/cfbdblocktype.h"
#include "document/cfbdproject.h"
#include "document/cfbdvariable.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// What a CFBDProject shares between its copies: the parsed file and the
// indexes the accessors answer from. It lives in a header of its own, left
// out of the installed ones, so that the TC6 reader can fill it and the
// writer and patchers can walk it while pugixml stays out of every public
// header. Nothing changes it after reading.
struct CFBDProject::Data
{
    QByteArray source;
    // Offsets of the line breaks, for the line numbers of messages.
    std::vector<quint32> newlines;
    pugi::xml_document doc;
    // The prefix, with its colon, that TC6 elements carry in this file;
    // usually none.
    std::string prefix;
    QString name;
    QString businessType;
    QVector<Pou> pous;
    QVector<Body> bodies;
    std::vector<pugi::xml_node> bodyNodes;
    QVector<QVector<CFBDVariable>> pouVariables;
    QStringList dataTypes;
    QVector<CFBDBlockType> userTypes;
    QHash<QString, int> userTypeIndex;
    // A project made for a diagram from code is written indented.
    bool fresh = false;

    int line(ptrdiff_t offset) const
    {
        if (offset < 0)
            return 0;
        return int(std::upper_bound(newlines.begin(), newlines.end(), quint32(offset))
                   - newlines.begin())
                + 1;
    }
    int line(pugi::xml_node node) const { return line(node.offset_debug()); }
    bool is(pugi::xml_node node, const char *local) const
    {
        const char *name = node.name();
        if (std::strncmp(name, prefix.data(), prefix.size()) != 0)
            return false;
        return std::strcmp(name + prefix.size(), local) == 0;
    }
    // The element's TC6 local name, or nullptr for an element of another
    // namespace.
    const char *local(pugi::xml_node node) const
    {
        if (node.type() != pugi::node_element)
            return nullptr;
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
    std::string tag(const char *local) const { return prefix + local; }
    // The type a <type> or <returnType> names: "INT", "STRING", a derived
    // type's name.
    QString typeText(pugi::xml_node type) const;
    // The text of the node and everything inside it.
    static QString allText(pugi::xml_node node);
    // The POUs under root, their bodies in file order and their
    // declarations. The writer runs it again over its copy of the tree to
    // find the same bodies there.
    void collectBodies(pugi::xml_node root, std::vector<pugi::xml_node> *nodes, QVector<Body> *list,
                       QVector<Pou> *pouList, QVector<QVector<CFBDVariable>> *variables) const;
};

#endif // CFBDPROJECTDATA_H
