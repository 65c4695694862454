/*
 * Writes a tree by descending only where something below needs attention. replace() and watch()
 * come before print(): they record nodes by their pugixml object and mark the path up to the
 * document, and printNode() follows those marks. A replacement is written whole, so marks or
 * watches below its original have no effect.
 */
#include "tc6/cfbdtreeprinter.h"

#include "tc6/cfbdtc6text.h"

#include <cstring>
#include <string>

namespace {

class TextWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        text.append(static_cast<const char *>(data), size);
    }
    std::string text;
};

class ByteWriter : public pugi::xml_writer
{
public:
    explicit ByteWriter(QByteArray *to) : m_to(to) { }
    void write(const void *data, size_t size) override
    {
        CFBDTc6Text::appendEscapingCarriageReturns(m_to, static_cast<const char *>(data), size);
    }

private:
    QByteArray *m_to;
};

} // namespace

void CFBDTreePrinter::markAbove(pugi::xml_node node)
{
    // Runs up to the document itself; without its mark printNode() would hand the whole tree to
    // pugixml at once.
    for (pugi::xml_node above = node; above; above = above.parent())
        m_above.insert(above.internal_object());
}

void CFBDTreePrinter::replace(pugi::xml_node original, pugi::xml_node replacement)
{
    m_replaced[original.internal_object()] = replacement;
    // Marking starts at the parent because printNode() looks for a replacement before it looks at
    // marks.
    markAbove(original.parent());
}

void CFBDTreePrinter::watch(pugi::xml_node parent)
{
    m_watched.insert(parent.internal_object());
    markAbove(parent);
}

void CFBDTreePrinter::printWhole(pugi::xml_node node, unsigned flags, QByteArray *out)
{
    ByteWriter writer(out);
    node.print(writer, "", flags, pugi::encoding_utf8);
}

bool CFBDTreePrinter::print(pugi::xml_node document, QByteArray *out)
{
    m_ranges.clear();
    return printNode(document, out);
}

bool CFBDTreePrinter::printNode(pugi::xml_node node, QByteArray *out)
{
    // An offset into out, so bytes already there before print() count too.
    const int begin = int(out->size());
    const auto replaced = m_replaced.find(node.internal_object());
    if (replaced != m_replaced.end()) {
        printWhole(replaced->second, m_flags, out);
    } else if (!m_above.count(node.internal_object())) {
        // The line breaks and indents between elements, most of what is
        // written here, are written as they are, as pugixml would.
        const char *text = node.type() == pugi::node_pcdata ? node.value() : "";
        const size_t length = std::strlen(text);
        // A carriage return is not in this set, so text holding one goes through printWhole(),
        // which escapes it.
        if (length > 0 && std::strspn(text, " \t\n") == length)
            out->append(text, int(length));
        else
            printWhole(node, m_flags, out);
    } else if (node.type() == pugi::node_document) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (!printNode(child, out))
                return false;
        }
    } else {
        // The element's tags as pugixml writes them round one character of
        // text, which is then cut out.
        pugi::xml_document shellDocument;
        pugi::xml_node shell = shellDocument.append_child(node.name());
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute())
            shell.append_attribute(attribute.name()).set_value(attribute.value());
        // With no content pugixml would write one self-closing tag. With it, an element a gives
        // <a>-</a>; cutting the last five characters, -</a>, leaves the opening tag.
        shell.append_child(pugi::node_pcdata).set_value("-");
        TextWriter tags;
        shell.print(tags, "", m_flags, pugi::encoding_utf8);
        const std::string end = std::string("-</") + node.name() + ">";
        // Flags that make pugixml add a line break after the element end up here.
        if (tags.text.size() < end.size()
            || tags.text.compare(tags.text.size() - end.size(), end.size(), end) != 0)
            return false;
        CFBDTc6Text::appendEscapingCarriageReturns(out, tags.text.data(),
                                                   tags.text.size() - end.size());
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (!printNode(child, out))
                return false;
        }
        // Skips the placeholder character and writes just the closing tag.
        out->append(end.data() + 1, int(end.size() - 1));
    }
    // Noted after the children, so nested ranges precede the outer one. A replaced child is listed
    // as its original node, with the replacement's extent.
    if (node.type() == pugi::node_element && m_watched.count(node.parent().internal_object()))
        m_ranges.push_back({node, begin, int(out->size())});
    return true;
}
