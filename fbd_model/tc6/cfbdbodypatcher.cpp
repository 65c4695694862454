#include "tc6/cfbdbodypatcher.h"

#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdroutefit.h"
#include "tc6/cfbdbodybaseline.h"
#include "tc6/cfbdbodychanges.h"
#include "tc6/cfbdtc6text.h"
#include "tc6/cfbdxmllayout.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

using CFBDTc6Text::decimal;
using CFBDTc6Text::qs;
using CFBDTc6Text::safe8;
using CFBDTc6Text::xhtmlNamespace;

pugi::xml_node CFBDBodyPatcher::add(pugi::xml_node parent, const char *local)
{
    m_layout->beforeChange(parent);
    return parent.append_child(x.tag(local).c_str());
}

// A new element of an indented file goes on a line of its own, indented
// like the element before it.
pugi::xml_node CFBDBodyPatcher::addIndented(pugi::xml_node parent, const char *local)
{
    const pugi::xml_node last = parent.last_child();
    const pugi::xml_node element = parent.find_child(
            [](pugi::xml_node item) { return item.type() == pugi::node_element; });
    const pugi::xml_node before = element ? element.previous_sibling() : pugi::xml_node();
    if (last.type() != pugi::node_pcdata || before.type() != pugi::node_pcdata
        || !QByteArray(before.value()).trimmed().isEmpty()
        || !QByteArray(last.value()).trimmed().isEmpty())
        return add(parent, local);
    m_layout->beforeChange(parent);
    parent.insert_child_before(pugi::node_pcdata, last).set_value(before.value());
    return parent.insert_child_before(x.tag(local).c_str(), last);
}

pugi::xml_node CFBDBodyPatcher::addAfter(pugi::xml_node parent, pugi::xml_node after,
                                         const char *local)
{
    m_layout->beforeChange(parent);
    return after ? parent.insert_child_after(x.tag(local).c_str(), after)
                 : parent.prepend_child(x.tag(local).c_str());
}

void CFBDBodyPatcher::remove(pugi::xml_node parent, pugi::xml_node child)
{
    if (m_layout)
        m_layout->forget(child);
    parent.remove_child(child);
}

void CFBDBodyPatcher::set(pugi::xml_node node, const char *name, const std::string &value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(value.c_str());
}

void CFBDBodyPatcher::point(pugi::xml_node parent, const char *local, const QPointF &at)
{
    pugi::xml_node made = add(parent, local);
    set(made, "x", decimal(at.x()));
    set(made, "y", decimal(at.y()));
}

CFBDBodyPatcher::Connection CFBDBodyPatcher::connectionOf(const CFBDDiagram &diagram,
                                                          const CFBDElement &element, int pin) const
{
    Connection connection;
    const int index = diagram.wireInto(element.localId, pin);
    if (index >= 0) {
        const CFBDWire &wire = diagram.wires.at(index);
        connection.ref = wire.fromId;
        connection.points = wire.points;
        const CFBDElement *source = diagram.element(wire.fromId);
        if (source && source->kind == CFBDElement::Block && wire.fromPin >= 0
            && wire.fromPin < source->outputs.size())
            connection.parameter = source->outputs.at(wire.fromPin).name;
    } else if (pin < element.inputs.size() && element.inputs.at(pin).foreignRefId >= 0) {
        connection.ref = element.inputs.at(pin).foreignRefId;
        connection.parameter = element.inputs.at(pin).foreignParameter;
    }
    return connection;
}

void CFBDBodyPatcher::writeConnection(pugi::xml_node pointIn, const Connection &connection)
{
    m_layout->beforeChange(pointIn);
    for (pugi::xml_node item = pointIn.first_child(); item;) {
        pugi::xml_node next = item.next_sibling();
        if (x.is(item, "connection") || x.is(item, "expression"))
            remove(pointIn, item);
        item = next;
    }
    if (connection.ref < 0)
        return;
    pugi::xml_node made = addAfter(pointIn, x.child(pointIn, "relPosition"), "connection");
    set(made, "refLocalId", std::to_string(connection.ref));
    if (!connection.parameter.isEmpty())
        set(made, "formalParameter", safe8(connection.parameter));
    for (const QPointF &at : connection.points)
        point(made, "position", at);
}

