/*
 * Brings the variable declarations of one POU's interface in line with an edited list by comparing
 * the list before and after the edit. Variables are matched by name, and a setter runs only for a
 * property that differs, so an untouched declaration keeps its node. A new variable, or one whose
 * section or qualifiers changed, gets a fresh node in a fitting section and has its properties
 * written in full. Removed names and empty sections are cleared afterwards. The layout object
 * brackets the work: it is told before the first change to the tree and applied after the last.
 */
#include "tc6/cfbdinterfacepatcher.h"

#include "tc6/cfbdtc6text.h"
#include "tc6/cfbdxmllayout.h"
#include "types/cfbdpintype.h"
#include "types/cfbdstringtype.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

#include <cstring>

using CFBDTc6Text::qs;
using CFBDTc6Text::safe8;
using CFBDTc6Text::utf8;
using CFBDTc6Text::xhtmlNamespace;

// Since the name is the only key, a rename counts as one removal and one addition: with A before
// and B after, B is appended as new in the first pass and A's node is taken out in the second.
void CFBDInterfacePatcher::apply(pugi::xml_node pou, const QVector<CFBDVariable> &before,
                                 const QVector<CFBDVariable> &after)
{
    if (before == after)
        return;
    pugi::xml_node interface = x.child(pou, "interface");
    // Only the declarations change: the body is not looked at.
    CFBDXmlLayout layout(interface ? interface : pou);
    // This has to precede the creation of a missing interface, which is already a change to the
    // tree.
    layout.beforeChange();
    if (!interface)
        interface = pou.prepend_child(x.tag("interface").c_str());
    // Indexes the declarations of all sections by name, so that a variable is found even when its
    // section has changed.
    QHash<QString, pugi::xml_node> nodes;
    for (pugi::xml_node list = interface.first_child(); list; list = list.next_sibling()) {
        for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
            if (x.is(item, "variable"))
                nodes.insert(qs(item.attribute("name").value()), item);
        }
    }
    // The values point into before, which stays unmodified for the whole call, so the pointers
    // remain valid.
    QHash<QString, const CFBDVariable *> old;
    for (const CFBDVariable &variable : before)
        old.insert(variable.name, &variable);
    QSet<QString> kept;
    for (const CFBDVariable &variable : after) {
        kept.insert(variable.name);
        const CFBDVariable *was = old.value(variable.name);
        pugi::xml_node node = nodes.value(variable.name);
        const bool moved = was
                && (was->section != variable.section || was->constant != variable.constant
                    || was->retain != variable.retain);
        // The section and the two qualifiers are expressed by the enclosing list, not by the
        // variable's own node, so a change to one of them needs another parent. A variable found
        // in before but without a node in the tree is also made here.
        if (!was || !node || moved) {
            if (node)
                node.parent().remove_child(node);
            node = list(interface, variable).append_child(x.tag("variable").c_str());
            node.append_attribute("name").set_value(safe8(variable.name).c_str());
            // Forgetting the old state makes the four comparisons below succeed, so the fresh node
            // receives its type, address, initial value and comment even where these did not
            // change.
            was = nullptr;
        }
        if (!was || was->type != variable.type)
            setType(node, variable.type);
        if (!was || was->location != variable.location)
            setLocation(node, variable.location);
        if (!was || was->initialValue != variable.initialValue)
            setInitialValue(node, variable.initialValue);
        if (!was || was->comment != variable.comment)
            setComment(node, variable.comment);
    }
    for (const CFBDVariable &variable : before) {
        pugi::xml_node node = nodes.value(variable.name);
        if (!kept.contains(variable.name) && node)
            node.parent().remove_child(node);
    }
    // A section left empty by a removal goes with it.
    for (pugi::xml_node section = interface.first_child(); section;) {
        // The sibling is fetched first because removing the section would leave nothing to step on
        // from.
        pugi::xml_node next = section.next_sibling();
        const char *name = x.local(section);
        if (name && std::strstr(name, "Vars") && !x.child(section, "variable"))
            interface.remove_child(section);
        section = next;
    }
    layout.apply();
}

const char *CFBDInterfacePatcher::sectionTag(CFBDVariable::Section section)
{
    switch (section) {
    case CFBDVariable::Input:
        return "inputVars";
    case CFBDVariable::Output:
        return "outputVars";
    case CFBDVariable::InOut:
        return "inOutVars";
    case CFBDVariable::External:
        return "externalVars";
    case CFBDVariable::Temp:
        return "tempVars";
    case CFBDVariable::Global:
        return "globalVars";
    case CFBDVariable::Local:
        break;
    }
    return "localVars";
}

