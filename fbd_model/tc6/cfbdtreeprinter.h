#ifndef CFBDTREEPRINTER_H
#define CFBDTREEPRINTER_H

#include <pugixml.hpp>

#include <unordered_map>
#include <unordered_set>

// Writes a tree as pugixml writes it, with some of its nodes standing for
// others: copies patched outside the tree. A save that changes a few
// elements of a large body then neither copies the whole tree nor patches
// it, and still writes the very bytes a patched copy would give. Only the
// elements above a replaced node are written here, tag by tag; every other
// node is written by pugixml whole.
class CFBDTreePrinter
{
public:
    // The pugixml format flags the whole tree would be saved with.
    explicit CFBDTreePrinter(unsigned flags) : m_flags(flags) { }

    // Where the tree has original, replacement is written instead.
    void replace(pugi::xml_node original, pugi::xml_node replacement);
    // The document, as xml_document::save writes it without a declaration
    // of its own; false (with part of it written) when an element's tags
    // cannot be told apart from its content.
    bool print(pugi::xml_node document, pugi::xml_writer &writer) const;

private:
    bool printNode(pugi::xml_node node, pugi::xml_writer &writer) const;

    unsigned m_flags;
    std::unordered_map<const void *, pugi::xml_node> m_replaced;
    // The elements above a replaced node.
    std::unordered_set<const void *> m_above;
};

#endif // CFBDTREEPRINTER_H
