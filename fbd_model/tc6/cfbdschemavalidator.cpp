#include "tc6/cfbdschemavalidator.h"

#include "fbd_tc6_schema.h"
#include "tc6/cfbdtc6text.h"

#include <QtCore/qcoreapplication.h>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <climits>

namespace {

void collect(void *context, xmlErrorPtr error)
{
    auto *errors = static_cast<QStringList *>(context);
    if (!error || errors->size() >= 100)
        return;
    errors->append(QCoreApplication::translate("CFBDSchemaValidator", "Line %1: %2")
                           .arg(error->line)
                           .arg(QString::fromUtf8(error->message).trimmed()));
}

// Compiled once; libxml2 lets several threads validate with one schema.
xmlSchemaPtr compiledSchema()
{
    static const xmlSchemaPtr schema = [] {
        const QByteArray text = CFBDSchemaValidator::schema();
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewMemParserCtxt(text.constData(), text.size());
        if (!parser)
            return xmlSchemaPtr(nullptr);
        xmlSchemaPtr made = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        return made;
    }();
    return schema;
}

// A TC6 2.0 file is checked as the 2.01 file it would be: the elements the
// two share have the same form, and what 2.0 has otherwise shows as an error.
void mapVersion20(xmlDocPtr doc)
{
    const auto *from = reinterpret_cast<const xmlChar *>(CFBDTc6Text::tc6Version20Namespace);
    for (xmlNodePtr node = xmlDocGetRootElement(doc); node;) {
        for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
            if (ns->href && xmlStrEqual(ns->href, from)) {
                xmlFree(const_cast<xmlChar *>(ns->href));
                ns->href = xmlStrdup(reinterpret_cast<const xmlChar *>(CFBDTc6Text::tc6Namespace));
            }
        }
        // Depth first, without recursion: elements only.
        xmlNodePtr next = node->children;
        while (next && next->type != XML_ELEMENT_NODE)
            next = next->next;
        if (next) {
            node = next;
            continue;
        }
        while (node) {
            next = node->next;
            while (next && next->type != XML_ELEMENT_NODE)
                next = next->next;
            if (next) {
                node = next;
                break;
            }
            node = node->parent;
            if (node && node->type != XML_ELEMENT_NODE)
                node = nullptr;
        }
    }
}

} // namespace

QByteArray CFBDSchemaValidator::schema()
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(fbdTc6Schema),
                                   int(sizeof fbdTc6Schema));
}

bool CFBDSchemaValidator::validate(const QByteArray &xml, QStringList *errors)
{
    QStringList found;
    const xmlSchemaPtr schema = compiledSchema();
    if (!schema) {
        if (errors)
            errors->append(QCoreApplication::translate("CFBDSchemaValidator",
                                                       "the TC6 schema could not be loaded"));
        return false;
    }
    if (xml.size() > INT_MAX / 2) {
        if (errors)
            errors->append(
                    QCoreApplication::translate("CFBDSchemaValidator", "the file is too large"));
        return false;
    }
    xmlParserCtxtPtr parser = xmlCreateMemoryParserCtxt(xml.constData(), int(xml.size()));
    if (!parser)
        return false;
    xmlCtxtUseOptions(parser, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    // A DTD is refused where it starts, as the reader refuses it, before
    // anything in it (an entity, an external subset) is looked at.
    int dtdLine = 0;
    parser->_private = &dtdLine;
    parser->sax->internalSubset = [](void *context, const xmlChar *, const xmlChar *,
                                     const xmlChar *) {
        auto *stopped = static_cast<xmlParserCtxtPtr>(context);
        *static_cast<int *>(stopped->_private) = std::max(1, xmlSAX2GetLineNumber(context));
        xmlStopParser(stopped);
    };
    xmlSetStructuredErrorFunc(&found, collect);
    xmlParseDocument(parser);
    const xmlDocPtr doc = parser->myDoc;
    parser->myDoc = nullptr;
    bool valid = false;
    if (dtdLine) {
        found = QStringList {CFBDTc6Text::dtdRefusal(dtdLine)};
    } else if (doc && parser->wellFormed) {
        mapVersion20(doc);
        xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
        if (validator) {
            xmlSchemaSetValidStructuredErrors(validator, collect, &found);
            valid = xmlSchemaValidateDoc(validator, doc) == 0;
            xmlSchemaFreeValidCtxt(validator);
        }
    }
    if (doc)
        xmlFreeDoc(doc);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(parser);
    if (!valid && found.isEmpty())
        found.append(QCoreApplication::translate("CFBDSchemaValidator", "Line 0: not valid"));
    if (errors)
        *errors += found;
    return valid;
}
