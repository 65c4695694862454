#ifndef CFBDXMLLAYOUT_H
#define CFBDXMLLAYOUT_H

#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Lays out what a patch adds to a tree as the file around it is laid out:
// an added element of an indented file goes on a line of its own, indented
// one step (the file's own step, spaces or tabs) deeper than its parent,
// and its children likewise; what a removal leaves is one line break, not
// an empty line. Parts of the file the patch did not add keep their
// whitespace, and a file written on one line stays so.
class CFBDXmlLayout
{
public:
    // For what a patch does under root. Elements patched apart from their
    // file take the indent step of the file stepFrom is in.
    explicit CFBDXmlLayout(pugi::xml_node root, pugi::xml_node stepFrom = pugi::xml_node())
        : m_root(root), m_stepFrom(stepFrom ? stepFrom : root)
    {
    }
    // Called before the patch adds a child to parent or removes one from it:
    // the first call for a parent remembers its element children as they
    // were. Only the parents named here, and what was added under them, are
    // laid out, so that a patch of one element of a large body costs what
    // that element costs, and a patch that adds and removes nothing costs
    // nothing here.
    void beforeChange(pugi::xml_node parent);
    // The same for every element under root, for a patch that does not say
    // where it changes things: the whole of root is laid out.
    void beforeChange();
    // Before the patch takes node away: it and what is under it are no
    // longer there to be laid out.
    void forget(pugi::xml_node node);
    // After the patch: indents what was added since.
    void apply();

private:
    // Whether a node was added since its first touched ancestor was
    // remembered.
    bool added(pugi::xml_node node) const;
    // Whether the children of an element of the file stand on lines of
    // their own, from the state before any layout.
    bool indented(pugi::xml_node node);
    void layOutFrom(pugi::xml_node node, bool nodeAdded, bool indented);
    void layOut(pugi::xml_node parent, bool parentAdded);
    std::string step() const;

    pugi::xml_node m_root;
    pugi::xml_node m_stepFrom;
    // The parents named to beforeChange(), in that order.
    std::vector<pugi::xml_node> m_touched;
    std::unordered_set<const void *> m_touchedSet;
    // The element children of those parents as they were.
    std::unordered_set<const void *> m_before;
    std::unordered_map<const void *, bool> m_indented;
    // beforeChange() without a parent: every element under root was there.
    bool m_whole = false;
    std::string m_step;
};

#endif // CFBDXMLLAYOUT_H