void CFBDBodyPatcher::pointIn(pugi::xml_node parent, const CFBDElement &element, int pin)
{
    pugi::xml_node made = add(parent, "connectionPointIn");
    point(made, "relPosition", CFBDBlockGeometry::inputPoint(element, pin));
    writeConnection(made, connectionOf(*e, element, pin));
}

void CFBDBodyPatcher::pointOut(pugi::xml_node parent, const CFBDElement &element, int pin)
{
    pugi::xml_node made = add(parent, "connectionPointOut");
    point(made, "relPosition", CFBDBlockGeometry::outputPoint(element, pin));
}

void CFBDBodyPatcher::pinAttributes(pugi::xml_node node, const CFBDPin &pin, const CFBDPin *old,
                                    const char *suffix, bool withHidden)
{
    const std::string negated = std::string("negated") + suffix;
    const std::string edge = std::string("edge") + suffix;
    const std::string storage = std::string("storage") + suffix;
    if (!old || old->negated != pin.negated) {
        if (pin.negated)
            set(node, negated.c_str(), "true");
        else
            node.remove_attribute(negated.c_str());
    }
    if (!old || old->edge != pin.edge) {
        if (pin.edge == CFBDPin::NoEdge)
            node.remove_attribute(edge.c_str());
        else
            set(node, edge.c_str(), pin.edge == CFBDPin::Rising ? "rising" : "falling");
    }
    if (!old || old->storage != pin.storage) {
        if (pin.storage == CFBDPin::NoStorage)
            node.remove_attribute(storage.c_str());
        else
            set(node, storage.c_str(), pin.storage == CFBDPin::Set ? "set" : "reset");
    }
    if (withHidden && (!old || old->hidden != pin.hidden)) {
        if (pin.hidden)
            set(node, "hidden", "true");
        else
            node.remove_attribute("hidden");
    }
}

void CFBDBodyPatcher::setText(pugi::xml_node node, const QString &text)
{
    while (node.first_child())
        remove(node, node.first_child());
    node.append_child(pugi::node_pcdata).set_value(safe8(text).c_str());
}

void CFBDBodyPatcher::blockVariable(pugi::xml_node section, const CFBDElement &element,
                                    const CFBDPin &pin, int input, int output)
{
    pugi::xml_node variable = add(section, "variable");
    set(variable, "formalParameter", safe8(pin.name));
    pinAttributes(variable, pin, nullptr, "", true);
    if (input >= 0)
        pointIn(variable, element, input);
    if (output >= 0)
        pointOut(variable, element, output);
}

void CFBDBodyPatcher::build(pugi::xml_node fbd, const CFBDElement &element)
{
    static const char *const tags[]
            = {"block",        "inVariable", "outVariable", "inOutVariable", "connector",
               "continuation", "comment",    "jump",        "label",         "return"};
    pugi::xml_node node = addIndented(fbd, tags[element.kind]);
    set(node, "localId", std::to_string(element.localId));
    const QSizeF extent = element.size.isEmpty() ? CFBDBlockGeometry::size(element) : element.size;
    set(node, "width", decimal(extent.width()));
    set(node, "height", decimal(extent.height()));
    if (element.executionOrderId > 0 && element.kind != CFBDElement::Comment
        && element.kind != CFBDElement::Connector && element.kind != CFBDElement::Continuation)
        set(node, "executionOrderId", std::to_string(element.executionOrderId));
    point(node, "position", element.position);
    switch (element.kind) {
    case CFBDElement::Block: {
        set(node, "typeName", safe8(element.typeName));
        if (!element.name.isEmpty())
            set(node, "instanceName", safe8(element.name));
        pugi::xml_node inputs = add(node, "inputVariables");
        pugi::xml_node inOuts = add(node, "inOutVariables");
        pugi::xml_node outputs = add(node, "outputVariables");
        QHash<QString, int> outputIndex;
        for (int i = 0; i < element.outputs.size(); ++i)
            outputIndex.insert(element.outputs.at(i).name, i);
        for (int i = 0; i < element.inputs.size(); ++i) {
            const CFBDPin &pin = element.inputs.at(i);
            if (pin.inOut)
                blockVariable(inOuts, element, pin, i, outputIndex.value(pin.name, -1));
            else
                blockVariable(inputs, element, pin, i, -1);
        }
        for (int i = 0; i < element.outputs.size(); ++i) {
            if (!element.outputs.at(i).inOut)
                blockVariable(outputs, element, element.outputs.at(i), -1, i);
        }
        return;
    }
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable: {
        const bool inOut = element.kind == CFBDElement::InOutVariable;
        if (!element.inputs.isEmpty() && element.kind != CFBDElement::InVariable) {
            pinAttributes(node, element.inputs.first(), nullptr, inOut ? "In" : "", false);
            pointIn(node, element, 0);
        }
        if (!element.outputs.isEmpty() && element.kind != CFBDElement::OutVariable) {
            pinAttributes(node, element.outputs.first(), nullptr, inOut ? "Out" : "", false);
            pointOut(node, element, 0);
        }
        setText(add(node, "expression"), element.name);
        return;
    }
    case CFBDElement::Connector:
    case CFBDElement::Continuation:
        set(node, "name", safe8(element.name));
        if (element.kind == CFBDElement::Connector && !element.inputs.isEmpty())
            pointIn(node, element, 0);
        if (element.kind == CFBDElement::Continuation && !element.outputs.isEmpty())
            pointOut(node, element, 0);
        return;
    case CFBDElement::Comment: {
        pugi::xml_node paragraph = add(node, "content").append_child("xhtml:p");
        set(paragraph, "xmlns:xhtml", xhtmlNamespace);
        setText(paragraph, element.name);
        return;
    }
    case CFBDElement::Jump:
    case CFBDElement::Label:
        set(node, "label", safe8(element.name));
        if (element.kind == CFBDElement::Jump && !element.inputs.isEmpty())
            pointIn(node, element, 0);
        return;
    case CFBDElement::Return:
        if (!element.inputs.isEmpty())
            pointIn(node, element, 0);
        return;
    }
}

