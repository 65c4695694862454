#include "document/cfbdproject.h"

#include "document/cfbdprojectdata.h"

#include "layout/cfbdblockgeometry.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdidentifier.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qset.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDProject", text);
}

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// XML 1.0 cannot carry most control characters or unpaired surrogates:
// they are written as U+FFFD.
QString xmlSafe(const QString &text)
{
    QString safe = text;
    for (int i = 0; i < safe.size(); ++i) {
        const QChar ch = safe.at(i);
        const ushort code = ch.unicode();
        bool bad = (code < 0x20 && code != 0x9 && code != 0xa && code != 0xd) || code == 0xfffe
                || code == 0xffff;
        if (ch.isHighSurrogate()) {
            if (i + 1 < safe.size() && safe.at(i + 1).isLowSurrogate())
                ++i;
            else
                bad = true;
        } else if (ch.isLowSurrogate()) {
            bad = true;
        }
        if (bad)
            safe[i] = QChar(ushort(0xfffd));
    }
    return safe;
}

std::string safe8(const QString &text)
{
    return utf8(xmlSafe(text));
}

// xsd:decimal has no exponent.
std::string decimal(qreal value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(qint64(value));
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return utf8(text);
}

const char *const tc6Namespace = "http://www.plcopen.org/xml/tc6_0201";
const char *const tc6Version1Namespace = "http://www.plcopen.org/xml/tc6.xsd";
const char *const xhtmlNamespace = "http://www.w3.org/1999/xhtml";
const char *const editorNamespaceText = "http://fbdeditorwidget.example.org/tc6/editor";

// The text of an attribute without the blanks xsd allows around it.
std::pair<const char *, const char *> trimmed(const char *text)
{
    const char *end = text + std::strlen(text);
    while (text < end && (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r'))
        ++text;
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r'))
        --end;
    return {text, end};
}

bool sameText(const char *a, const char *b)
{
    return std::strcmp(a, b) == 0;
}

// The namespace a prefix ("" for the default one) stands for at node.
const char *namespaceOf(pugi::xml_node node, const std::string &prefix)
{
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
    for (; node; node = node.parent()) {
        if (node.type() != pugi::node_element)
            break;
        const pugi::xml_attribute declared = node.attribute(attribute.c_str());
        if (declared)
            return declared.value();
    }
    return "";
}

struct Connection
{
    qint64 ref = -1;
    QString parameter;
    QVector<QPointF> points;
    bool operator==(const Connection &other) const
    {
        return ref == other.ref && parameter == other.parameter && points == other.points;
    }
    bool operator!=(const Connection &other) const { return !(*this == other); }
};

// Takes one FBD body out of the tree as a diagram, and remembers which
// node each element came from.
class Extractor
{
public:
    Extractor(const CFBDProject::Data &data, const CFBDProject &project) : x(data), p(project) { }

    bool run(pugi::xml_node fbd, CFBDDiagram *diagram);

    QString error;
    // Filled only when asked for: the writer needs it, the reader not.
    bool keepNodes = false;
    QHash<qint64, pugi::xml_node> nodes;

private:
    // The formal parameter stays in the tree's text until it is needed.
    struct Link
    {
        qint64 toId;
        int toPin;
        qint64 ref;
        const char *parameter;
        bool hasParameter;
        QVector<QPointF> points;
        pugi::xml_node node;
    };

    bool fail(pugi::xml_node node, const QString &message)
    {
        if (error.isEmpty())
            error = tr("Line %1: %2").arg(x.line(node)).arg(message);
        return false;
    }
    bool element(pugi::xml_node node, const char *name);
    bool number(pugi::xml_node node, const char *attribute, qreal *value, bool required);
    bool point(pugi::xml_node node, QPointF *at);
    bool localId(pugi::xml_node node, const char *attribute, qint64 *id);
    bool flag(pugi::xml_node node, const char *attribute, bool *value);
    bool qualifiers(pugi::xml_node node, CFBDPin *pin, const char *suffix);
    bool connectionIn(pugi::xml_node point, qint64 toId, int toPin);
    bool blockPins(pugi::xml_node node, CFBDElement *element);
    bool resolve();
    void typeFromDeclaration(CFBDElement *element);

    const CFBDProject::Data &x;
    const CFBDProject &p;
    CFBDDiagram d;
    QSet<qint64> foreign;
    QVector<Link> links;
    QHash<QString, const CFBDVariable *> declared;
    QHash<QString, const CFBDBlockType *> types;
    struct Pending
    {
        pugi::xml_node point;
        int index;
    };
    std::vector<Pending> pending;
};

bool Extractor::number(pugi::xml_node node, const char *attribute, qreal *value, bool required)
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
    if (std::fabs(read) > qreal(CFBDProject::MaxCoordinate))
        return fail(node,
                    tr("%1 %2 is out of range (at most %3 either way)")
                            .arg(qs(attribute), qs(found.value()))
                            .arg(qint64(CFBDProject::MaxCoordinate)));
    *value = read;
    return true;
}

bool Extractor::point(pugi::xml_node node, QPointF *at)
{
    qreal px = 0, py = 0;
    if (!number(node, "x", &px, true) || !number(node, "y", &py, true))
        return false;
    *at = QPointF(px, py);
    return true;
}

bool Extractor::localId(pugi::xml_node node, const char *attribute, qint64 *id)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        return fail(node, tr("<%1> has no %2").arg(qs(node.name()), qs(attribute)));
    const auto text = trimmed(found.value());
    qint64 value = -1;
    const auto parsed = std::from_chars(text.first, text.second, value);
    const bool ok = parsed.ec == std::errc() && parsed.ptr == text.second && value >= 0
            && text.first != text.second && *text.first != '-';
    if (!ok || value > CFBDProject::MaxLocalId)
        return fail(node,
                    tr("%1 '%2' is not a number from 0 to %3")
                            .arg(qs(attribute), qs(found.value()))
                            .arg(qint64(CFBDProject::MaxLocalId)));
    *id = value;
    return true;
}

bool Extractor::flag(pugi::xml_node node, const char *attribute, bool *value)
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

bool Extractor::qualifiers(pugi::xml_node node, CFBDPin *pin, const char *suffix)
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

bool Extractor::connectionIn(pugi::xml_node point, qint64 toId, int toPin)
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

