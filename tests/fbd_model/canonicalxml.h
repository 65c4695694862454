#ifndef CANONICALXML_H
#define CANONICALXML_H

// Two XML files compared as documents rather than bytes: each element and
// each text becomes one line naming its place (the element path, with the
// identifying attribute of each step), the attributes sorted, whitespace-only
// text dropped, namespace prefixes resolved. What a save may rewrite by
// design is left out: contentHeader/@modificationDateTime and the writing
// tool's attributes in fileHeader.

#include <QtCore/qstringlist.h>
#include <QtCore/qxmlstream.h>

#include <algorithm>

namespace canonical {

inline QString step(const QXmlStreamReader &reader)
{
    QString text = reader.name().toString();
    for (const char *key : {"localId", "formalParameter", "name"}) {
        if (reader.attributes().hasAttribute(QLatin1String(key)))
            return text + QLatin1Char('[')
                    + reader.attributes().value(QLatin1String(key)).toString() + QLatin1Char(']');
    }
    return text;
}

inline bool ignored(const QString &element, const QString &attribute)
{
    if (element == QLatin1String("contentHeader"))
        return attribute == QLatin1String("modificationDateTime");
    if (element == QLatin1String("fileHeader"))
        return attribute == QLatin1String("companyName") || attribute == QLatin1String("companyURL")
                || attribute == QLatin1String("productName")
                || attribute == QLatin1String("productVersion")
                || attribute == QLatin1String("productRelease");
    return false;
}

// The document as lines, in document order; a parse error gives one line
// starting with "error:".
inline QStringList lines(const QByteArray &xml)
{
    QStringList out;
    QStringList path;
    QXmlStreamReader reader(xml);
    QString text;
    auto flush = [&] {
        if (!text.trimmed().isEmpty())
            out.append(path.join(QLatin1Char('/')) + QStringLiteral(" text:") + text.trimmed());
        text.clear();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            flush();
            path.append(step(reader));
            QStringList attributes;
            const QString element = reader.name().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                if (ignored(element, attribute.name().toString()))
                    continue;
                attributes.append(QStringLiteral("{%1}%2=%3")
                                          .arg(attribute.namespaceUri().toString(),
                                               attribute.name().toString(),
                                               attribute.value().toString()));
            }
            attributes.sort();
            out.append(QStringLiteral("{%1}").arg(reader.namespaceUri().toString())
                       + path.join(QLatin1Char('/')) + QLatin1Char(' ')
                       + attributes.join(QLatin1Char(' ')));
        } else if (reader.isEndElement()) {
            flush();
            path.removeLast();
        } else if (reader.isCharacters()) {
            text += reader.text().toString();
        } else if (reader.isComment()) {
            flush();
            out.append(path.join(QLatin1Char('/')) + QStringLiteral(" comment:")
                       + reader.text().toString().trimmed());
        } else if (reader.isProcessingInstruction()) {
            flush();
            out.append(path.join(QLatin1Char('/')) + QStringLiteral(" pi:")
                       + reader.processingInstructionTarget().toString() + QLatin1Char(' ')
                       + reader.processingInstructionData().toString().trimmed());
        }
    }
    if (reader.hasError())
        return {QStringLiteral("error: line %1: %2")
                        .arg(reader.lineNumber())
                        .arg(reader.errorString())};
    return out;
}

// What changed from a to b: lines only in a get "- ", lines only in b "+ ",
// sorted.
inline QStringList difference(const QByteArray &a, const QByteArray &b)
{
    QStringList before = lines(a), after = lines(b);
    before.sort();
    after.sort();
    QStringList removed, added;
    std::set_difference(before.cbegin(), before.cend(), after.cbegin(), after.cend(),
                        std::back_inserter(removed));
    std::set_difference(after.cbegin(), after.cend(), before.cbegin(), before.cend(),
                        std::back_inserter(added));
    QStringList out;
    for (const QString &line : qAsConst(removed))
        out.append(QStringLiteral("- ") + line);
    for (const QString &line : qAsConst(added))
        out.append(QStringLiteral("+ ") + line);
    return out;
}

} // namespace canonical

#endif // CANONICALXML_H