pugi::xml_node CFBDBodyPatcher::pointInOf(pugi::xml_node node, const CFBDElement &element, int pin)
{
    if (element.kind != CFBDElement::Block) {
        pugi::xml_node found = x.child(node, "connectionPointIn");
        if (!found) {
            found = addAfter(node, x.child(node, "position"), "connectionPointIn");
            point(found, "relPosition", CFBDBlockGeometry::inputPoint(element, pin));
        }
        return found;
    }
    // The block's input variables by name, found once per block.
    if (m_variablesOf != node) {
        m_variablesOf = node;
        m_variables.clear();
        for (const char *section : {"inputVariables", "inOutVariables"}) {
            for (pugi::xml_node item = x.child(node, section).first_child(); item;
                 item = item.next_sibling()) {
                if (x.is(item, "variable"))
                    m_variables.insert(qs(item.attribute("formalParameter").value()), item);
            }
        }
    }
    pugi::xml_node item = m_variables.value(element.inputs.at(pin).name);
    if (!item)
        return pugi::xml_node();
    pugi::xml_node found = x.child(item, "connectionPointIn");
    if (!found) {
        m_layout->beforeChange(item);
        found = item.prepend_child(x.tag("connectionPointIn").c_str());
        point(found, "relPosition", CFBDBlockGeometry::inputPoint(element, pin));
    }
    return found;
}