// Finds pins by name: a block with very many pins gets a hash, so that
// loading stays linear.
class PinIndex
{
public:
    explicit PinIndex(QVector<CFBDPin> *pins) : m_pins(pins) { }
    int find(const QString &name)
    {
        if (m_pins->size() <= linear) {
            for (int i = 0; i < m_pins->size(); ++i) {
                if (m_pins->at(i).name == name)
                    return i;
            }
            return -1;
        }
        while (m_hashed < m_pins->size()) {
            m_hash.insert(m_pins->at(m_hashed).name, m_hashed);
            ++m_hashed;
        }
        return m_hash.value(name, -1);
    }
    int add(const CFBDPin &pin)
    {
        m_pins->append(pin);
        return int(m_pins->size()) - 1;
    }

private:
    static constexpr int linear = 16;
    QVector<CFBDPin> *m_pins;
    QHash<QString, int> m_hash;
    int m_hashed = 0;
};

bool Extractor::blockPins(pugi::xml_node node, CFBDElement *element)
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
    PinIndex knownInputs(&libraryInputs);
    PinIndex knownOutputs(&libraryOutputs);
    PinIndex inputs(&element->inputs);
    PinIndex outputs(&element->outputs);
    pending.clear();

    auto typed = [&](const QString &name, bool output, CFBDPin *pin) {
        const int known = output ? knownOutputs.find(name) : knownInputs.find(name);
        if (known >= 0) {
            pin->type = (output ? libraryOutputs : libraryInputs).at(known).type;
        } else if (name == QLatin1String("EN") || name == QLatin1String("ENO")) {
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
            // A pin the type declares shares its name with the library.
            CFBDPin pin;
            const QLatin1String ascii(parameter.value());
            const QVector<CFBDPin> &libraryPins = output ? libraryOutputs : libraryInputs;
            const auto known = std::find_if(libraryPins.cbegin(), libraryPins.cend(),
                                            [&](const CFBDPin &p) { return p.name == ascii; });
            pin.name = known != libraryPins.cend() ? known->name : qs(parameter.value());

            pin.inOut = inOut;
            if (!qualifiers(item, &pin, ""))
                return false;
            typed(pin.name, output, &pin);
            if (inOut || !output) {
                if (inputs.find(pin.name) >= 0)
                    return fail(item,
                                tr("block %1 lists pin '%2' twice")
                                        .arg(element->localId)
                                        .arg(pin.name));
                pending.push_back({x.child(item, "connectionPointIn"), inputs.add(pin)});
            }
            if (inOut || output) {
                if (outputs.find(pin.name) >= 0)
                    return fail(item,
                                tr("block %1 lists pin '%2' twice")
                                        .arg(element->localId)
                                        .arg(pin.name));
                outputs.add(pin);
            }
        }
    }
    for (const CFBDPin &pin : qAsConst(libraryInputs)) {
        if (inputs.find(pin.name) < 0)
            inputs.add(pin);
    }
    for (const CFBDPin &pin : qAsConst(libraryOutputs)) {
        if (outputs.find(pin.name) < 0)
            outputs.add(pin);
    }
    for (const Pending &item : pending) {
        if (!connectionIn(item.point, element->localId, item.index))
            return false;
    }
    return true;
}

void Extractor::typeFromDeclaration(CFBDElement *element)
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

bool Extractor::element(pugi::xml_node node, const char *name)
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
        element.name = CFBDProject::Data::allText(x.child(node, "expression"));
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
        element.name = CFBDProject::Data::allText(x.child(node, "content")).trimmed();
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
        element.inputs.append(pin);
    }
    if (kind->output) {
        CFBDPin pin;
        pin.inOut = inOut;
        if ((element.kind == CFBDElement::InVariable || inOut)
            && !qualifiers(node, &pin, inOut ? "Out" : ""))
            return false;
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

bool Extractor::resolve()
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

bool Extractor::run(pugi::xml_node fbd, CFBDDiagram *diagram)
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
    declared.clear();
    *diagram = d;
    return true;
}

