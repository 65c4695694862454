/*
 * Reads a PLCopen TC6 project in one forward pass. The first POU with an FBD body becomes the
 * diagram; what the editor does not draw in that body, and the POUs after it, are kept as XML
 * text. Each parse method starts on its element's start tag and must leave the reader on the
 * matching end tag, or the loops of its callers lose their level. Connections are gathered as
 * pending links and become wires in resolveLinks(), after the last element. The first failure is
 * stored and passed up as false, and the caller's diagram is written only on success.
 */
#include "cfbdtc6reader.h"

#include "cfbdblocklibrary.h"
#include "cfbddiagram.h"
#include "cfbdtc6writer.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>
#include <QtCore/qxmlstream.h>

#include <algorithm>

namespace {

// Lets code outside the reader class use that class's translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDTc6Reader", text);
}

// A connection is resolved once the whole body is read: it may name an
// element further down.
struct PendingLink
{
    qint64 toId;
    int toPin;
    qint64 refId;
    QString parameter;
    // Kept apart from the text because a missing attribute and an empty one differ: missing means
    // the first output, while an empty one has to match an output's name.
    bool hasParameter;
    qint64 line;
};

struct FilePin
{
    CFBDPin pin;
    // Set once link holds a connection; it also exposes a second connection into the same input.
    bool linked = false;
    PendingLink link {};
    qint64 line = 0;
};

class Parser
{
public:
    explicit Parser(QIODevice *device) : r(device) { }

    bool parse();

    CFBDDiagram d;
    QString error;

private:
    // The first message wins, so an outer failure cannot hide the cause found deeper down. A
    // negative line stands for the reader's current one. The result is false so that callers can
    // return the call directly.
    bool fail(const QString &message, qint64 line = -1)
    {
        if (error.isEmpty())
            error = tr("Line %1: %2").arg(line < 0 ? r.lineNumber() : line).arg(message);
        return false;
    }
    // The namespace has to match as well, so an element of the same name from a vendor's namespace
    // is not taken for a TC6 one.
    bool is(const char *name) const
    {
        return r.name() == QLatin1String(name) && r.namespaceUri() == ns;
    }
    QString attribute(const char *name) const
    {
        return r.attributes().value(QLatin1String(name)).toString();
    }
    bool hasAttribute(const char *name) const
    {
        return r.attributes().hasAttribute(QLatin1String(name));
    }
    // XML Schema allows both spellings of a true boolean. Anything else, a missing attribute
    // included, counts as false.
    bool flag(const char *name) const
    {
        const QString value = attribute(name);
        return value == QLatin1String("true") || value == QLatin1String("1");
    }
    bool localId(const char *name, qint64 *id);
    bool position(QPointF *at);
    bool parseTypes();
    bool parsePou();
    bool parseFbd();
    bool parseBlock();
    bool parseVariable(CFBDElement::Kind kind);
    bool parseConnectionIn(FilePin *pin);
    bool parseBlockPins(const char *section, QVector<FilePin> *pins, bool inOut, qint64 owner);
    bool addElement(CFBDElement element, QVector<FilePin> inputs, qint64 line);
    void keepForeign();
    QString capture();
    void captureChildren(QStringList *into);
    bool resolveLinks();

    QXmlStreamReader r;
    const QString ns = CFBDTc6Writer::namespaceUri();
    // Prefixes declared on the document element, which captured fragments may use and therefore
    // have to declare themselves.
    QXmlStreamNamespaceDeclarations rootNamespaces;
    QVector<PendingLink> links;
    // Set when an FBD body is found; from then on further POUs are only captured.
    bool havePou = false;
};