// Finds the section for a variable by tag and by both qualifiers, or makes one. A missing
// attribute reads as false, so a plain section matches only a variable that is neither constant
// nor retained: a constant Local variable passes over a plain localVars and gets one with
// constant="true".
pugi::xml_node CFBDInterfacePatcher::list(pugi::xml_node interface, const CFBDVariable &variable)
{
    const char *tag = sectionTag(variable.section);
    pugi::xml_node tail;
    for (pugi::xml_node item = interface.first_child(); item; item = item.next_sibling()) {
        if (!x.is(item, tag))
            continue;
        if (item.attribute("constant").as_bool() == variable.constant
            && item.attribute("retain").as_bool() == variable.retain)
            return item;
    }
    // Declarations come before the interface's own addData and
    // documentation.
    for (pugi::xml_node item = interface.first_child(); item; item = item.next_sibling()) {
        if (x.is(item, "addData") || x.is(item, "documentation")) {
            tail = item;
            break;
        }
    }
    pugi::xml_node made = tail ? interface.insert_child_before(x.tag(tag).c_str(), tail)
                               : interface.append_child(x.tag(tag).c_str());
    if (variable.constant)
        made.append_attribute("constant").set_value("true");
    if (variable.retain)
        made.append_attribute("retain").set_value("true");
    return made;
}

// The type element is replaced as a whole and put first in the variable, where setInitialValue
// looks for it as its anchor.
void CFBDInterfacePatcher::setType(pugi::xml_node variable, const QString &type)
{
    pugi::xml_node node = x.child(variable, "type");
    if (node)
        variable.remove_child(node);
    node = variable.prepend_child(x.tag("type").c_str());
    CFBDPinType::Type known = CFBDPinType::Any;
    const QString upper = type.trimmed().toUpper();
    CFBDPinType::Type sized = CFBDPinType::Any;
    int length = 0;
    // Strings with a length are tried first because they need a length attribute, which the plain
    // names below do not carry.
    if (CFBDStringType::parse(upper, &sized, &length)) {
        node.append_child(x.tag(sized == CFBDPinType::Wstring ? "wstring" : "string").c_str())
                .append_attribute("length")
                .set_value(length);
    } else if (upper == QLatin1String("STRING")) {
        node.append_child(x.tag("string").c_str());
    } else if (upper == QLatin1String("WSTRING")) {
        node.append_child(x.tag("wstring").c_str());
    } else if (CFBDPinType::fromName(upper, &known) && !CFBDPinType::isGeneric(known)
               && !CFBDPinType::isLongTime(known) && known != CFBDPinType::Char
               && known != CFBDPinType::Wchar) {
        // The schema has no element for LTIME, LDATE, LTOD, LDT, CHAR or
        // WCHAR: those are written as a type by name (below).
        node.append_child(x.tag(utf8(CFBDPinType::name(known)).c_str()).c_str());
    } else {
        // Names that are not built-in types end up here too. The spelling is taken from type, not
        // from the upper-cased copy, so " MyType " is written as MyType.
        node.append_child(x.tag("derived").c_str())
                .append_attribute("name")
                .set_value(safe8(type.trimmed()).c_str());
    }
}

// An empty or blank location leaves the variable without an address attribute.
void CFBDInterfacePatcher::setLocation(pugi::xml_node variable, const QString &location)
{
    variable.remove_attribute("address");
    if (!location.trimmed().isEmpty())
        variable.append_attribute("address").set_value(safe8(location.trimmed()).c_str());
}

void CFBDInterfacePatcher::setInitialValue(pugi::xml_node variable, const QString &value)
{
    pugi::xml_node node = x.child(variable, "initialValue");
    if (node)
        variable.remove_child(node);
    if (value.trimmed().isEmpty())
        return;
    // The value goes directly behind the type, ahead of any documentation. The type must therefore
    // exist already, which is why apply() calls setType() first on a new node.
    node = variable.insert_child_after(x.tag("initialValue").c_str(), x.child(variable, "type"));
    node.append_child(x.tag("simpleValue").c_str())
            .append_attribute("value")
            .set_value(safe8(value.trimmed()).c_str());
}

// The old documentation is dropped with all its content, and a blank comment leaves none. Trimming
// serves only the test for blank: the text itself is written with its outer spaces and line
// breaks.
void CFBDInterfacePatcher::setComment(pugi::xml_node variable, const QString &comment)
{
    pugi::xml_node node = x.child(variable, "documentation");
    if (node)
        variable.remove_child(node);
    if (comment.trimmed().isEmpty())
        return;
    node = variable.append_child(x.tag("documentation").c_str());
    pugi::xml_node paragraph = node.append_child("xhtml:p");
    // The prefix is declared on the paragraph itself, so it resolves whatever namespaces the
    // enclosing elements declare.
    paragraph.append_attribute("xmlns:xhtml").set_value(xhtmlNamespace);
    paragraph.append_child(pugi::node_pcdata).set_value(safe8(comment).c_str());
}