// Checks what the parser does not: bounded depth and text, one root, no DTD.
// Every '&' outside comments, CDATA sections and processing instructions
// must start one of XML's own references: without a DTD there are no
// others, and the parser would keep an unknown one as text.
bool checkReferences(const QByteArray &text, const CFBDProject::Data &data, QString *error)
{
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    // UTF-16 files are left to the parser.
    if (text.size() >= 2 && (text.at(0) == '\0' || text.at(1) == '\0' || uchar(text.at(0)) >= 0xfe))
        return true;
    auto skipTo = [&](const char *from, const char *closing) {
        const QByteArray needle(closing);
        const int at = text.indexOf(needle, int(from - begin));
        return at < 0 ? end : begin + at + needle.size();
    };
    // Only three characters matter, all rare in markup: '&', and '!' or
    // '?' right after '<', which open a comment, a CDATA section, a DTD or
    // a processing instruction. memchr finds each fast.
    auto nextOf = [&](char ch, const char *from) {
        if (from >= end)
            return end;
        const void *found = std::memchr(from, ch, size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *amp = nextOf('&', begin);
    const char *bang = nextOf('!', begin);
    const char *question = nextOf('?', begin);
    for (;;) {
        const char *next = std::min({amp, bang, question});
        if (next >= end)
            break;
        if (next != amp) {
            const char *after = next + 1;
            if (next > begin && next[-1] == '<') {
                const qint64 left = end - next + 1;
                const char *open = next - 1;
                if (next == question)
                    after = skipTo(next + 1, "?>");
                else if (left >= 4 && std::memcmp(open, "<!--", 4) == 0)
                    after = skipTo(open + 4, "-->");
                else if (left >= 9 && std::memcmp(open, "<![CDATA[", 9) == 0)
                    after = skipTo(open + 9, "]]>");
                else if (left >= 9 && std::memcmp(open, "<!DOCTYPE", 9) == 0)
                    return true; // refused as such once parsed
            }
            if (amp < after)
                amp = nextOf('&', after);
            if (bang < after)
                bang = nextOf('!', after);
            if (question < after)
                question = nextOf('?', after);
            continue;
        }
        const char *name = next + 1;
        const char *semicolon = name;
        while (semicolon < end && semicolon - name < 12 && *semicolon != ';')
            ++semicolon;
        const QByteArray reference = QByteArray::fromRawData(name, int(semicolon - name));
        bool known = semicolon < end && *semicolon == ';'
                && (reference == "amp" || reference == "lt" || reference == "gt"
                    || reference == "quot" || reference == "apos");
        if (!known && semicolon < end && *semicolon == ';' && reference.startsWith('#')) {
            const bool hex = reference.size() > 2 && reference.at(1) == 'x';
            known = reference.size() > (hex ? 2 : 1);
            for (int i = hex ? 2 : 1; i < reference.size() && known; ++i)
                known = hex ? std::isxdigit(uchar(reference.at(i)))
                            : std::isdigit(uchar(reference.at(i)));
        }
        if (!known) {
            *error = tr("Line %1: '&%2' is not a reference XML knows without a DTD")
                             .arg(data.line(next - begin))
                             .arg(QString::fromUtf8(reference.left(12)));
            return false;
        }
        amp = nextOf('&', semicolon + 1);
    }
    return true;
}

bool checkTree(const CFBDProject::Data &data, QString *error)
{
    QSet<QByteArray> names;
    auto fail = [&](pugi::xml_node node, const QString &message) {
        *error = tr("Line %1: %2").arg(data.line(node)).arg(message);
        return false;
    };
    int roots = 0;
    for (pugi::xml_node item = data.doc.first_child(); item; item = item.next_sibling()) {
        switch (item.type()) {
        case pugi::node_doctype:
            return fail(item,
                        tr("the file has a document type declaration (DTD); PLCopen "
                           "projects have none"));
        case pugi::node_element:
            if (++roots > 1)
                return fail(item, tr("there is more after the project element"));
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (QByteArray(item.value()).trimmed().isEmpty())
                break;
            return fail(item,
                        roots ? tr("there is more after the project element")
                              : tr("there is text before the project element"));
        default:
            break;
        }
    }
    if (!roots) {
        *error = tr("Line 1: the file holds no XML element");
        return false;
    }
    int depth = 0;
    pugi::xml_node node = data.doc.document_element();
    while (node) {
        if (node.type() == pugi::node_element) {
            // The parser takes an attribute given twice; XML does not.
            int count = 0;
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute()) {
                if (std::strlen(attribute.value()) > size_t(CFBDProject::MaxTextBytes))
                    return fail(node,
                                tr("an attribute is longer than %1 bytes")
                                        .arg(qint64(CFBDProject::MaxTextBytes)));
                ++count;
            }
            if (count > 1 && count <= 8) {
                for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                    for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                        if (sameText(a.name(), b.name()))
                            return fail(node,
                                        tr("<%1> has attribute %2 twice")
                                                .arg(qs(node.name()), qs(a.name())));
                    }
                }
            } else if (count > 8) {
                names.clear();
                for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                     attribute = attribute.next_attribute()) {
                    const QByteArray name = QByteArray::fromRawData(
                            attribute.name(), int(std::strlen(attribute.name())));
                    if (names.contains(name))
                        return fail(node,
                                    tr("<%1> has attribute %2 twice")
                                            .arg(qs(node.name()), qs(attribute.name())));
                    names.insert(name);
                }
            }
        } else if (std::strlen(node.value()) > size_t(CFBDProject::MaxTextBytes)) {
            return fail(
                    node,
                    tr("a text is longer than %1 bytes").arg(qint64(CFBDProject::MaxTextBytes)));
        }
        if (node.first_child()) {
            if (++depth > CFBDProject::MaxDepth)
                return fail(node,
                            tr("elements are nested deeper than %1")
                                    .arg(qint64(CFBDProject::MaxDepth)));
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (depth < 0 || node == data.doc.document_element())
                node = pugi::xml_node();
        }
        if (node)
            node = node.next_sibling();
    }
    return true;
}

} // namespace

CFBDProject::CFBDProject() = default;
CFBDProject::CFBDProject(const CFBDProject &other) = default;
CFBDProject &CFBDProject::operator=(const CFBDProject &other) = default;
CFBDProject::~CFBDProject() = default;

QString CFBDProject::editorNamespace()
{
    return qs(editorNamespaceText);
}

bool CFBDProject::read(QIODevice *device, CFBDProject *project, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const QString tooLarge
            = tr("Line 1: the file is larger than %1 bytes").arg(qint64(MaxFileBytes));
    // Read whole into one buffer, sized from the file when it can be, so
    // that the bytes are parsed where they are.
    const qint64 known
            = device->isSequential() ? 0 : std::max<qint64>(device->size() - device->pos(), 0);
    if (known > qint64(MaxFileBytes))
        return fail(tooLarge);
    QByteArray data(int(known + 1), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled > qint64(MaxFileBytes))
                return fail(tooLarge);
            data.resize(int(std::min<qint64>(qint64(MaxFileBytes) + 1,
                                             std::max<qint64>(filled * 2, 65536))));
        }
        const qint64 got = device->read(data.data() + filled, data.size() - filled);
        if (got < 0)
            return fail(tr("Line 1: cannot read: %1").arg(device->errorString()));
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > qint64(MaxFileBytes))
        return fail(tooLarge);
    data.resize(int(filled));
    return parse(std::move(data), false, project, error);
}

bool CFBDProject::read(const QByteArray &bytes, CFBDProject *project, QString *error)
{
    return parse(bytes, false, project, error);
}

namespace {

// Whether text is well-formed UTF-8 of characters XML 1.0 allows. The
// parser checks neither, and what it let through would be written back
// as it came, into a file no other tool could read.
bool xmlCharacters(const char *text)
{
    const auto *at = reinterpret_cast<const unsigned char *>(text);
    while (*at) {
        const unsigned char lead = *at;
        uint code = 0;
        int more = 0;
        if (lead < 0x80) {
            if (lead < 0x20 && lead != 0x9 && lead != 0xa && lead != 0xd)
                return false;
            ++at;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            code = lead & 0x1fU;
            more = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            code = lead & 0x0fU;
            more = 2;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            code = lead & 0x07U;
            more = 3;
        } else {
            return false;
        }
        ++at;
        for (int i = 0; i < more; ++i, ++at) {
            if ((*at & 0xc0U) != 0x80U)
                return false;
            code = (code << 6) | (*at & 0x3fU);
        }
        const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
        if (overlong || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe
            || code == 0xffff)
            return false;
    }
    return true;
}

// Every name, value and text of the tree, visited without recursion.
bool checkCharacters(const CFBDProject::Data &data, pugi::xml_node root, QString *why)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        bool good = xmlCharacters(node.name()) && xmlCharacters(node.value());
        for (pugi::xml_attribute a = node.first_attribute(); good && a; a = a.next_attribute())
            good = xmlCharacters(a.name()) && xmlCharacters(a.value());
        if (!good) {
            *why = QCoreApplication::translate("CFBDProject",
                                               "Line %1: a character that XML does not allow, or "
                                               "bytes that are not UTF-8")
                           .arg(data.line(node));
            return false;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return true;
}

} // namespace