bool Parser::parse()
{
    if (!r.readNextStartElement()) {
        if (r.hasError())
            return fail(r.errorString());
        return fail(tr("the file holds no XML element"));
    }
    if (r.name() != QLatin1String("project") || r.namespaceUri() != ns) {
        return fail(tr("not a PLCopen TC6 project: the document element is {%1}%2, "
                       "expected {%3}project")
                            .arg(r.namespaceUri().toString(), r.name().toString(), ns));
    }
    // Has to be taken while the reader is still on the document element's start tag.
    rootNamespaces = r.namespaceDeclarations();
    while (r.readNextStartElement()) {
        if (is("fileHeader")) {
            d.creationDateTime = attribute("creationDateTime");
            r.skipCurrentElement();
        } else if (is("contentHeader")) {
            d.name = attribute("name");
            r.skipCurrentElement();
        } else if (is("types")) {
            if (!parseTypes())
                return false;
        } else if (is("instances")) {
            while (r.readNextStartElement()) {
                if (is("configurations"))
                    captureChildren(&d.configurations);
                else
                    r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    // readNextStartElement() returns false both at an end tag and on malformed XML, so only this
    // check tells a finished document from a broken one. It comes before the test for a POU, or a
    // file cut short would be reported as having no FBD body.
    if (r.hasError())
        return fail(r.errorString());
    if (!error.isEmpty())
        return false;
    if (!havePou)
        return fail(tr("the project has no POU with an FBD body"));
    return resolveLinks();
}

bool Parser::parseTypes()
{
    while (r.readNextStartElement()) {
        if (is("dataTypes")) {
            captureChildren(&d.dataTypes);
            continue;
        }
        if (!is("pous")) {
            r.skipCurrentElement();
            continue;
        }
        while (r.readNextStartElement()) {
            if (!is("pou")) {
                r.skipCurrentElement();
            } else if (havePou) {
                // Name and line are read before capture() moves the reader to the end of the
                // element.
                d.unsupported.append(
                        tr("POU '%1' (line %2)").arg(attribute("name")).arg(r.lineNumber()));
                d.otherPous.append(capture());
            } else if (!parsePou()) {
                return false;
            }
        }
    }
    return error.isEmpty();
}

// Expects the reader on a start tag and leaves it on the matching end tag, as skipCurrentElement()
// would.
QString Parser::capture()
{
    // Copied token by token, so that saving can write it back as it was.
    QString xml;
    QXmlStreamWriter copy(&xml);
    // The fragment leaves the document element and its declarations behind. Written before the
    // first token, the namespaces land on the fragment's own start tag, so it can be parsed alone.
    copy.writeDefaultNamespace(ns);
    for (const QXmlStreamNamespaceDeclaration &declaration : qAsConst(rootNamespaces)) {
        if (!declaration.prefix().isEmpty())
            copy.writeNamespace(declaration.namespaceUri().toString(),
                                declaration.prefix().toString());
    }
    // Counts open elements: for a holding an empty b it runs 1, 2, 1, 0 and stops at the end tag
    // of a. Malformed XML ends the loop through atEnd(), and the error is reported later by
    // parse().
    int depth = 0;
    while (!r.atEnd()) {
        copy.writeCurrentToken(r);
        if (r.isStartElement())
            ++depth;
        else if (r.isEndElement() && --depth == 0)
            break;
        r.readNext();
    }
    return xml;
}

// Each child becomes a string of its own; the tag of the enclosing element is not kept.
void Parser::captureChildren(QStringList *into)
{
    while (r.readNextStartElement())
        into->append(capture());
}

bool Parser::parsePou()
{
    const QString name = attribute("name");
    const qint64 line = r.lineNumber();
    // Held back until the body shows whether this POU is the one to edit, since only that one's
    // interface belongs in the diagram.
    QString interfaceXml;
    bool fbd = false;
    QString language;
    while (r.readNextStartElement()) {
        if (is("interface")) {
            interfaceXml = capture();
            continue;
        }
        if (!is("body")) {
            r.skipCurrentElement();
            continue;
        }
        while (r.readNextStartElement()) {
            if (is("FBD") && !fbd) {
                fbd = true;
                havePou = true;
                d.businessType = name;
                if (!parseFbd())
                    return false;
            } else {
                // The first body element not read as the diagram names the language in the message
                // for a POU without FBD.
                if (language.isEmpty())
                    language = r.name().toString();
                r.skipCurrentElement();
            }
        }
    }
    if (fbd) {
        d.pouInterface = interfaceXml;
    } else {
        d.unsupported.append(tr("POU '%1' in %2 (line %3)")
                                     .arg(name, language.isEmpty() ? tr("no language") : language)
                                     .arg(line));
    }
    return error.isEmpty();
}

bool Parser::parseFbd()
{
    while (r.readNextStartElement()) {
        bool ok = true;
        if (is("block"))
            ok = parseBlock();
        else if (is("inVariable"))
            ok = parseVariable(CFBDElement::InVariable);
        else if (is("outVariable"))
            ok = parseVariable(CFBDElement::OutVariable);
        else
            keepForeign();
        if (!ok)
            return false;
    }
    return error.isEmpty();
}

// Keeps an element the editor does not draw in three forms: its id, so that links to it are
// recognised and no drawn element read later takes it; a line for the user; and its XML for
// saving. An element without a numeric localId is kept too, just without an id. The attributes are
// read first because capture() moves on.
void Parser::keepForeign()
{
    const qint64 line = r.lineNumber();
    const QString name = r.name().toString();
    bool numbered = false;
    const qint64 id = attribute("localId").toLongLong(&numbered);
    if (numbered)
        d.foreignIds.append(id);
    d.unsupported.append(numbered ? tr("%1 %2 (line %3)").arg(name).arg(id).arg(line)
                                  : tr("%1 (line %2)").arg(name).arg(line));
    d.foreignElements.append(capture());
}

// Accepts zero and up. The target may be overwritten even when the result is false, so callers
// have to give up on failure.
bool Parser::localId(const char *name, qint64 *id)
{
    if (!hasAttribute(name))
        return fail(tr("<%1> has no %2").arg(r.name().toString(), QLatin1String(name)));
    bool ok = false;
    *id = attribute(name).toLongLong(&ok);
    if (!ok || *id < 0)
        return fail(tr("%1 '%2' is not a number").arg(QLatin1String(name), attribute(name)));
    return true;
}

bool Parser::position(QPointF *at)
{
    bool okX = false, okY = false;
    const qreal x = attribute("x").toDouble(&okX);
    const qreal y = attribute("y").toDouble(&okY);
    if (!okX || !okY)
        return fail(tr("<%1> needs numeric x and y").arg(r.name().toString()));
    *at = QPointF(x, y);
    // Moves to the end tag, where the caller's loop expects the reader.
    r.skipCurrentElement();
    return true;
}

// An input takes one source at most, so a second connection fails the whole read. A connection
// point without any connection is valid and leaves the pin unlinked.
bool Parser::parseConnectionIn(FilePin *pin)
{
    while (r.readNextStartElement()) {
        if (!is("connection")) {
            r.skipCurrentElement();
            continue;
        }
        if (pin->linked)
            return fail(tr("an input has more than one connection"));
        pin->linked = true;
        pin->link.line = r.lineNumber();
        if (!localId("refLocalId", &pin->link.refId))
            return false;
        pin->link.hasParameter = hasAttribute("formalParameter");
        pin->link.parameter = attribute("formalParameter");
        // Bend points of the wire: the editor routes its own.
        r.skipCurrentElement();
    }
    return error.isEmpty();
}

// Collects the pins as the file states them, without asking whether the block's type has them;
// parseBlock() and addElement() match them by name afterwards. The owner's id serves only the
// message about in-out variables.
bool Parser::parseBlockPins(const char *section, QVector<FilePin> *pins, bool inOut, qint64 owner)
{
    while (r.readNextStartElement()) {
        if (!is("variable")) {
            r.skipCurrentElement();
            continue;
        }
        FilePin pin;
        pin.line = r.lineNumber();
        if (!hasAttribute("formalParameter"))
            return fail(
                    tr("a variable in <%1> has no formalParameter").arg(QLatin1String(section)));
        pin.pin.name = attribute("formalParameter");
        pin.pin.negated = flag("negated");
        if (inOut) {
            d.unsupported.append(tr("in-out variable %1 of block %2 (line %3)")
                                         .arg(pin.pin.name)
                                         .arg(owner)
                                         .arg(pin.line));
            r.skipCurrentElement();
            continue;
        }
        while (r.readNextStartElement()) {
            if (is("connectionPointIn")) {
                if (!parseConnectionIn(&pin))
                    return false;
            } else {
                r.skipCurrentElement();
            }
        }
        pins->append(pin);
    }
    return error.isEmpty();
}

bool Parser::parseBlock()
{
    const qint64 line = r.lineNumber();
    CFBDElement element;
    if (!localId("localId", &element.localId))
        return false;
    element.typeName = attribute("typeName");
    if (element.typeName.isEmpty())
        return fail(tr("block %1 has no typeName").arg(element.localId));
    element.name = attribute("instanceName");

    // For a type in the library the pins come from there, and the file only sets their negation
    // and links. For an unknown type they are built from what the file lists. An entry that stands
    // for a variable is no block type, so it is treated as unknown.
    const CFBDBlockType *type = CFBDBlockLibrary::find(element.typeName);
    if (type && type->kind == CFBDBlockType::Variable)
        type = nullptr;
    if (type) {
        element.inputs = type->inputs;
        element.outputs = type->outputs;
    }

    bool placed = false;
    QVector<FilePin> inputs, outputs, inOuts;
    while (r.readNextStartElement()) {
        bool ok = true;
        if (is("position")) {
            ok = position(&element.position);
            placed = true;
        } else if (is("inputVariables")) {
            ok = parseBlockPins("inputVariables", &inputs, false, element.localId);
        } else if (is("outputVariables")) {
            ok = parseBlockPins("outputVariables", &outputs, false, element.localId);
        } else if (is("inOutVariables")) {
            ok = parseBlockPins("inOutVariables", &inOuts, true, element.localId);
        } else {
            r.skipCurrentElement();
        }
        if (!ok)
            return false;
    }
    if (!error.isEmpty())
        return false;
    // Tested after the loop because the children are accepted in any order. The reader is on the
    // end tag by now, so the block's own line is passed along.
    if (!placed)
        return fail(tr("block %1 has no position").arg(element.localId), line);

    // Outputs are settled before addElement() stores its copy of the element. A known type must
    // have the named output; an unknown type gains it.
    for (const FilePin &filePin : qAsConst(outputs)) {
        auto it = std::find_if(element.outputs.begin(), element.outputs.end(),
                               [&](const CFBDPin &p) { return p.name == filePin.pin.name; });
        if (it == element.outputs.end()) {
            if (type) {
                return fail(tr("block %1 of type %2 has no output '%3'")
                                    .arg(element.localId)
                                    .arg(element.typeName, filePin.pin.name),
                            filePin.line);
            }
            element.outputs.append(filePin.pin);
        } else {
            it->negated = filePin.pin.negated;
        }
    }
    return addElement(element, inputs, line);
}

// Stores the element once its inputs are matched by name and its links are complete. The id must
// be free among the drawn and foreign elements read so far.
bool Parser::addElement(CFBDElement element, QVector<FilePin> inputs, qint64 line)
{
    if (d.elements.contains(element.localId) || d.foreignIds.contains(element.localId))
        return fail(tr("localId %1 is used twice").arg(element.localId), line);
    const CFBDBlockType *type = element.kind == CFBDElement::Block
            ? CFBDBlockLibrary::find(element.typeName)
            : nullptr;
    for (const FilePin &filePin : qAsConst(inputs)) {
        int index = -1;
        for (int i = 0; i < element.inputs.size(); ++i) {
            if (element.inputs.at(i).name == filePin.pin.name) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            // Only an extensible or an unknown block type may gain inputs. If an extensible type
            // has IN1 and IN2 and the file names IN3, the new pin gets index 2 and the type of
            // IN2. With no library type to go by, the pin is Any.
            if (element.kind != CFBDElement::Block || (type && !type->extensible)) {
                return fail(tr("block %1 of type %2 has no input '%3'")
                                    .arg(element.localId)
                                    .arg(element.typeName, filePin.pin.name),
                            filePin.line);
            }
            CFBDPin pin = filePin.pin;
            pin.type = type && !element.inputs.isEmpty() ? element.inputs.last().type
                                                         : CFBDPinType::Any;
            element.inputs.append(pin);
            index = element.inputs.size() - 1;
        } else {
            element.inputs[index].negated = filePin.pin.negated;
        }
        if (filePin.linked) {
            // Only here are the owner and the pin's index known. The index stays right because
            // pins are only ever appended.
            PendingLink link = filePin.link;
            link.toId = element.localId;
            link.toPin = index;
            links.append(link);
        }
    }
    d.elements.insert(element.localId, element);
    return true;
}

bool Parser::parseVariable(CFBDElement::Kind kind)
{
    const qint64 line = r.lineNumber();
    const CFBDBlockType *type = CFBDBlockLibrary::find(
            kind == CFBDElement::InVariable ? CFBDBlockLibrary::inVariableName()
                                            : CFBDBlockLibrary::outVariableName());
    // Brings the variable's single pin along, which the first() calls below rely on.
    CFBDElement element = CFBDBlockLibrary::instantiate(*type);
    if (!localId("localId", &element.localId))
        return false;
    const bool negated = flag("negated");
    QVector<FilePin> inputs;
    FilePin input;
    input.line = line;
    // A variable carries its negation on its own tag, not on a pin, so it is handed to the one
    // pin: the input of an out variable here, the output of an in variable further down.
    input.pin.negated = negated;
    bool placed = false;
    while (r.readNextStartElement()) {
        bool ok = true;
        if (is("position")) {
            ok = position(&element.position);
            placed = true;
        } else if (is("expression")) {
            // Text inside nested markup is taken along; by default readElementText() raises an
            // error at a child element.
            element.name = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (is("connectionPointIn") && kind == CFBDElement::OutVariable) {
            ok = parseConnectionIn(&input);
        } else {
            r.skipCurrentElement();
        }
        if (!ok)
            return false;
    }
    if (!error.isEmpty())
        return false;
    if (!placed)
        return fail(tr("variable %1 has no position").arg(element.localId), line);
    if (kind == CFBDElement::InVariable) {
        element.outputs.first().negated = negated;
    } else {
        // Takes the library's pin name so that addElement() finds the existing input instead of
        // rejecting an unknown one. An out variable then shares the path of block inputs, negation
        // and link included.
        input.pin.name = element.inputs.first().name;
        inputs.append(input);
    }
    return addElement(element, inputs, line);
}

// Turns each pending link into a wire, or into a note on the input pin when its source is a
// foreign element. It must run after the whole body is read, as a source may stand below its
// target.
bool Parser::resolveLinks()
{
    QSet<qint64> foreign;
    for (qint64 id : qAsConst(d.foreignIds))
        foreign.insert(id);
    for (const PendingLink &link : qAsConst(links)) {
        const CFBDElement *source = d.element(link.refId);
        if (!source) {
            if (!foreign.contains(link.refId))
                return fail(tr("a connection names localId %1, which the diagram does not hold")
                                    .arg(link.refId),
                            link.line);
            // A wire needs a drawn element at both ends, so the input itself remembers the foreign
            // id and parameter. The element and pin looked up here exist, since addElement() made
            // the link from them.
            CFBDPin &pin = d.elements[link.toId].inputs[link.toPin];
            pin.foreignRefId = link.refId;
            pin.foreignParameter = link.parameter;
            continue;
        }
        if (source->outputs.isEmpty())
            return fail(tr("a connection starts at %1, which has no output").arg(link.refId),
                        link.line);
        int from = 0;
        // Without a formal parameter the link starts at the first output.
        if (link.hasParameter && source->kind == CFBDElement::Block) {
            from = -1;
            for (int i = 0; i < source->outputs.size(); ++i) {
                if (source->outputs.at(i).name == link.parameter)
                    from = i;
            }
            if (from < 0)
                return fail(tr("block %1 has no output '%2'").arg(link.refId).arg(link.parameter),
                            link.line);
        }
        CFBDWire wire;
        wire.fromId = link.refId;
        wire.fromPin = from;
        wire.toId = link.toId;
        wire.toPin = link.toPin;
        d.wires.append(wire);
    }
    // Keeps the order the diagram promises for its wires. Input ends (5,1), (3,0), (5,0) become
    // (3,0), (5,0), (5,1), the first number being the element and the second the pin.
    std::sort(d.wires.begin(), d.wires.end(), [](const CFBDWire &a, const CFBDWire &b) {
        return a.toId != b.toId ? a.toId < b.toId : a.toPin < b.toPin;
    });
    return true;
}

} // namespace

// The device must already be open for reading. On failure the diagram keeps its former content,
// and error may be null when the text is not wanted.
bool CFBDTc6Reader::read(QIODevice *device, CFBDDiagram *diagram, QString *error)
{
    Parser parser(device);
    if (!parser.parse()) {
        if (error)
            *error = parser.error;
        return false;
    }
    *diagram = parser.d;
    return true;
}

bool CFBDTc6Reader::read(const QByteArray &data, CFBDDiagram *diagram, QString *error)
{
    // QBuffer takes a pointer to a byte array it could write to, which a const reference cannot
    // give. The copy shares its data with the original, so it costs little.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer, diagram, error);
}
