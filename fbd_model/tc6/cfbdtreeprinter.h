#ifndef CFBDTREEPRINTER_H
#define CFBDTREEPRINTER_H

#include <QtCore/qbytearray.h>

#include <pugixml.hpp>

#include <unordered_map>
#include <unordered_set>
#include <vector>

// Writes a tree as pugixml writes it (with the carriage returns of texts as
// references), with some of its nodes standing for others: copies patched
// outside the tree. A save that changes a few elements of a large body then
// neither copies the whole tree nor patches it, and still writes the very
// bytes a patched copy would give. Only the elements above a replaced or
// watched node are written here, tag by tag; every other node is written by
// pugixml whole. Where the element children of a watched node stand in the
// bytes is kept, for the next save to write only what it changes.
class CFBDTreePrinter
{
public:
    // Where one element child of a watched node stands in the bytes.
    struct Range
    {
        pugi::xml_node node;
        int begin = 0;
        int end = 0;
    };

    // The pugixml format flags the whole tree would be saved with.
    explicit CFBDTreePrinter(unsigned flags) : m_flags(flags) { }

    // Where the tree has original, replacement is written instead.
    void replace(pugi::xml_node original, pugi::xml_node replacement);
    // The element children of parent (as in the tree, not replaced) are to
    // have their ranges kept.
    void watch(pugi::xml_node parent);
    // The document, as xml_document::save writes it without a declaration
    // of its own, appended to out; false (with part of it written) when an
    // element's tags cannot be told apart from its content.
    bool print(pugi::xml_node document, QByteArray *out);
    const std::vector<Range> &ranges() const { return m_ranges; }

    // One node as pugixml writes it, appended to out.
    static void printWhole(pugi::xml_node node, unsigned flags, QByteArray *out);

private:
    bool printNode(pugi::xml_node node, QByteArray *out);
    void markAbove(pugi::xml_node node);

    unsigned m_flags;
    std::unordered_map<const void *, pugi::xml_node> m_replaced;
    // The elements above a replaced node or at a watched one.
    std::unordered_set<const void *> m_above;
    std::unordered_set<const void *> m_watched;
    std::vector<Range> m_ranges;
};

#endif // CFBDTREEPRINTER_H