bool CFBDProject::parse(QByteArray bytes, bool fresh, CFBDProject *project, QString *error)
{
    QString why;
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (bytes.size() > qint64(MaxFileBytes))
        return fail(tr("Line 1: the file is larger than %1 bytes").arg(qint64(MaxFileBytes)));
    // An empty array has no buffer of its own for the parser to end in.
    if (bytes.isEmpty())
        return fail(tr("Line 1: the file holds no XML element"));
    auto data = QSharedPointer<Data>::create();
    data->source = std::move(bytes);
    // Parsed in place: the tree points into this copy, which it owns.
    char *text = data->source.data();
    const char *const end = text + data->source.size();
    for (const char *at = text; at < end;) {
        const void *found = std::memchr(at, '\n', size_t(end - at));
        if (!found)
            break;
        at = static_cast<const char *>(found);
        data->newlines.push_back(quint32(at - text));
        ++at;
    }
    // The parser takes a NUL for the end of the text and would quietly drop
    // what follows; in UTF-8 no character is written with one. (UTF-16 and
    // UTF-32 files hold them in every character and are checked once
    // converted.)
    const auto *head = reinterpret_cast<const unsigned char *>(text);
    const bool wide = data->source.size() >= 2
            && ((head[0] == 0xfe && head[1] == 0xff) || (head[0] == 0xff && head[1] == 0xfe)
                || head[0] == 0 || head[1] == 0);
    if (!wide) {
        if (const void *nul = std::memchr(text, 0, size_t(data->source.size()))) {
            return fail(tr("Line %1: a NUL character, which XML does not allow")
                                .arg(data->line(static_cast<const char *>(nul) - text)));
        }
    }
    if (!checkReferences(data->source, *data, &why))
        return fail(why);
    data->fresh = fresh;
    // Whitespace is kept, so that the file comes back formatted as it was.
    // The parser takes the buffer's last byte for its end: it is given the
    // terminating NUL too (a QByteArray always has one), or a single
    // character after the root element would go unseen.
    const unsigned options = pugi::parse_default | (fresh ? 0U : unsigned(pugi::parse_ws_pcdata))
            | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype
            | pugi::parse_fragment;
    const pugi::xml_parse_result parsed = data->doc.load_buffer_inplace(
            text, size_t(data->source.size()) + (wide ? 0 : 1), options);
    if (!parsed) {
        if (parsed.status == pugi::status_no_document_element)
            return fail(tr("Line %1: the file holds no XML element").arg(data->line(0)));
        return fail(tr("Line %1: %2").arg(data->line(parsed.offset)).arg(qs(parsed.description())));
    }
    if (!checkTree(*data, &why))
        return fail(why);
    if (!checkCharacters(*data, data->doc.root(), &why))
        return fail(why);

    pugi::xml_node root = data->doc.document_element();
    const std::string rootName = root.name();
    const size_t colon = rootName.find(':');
    const std::string rootPrefix
            = colon == std::string::npos ? std::string() : rootName.substr(0, colon);
    const std::string local = colon == std::string::npos ? rootName : rootName.substr(colon + 1);
    const char *uri = namespaceOf(root, rootPrefix);
    if (local == "project" && sameText(uri, tc6Version1Namespace))
        return fail(tr("Line %1: this is a PLCopen TC6 XML version 1.0 project (namespace %2); "
                       "the editor reads version 2.01 (%3)")
                            .arg(data->line(root))
                            .arg(qs(tc6Version1Namespace), qs(tc6Namespace)));
    if (local != "project" || !sameText(uri, tc6Namespace))
        return fail(tr("Line %1: not a PLCopen TC6 project: the document element is {%2}%3, "
                       "expected {%4}project")
                            .arg(data->line(root))
                            .arg(qs(uri), qs(local.c_str()), qs(tc6Namespace)));
    data->prefix = rootPrefix.empty() ? std::string() : rootPrefix + ':';
    // The file is written back as UTF-8, whatever it was read as.
    pugi::xml_node declaration = data->doc.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding").set_value("UTF-8");

    data->name = qs(data->child(root, "contentHeader").attribute("name").value());
    for (pugi::xml_node type = data->child(data->child(root, "types"), "dataTypes").first_child();
         type; type = type.next_sibling()) {
        if (data->is(type, "dataType"))
            data->dataTypes.append(qs(type.attribute("name").value()));
    }
    for (pugi::xml_node item = data->child(data->child(root, "addData"), "data"); item;
         item = item.next_sibling()) {
        if (data->is(item, "data") && sameText(item.attribute("name").value(), editorNamespaceText))
            data->businessType = qs(
                    item.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })
                            .attribute("businessType")
                            .value());
    }
    data->collectBodies(root, &data->bodyNodes, &data->bodies, &data->pous, &data->pouVariables);

    // The project's functions and function blocks, as blocks.
    for (int i = 0; i < data->pous.size(); ++i) {
        const Pou &pou = data->pous.at(i);
        const bool function = pou.pouType == QLatin1String("function");
        if (!function && pou.pouType != QLatin1String("functionBlock"))
            continue;
        CFBDBlockType type;
        type.typeName = pou.name;
        type.category = tr("Project");
        type.kind = function ? CFBDBlockType::Function : CFBDBlockType::FunctionBlock;
        auto pin = [](const CFBDVariable &variable, bool inOut) {
            CFBDPin made;
            made.name = variable.name;
            made.inOut = inOut;
            CFBDPinType::fromName(variable.type, &made.type);
            return made;
        };
        if (function) {
            // The return value is the function's first output.
            CFBDVariable result;
            result.name = QStringLiteral("OUT");
            type.outputs.append(pin(result, false));
        }
        for (const CFBDVariable &variable : data->pouVariables.at(i)) {
            if (variable.section == CFBDVariable::Input)
                type.inputs.append(pin(variable, false));
            else if (variable.section == CFBDVariable::Output)
                type.outputs.append(pin(variable, false));
            else if (variable.section == CFBDVariable::InOut) {
                type.inputs.append(pin(variable, true));
                type.outputs.append(pin(variable, true));
            }
        }
        data->userTypeIndex.insert(type.typeName, int(data->userTypes.size()));
        data->userTypes.append(type);
    }
    // A function's return type.
    {
        int index = 0;
        pugi::xml_node pous = data->child(data->child(root, "types"), "pous");
        for (pugi::xml_node pou = pous.first_child(); pou; pou = pou.next_sibling()) {
            if (!data->is(pou, "pou"))
                continue;
            const auto found = data->userTypeIndex.constFind(data->pous.at(index).name);
            if (found != data->userTypeIndex.constEnd()
                && data->pous.at(index).pouType == QLatin1String("function")) {
                const QString returned
                        = data->typeText(data->child(data->child(pou, "interface"), "returnType"));
                CFBDPinType::fromName(returned, &data->userTypes[*found].outputs[0].type);
            }
            ++index;
        }
    }

    CFBDProject made;
    made.d = data;
    *project = made;
    return true;
}

