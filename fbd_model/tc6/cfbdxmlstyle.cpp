#include "tc6/cfbdxmlstyle.h"

#include <pugixml.hpp>

#include <cstring>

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
    QByteArray declaration = source.left(end + 2);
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

// Calls at(i) for each "/>" at i that ends an empty element's tag, stepping
// over comments, CDATA, processing instructions and quoted values, until
// at returns false.
template<typename At>
void emptyElementEnds(const QByteArray &bytes, At at)
{
    const char *const data = bytes.constData();
    const int size = bytes.size();
    auto skipPast = [&](int from, const char *end) {
        const int found = bytes.indexOf(end, from);
        return found < 0 ? size : found + int(qstrlen(end));
    };
    int i = 0;
    while (i < size) {
        const char *open = static_cast<const char *>(std::memchr(data + i, '<', size_t(size - i)));
        if (!open)
            return;
        i = int(open - data);
        if (bytes.mid(i, 4) == "<!--") {
            i = skipPast(i + 4, "-->");
        } else if (bytes.mid(i, 9) == "<![CDATA[") {
            i = skipPast(i + 9, "]]>");
        } else if (i + 1 < size && (data[i + 1] == '?' || data[i + 1] == '!')) {
            i = skipPast(i + 2, ">");
        } else {
            // An element's tag: to its '>', over quoted values.
            ++i;
            char quote = 0;
            for (; i < size; ++i) {
                const char c = data[i];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    if (data[i - 1] == '/' && !at(i - 1))
                        return;
                    ++i;
                    break;
                }
            }
        }
    }
}

} // namespace

CFBDXmlStyle CFBDXmlStyle::of(const QByteArray &source)
{
    CFBDXmlStyle style;
    const int newline = source.indexOf('\n');
    style.crlf = newline > 0 && source.at(newline - 1) == '\r';
    style.declaration = keptDeclaration(source);
    // Kept only where pugixml would spell it otherwise.
    if (style.declaration
        == (style.singleQuotes ? QByteArray("<?xml version='1.0' encoding='UTF-8'?>")
                               : QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")))
        style.declaration.clear();
    emptyElementEnds(source, [&](int at) {
        style.spaceBeforeEmptyEnd = at > 0 && source.at(at - 1) == ' ';
        return false;
    });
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
    if (!crlf && end < 0 && !spaceBeforeEmptyEnd)
        return bytes;
    QByteArray out;
    if (spaceBeforeEmptyEnd) {
        out.reserve(bytes.size() + bytes.size() / 64);
        int from = 0;
        emptyElementEnds(bytes, [&](int at) {
            out.append(bytes.constData() + from, at - from);
            if (at > 0 && bytes.at(at - 1) != ' ')
                out.append(' ');
            from = at;
            return true;
        });
        out.append(bytes.constData() + from, bytes.size() - from);
    } else {
        out = bytes;
    }
    if (end >= 0)
        out.replace(0, end + 2, declaration);
    if (crlf)
        out.replace("\n", "\r\n");
    return out;
}
