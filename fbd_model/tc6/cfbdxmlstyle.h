#ifndef CFBDXMLSTYLE_H
#define CFBDXMLSTYLE_H

#include <QtCore/qbytearray.h>

// How a file writes its XML where the parsed tree no longer shows it: its
// line ends (the parser reads CRLF as LF), the quotes round its attributes,
// a space before the end of an empty element ("<a x='1' />") and the
// spelling of its XML declaration. Taken from the bytes before they are parsed, so that the
// writer gives back a file in its own style and a diff shows only what
// changed.
struct CFBDXmlStyle
{
    bool crlf = false;
    bool singleQuotes = false;
    bool spaceBeforeEmptyEnd = false;
    // The file's XML declaration as it stands, when the file is written
    // back in the encoding it names (UTF-8, or none named); else empty.
    QByteArray declaration;

    // From the first line break and the first attribute of the root
    // element.
    static CFBDXmlStyle of(const QByteArray &source);
    // The pugixml format flags for it, added to flags.
    unsigned saveFlags(unsigned flags) const;
    // Whether written() changes what pugixml writes.
    bool rewrites() const { return crlf || spaceBeforeEmptyEnd || !declaration.isEmpty(); }
    // What pugixml wrote, with the file's line ends and declaration.
    QByteArray written(const QByteArray &bytes) const;
};

#endif // CFBDXMLSTYLE_H