CFBDProject CFBDProject::of(const CFBDDiagram &diagram)
{
    return diagram.project ? *diagram.project : CFBDProject();
}

bool CFBDProject::isNull() const
{
    return !d;
}

QString CFBDProject::name() const
{
    return d ? d->name : QString();
}

QString CFBDProject::businessType() const
{
    return d ? d->businessType : QString();
}

QVector<CFBDProject::Pou> CFBDProject::pous() const
{
    return d ? d->pous : QVector<Pou>();
}

QStringList CFBDProject::dataTypes() const
{
    return d ? d->dataTypes : QStringList();
}

QVector<CFBDProject::Body> CFBDProject::bodies() const
{
    return d ? d->bodies : QVector<Body>();
}

QString CFBDProject::bodyTitle(int body) const
{
    if (!d || body < 0 || body >= d->bodies.size())
        return QString();
    const Body &entry = d->bodies.at(body);
    QString pou = d->pous.at(entry.pou).name;
    switch (entry.owner) {
    case Body::PouBody:
        break;
    case Body::ActionBody:
        return tr("%1.%2 (action)").arg(pou, entry.ownerName);
    case Body::TransitionBody:
        return tr("%1.%2 (transition)").arg(pou, entry.ownerName);
    }
    return pou;
}

int CFBDProject::firstFbdBody() const
{
    if (!d)
        return -1;
    int any = -1;
    for (int i = 0; i < d->bodies.size(); ++i) {
        if (d->bodies.at(i).language != QLatin1String("FBD"))
            continue;
        if (d->bodies.at(i).owner == Body::PouBody)
            return i;
        if (any < 0)
            any = i;
    }
    return any;
}

bool CFBDProject::isFbd(int body) const
{
    return d && body >= 0 && body < d->bodies.size()
            && d->bodies.at(body).language == QLatin1String("FBD");
}

bool CFBDProject::isKeptOnly(int body) const
{
    if (!d || body < 0 || body >= d->bodies.size())
        return false;
    const QString &language = d->bodies.at(body).language;
    return language == QLatin1String("LD") || language == QLatin1String("SFC");
}

QString CFBDProject::bodyText(int body) const
{
    if (!d || body < 0 || body >= d->bodies.size())
        return QString();
    const QString &language = d->bodies.at(body).language;
    if (language != QLatin1String("ST") && language != QLatin1String("IL"))
        return QString();
    return Data::allText(d->bodyNodes.at(size_t(body))).trimmed();
}

QVector<CFBDBlockType> CFBDProject::blockTypes() const
{
    return d ? d->userTypes : QVector<CFBDBlockType>();
}

const CFBDBlockType *CFBDProject::blockType(const QString &name) const
{
    if (!d)
        return nullptr;
    const auto found = d->userTypeIndex.constFind(name);
    return found == d->userTypeIndex.constEnd() ? nullptr : &d->userTypes.at(*found);
}

bool CFBDProject::pouBody(const QString &pouName, CFBDDiagram *body, QString *reason) const
{
    if (!d)
        return false;
    for (int i = 0; i < d->bodies.size(); ++i) {
        const Body &entry = d->bodies.at(i);
        if (entry.owner != Body::PouBody
            || d->pous.at(entry.pou).name.compare(pouName, Qt::CaseInsensitive) != 0)
            continue;
        if (!isFbd(i)) {
            if (reason)
                *reason = tr("its body is %1").arg(entry.language);
            return false;
        }
        return diagram(i, body, reason);
    }
    return false;
}

int CFBDProject::runnableBody(const QString &pouName) const
{
    if (!d)
        return -1;
    for (int i = 0; i < d->bodies.size(); ++i) {
        const Body &entry = d->bodies.at(i);
        if (entry.owner != Body::PouBody)
            continue;
        const Pou &pou = d->pous.at(entry.pou);
        const bool wanted = pouName.isEmpty() ? pou.pouType == QLatin1String("program")
                                              : pou.name.compare(pouName, Qt::CaseInsensitive) == 0;
        if (wanted && (isFbd(i) || !pouName.isEmpty()))
            return i;
    }
    return -1;
}

bool CFBDProject::diagram(int body, CFBDDiagram *diagram, QString *error) const
{
    if (!isFbd(body)) {
        if (error)
            *error = tr("body %1 is not an FBD body").arg(body);
        return false;
    }
    const Body &entry = d->bodies.at(body);
    CFBDDiagram made;
    made.name = d->name;
    made.businessType = d->businessType;
    made.pouName = d->pous.at(entry.pou).name;
    made.pouType = d->pous.at(entry.pou).pouType;
    made.variables = d->pouVariables.at(entry.pou);
    made.creationDateTime = qs(d->child(d->doc.document_element(), "fileHeader")
                                       .attribute("creationDateTime")
                                       .value());
    Extractor extractor(*d, *this);
    if (!extractor.run(d->bodyNodes.at(size_t(body)), &made)) {
        if (error)
            *error = extractor.error;
        return false;
    }
    CFBDProject shared;
    shared.d = d;
    made.project = QSharedPointer<const CFBDProject>::create(shared);
    made.body = body;
    *diagram = made;
    return true;
}

