#include "tc6/cfbdxmlstyle.h"

#include <pugixml.hpp>

namespace {

// The declaration at the very start, as the file spells it, if the file is
// written back in the encoding it names: UTF-8 (in any case), or none.
QByteArray keptDeclaration(const QByteArray &source)
{
    if (!source.startsWith("<?xml"))
        return QByteArray();
    const int end = source.indexOf("?>");
    if (end < 0)
        return QByteArray();
    const QByteArray declaration = source.left(end + 2);
    if (declaration.contains('\r') || declaration.contains('\n'))
        return QByteArray();
    const int encoding = declaration.indexOf("encoding");
    if (encoding >= 0) {
        const QByteArray named = declaration.mid(encoding + 8).toLower();
        if (!named.contains("'utf-8'") && !named.contains("\"utf-8\""))
            return QByteArray();
    }
    return declaration;
}

} // namespace

CFBDXmlStyle CFBDXmlStyle::of(const QByteArray &source)
{
    CFBDXmlStyle style;
    const int newline = source.indexOf('\n');
    style.crlf = newline > 0 && source.at(newline - 1) == '\r';
    style.declaration = keptDeclaration(source);
    // The root element: the first tag that is not a declaration, comment,
    // processing instruction or doctype.
    int at = 0;
    while ((at = source.indexOf('<', at)) >= 0 && at + 1 < source.size()) {
        const char next = source.at(at + 1);
        if (next != '?' && next != '!')
            break;
        ++at;
    }
    if (at < 0)
        return style;
    const int end = source.indexOf('>', at);
    const int equals = source.indexOf('=', at);
    if (equals < 0 || (end >= 0 && equals > end))
        return style;
    for (int i = equals + 1; i < source.size(); ++i) {
        const char c = source.at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        style.singleQuotes = c == '\'';
        break;
    }
    return style;
}

unsigned CFBDXmlStyle::saveFlags(unsigned flags) const
{
    return singleQuotes ? flags | pugi::format_attribute_single_quote : flags;
}

QByteArray CFBDXmlStyle::written(const QByteArray &bytes) const
{
    const int end = declaration.isEmpty() || !bytes.startsWith("<?xml") ? -1 : bytes.indexOf("?>");
    if (!crlf && end < 0)
        return bytes;
    QByteArray out = bytes;
    if (end >= 0)
        out.replace(0, end + 2, declaration);
    if (crlf)
        out.replace("\n", "\r\n");
    return out;
}
