#include "tc6/cfbdschemavalidator.h"

#include "fbd_tc6_schema.h"
#include <QtCore/qcoreapplication.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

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
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return false;
    xmlSetStructuredErrorFunc(&found, collect);
    const xmlDocPtr doc = xmlCtxtReadMemory(parser, xml.constData(), int(xml.size()), nullptr,
                                            nullptr, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    bool valid = false;
    if (doc) {
        xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
        if (validator) {
            xmlSchemaSetValidStructuredErrors(validator, collect, &found);
            valid = xmlSchemaValidateDoc(validator, doc) == 0;
            xmlSchemaFreeValidCtxt(validator);
        }
        xmlFreeDoc(doc);
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlFreeParserCtxt(parser);
    if (!valid && found.isEmpty())
        found.append(QCoreApplication::translate("CFBDSchemaValidator", "Line 0: not valid"));
    if (errors)
        *errors += found;
    return valid;
}
