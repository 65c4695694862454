#include "tc6/cfbdxmllayout.h"

#include <vector>

namespace {

bool isSpace(pugi::xml_node node)
{
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char *c = node.value(); *c; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return false;
    }
    return true;
}

bool breaksLine(pugi::xml_node node)
{
    for (const char *c = node.value(); *c; ++c) {
        if (*c == '\n')
            return true;
    }
    return false;
}

// The indentation of a node: what follows the last line break before it.
std::string indentation(pugi::xml_node node)
{
    const pugi::xml_node before = node.previous_sibling();
    if (!isSpace(before))
        return std::string();
    const std::string text = before.value();
    const size_t newline = text.rfind('\n');
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

bool hasText(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            && !isSpace(child))
            return true;
    }
    return false;
}

// Of the run of whitespace nodes just before stop (or at the end), all but
// the last go; the last is returned, or a null node.
pugi::xml_node collapse(pugi::xml_node parent, pugi::xml_node from, pugi::xml_node stop)
{
    pugi::xml_node kept;
    for (pugi::xml_node node = from; node && node != stop;) {
        const pugi::xml_node next = node.next_sibling();
        if (!isSpace(node)) {
            kept = pugi::xml_node();
        } else {
            if (kept)
                parent.remove_child(kept);
            kept = node;
        }
        node = next;
    }
    return kept;
}

} // namespace

void CFBDXmlLayout::beforeChange(pugi::xml_node parent)
{
    if (!parent || !m_touchedSet.insert(parent.internal_object()).second)
        return;
    m_touched.push_back(parent);
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            m_before.insert(child.internal_object());
    }
}

void CFBDXmlLayout::beforeChange()
{
    if (m_whole)
        return;
    m_whole = true;
    std::vector<pugi::xml_node> open {m_root};
    while (!open.empty()) {
        const pugi::xml_node node = open.back();
        open.pop_back();
        m_before.insert(node.internal_object());
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                open.push_back(child);
        }
    }
}

void CFBDXmlLayout::forget(pugi::xml_node node)
{
    if (m_touchedSet.empty())
        return;
    std::vector<pugi::xml_node> open {node};
    while (!open.empty()) {
        const pugi::xml_node item = open.back();
        open.pop_back();
        m_touchedSet.erase(item.internal_object());
        m_before.erase(item.internal_object());
        for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                open.push_back(child);
        }
    }
}

bool CFBDXmlLayout::added(pugi::xml_node node) const
{
    // Below a parent nobody touched, a node is as new as that parent.
    for (pugi::xml_node item = node; item != m_root && item.parent(); item = item.parent()) {
        if (m_touchedSet.count(item.parent().internal_object()))
            return m_before.count(item.internal_object()) == 0;
    }
    return false;
}

bool CFBDXmlLayout::indented(pugi::xml_node node)
{
    const auto known = m_indented.find(node.internal_object());
    if (known != m_indented.end())
        return known->second;
    // An element of the file is indented where its children stand on lines
    // of their own; an empty one as its parent.
    bool anyChild = false, onLines = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        anyChild = anyChild || child.type() == pugi::node_element;
        onLines = onLines || (isSpace(child) && breaksLine(child));
    }
    const bool result = onLines
            || (!anyChild && (node == m_root || !node.parent() || indented(node.parent())));
    m_indented.emplace(node.internal_object(), result);
    return result;
}

// The file's step: how much deeper the first indented child of an element
// is than the element.
std::string CFBDXmlLayout::step() const
{
    std::vector<pugi::xml_node> open {m_stepFrom.root()};
    for (size_t i = 0; i < open.size() && i < 4096; ++i) {
        const pugi::xml_node node = open.at(i);
        const std::string outer = node.type() == pugi::node_element && node.parent()
                        && node.parent().type() != pugi::node_document
                ? indentation(node)
                : std::string();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (isSpace(child.previous_sibling()) && breaksLine(child.previous_sibling())) {
                const std::string inner = indentation(child);
                if (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0)
                    return inner.substr(outer.size());
            }
            open.push_back(child);
        }
    }
    return std::string();
}

void CFBDXmlLayout::apply()
{
    if (!m_whole && m_touchedSet.empty())
        return;
    m_step = step();
    if (m_step.empty())
        return;
    if (m_whole) {
        // Every element of the file under root was remembered: root is laid
        // out, and from it everything.
        layOutFrom(m_root, false, indented(m_root));
        return;
    }
    // Whether each touched element of the file is indented is settled
    // before anything is laid out; added elements are indented as their
    // parent.
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node node : m_touched) {
        if (!m_touchedSet.count(node.internal_object()) || added(node))
            continue;
        indented(node);
        found.push_back(node);
    }
    for (const pugi::xml_node node : found)
        layOutFrom(node, false, indented(node));
}

// The node, then what was added below it: parents before children, so that
// an added parent is indented before its children are indented from it.
void CFBDXmlLayout::layOutFrom(pugi::xml_node node, bool nodeAdded, bool indented)
{
    if (indented && !hasText(node))
        layOut(node, nodeAdded);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const bool childAdded = nodeAdded || m_before.count(child.internal_object()) == 0;
        if (childAdded)
            layOutFrom(child, true, indented);
        else if (m_whole)
            layOutFrom(child, false, this->indented(child));
    }
}

void CFBDXmlLayout::layOut(pugi::xml_node parent, bool parentAdded)
{
    const auto isAdded = [&](pugi::xml_node child) {
        return parentAdded || m_before.count(child.internal_object()) == 0;
    };
    const std::string outer = indentation(parent);
    const std::string inner = "\n" + outer + m_step;
    pugi::xml_node from = parent.first_child();
    pugi::xml_node last;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        pugi::xml_node space = collapse(parent, from, child);
        if (isAdded(child)) {
            if (!space)
                space = parent.insert_child_before(pugi::node_pcdata, child);
            space.set_value(inner.c_str());
        }
        last = child;
        from = child.next_sibling();
    }
    if (!last)
        return;
    pugi::xml_node space = collapse(parent, last.next_sibling(), pugi::xml_node());
    if (isAdded(last)) {
        if (!space)
            space = parent.insert_child_after(pugi::node_pcdata, last);
        const std::string close = "\n" + outer;
        space.set_value(close.c_str());
    }
}
