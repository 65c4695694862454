#ifndef CFBDTC6TEXT_H
#define CFBDTC6TEXT_H

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <cstring>
#include <string>
#include <utility>

// The small conversions every TC6 class makes between the tree's UTF-8 text
// and Qt's strings, and the namespaces the files use, kept in one place so
// that the reader, the writer and the patchers spell them alike. The short
// ones are inline: the reader calls them for every attribute it reads.
namespace CFBDTc6Text {

constexpr const char *tc6Namespace = "http://www.plcopen.org/xml/tc6_0201";
// TC6 2.0, which the commercial tools still export: the elements the editor
// reads are the same, so that a file in it is read alike and written back in
// its own namespace.
constexpr const char *tc6Version20Namespace = "http://www.plcopen.org/xml/tc6_0200";
constexpr const char *tc6Version1Namespace = "http://www.plcopen.org/xml/tc6.xsd";
constexpr const char *xhtmlNamespace = "http://www.w3.org/1999/xhtml";
// Our addData namespace.
constexpr const char *editorNamespaceText = "http://fbdeditorwidget.example.org/tc6/editor";

inline QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

inline std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// XML 1.0 cannot carry most control characters or unpaired surrogates:
// they are written as U+FFFD.
QString xmlSafe(const QString &text);

inline std::string safe8(const QString &text)
{
    return utf8(xmlSafe(text));
}

// What the tree's writer makes, onto to, with every carriage return as a
// character reference. The writer gives a text's CR as it is, and any
// reader takes a raw CR for a line break: "A&#13;B" would come back as
// "A\nB". Attributes have theirs escaped already, and no other kind of node
// holds one once read (the reader's line-end handling), so that every raw
// CR in the output belongs to a text.
void appendEscapingCarriageReturns(QByteArray *to, const char *data, size_t size);

// Whether a character reference's code is a character XML 1.0 allows.
inline bool isXmlChar(quint64 code)
{
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff)
            || (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

// Why a file with a document type declaration is refused, in the reader's
// words and the schema check's alike.
QString dtdRefusal(int line);

// xsd:decimal has no exponent.
std::string decimal(qreal value);

// The text of an attribute without the blanks xsd allows around it.
inline std::pair<const char *, const char *> trimmed(const char *text)
{
    const char *end = text + std::strlen(text);
    while (text < end && (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r'))
        ++text;
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r'))
        --end;
    return {text, end};
}

inline bool sameText(const char *a, const char *b)
{
    return std::strcmp(a, b) == 0;
}

} // namespace CFBDTc6Text

#endif // CFBDTC6TEXT_H
