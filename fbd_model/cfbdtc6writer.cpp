#include "cfbdtc6writer.h"

#include "cfbdblockgeometry.h"
#include "cfbddiagram.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qxmlstream.h>

namespace {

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

QString number(qreal value)
{
    return QString::number(value, 'g', 12);
}

class Writer
{
public:
    Writer(const CFBDDiagram &diagram, QIODevice *device) : d(diagram), w(device)
    {
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(2);
    }

    void writeProject();
    bool failed() const { return w.hasError(); }

private:
    void attribute(const char *name, const QString &value)
    {
        w.writeAttribute(QLatin1String(name), xmlSafe(value));
    }
    void start(const char *name) { w.writeStartElement(ns, QLatin1String(name)); }
    void empty(const char *name) { w.writeEmptyElement(ns, QLatin1String(name)); }
    void point(const char *name, const QPointF &at)
    {
        empty(name);
        attribute("x", number(at.x()));
        attribute("y", number(at.y()));
    }
    void size(const CFBDElement &element)
    {
        const QSizeF extent = CFBDBlockGeometry::size(element);
        attribute("width", number(extent.width()));
        attribute("height", number(extent.height()));
    }
    void connectionIn(const CFBDElement &element, int index);
    void writeBlock(const CFBDElement &element);
    void writeVariable(const CFBDElement &element);
    void replay(const QString &fragment);