bool CFBDProject::setDiagram(const CFBDDiagram &diagram, QString *error)
{
    if (!d || !diagram.project || diagram.project->d != d || !isFbd(diagram.body)) {
        if (error)
            *error = tr("the diagram is not one of this project's bodies");
        return false;
    }
    m_edited.insert(diagram.body, diagram);
    return true;
}

namespace {

// Writes into a copy of the tree what one edited diagram changed against
// the body it was read from.
class Patcher
{
public:
    Patcher(const CFBDProject::Data &data, const CFBDProject &project) : x(data), p(project) { }

    bool apply(pugi::xml_node fbd, const CFBDDiagram &edited, CFBDDiagram *baseline,
               QString *error);

private:
    pugi::xml_node add(pugi::xml_node parent, const char *local)
    {
        return parent.append_child(x.tag(local).c_str());
    }
    // A new element of an indented file goes on a line of its own, indented
    // like the element before it.
    pugi::xml_node addIndented(pugi::xml_node parent, const char *local)
    {
        const pugi::xml_node last = parent.last_child();
        const pugi::xml_node element = parent.find_child(
                [](pugi::xml_node item) { return item.type() == pugi::node_element; });
        const pugi::xml_node before = element ? element.previous_sibling() : pugi::xml_node();
        if (last.type() != pugi::node_pcdata || before.type() != pugi::node_pcdata
            || !QByteArray(before.value()).trimmed().isEmpty()
            || !QByteArray(last.value()).trimmed().isEmpty())
            return add(parent, local);
        parent.insert_child_before(pugi::node_pcdata, last).set_value(before.value());
        return parent.insert_child_before(x.tag(local).c_str(), last);
    }
    pugi::xml_node addAfter(pugi::xml_node parent, pugi::xml_node after, const char *local)
    {
        return after ? parent.insert_child_after(x.tag(local).c_str(), after)
                     : parent.prepend_child(x.tag(local).c_str());
    }
    static void set(pugi::xml_node node, const char *name, const std::string &value)
    {
        pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            attribute = node.append_attribute(name);
        attribute.set_value(value.c_str());
    }
    void point(pugi::xml_node parent, const char *local, const QPointF &at)
    {
        pugi::xml_node made = add(parent, local);
        set(made, "x", decimal(at.x()));
        set(made, "y", decimal(at.y()));
    }
    Connection connectionOf(const CFBDDiagram &diagram, const CFBDElement &element, int pin) const;
    void writeConnection(pugi::xml_node pointIn, const Connection &connection);
    void pointIn(pugi::xml_node parent, const CFBDElement &element, int pin);
    void pointOut(pugi::xml_node parent, const CFBDElement &element, int pin);
    void pinAttributes(pugi::xml_node node, const CFBDPin &pin, const CFBDPin *old,
                       const char *suffix, bool withHidden);
    void setText(pugi::xml_node node, const QString &text);
    void build(pugi::xml_node fbd, const CFBDElement &element);
    void blockVariable(pugi::xml_node section, const CFBDElement &element, const CFBDPin &pin,
                       int input, int output);
    void patch(pugi::xml_node node, const CFBDElement &element, const CFBDElement &old);
    void patchBlockPins(pugi::xml_node node, const CFBDElement &element, const CFBDElement &old);
    pugi::xml_node pointInOf(pugi::xml_node node, const CFBDElement &element, int pin);

    const CFBDProject::Data &x;
    const CFBDProject &p;
    const CFBDDiagram *e = nullptr;
    const CFBDDiagram *b = nullptr;
    pugi::xml_node m_variablesOf;
    QHash<QString, pugi::xml_node> m_variables;
};

Connection Patcher::connectionOf(const CFBDDiagram &diagram, const CFBDElement &element,
                                 int pin) const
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

void Patcher::writeConnection(pugi::xml_node pointIn, const Connection &connection)
{
    for (pugi::xml_node item = pointIn.first_child(); item;) {
        pugi::xml_node next = item.next_sibling();
        if (x.is(item, "connection") || x.is(item, "expression"))
            pointIn.remove_child(item);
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

void Patcher::pointIn(pugi::xml_node parent, const CFBDElement &element, int pin)
{
    pugi::xml_node made = add(parent, "connectionPointIn");
    point(made, "relPosition", CFBDBlockGeometry::inputPoint(element, pin));
    writeConnection(made, connectionOf(*e, element, pin));
}

void Patcher::pointOut(pugi::xml_node parent, const CFBDElement &element, int pin)
{
    pugi::xml_node made = add(parent, "connectionPointOut");
    point(made, "relPosition", CFBDBlockGeometry::outputPoint(element, pin));
}

void Patcher::pinAttributes(pugi::xml_node node, const CFBDPin &pin, const CFBDPin *old,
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

void Patcher::setText(pugi::xml_node node, const QString &text)
{
    while (node.first_child())
        node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(safe8(text).c_str());
}

void Patcher::blockVariable(pugi::xml_node section, const CFBDElement &element, const CFBDPin &pin,
                            int input, int output)
{
    pugi::xml_node variable = add(section, "variable");
    set(variable, "formalParameter", safe8(pin.name));
    pinAttributes(variable, pin, nullptr, "", true);
    if (input >= 0)
        pointIn(variable, element, input);
    if (output >= 0)
        pointOut(variable, element, output);
}

void Patcher::build(pugi::xml_node fbd, const CFBDElement &element)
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

pugi::xml_node Patcher::pointInOf(pugi::xml_node node, const CFBDElement &element, int pin)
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
        found = item.prepend_child(x.tag("connectionPointIn").c_str());
        point(found, "relPosition", CFBDBlockGeometry::inputPoint(element, pin));
    }
    return found;
}

void Patcher::patchBlockPins(pugi::xml_node node, const CFBDElement &element,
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

    auto handle = [&](const CFBDPin &pin, int section, int input, int output) {
        const auto found = variables[section].find(pin.name);
        const CFBDPin *previous
                = input >= 0 ? oldInputs.value(pin.name) : oldOutputs.value(pin.name);
        if (found == variables[section].end() || !previous || previous->inOut != pin.inOut) {
            blockVariable(sectionNodes[section], element, pin, input, output);
            return;
        }
        found->used = true;
        pinAttributes(found->node, pin, previous, "", true);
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
            if (!it->used)
                sectionNodes[s].remove_child(it->node);
        }
    }
}

void Patcher::patch(pugi::xml_node node, const CFBDElement &element, const CFBDElement &old)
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
            while (content.first_child())
                content.remove_child(content.first_child());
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
        // A route the editor left as it was while an end moved: its ends
        // move with their pins (stored from the input end to the output).
        if (now.ref == then.ref && now.points == then.points && !now.points.isEmpty()) {
            now.points.first() += element.position - old.position;
            const CFBDElement *source = e->element(now.ref);
            const CFBDElement *was = b->element(now.ref);
            if (source && was)
                now.points.last() += source->position - was->position;
        }
        if (now == then)
            continue;
        pugi::xml_node pointIn = pointInOf(node, element, i);
        if (pointIn)
            writeConnection(pointIn, now);
    }
}

