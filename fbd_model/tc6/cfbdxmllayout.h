#ifndef CFBDXMLLAYOUT_H
#define CFBDXMLLAYOUT_H

#include <pugixml.hpp>

#include <string>
#include <unordered_set>

// Lays out what a patch adds to a tree as the file around it is laid out:
// an added element of an indented file goes on a line of its own, indented
// one step (the file's own step, spaces or tabs) deeper than its parent,
// and its children likewise; what a removal leaves is one line break, not
// an empty line. Parts of the file the patch did not add keep their
// whitespace, and a file written on one line stays so.
class CFBDXmlLayout
{
public:
    // For what a patch does under root.
    explicit CFBDXmlLayout(pugi::xml_node root) : m_root(root) { }
    // Called before each node the patch adds or removes: the first call
    // remembers the elements under root as they were, so that a patch that
    // adds and removes nothing costs nothing here.
    void beforeChange();
    // After the patch: indents what was added under root since.
    void apply();

private:
    bool added(pugi::xml_node node) const;
    void layOut(pugi::xml_node parent);
    std::string step() const;

    pugi::xml_node m_root;
    std::unordered_set<const void *> m_before;
    std::string m_step;
    bool m_remembered = false;
};

#endif // CFBDXMLLAYOUT_H
