#include "tc6/cfbdbodyextractor.h"

#include "layout/cfbddiagramgrid.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdpinindex.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6text.h"

#include <QtCore/qcoreapplication.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

using CFBDTc6Text::qs;
using CFBDTc6Text::sameText;
using CFBDTc6Text::trimmed;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDBodyExtractor", text);
}

} // namespace

bool CFBDBodyExtractor::fail(pugi::xml_node node, const QString &message)
{
    if (error.isEmpty())
        error = tr("Line %1: %2").arg(x.line(node)).arg(message);
    return false;
}

bool CFBDBodyExtractor::number(pugi::xml_node node, const char *attribute, qreal *value,
                               bool required)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found) {
        if (required)
            return fail(node, tr("<%1> has no %2").arg(qs(node.name()), qs(attribute)));
        return true;
    }
    const auto text = trimmed(found.value());
    double read = 0;
    const auto parsed = std::from_chars(text.first, text.second, read);
    const bool ok
            = parsed.ec == std::errc() && parsed.ptr == text.second && text.first != text.second;
    if (!ok || !std::isfinite(read))
        return fail(node, tr("%1 '%2' is not a number").arg(qs(attribute), qs(found.value())));
    if (std::fabs(read) > qreal(CFBDTc6Reader::MaxCoordinate))
        return fail(node,
                    tr("%1 %2 is out of range (at most %3 either way)")
                            .arg(qs(attribute), qs(found.value()))
                            .arg(qint64(CFBDTc6Reader::MaxCoordinate)));
    *value = read;
    return true;
}

bool CFBDBodyExtractor::point(pugi::xml_node node, QPointF *at)
{
    qreal px = 0, py = 0;
    if (!number(node, "x", &px, true) || !number(node, "y", &py, true))
        return false;
    *at = QPointF(px, py);
    return true;
}

bool CFBDBodyExtractor::localId(pugi::xml_node node, const char *attribute, qint64 *id)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        return fail(node, tr("<%1> has no %2").arg(qs(node.name()), qs(attribute)));
    // xsd:unsignedLong, read whole before it is held to the model's range.
    const auto text = trimmed(found.value());
    quint64 value = 0;
    const auto parsed = std::from_chars(text.first, text.second, value);
    const bool ok
            = parsed.ec == std::errc() && parsed.ptr == text.second && text.first != text.second;
    if (!ok)
        return fail(node,
                    tr("%1 '%2' is not a number from 0 to %3")
                            .arg(qs(attribute), qs(found.value()))
                            .arg(std::numeric_limits<quint64>::max()));
    if (value > quint64(CFBDDiagram::MaxLocalId))
        return fail(node,
                    tr("%1 %2 is larger than %3, the largest the editor holds")
                            .arg(qs(attribute), qs(found.value()))
                            .arg(CFBDDiagram::MaxLocalId));
    *id = qint64(value);
    return true;
}

bool CFBDBodyExtractor::flag(pugi::xml_node node, const char *attribute, bool *value)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        return true;
    const QByteArray text = QByteArray(found.value()).trimmed();
    if (text == "true" || text == "1")
        *value = true;
    else if (text == "false" || text == "0")
        *value = false;
    else
        return fail(node, tr("%1 '%2' is not a boolean").arg(qs(attribute), qs(found.value())));
    return true;
}

bool CFBDBodyExtractor::qualifiers(pugi::xml_node node, CFBDPin *pin, const char *suffix)
{
    const std::string negated = std::string("negated") + suffix;
    const std::string edge = std::string("edge") + suffix;
    const std::string storage = std::string("storage") + suffix;
    if (!flag(node, negated.c_str(), &pin->negated))
        return false;
    if (!*suffix && !flag(node, "hidden", &pin->hidden))
        return false;
    const pugi::xml_attribute edgeValue = node.attribute(edge.c_str());
    if (edgeValue) {
        const QByteArray text = QByteArray(edgeValue.value()).trimmed();
        if (text == "rising")
            pin->edge = CFBDPin::Rising;
        else if (text == "falling")
            pin->edge = CFBDPin::Falling;
        else if (text != "none")
            return fail(node,
                        tr("%1 '%2' is not none, rising or falling")
                                .arg(qs(edge.c_str()), qs(edgeValue.value())));
    }
    const pugi::xml_attribute storageValue = node.attribute(storage.c_str());
    if (storageValue) {
        const QByteArray text = QByteArray(storageValue.value()).trimmed();
        if (text == "set")
            pin->storage = CFBDPin::Set;
        else if (text == "reset")
            pin->storage = CFBDPin::Reset;
        else if (text != "none")
            return fail(node,
                        tr("%1 '%2' is not none, set or reset")
                                .arg(qs(storage.c_str()), qs(storageValue.value())));
    }
    return true;
}