void CFBDBodyPatcher::patchBlockPins(pugi::xml_node node, const CFBDElement &element,
                                     const CFBDElement &old)
{
    // Pins are told apart by name and side.
    struct Entry
    {
        pugi::xml_node node;
        bool used = false;
    };
    QHash<QString, Entry> variables[3];
    const char *const sections[] = {"inputVariables", "inOutVariables", "outputVariables"};
    pugi::xml_node sectionNodes[3];
    for (int s = 0; s < 3; ++s) {
        sectionNodes[s] = x.child(node, sections[s]);
        if (!sectionNodes[s]) {
            pugi::xml_node after = s == 0 ? x.child(node, "position") : sectionNodes[s - 1];
            sectionNodes[s] = addAfter(node, after, sections[s]);
        }
        for (pugi::xml_node item = sectionNodes[s].first_child(); item;
             item = item.next_sibling()) {
            if (x.is(item, "variable"))
                variables[s].insert(qs(item.attribute("formalParameter").value()), {item, false});
        }
    }
    QHash<QString, const CFBDPin *> oldInputs, oldOutputs;
    for (const CFBDPin &pin : old.inputs)
        oldInputs.insert(pin.name, &pin);
    for (const CFBDPin &pin : old.outputs)
        oldOutputs.insert(pin.name, &pin);
    QHash<QString, int> outputIndex;
    for (int i = 0; i < element.outputs.size(); ++i)
        outputIndex.insert(element.outputs.at(i).name, i);

    // The variables in the element's order, and where a pin placed by the
    // file now stands (EN shown pushes the others down a row).
    std::vector<pugi::xml_node> order[3];
    auto place = [&](pugi::xml_node point, const CFBDPin &pin, const CFBDPin *previous) {
        pugi::xml_node relative = x.child(point, "relPosition");
        if (relative && pin.placed && previous && previous->relPosition != pin.relPosition) {
            set(relative, "x", decimal(pin.relPosition.x()));
            set(relative, "y", decimal(pin.relPosition.y()));
        }
    };
    auto handle = [&](const CFBDPin &pin, int section, int input, int output) {
        const auto found = variables[section].find(pin.name);
        const CFBDPin *previous
                = input >= 0 ? oldInputs.value(pin.name) : oldOutputs.value(pin.name);
        if (found == variables[section].end() || !previous || previous->inOut != pin.inOut) {
            blockVariable(sectionNodes[section], element, pin, input, output);
            order[section].push_back(sectionNodes[section].last_child());
            return;
        }
        found->used = true;
        order[section].push_back(found->node);
        pinAttributes(found->node, pin, previous, "", true);
        if (input >= 0)
            place(x.child(found->node, "connectionPointIn"), element.inputs.at(input), previous);
        if (output >= 0)
            place(x.child(found->node, "connectionPointOut"), element.outputs.at(output),
                  oldOutputs.value(pin.name));
    };
    for (int i = 0; i < element.inputs.size(); ++i) {
        const CFBDPin &pin = element.inputs.at(i);
        handle(pin, pin.inOut ? 1 : 0, i, pin.inOut ? outputIndex.value(pin.name, -1) : -1);
    }
    for (int i = 0; i < element.outputs.size(); ++i) {
        if (!element.outputs.at(i).inOut)
            handle(element.outputs.at(i), 2, -1, i);
    }
    for (int s = 0; s < 3; ++s) {
        for (auto it = variables[s].cbegin(); it != variables[s].cend(); ++it) {
            if (!it->used) {
                m_layout->beforeChange(sectionNodes[s]);
                remove(sectionNodes[s], it->node);
            }
        }
        // Out of the element's order (EN/ENO shown, an input taken out of
        // the middle): written anew in it, and indented as added.
        std::vector<pugi::xml_node> now;
        for (pugi::xml_node item = sectionNodes[s].first_child(); item;
             item = item.next_sibling()) {
            if (x.is(item, "variable"))
                now.push_back(item);
        }
        if (now == order[s])
            continue;
        m_layout->beforeChange();
        for (pugi::xml_node item : order[s])
            sectionNodes[s].append_copy(item);
        for (pugi::xml_node item : now)
            sectionNodes[s].remove_child(item);
        m_variablesOf = pugi::xml_node();
    }
}