bool Patcher::apply(pugi::xml_node fbd, const CFBDDiagram &edited, CFBDDiagram *baseline,
                    QString *error)
{
    Extractor extractor(x, p);
    extractor.keepNodes = true;
    if (!extractor.run(fbd, baseline)) {
        *error = extractor.error;
        return false;
    }
    e = &edited;
    b = baseline;
    for (auto it = baseline->elements.cbegin(); it != baseline->elements.cend(); ++it) {
        const CFBDElement *now = edited.element(it.key());
        if (!now || now->kind != it->kind) {
            // With the indentation before it, so that no empty line is left.
            const pugi::xml_node gone = extractor.nodes.value(it.key());
            const pugi::xml_node space = gone.previous_sibling();
            if (space.type() == pugi::node_pcdata && QByteArray(space.value()).trimmed().isEmpty())
                fbd.remove_child(space);
            fbd.remove_child(gone);
        }
    }
    for (const CFBDElement &element : edited.elements) {
        const CFBDElement *old = baseline->element(element.localId);
        if (old && old->kind == element.kind)
            patch(extractor.nodes.value(element.localId), element, *old);
        else
            build(fbd, element);
    }
    return true;
}

class ByteWriter : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), int(size));
    }
    QByteArray bytes;
};

// The declarations of a POU as the Variables panel left them. Only what
// changed is touched: a variable keeps its node, and with it whatever the
// file said of it that we do not show, unless it was removed or moved to
// another section.
class InterfacePatcher
{
public:
    explicit InterfacePatcher(const CFBDProject::Data &data) : x(data) { }

    void apply(pugi::xml_node pou, const QVector<CFBDVariable> &before,
               const QVector<CFBDVariable> &after)
    {
        if (before == after)
            return;
        pugi::xml_node interface = x.child(pou, "interface");
        if (!interface)
            interface = pou.prepend_child(x.tag("interface").c_str());
        QHash<QString, pugi::xml_node> nodes;
        for (pugi::xml_node list = interface.first_child(); list; list = list.next_sibling()) {
            for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
                if (x.is(item, "variable"))
                    nodes.insert(qs(item.attribute("name").value()), item);
            }
        }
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
            if (!was || !node || moved) {
                if (node)
                    node.parent().remove_child(node);
                node = list(interface, variable).append_child(x.tag("variable").c_str());
                node.append_attribute("name").set_value(safe8(variable.name).c_str());
                was = nullptr;
            }
            if (!was || was->type != variable.type)
                setType(node, variable.type);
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
            pugi::xml_node next = section.next_sibling();
            const char *name = x.local(section);
            if (name && std::strstr(name, "Vars") && !x.child(section, "variable"))
                interface.remove_child(section);
            section = next;
        }
    }

private:
    static const char *sectionTag(CFBDVariable::Section section)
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
        case CFBDVariable::Local:
            break;
        }
        return "localVars";
    }

    pugi::xml_node list(pugi::xml_node interface, const CFBDVariable &variable)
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

    void setType(pugi::xml_node variable, const QString &type)
    {
        pugi::xml_node node = x.child(variable, "type");
        if (node)
            variable.remove_child(node);
        node = variable.prepend_child(x.tag("type").c_str());
        CFBDPinType::Type known = CFBDPinType::Any;
        const QString upper = type.trimmed().toUpper();
        if (upper == QLatin1String("STRING")) {
            node.append_child(x.tag("string").c_str());
        } else if (upper == QLatin1String("WSTRING")) {
            node.append_child(x.tag("wstring").c_str());
        } else if (CFBDPinType::fromName(upper, &known) && !CFBDPinType::isGeneric(known)) {
            node.append_child(x.tag(utf8(CFBDPinType::name(known)).c_str()).c_str());
        } else {
            node.append_child(x.tag("derived").c_str())
                    .append_attribute("name")
                    .set_value(safe8(type.trimmed()).c_str());
        }
    }

    void setInitialValue(pugi::xml_node variable, const QString &value)
    {
        pugi::xml_node node = x.child(variable, "initialValue");
        if (node)
            variable.remove_child(node);
        if (value.trimmed().isEmpty())
            return;
        node = variable.insert_child_after(x.tag("initialValue").c_str(),
                                           x.child(variable, "type"));
        node.append_child(x.tag("simpleValue").c_str())
                .append_attribute("value")
                .set_value(safe8(value.trimmed()).c_str());
    }

    void setComment(pugi::xml_node variable, const QString &comment)
    {
        pugi::xml_node node = x.child(variable, "documentation");
        if (node)
            variable.remove_child(node);
        if (comment.trimmed().isEmpty())
            return;
        node = variable.append_child(x.tag("documentation").c_str());
        pugi::xml_node paragraph = node.append_child("xhtml:p");
        paragraph.append_attribute("xmlns:xhtml").set_value("http://www.w3.org/1999/xhtml");
        paragraph.append_child(pugi::node_pcdata).set_value(safe8(comment).c_str());
    }

    const CFBDProject::Data &x;
};

} // namespace