bool CFBDBodyExtractor::connectionIn(pugi::xml_node point, qint64 toId, int toPin)
{
    if (!point)
        return true;
    bool linked = false;
    for (pugi::xml_node item = point.first_child(); item; item = item.next_sibling()) {
        if (!x.is(item, "connection"))
            continue;
        if (linked)
            return fail(item, tr("an input has more than one connection"));
        linked = true;
        Link link;
        link.toId = toId;
        link.toPin = toPin;
        link.node = item;
        if (!localId(item, "refLocalId", &link.ref))
            return false;
        const pugi::xml_attribute parameter = item.attribute("formalParameter");
        link.hasParameter = bool(parameter);
        link.parameter = parameter.value();
        for (pugi::xml_node bend = item.first_child(); bend; bend = bend.next_sibling()) {
            if (!x.is(bend, "position"))
                continue;
            QPointF at;
            if (!this->point(bend, &at))
                return false;
            link.points.append(at);
        }
        links.append(link);
    }
    return true;
}

// A joining point the file gives is kept; one it leaves out, or gives in
// a form the editor cannot read, is the editor's to lay out.
void CFBDBodyExtractor::placePin(pugi::xml_node connectionPoint, CFBDPin *pin) const
{
    const pugi::xml_node rel = x.child(connectionPoint, "relPosition");
    if (!rel)
        return;
    double at[2] = {0, 0};
    const char *const names[2] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        const auto text = trimmed(rel.attribute(names[i]).value());
        const auto parsed = std::from_chars(text.first, text.second, at[i]);
        if (text.first == text.second || parsed.ec != std::errc() || parsed.ptr != text.second
            || !std::isfinite(at[i]) || std::fabs(at[i]) > qreal(CFBDTc6Reader::MaxCoordinate))
            return;
    }
    pin->relPosition = QPointF(at[0], at[1]);
    pin->placed = true;
}