void CFBDBodyPatcher::patch(pugi::xml_node node, const CFBDElement &element, const CFBDElement &old)
{
    if (element.position != old.position) {
        pugi::xml_node position = x.child(node, "position");
        set(position, "x", decimal(element.position.x()));
        set(position, "y", decimal(element.position.y()));
    }
    if (element.size != old.size) {
        if (element.size.isEmpty() && element.kind != CFBDElement::Comment) {
            node.remove_attribute("width");
            node.remove_attribute("height");
        } else {
            const QSizeF extent
                    = element.size.isEmpty() ? CFBDBlockGeometry::size(element) : element.size;
            set(node, "width", decimal(extent.width()));
            set(node, "height", decimal(extent.height()));
        }
    }
    if (element.executionOrderId != old.executionOrderId) {
        if (element.executionOrderId > 0)
            set(node, "executionOrderId", std::to_string(element.executionOrderId));
        else
            node.remove_attribute("executionOrderId");
    }
    if (element.typeName != old.typeName)
        set(node, "typeName", safe8(element.typeName));
    if (element.name != old.name) {
        switch (element.kind) {
        case CFBDElement::Block:
            if (element.name.isEmpty())
                node.remove_attribute("instanceName");
            else
                set(node, "instanceName", safe8(element.name));
            break;
        case CFBDElement::InVariable:
        case CFBDElement::OutVariable:
        case CFBDElement::InOutVariable: {
            pugi::xml_node expression = x.child(node, "expression");
            if (!expression)
                expression = add(node, "expression");
            setText(expression, element.name);
            break;
        }
        case CFBDElement::Connector:
        case CFBDElement::Continuation:
            set(node, "name", safe8(element.name));
            break;
        case CFBDElement::Jump:
        case CFBDElement::Label:
            set(node, "label", safe8(element.name));
            break;
        case CFBDElement::Comment: {
            pugi::xml_node content = x.child(node, "content");
            m_layout->beforeChange(content);
            while (content.first_child())
                remove(content, content.first_child());
            pugi::xml_node paragraph = content.append_child("xhtml:p");
            set(paragraph, "xmlns:xhtml", xhtmlNamespace);
            setText(paragraph, element.name);
            break;
        }
        case CFBDElement::Return:
            break;
        }
    }
    if (element.kind == CFBDElement::Block) {
        if (element.inputs != old.inputs || element.outputs != old.outputs)
            patchBlockPins(node, element, old);
    } else {
        const bool inOut = element.kind == CFBDElement::InOutVariable;
        if (!element.inputs.isEmpty() && !old.inputs.isEmpty()
            && element.inputs.first() != old.inputs.first())
            pinAttributes(node, element.inputs.first(), &old.inputs.first(), inOut ? "In" : "",
                          false);
        if (!element.outputs.isEmpty() && !old.outputs.isEmpty()
            && element.outputs.first() != old.outputs.first())
            pinAttributes(node, element.outputs.first(), &old.outputs.first(), inOut ? "Out" : "",
                          false);
    }
    // The wires into its inputs, by pin name.
    QHash<QString, int> oldIndex;
    for (int i = 0; i < old.inputs.size(); ++i)
        oldIndex.insert(old.inputs.at(i).name, i);
    for (int i = 0; i < element.inputs.size(); ++i) {
        Connection now = connectionOf(*e, element, i);
        const int before = oldIndex.value(element.inputs.at(i).name, -1);
        const Connection then = before >= 0 ? connectionOf(*b, old, before) : Connection();
        const int wire = e->wireInto(element.localId, i);
        if (wire >= 0 && !now.points.isEmpty()) {
            // Written as the canvas draws it: at right angles, meeting the
            // pins where they are now. A route left as it was while an end
            // moved bends with that end.
            const bool kept = now.ref == then.ref && now.points == then.points;
            const CFBDWire &link = e->wires.at(wire);
            const CFBDElement *source = e->element(link.fromId);
            const CFBDElement *was = b->element(link.fromId);
            if (source) {
                const QPointF from
                        = source->position + CFBDBlockGeometry::outputPoint(*source, link.fromPin);
                const QPointF to = element.position + CFBDBlockGeometry::inputPoint(element, i);
                const QPointF fromWas = kept && was
                        ? was->position + CFBDBlockGeometry::outputPoint(*was, link.fromPin)
                        : from;
                const QPointF toWas
                        = kept ? old.position + CFBDBlockGeometry::inputPoint(old, before) : to;
                // Untouched, it stays as the file had it.
                if (!kept || fromWas != from || toWas != to) {
                    const QVector<QPointF> route(now.points.crbegin(), now.points.crend());
                    const QVector<QPointF> fitted
                            = CFBDRouteFit::fit(route, fromWas, from, toWas, to);
                    now.points = QVector<QPointF>(fitted.crbegin(), fitted.crend());
                }
            }
        }
        if (now == then)
            continue;
        pugi::xml_node pointIn = pointInOf(node, element, i);
        if (pointIn)
            writeConnection(pointIn, now);
    }
}