    const CFBDDiagram &d;
    QXmlStreamWriter w;
    const QString ns = CFBDTc6Writer::namespaceUri();
    const QString xhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
};

void Writer::writeProject()
{
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    w.writeStartDocument();
    w.writeDefaultNamespace(ns);
    w.writeNamespace(xhtml, QStringLiteral("xhtml"));
    start("project");

    empty("fileHeader");
    attribute("companyName", QString());
    attribute("productName", QStringLiteral("FBD editor"));
    attribute("productVersion", QStringLiteral("1.0"));
    attribute("creationDateTime", d.creationDateTime.isEmpty() ? now : d.creationDateTime);

    start("contentHeader");
    attribute("name", d.name);
    attribute("modificationDateTime", now);
    start("coordinateInfo");
    for (const char *language : {"fbd", "ld", "sfc"}) {
        start(language);
        point("scaling", QPointF(1, 1));
        w.writeEndElement();
    }
    w.writeEndElement(); // coordinateInfo
    w.writeEndElement(); // contentHeader

    start("types");
    start("dataTypes");
    for (const QString &fragment : d.dataTypes)
        replay(fragment);
    w.writeEndElement();
    start("pous");
    start("pou");
    // The POU is the type a configuration would instantiate; its name is
    // the host's business type.
    attribute("name", d.businessType.isEmpty() ? d.name : d.businessType);
    attribute("pouType", QStringLiteral("program"));
    if (!d.pouInterface.isEmpty())
        replay(d.pouInterface);
    start("body");
    start("FBD");
    for (const CFBDElement &element : d.elements) {
        if (element.kind == CFBDElement::Block)
            writeBlock(element);
        else
            writeVariable(element);
    }
    for (const QString &fragment : d.foreignElements)
        replay(fragment);
    w.writeEndElement(); // FBD
    w.writeEndElement(); // body
    w.writeEndElement(); // pou
    for (const QString &fragment : d.otherPous)
        replay(fragment);
    w.writeEndElement(); // pous
    w.writeEndElement(); // types

    start("instances");
    start("configurations");
    for (const QString &fragment : d.configurations)
        replay(fragment);
    w.writeEndElement();
    w.writeEndElement(); // instances

    w.writeEndElement(); // project
    w.writeEndDocument();
}

void Writer::connectionIn(const CFBDElement &element, int index)
{
    start("connectionPointIn");
    point("relPosition", CFBDBlockGeometry::inputPoint(element, index));
    const CFBDPin &pin = element.inputs.at(index);
    const int wireIndex = d.wireInto(element.localId, index);
    if (wireIndex >= 0) {
        const CFBDWire &wire = d.wires.at(wireIndex);
        const CFBDElement *source = d.element(wire.fromId);
        empty("connection");
        attribute("refLocalId", QString::number(wire.fromId));
        if (source && source->kind == CFBDElement::Block && wire.fromPin < source->outputs.size())
            attribute("formalParameter", source->outputs.at(wire.fromPin).name);
    } else if (pin.foreignRefId >= 0) {
        empty("connection");
        attribute("refLocalId", QString::number(pin.foreignRefId));
        if (!pin.foreignParameter.isEmpty())
            attribute("formalParameter", pin.foreignParameter);
    }
    w.writeEndElement();
}

void Writer::writeBlock(const CFBDElement &element)
{
    start("block");
    attribute("localId", QString::number(element.localId));
    size(element);
    attribute("typeName", element.typeName);
    if (!element.name.isEmpty())
        attribute("instanceName", element.name);
    point("position", element.position);

    start("inputVariables");
    for (int i = 0; i < element.inputs.size(); ++i) {
        const CFBDPin &pin = element.inputs.at(i);
        start("variable");
        attribute("formalParameter", pin.name);
        if (pin.negated)
            attribute("negated", QStringLiteral("true"));
        connectionIn(element, i);
        w.writeEndElement();
    }
    w.writeEndElement();
    empty("inOutVariables");
    start("outputVariables");
    for (int i = 0; i < element.outputs.size(); ++i) {
        const CFBDPin &pin = element.outputs.at(i);
        start("variable");
        attribute("formalParameter", pin.name);
        if (pin.negated)
            attribute("negated", QStringLiteral("true"));
        start("connectionPointOut");
        point("relPosition", CFBDBlockGeometry::outputPoint(element, i));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement(); // block
}

void Writer::writeVariable(const CFBDElement &element)
{
    const bool in = element.kind == CFBDElement::InVariable;
    start(in ? "inVariable" : "outVariable");
    attribute("localId", QString::number(element.localId));
    size(element);
    const QVector<CFBDPin> &pins = in ? element.outputs : element.inputs;
    if (!pins.isEmpty() && pins.first().negated)
        attribute("negated", QStringLiteral("true"));
    point("position", element.position);
    if (in) {
        start("connectionPointOut");
        point("relPosition", CFBDBlockGeometry::outputPoint(element, 0));
        w.writeEndElement();
    } else if (!element.inputs.isEmpty()) {
        connectionIn(element, 0);
    }
    start("expression");
    w.writeCharacters(xmlSafe(element.name));
    w.writeEndElement();
    w.writeEndElement();
}

void Writer::replay(const QString &fragment)
{
    // As it was read, whitespace and all: formatting could add text to an
    // element with mixed content, such as a comment's XHTML.
    w.setAutoFormatting(false);
    QXmlStreamReader reader(fragment);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isStartDocument() || reader.isEndDocument())
            continue;
        if (!reader.isStartElement()) {
            w.writeCurrentToken(reader);
            continue;
        }
        // The project element declares these already.
        w.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
        for (const QXmlStreamNamespaceDeclaration &declaration : declarations) {
            const QString uri = declaration.namespaceUri().toString();
            if (uri != ns && uri != xhtml)
                w.writeNamespace(uri, declaration.prefix().toString());
        }
        w.writeAttributes(reader.attributes());
    }
    w.setAutoFormatting(true);
}

} // namespace

QString CFBDTc6Writer::namespaceUri()
{
    return QStringLiteral("http://www.plcopen.org/xml/tc6_0201");
}

bool CFBDTc6Writer::write(const CFBDDiagram &diagram, QIODevice *device, QString *error)
{
    Writer writer(diagram, device);
    writer.writeProject();
    if (writer.failed()) {
        if (error)
            *error = device->errorString();
        return false;
    }
    return true;
}

QByteArray CFBDTc6Writer::toByteArray(const CFBDDiagram &diagram)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(diagram, &buffer);
    return bytes;
}
