#include "tc6/cfbdxmlstyle.h"

#include <pugixml.hpp>

CFBDXmlStyle CFBDXmlStyle::of(const QByteArray &source)
{
    CFBDXmlStyle style;
    const int newline = source.indexOf('\n');
    style.crlf = newline > 0 && source.at(newline - 1) == '\r';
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
    if (!crlf)
        return bytes;
    QByteArray out = bytes;
    out.replace("\n", "\r\n");
    return out;
}