bool CFBDBodyExtractor::blockPins(pugi::xml_node node, CFBDElement *element)
{
    const CFBDBlockType *type = nullptr;
    const auto cached = types.constFind(element->typeName);
    if (cached != types.constEnd()) {
        type = *cached;
    } else {
        type = CFBDBlockLibrary::find(element->typeName);
        if (type && type->kind == CFBDBlockType::Variable)
            type = nullptr;
        if (!type)
            type = p.blockType(element->typeName);
        types.insert(element->typeName, type);
    }
    if (!type)
        d.warnings.append(tr("block %1: type %2 is not in the library; its pins are as the file "
                             "gives them (line %3)")
                                  .arg(element->localId)
                                  .arg(element->typeName)
                                  .arg(x.line(node)));
    // Pins in the file's order, then those of the type the file left out.
    QVector<CFBDPin> libraryInputs = type ? type->inputs : QVector<CFBDPin>();
    QVector<CFBDPin> libraryOutputs = type ? type->outputs : QVector<CFBDPin>();
    CFBDPinIndex inputs(&element->inputs);
    CFBDPinIndex outputs(&element->outputs);
    pending.clear();

    // Which library pins the file names; IEC names ignore case, so "In1"
    // is the library's IN1 and keeps the file's spelling.
    std::vector<bool> namedInputs(size_t(libraryInputs.size()), false);
    std::vector<bool> namedOutputs(size_t(libraryOutputs.size()), false);
    auto libraryPin = [&](const QLatin1String &name, bool output) {
        const QVector<CFBDPin> &pins = output ? libraryOutputs : libraryInputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (pins.at(i).name == name)
                return i;
        }
        for (int i = 0; i < pins.size(); ++i) {
            if (QString::compare(pins.at(i).name, name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    auto typed = [&](int known, bool output, CFBDPin *pin) {
        if (known >= 0) {
            pin->type = (output ? libraryOutputs : libraryInputs).at(known).type;
        } else if (pin->name.compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0
                   || pin->name.compare(QLatin1String("ENO"), Qt::CaseInsensitive) == 0) {
            pin->type = CFBDPinType::Bool;
        } else if (!output && type && type->extensible && !libraryInputs.isEmpty()) {
            pin->type = libraryInputs.last().type;
        }
    };

    for (const char *section : {"inputVariables", "inOutVariables", "outputVariables"}) {
        const bool inOut = section[2] == 'O';
        const bool output = section[0] == 'o';

        for (pugi::xml_node item = x.child(node, section).first_child(); item;
             item = item.next_sibling()) {
            if (!x.is(item, "variable"))
                continue;
            const pugi::xml_attribute parameter = item.attribute("formalParameter");
            if (!parameter)
                return fail(item, tr("a variable in <%1> has no formalParameter").arg(qs(section)));
            // A pin the type declares shares its name with the library,
            // unless the file spells it otherwise.
            CFBDPin pin;
            const QLatin1String ascii(parameter.value());
            const int knownIn = inOut || !output ? libraryPin(ascii, false) : -1;
            const int knownOut = inOut || output ? libraryPin(ascii, true) : -1;
            const int known = output ? knownOut : knownIn;
            const QVector<CFBDPin> &libraryPins = output ? libraryOutputs : libraryInputs;
            pin.name = known >= 0 && libraryPins.at(known).name == ascii
                    ? libraryPins.at(known).name
                    : qs(parameter.value());

            pin.inOut = inOut;
            if (!qualifiers(item, &pin, ""))
                return false;
            typed(known, output, &pin);
            const pugi::xml_node pointIn = x.child(item, "connectionPointIn");
            const pugi::xml_node pointOut = x.child(item, "connectionPointOut");
            if (inOut || !output) {
                CFBDPin input = pin;
                placePin(pointIn, &input);
                if (inputs.find(pin.name) >= 0 || (knownIn >= 0 && namedInputs[size_t(knownIn)]))
                    return fail(item,
                                tr("block %1 lists pin '%2' twice")
                                        .arg(element->localId)
                                        .arg(pin.name));
                if (knownIn >= 0)
                    namedInputs[size_t(knownIn)] = true;
                pending.push_back({pointIn, inputs.add(input)});
            }
            if (inOut || output) {
                placePin(pointOut, &pin);
                if (outputs.find(pin.name) >= 0
                    || (knownOut >= 0 && namedOutputs[size_t(knownOut)]))
                    return fail(item,
                                tr("block %1 lists pin '%2' twice")
                                        .arg(element->localId)
                                        .arg(pin.name));
                if (knownOut >= 0)
                    namedOutputs[size_t(knownOut)] = true;
                outputs.add(pin);
            }
        }
    }
    for (int i = 0; i < libraryInputs.size(); ++i) {
        if (!namedInputs[size_t(i)])
            inputs.add(libraryInputs.at(i));
    }
    for (int i = 0; i < libraryOutputs.size(); ++i) {
        if (!namedOutputs[size_t(i)])
            outputs.add(libraryOutputs.at(i));
    }
    for (const Pending &item : pending) {
        if (!connectionIn(item.point, element->localId, item.index))
            return false;
    }
    return true;
}

void CFBDBodyExtractor::typeFromDeclaration(CFBDElement *element)
{
    const CFBDVariable *variable = declared.value(element->name.trimmed());
    CFBDPinType::Type type;
    if (!variable || !CFBDPinType::fromName(variable->type, &type))
        return;
    for (CFBDPin &pin : element->inputs)
        pin.type = type;
    for (CFBDPin &pin : element->outputs)
        pin.type = type;
}

bool CFBDBodyExtractor::element(pugi::xml_node node, const char *name)
{
    static const struct
    {
        const char *tag;
        CFBDElement::Kind kind;
        bool input;
        bool output;
    } kinds[] = {{"block", CFBDElement::Block, false, false},
                 {"inVariable", CFBDElement::InVariable, false, true},
                 {"outVariable", CFBDElement::OutVariable, true, false},
                 {"inOutVariable", CFBDElement::InOutVariable, true, true},
                 {"connector", CFBDElement::Connector, true, false},
                 {"continuation", CFBDElement::Continuation, false, true},
                 {"comment", CFBDElement::Comment, false, false},
                 {"jump", CFBDElement::Jump, true, false},
                 {"label", CFBDElement::Label, false, false},
                 {"return", CFBDElement::Return, true, false}};
    const auto *kind = std::find_if(std::begin(kinds), std::end(kinds),
                                    [&](const auto &entry) { return sameText(entry.tag, name); });

    qint64 id = -1;
    const bool numbered = bool(node.attribute("localId"));
    if (numbered && !localId(node, "localId", &id))
        return false;
    if (numbered) {
        if (d.elements.contains(id) || foreign.contains(id))
            return fail(node, tr("localId %1 is used twice").arg(id));
        if (keepNodes)
            nodes.insert(id, node);
    }
    if (kind == std::end(kinds)) {
        // Kept in the tree where it is; its id stays taken.
        if (numbered) {
            d.foreignIds.append(id);
            foreign.insert(id);
        }
        d.unsupported.append(numbered
                                     ? tr("%1 %2 (line %3)").arg(qs(name)).arg(id).arg(x.line(node))
                                     : tr("%1 (line %2)").arg(qs(name)).arg(x.line(node)));
        return true;
    }
    if (!numbered)
        return fail(node, tr("<%1> has no localId").arg(qs(name)));

    CFBDElement element;
    element.localId = id;
    element.kind = kind->kind;
    pugi::xml_node position = x.child(node, "position");
    if (!position)
        return fail(node, tr("%1 %2 has no position").arg(qs(name)).arg(id));
    if (!point(position, &element.position))
        return false;
    qreal width = 0, height = 0;
    if (!number(node, "width", &width, false) || !number(node, "height", &height, false))
        return false;
    if (width < 0 || height < 0)
        return fail(node, tr("%1 %2 has a negative size").arg(qs(name)).arg(id));
    if (node.attribute("width") || node.attribute("height"))
        element.size = QSizeF(width, height);
    if (node.attribute("executionOrderId")
        && !localId(node, "executionOrderId", &element.executionOrderId))
        return false;

    switch (element.kind) {
    case CFBDElement::Block:
        element.typeName = qs(node.attribute("typeName").value());
        if (element.typeName.isEmpty())
            return fail(node, tr("block %1 has no typeName").arg(id));
        element.name = qs(node.attribute("instanceName").value());
        if (!blockPins(node, &element))
            return false;
        d.elements.insert(id, element);
        return true;
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        element.name = CFBDProjectIndex::allText(x.child(node, "expression"));
        break;
    case CFBDElement::Connector:
    case CFBDElement::Continuation:
        element.name = qs(node.attribute("name").value());
        break;
    case CFBDElement::Jump:
    case CFBDElement::Label:
        element.name = qs(node.attribute("label").value());
        break;
    case CFBDElement::Comment:
        element.name = CFBDProjectIndex::allText(x.child(node, "content")).trimmed();
        break;
    case CFBDElement::Return:
        break;
    }
    const bool inOut = element.kind == CFBDElement::InOutVariable;
    if (kind->input) {
        CFBDPin pin;
        pin.inOut = inOut;
        if ((element.kind == CFBDElement::OutVariable || inOut)
            && !qualifiers(node, &pin, inOut ? "In" : ""))
            return false;
        placePin(x.child(node, "connectionPointIn"), &pin);
        element.inputs.append(pin);
    }
    if (kind->output) {
        CFBDPin pin;
        pin.inOut = inOut;
        if ((element.kind == CFBDElement::InVariable || inOut)
            && !qualifiers(node, &pin, inOut ? "Out" : ""))
            return false;
        placePin(x.child(node, "connectionPointOut"), &pin);
        element.outputs.append(pin);
    }
    if (element.kind == CFBDElement::InVariable || element.kind == CFBDElement::OutVariable
        || inOut)
        typeFromDeclaration(&element);
    d.elements.insert(id, element);
    if (kind->input && !connectionIn(x.child(node, "connectionPointIn"), id, 0))
        return false;
    return true;
}

bool CFBDBodyExtractor::resolve()
{
    // Outputs by name, only for the few blocks with very many outputs.
    QHash<qint64, QHash<QString, int>> outputIndex;
    for (const Link &link : qAsConst(links)) {
        const auto source = d.elements.constFind(link.ref);
        if (source == d.elements.constEnd()) {
            if (!foreign.contains(link.ref))
                return fail(link.node,
                            tr("a connection names localId %1, which the diagram does not hold")
                                    .arg(link.ref));
            CFBDPin &pin = d.elements[link.toId].inputs[link.toPin];
            pin.foreignRefId = link.ref;
            pin.foreignParameter = qs(link.parameter);
            continue;
        }
        const QVector<CFBDPin> &outputs = source->outputs;
        if (outputs.isEmpty())
            return fail(link.node,
                        tr("a connection starts at %1, which has no output").arg(link.ref));
        int from = 0;
        if (source->kind == CFBDElement::Block) {
            if (link.hasParameter) {
                from = -1;
                if (outputs.size() <= 16) {
                    for (int i = 0; i < outputs.size() && from < 0; ++i) {
                        if (outputs.at(i).name == QLatin1String(link.parameter))
                            from = i;
                    }
                } else {
                    QHash<QString, int> &index = outputIndex[source->localId];
                    if (index.isEmpty()) {
                        for (int i = 0; i < outputs.size(); ++i)
                            index.insert(outputs.at(i).name, i);
                    }
                    from = index.value(qs(link.parameter), -1);
                }
                // IEC names ignore case: a connection may spell the pin otherwise.
                for (int i = 0; i < outputs.size() && from < 0; ++i) {
                    if (QString::compare(outputs.at(i).name, QLatin1String(link.parameter),
                                         Qt::CaseInsensitive)
                        == 0)
                        from = i;
                }
                if (from < 0)
                    return fail(link.node,
                                tr("block %1 has no output '%2'")
                                        .arg(link.ref)
                                        .arg(qs(link.parameter)));
            } else {
                // Without a formal parameter: the first output that is not ENO.
                if (outputs.size() > 1 && outputs.first().name == QLatin1String("ENO"))
                    from = 1;
            }
        }
        CFBDWire wire;
        wire.fromId = link.ref;
        wire.fromPin = from;
        wire.toId = link.toId;
        wire.toPin = link.toPin;
        wire.points = link.points;
        d.wires.append(wire);
    }
    std::sort(d.wires.begin(), d.wires.end(), [](const CFBDWire &a, const CFBDWire &b) {
        return a.toId != b.toId ? a.toId < b.toId : a.toPin < b.toPin;
    });
    return true;
}

// The grid the file says its FBD bodies are drawn on; 0 where it says
// none.
QSizeF CFBDBodyExtractor::scaling(pugi::xml_node fbd) const
{
    pugi::xml_node root = fbd;
    while (root.parent() && root.parent().type() != pugi::node_document)
        root = root.parent();
    const pugi::xml_node scale = x.child(
            x.child(x.child(x.child(root, "contentHeader"), "coordinateInfo"), "fbd"), "scaling");
    qreal step[2] = {0, 0};
    const char *const names[2] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        const auto text = trimmed(scale.attribute(names[i]).value());
        double value = 0;
        const auto parsed = std::from_chars(text.first, text.second, value);
        if (text.first != text.second && parsed.ec == std::errc() && parsed.ptr == text.second
            && std::isfinite(value) && value > 0 && value <= 1000)
            step[i] = value;
    }
    return QSizeF(step[0], step[1]);
}

bool CFBDBodyExtractor::run(pugi::xml_node fbd, CFBDDiagram *diagram)
{
    d = *diagram;
    for (const CFBDVariable &variable : qAsConst(d.variables))
        declared.insert(variable.name, &variable);
    for (pugi::xml_node item = fbd.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element)
            continue;
        const char *name = x.local(item);
        if (!element(item, name ? name : item.name()))
            return false;
    }
    if (!resolve())
        return false;
    d.grid = CFBDDiagramGrid::infer(d, scaling(fbd));
    declared.clear();
    *diagram = d;
    return true;
}