QByteArray CFBDProject::toByteArray(QString *error) const
{
    QString why;
    if (!d) {
        if (error)
            *error = tr("the project is empty");
        return QByteArray();
    }
    pugi::xml_document copy;
    copy.reset(d->doc);
    pugi::xml_node root = copy.document_element();
    std::vector<pugi::xml_node> bodyNodes;
    d->collectBodies(root, &bodyNodes, nullptr, nullptr, nullptr);
    QString businessType = d->businessType;
    QString name = d->name;
    for (auto it = m_edited.cbegin(); it != m_edited.cend(); ++it) {
        CFBDDiagram baseline;
        baseline.variables = d->pouVariables.at(d->bodies.at(it.key()).pou);
        Patcher patcher(*d, *this);
        if (!patcher.apply(bodyNodes.at(size_t(it.key())), *it, &baseline, &why)) {
            if (error)
                *error = why;
            return QByteArray();
        }
        pugi::xml_node pou = bodyNodes.at(size_t(it.key()));
        while (pou && !d->is(pou, "pou"))
            pou = pou.parent();
        if (pou)
            InterfacePatcher(*d).apply(pou, d->pouVariables.at(d->bodies.at(it.key()).pou),
                                       it->variables);
        if (it->businessType != d->businessType)
            businessType = it->businessType;
        if (it->name != d->name)
            name = it->name;
    }
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    pugi::xml_node header = d->child(root, "fileHeader");
    if (!header)
        header = root.prepend_child(d->tag("fileHeader").c_str());
    for (const auto &attribute :
         {std::make_pair("productName", "FBD editor"), std::make_pair("productVersion", "1.0")}) {
        if (!header.attribute(attribute.first))
            header.append_attribute(attribute.first);
        header.attribute(attribute.first).set_value(attribute.second);
    }
    if (!header.attribute("companyName"))
        header.append_attribute("companyName").set_value("");
    if (!header.attribute("creationDateTime"))
        header.append_attribute("creationDateTime").set_value(utf8(now).c_str());
    pugi::xml_node content = d->child(root, "contentHeader");
    if (content) {
        if (!content.attribute("modificationDateTime"))
            content.append_attribute("modificationDateTime");
        content.attribute("modificationDateTime").set_value(utf8(now).c_str());
        if (name != d->name)
            content.attribute("name").set_value(safe8(name).c_str());
    }
    if (businessType != d->businessType) {
        pugi::xml_node addData = d->child(root, "addData");
        if (!addData) {
            pugi::xml_node after = d->child(root, "instances");
            addData = after ? root.insert_child_after(d->tag("addData").c_str(), after)
                            : root.append_child(d->tag("addData").c_str());
        }
        pugi::xml_node ours;
        for (pugi::xml_node item = addData.first_child(); item; item = item.next_sibling()) {
            if (d->is(item, "data")
                && sameText(item.attribute("name").value(), editorNamespaceText))
                ours = item;
        }
        if (!ours) {
            ours = addData.append_child(d->tag("data").c_str());
            ours.append_attribute("name").set_value(editorNamespaceText);
            ours.append_attribute("handleUnknown").set_value("preserve");
        }
        while (ours.first_child())
            ours.remove_child(ours.first_child());
        pugi::xml_node editor = ours.append_child("fbd:editor");
        editor.append_attribute("xmlns:fbd").set_value(editorNamespaceText);
        editor.append_attribute("businessType").set_value(safe8(businessType).c_str());
    }
    ByteWriter writer;
    if (d->fresh) {
        copy.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
        return writer.bytes;
    }
    copy.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

bool CFBDProject::write(QIODevice *device, QString *error) const
{
    QString why;
    const QByteArray bytes = toByteArray(&why);
    return deliver(bytes, why, device, error);
}

bool CFBDProject::deliver(const QByteArray &bytes, const QString &why, QIODevice *device,
                          QString *error)
{
    if (bytes.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    if (device->write(bytes) != bytes.size()) {
        if (error)
            *error = device->errorString();
        return false;
    }
    return true;
}

QByteArray CFBDProject::newProject(const CFBDDiagram &diagram)
{
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node project = doc.append_child("project");
    project.append_attribute("xmlns").set_value(tc6Namespace);
    project.append_attribute("xmlns:xhtml").set_value(xhtmlNamespace);
    pugi::xml_node header = project.append_child("fileHeader");
    header.append_attribute("companyName").set_value("");
    header.append_attribute("productName").set_value("FBD editor");
    header.append_attribute("productVersion").set_value("1.0");
    header.append_attribute("creationDateTime")
            .set_value(utf8(diagram.creationDateTime.isEmpty() ? now : diagram.creationDateTime)
                               .c_str());
    pugi::xml_node content = project.append_child("contentHeader");
    content.append_attribute("name").set_value(safe8(diagram.name).c_str());
    content.append_attribute("modificationDateTime").set_value(utf8(now).c_str());
    pugi::xml_node coordinates = content.append_child("coordinateInfo");
    for (const char *language : {"fbd", "ld", "sfc"}) {
        pugi::xml_node scaling = coordinates.append_child(language).append_child("scaling");
        scaling.append_attribute("x").set_value("1");
        scaling.append_attribute("y").set_value("1");
    }
    pugi::xml_node types = project.append_child("types");
    types.append_child("dataTypes");
    pugi::xml_node pou = types.append_child("pous").append_child("pou");
    const QString pouName = CFBDIdentifier::isValid(diagram.pouName)
            ? diagram.pouName
            : CFBDIdentifier::fromText(diagram.name.isEmpty() ? QStringLiteral("Main")
                                                              : diagram.name);
    pou.append_attribute("name").set_value(utf8(pouName).c_str());
    const QString pouType = diagram.pouType.isEmpty() ? QStringLiteral("program") : diagram.pouType;
    pou.append_attribute("pouType").set_value(utf8(pouType).c_str());
    // Declarations are written by the same patch as a later edit of them.
    pou.append_child("interface");
    pou.append_child("body").append_child("FBD");
    project.append_child("instances").append_child("configurations");
    ByteWriter writer;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return writer.bytes;
}

QByteArray CFBDProject::write(const CFBDDiagram &diagram, QString *error)
{
    if (diagram.project) {
        CFBDProject project = *diagram.project;
        if (!project.setDiagram(diagram, error))
            return QByteArray();
        return project.toByteArray(error);
    }
    CFBDProject project;
    if (!parse(newProject(diagram), true, &project, error))
        return QByteArray();
    CFBDDiagram made;
    if (!project.diagram(project.firstFbdBody(), &made, error))
        return QByteArray();
    CFBDDiagram copy = diagram;
    copy.project = made.project;
    copy.body = made.body;
    if (!project.setDiagram(copy, error))
        return QByteArray();
    return project.toByteArray(error);
}
