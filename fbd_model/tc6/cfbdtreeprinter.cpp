#include "tc6/cfbdtreeprinter.h"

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

} // namespace

void CFBDTreePrinter::replace(pugi::xml_node original, pugi::xml_node replacement)
{
    m_replaced[original.internal_object()] = replacement;
    for (pugi::xml_node above = original.parent(); above; above = above.parent())
        m_above.insert(above.internal_object());
}

bool CFBDTreePrinter::print(pugi::xml_node document, pugi::xml_writer &writer) const
{
    return printNode(document, writer);
}

bool CFBDTreePrinter::printNode(pugi::xml_node node, pugi::xml_writer &writer) const
{
    const auto replaced = m_replaced.find(node.internal_object());
    if (replaced != m_replaced.end()) {
        replaced->second.print(writer, "", m_flags, pugi::encoding_utf8);
        return true;
    }
    if (!m_above.count(node.internal_object())) {
        node.print(writer, "", m_flags, pugi::encoding_utf8);
        return true;
    }
    if (node.type() == pugi::node_document) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (!printNode(child, writer))
                return false;
        }
        return true;
    }
    // The element's tags as pugixml writes them round one character of
    // text, which is then cut out.
    pugi::xml_document shellDocument;
    pugi::xml_node shell = shellDocument.append_child(node.name());
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        shell.append_attribute(attribute.name()).set_value(attribute.value());
    shell.append_child(pugi::node_pcdata).set_value("-");
    TextWriter tags;
    shell.print(tags, "", m_flags, pugi::encoding_utf8);
    const std::string end = std::string("-</") + node.name() + ">";
    if (tags.text.size() < end.size()
        || tags.text.compare(tags.text.size() - end.size(), end.size(), end) != 0)
        return false;
    writer.write(tags.text.data(), tags.text.size() - end.size());
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (!printNode(child, writer))
            return false;
    }
    writer.write(end.data() + 1, end.size() - 1);
    return true;
}