void CFBDBodyPatcher::apply(pugi::xml_node fbd, pugi::xml_node asRead, const CFBDDiagram &edited,
                            const CFBDBodyBaseline &baseline)
{
    const CFBDDiagram &before = baseline.diagram();
    const CFBDBodyChanges changes(before, edited);
    // The copy is the tree as read, node for node: each element's node in
    // it stands where the element's node stands in the tree as read. Only
    // the nodes of touched elements are looked for.
    std::unordered_map<const void *, qint64> wanted;
    for (auto it = baseline.nodes().cbegin(); it != baseline.nodes().cend(); ++it) {
        if (changes.touches(it.key()))
            wanted.emplace(it.value().internal_object(), it.key());
    }
    QHash<qint64, pugi::xml_node> nodes;
    nodes.reserve(int(wanted.size()));
    for (pugi::xml_node read = asRead.first_child(), copied = fbd.first_child();
         read && copied && size_t(nodes.size()) < wanted.size();
         read = read.next_sibling(), copied = copied.next_sibling()) {
        const auto found = wanted.find(read.internal_object());
        if (found != wanted.end())
            nodes.insert(found->second, copied);
    }
    e = &edited;
    b = &before;
    CFBDXmlLayout layout(fbd);
    m_layout = &layout;
    for (auto it = before.elements.cbegin(); it != before.elements.cend(); ++it) {
        if (!changes.touches(it.key()))
            continue;
        const CFBDElement *now = edited.element(it.key());
        if (!now || now->kind != it->kind) {
            // With the indentation before it, so that no empty line is left.
            const pugi::xml_node gone = nodes.value(it.key());
            layout.beforeChange(fbd);
            const pugi::xml_node space = gone.previous_sibling();
            if (space.type() == pugi::node_pcdata && QByteArray(space.value()).trimmed().isEmpty())
                remove(fbd, space);
            remove(fbd, gone);
        }
    }
    for (const CFBDElement &element : edited.elements) {
        if (!changes.touches(element.localId))
            continue;
        const CFBDElement *old = before.element(element.localId);
        if (old && old->kind == element.kind)
            patch(nodes.value(element.localId), element, *old);
        else
            build(fbd, element);
    }
    layout.apply();
    m_layout = nullptr;
}

bool CFBDBodyPatcher::patchApart(pugi::xml_document *scratch, pugi::xml_node asRead,
                                 const CFBDDiagram &edited, const CFBDBodyBaseline &baseline,
                                 std::vector<std::pair<pugi::xml_node, pugi::xml_node>> *replaced)
{
    const CFBDDiagram &before = baseline.diagram();
    const CFBDBodyChanges changes(before, edited);
    if (changes.all())
        return false;
    std::vector<qint64> ids(changes.touched().cbegin(), changes.touched().cend());
    std::sort(ids.begin(), ids.end());
    if (!canPatchApart(ids, edited, baseline))
        return false;
    patchCopies(scratch, asRead, edited, baseline, ids, replaced);
    return true;
}

bool CFBDBodyPatcher::canPatchApart(const std::vector<qint64> &ids, const CFBDDiagram &edited,
                                    const CFBDBodyBaseline &baseline)
{
    // An edit of much of the body (everything moved) is patched faster in
    // a copy of the whole tree than element by element.
    const size_t many = 64;
    if (ids.size() > many && ids.size() * 8 > size_t(baseline.diagram().elements.size()))
        return false;
    for (const qint64 id : ids) {
        const CFBDElement *was = baseline.diagram().element(id);
        const CFBDElement *now = edited.element(id);
        if (!was || !now || was->kind != now->kind || !baseline.nodes().value(id))
            return false;
    }
    return true;
}

void CFBDBodyPatcher::patchCopies(pugi::xml_document *scratch, pugi::xml_node asRead,
                                  const CFBDDiagram &edited, const CFBDBodyBaseline &baseline,
                                  const std::vector<qint64> &ids,
                                  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> *replaced)
{
    const CFBDDiagram &before = baseline.diagram();
    // Each copy with the line break and indent before it, and the body's
    // own lines, so that what the patch adds inside is laid out as in the
    // file.
    const auto isSpace = [](pugi::xml_node node) {
        return node.type() == pugi::node_pcdata && QByteArray(node.value()).trimmed().isEmpty();
    };
    pugi::xml_node fbd = scratch->append_child(asRead.name());
    std::vector<pugi::xml_node> copies;
    copies.reserve(ids.size());
    for (const qint64 id : ids) {
        const pugi::xml_node original = baseline.nodes().value(id);
        if (isSpace(original.previous_sibling()))
            fbd.append_copy(original.previous_sibling());
        copies.push_back(fbd.append_copy(original));
        replaced->emplace_back(original, copies.back());
    }
    for (pugi::xml_node child = asRead.first_child(); child; child = child.next_sibling()) {
        if (isSpace(child) && std::strchr(child.value(), '\n')) {
            fbd.append_child(pugi::node_pcdata).set_value("\n");
            break;
        }
    }
    e = &edited;
    b = &before;
    CFBDXmlLayout layout(fbd, asRead);
    m_layout = &layout;
    for (size_t i = 0; i < ids.size(); ++i)
        patch(copies.at(i), *edited.element(ids.at(i)), *before.element(ids.at(i)));
    layout.apply();
    m_layout = nullptr;
    m_variablesOf = pugi::xml_node();
}
