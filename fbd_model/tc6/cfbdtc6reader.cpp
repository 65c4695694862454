#include "tc6/cfbdtc6reader.h"

#include "document/cfbddiagram.h"
#include "document/cfbdprojectdata.h"
#include "tc6/cfbdbodyextractor.h"
#include "tc6/cfbdprojectindex.h"
#include "tc6/cfbdprojecttree.h"
#include "tc6/cfbdrundeclarations.h"
#include "tc6/cfbdtc6text.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qset.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

using CFBDTc6Text::editorNamespaceText;
using CFBDTc6Text::qs;
using CFBDTc6Text::sameText;
using CFBDTc6Text::tc6Namespace;
using CFBDTc6Text::tc6Version1Namespace;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDTc6Reader", text);
}

// The namespace a prefix ("" for the default one) stands for at node.
const char *namespaceOf(pugi::xml_node node, const std::string &prefix)
{
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
    for (; node; node = node.parent()) {
        if (node.type() != pugi::node_element)
            break;
        const pugi::xml_attribute declared = node.attribute(attribute.c_str());
        if (declared)
            return declared.value();
    }
    return "";
}

// Checks what the parser does not: bounded depth and text, one root, no DTD.
// Every '&' outside comments, CDATA sections and processing instructions
// must start one of XML's own references: without a DTD there are no
// others, and the parser would keep an unknown one as text.
bool checkReferences(const QByteArray &text, const CFBDProjectIndex &index, QString *error)
{
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    // UTF-16 files are left to the parser.
    if (text.size() >= 2 && (text.at(0) == '\0' || text.at(1) == '\0' || uchar(text.at(0)) >= 0xfe))
        return true;
    auto skipTo = [&](const char *from, const char *closing) {
        const QByteArray needle(closing);
        const int at = text.indexOf(needle, int(from - begin));
        return at < 0 ? end : begin + at + needle.size();
    };
    // Only three characters matter, all rare in markup: '&', and '!' or
    // '?' right after '<', which open a comment, a CDATA section, a DTD or
    // a processing instruction. memchr finds each fast.
    auto nextOf = [&](char ch, const char *from) {
        if (from >= end)
            return end;
        const void *found = std::memchr(from, ch, size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *amp = nextOf('&', begin);
    const char *bang = nextOf('!', begin);
    const char *question = nextOf('?', begin);
    for (;;) {
        const char *next = std::min({amp, bang, question});
        if (next >= end)
            break;
        if (next != amp) {
            const char *after = next + 1;
            if (next > begin && next[-1] == '<') {
                const qint64 left = end - next + 1;
                const char *open = next - 1;
                if (next == question)
                    after = skipTo(next + 1, "?>");
                else if (left >= 4 && std::memcmp(open, "<!--", 4) == 0)
                    after = skipTo(open + 4, "-->");
                else if (left >= 9 && std::memcmp(open, "<![CDATA[", 9) == 0)
                    after = skipTo(open + 9, "]]>");
                else if (left >= 9 && std::memcmp(open, "<!DOCTYPE", 9) == 0)
                    return true; // refused as such once parsed
            }
            if (amp < after)
                amp = nextOf('&', after);
            if (bang < after)
                bang = nextOf('!', after);
            if (question < after)
                question = nextOf('?', after);
            continue;
        }
        const char *name = next + 1;
        const char *semicolon = name;
        while (semicolon < end && semicolon - name < 12 && *semicolon != ';')
            ++semicolon;
        const QByteArray reference = QByteArray::fromRawData(name, int(semicolon - name));
        bool known = semicolon < end && *semicolon == ';'
                && (reference == "amp" || reference == "lt" || reference == "gt"
                    || reference == "quot" || reference == "apos");
        if (!known && semicolon < end && *semicolon == ';' && reference.startsWith('#')) {
            const bool hex = reference.size() > 2 && reference.at(1) == 'x';
            known = reference.size() > (hex ? 2 : 1);
            quint64 code = 0;
            for (int i = hex ? 2 : 1; i < reference.size() && known; ++i) {
                const char digit = reference.at(i);
                known = hex ? std::isxdigit(uchar(digit)) : std::isdigit(uchar(digit));
                code = code * (hex ? 16 : 10)
                        + quint64(std::isdigit(uchar(digit)) ? digit - '0'
                                                             : (std::tolower(digit) - 'a' + 10));
            }
            // The parser would take &#0; for the end of the text and cut
            // it short there.
            if (known && !CFBDTc6Text::isXmlChar(code)) {
                *error = QCoreApplication::translate(
                                 "CFBDTc6Reader",
                                 "Line %1: '&%2;' stands for a character XML does not allow")
                                 .arg(index.line(next - begin))
                                 .arg(QString::fromUtf8(reference));
                return false;
            }
        }
        if (!known) {
            *error = QCoreApplication::translate(
                             "CFBDTc6Reader",
                             "Line %1: '&%2' is not a reference XML knows without a DTD")
                             .arg(index.line(next - begin))
                             .arg(QString::fromUtf8(reference.left(12)));
            return false;
        }
        amp = nextOf('&', semicolon + 1);
    }
    return true;
}

bool isDigits(const char *text)
{
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (!std::isdigit(uchar(*text)))
            return false;
    }
    return true;
}

// The parser takes any processing instruction named xml in any case, with
// any attributes, anywhere outside the root, for the declaration; XML has
// it only at the very start, spelled <?xml version="1.x" encoding="..."
// standalone="yes|no"?>, in that order, the last two optional.
bool checkDeclaration(pugi::xml_node declaration, bool first, QString *why)
{
    if (!sameText(declaration.name(), "xml")) {
        *why = QCoreApplication::translate(
                       "CFBDTc6Reader",
                       "<?%1 ...?> takes a name XML keeps for its declaration, which is written "
                       "<?xml")
                       .arg(qs(declaration.name()));
        return false;
    }
    if (!first) {
        *why = QCoreApplication::translate(
                "CFBDTc6Reader",
                "the XML declaration <?xml ...?> is not at the very start of the file");
        return false;
    }
    pugi::xml_attribute attribute = declaration.first_attribute();
    const char *value = attribute.value();
    if (!attribute || !sameText(attribute.name(), "version")) {
        *why = QCoreApplication::translate("CFBDTc6Reader",
                                           "the XML declaration does not start with its version");
        return false;
    }
    if (std::strncmp(value, "1.", 2) != 0 || !isDigits(value + 2)) {
        *why = QCoreApplication::translate(
                       "CFBDTc6Reader",
                       "the XML declaration names version '%1'; XML is version 1.x")
                       .arg(qs(value));
        return false;
    }
    attribute = attribute.next_attribute();
    if (attribute && sameText(attribute.name(), "encoding")) {
        value = attribute.value();
        bool name = std::isalpha(uchar(*value));
        for (const char *at = value; name && *at; ++at)
            name = std::isalnum(uchar(*at)) || *at == '.' || *at == '_' || *at == '-';
        if (!name) {
            *why = QCoreApplication::translate(
                           "CFBDTc6Reader",
                           "the XML declaration's encoding '%1' is not an encoding name")
                           .arg(qs(value));
            return false;
        }
        attribute = attribute.next_attribute();
    }
    if (attribute && sameText(attribute.name(), "standalone")) {
        if (!sameText(attribute.value(), "yes") && !sameText(attribute.value(), "no")) {
            *why = QCoreApplication::translate(
                           "CFBDTc6Reader",
                           "the XML declaration's standalone is '%1', not yes or no")
                           .arg(qs(attribute.value()));
            return false;
        }
        attribute = attribute.next_attribute();
    }
    if (attribute) {
        *why = QCoreApplication::translate(
                       "CFBDTc6Reader",
                       "the XML declaration has %1 where it ends, after version, encoding and "
                       "standalone")
                       .arg(qs(attribute.name()));
        return false;
    }
    return true;
}

// "--" cannot stand in a comment, nor "-" at its end; the parser takes both.
bool commentIsXml(const char *text)
{
    const size_t length = std::strlen(text);
    return std::strstr(text, "--") == nullptr && (length == 0 || text[length - 1] != '-');
}

QString commentRefusal()
{
    return QCoreApplication::translate(
            "CFBDTc6Reader", "a comment holds \"--\" or ends in \"-\", which XML does not allow");
}

// The parser knows no namespaces: a prefix no element declares, a name
// with two colons or a prefix declared empty would be kept and written
// back, into a file no namespace-aware tool reads. The root's own prefix
// (declared on the root, or the namespace check refuses the file) needs no
// search; any other is looked up the ancestors.
class PrefixCheck
{
public:
    explicit PrefixCheck(pugi::xml_node root)
    {
        const char *colon = std::strchr(root.name(), ':');
        if (colon)
            m_rootPrefix.assign(root.name(), size_t(colon - root.name() + 1));
    }

    bool check(pugi::xml_node node, const char *name, QString *why) const
    {
        const char *colon = std::strchr(name, ':');
        if (!colon)
            return true;
        if (std::strchr(colon + 1, ':') || colon == name || !colon[1]) {
            *why = tr("'%1' is not a name XML namespaces allow").arg(qs(name));
            return false;
        }
        const size_t length = size_t(colon - name);
        if ((!m_rootPrefix.empty() && std::strncmp(name, m_rootPrefix.c_str(), length + 1) == 0)
            || (length == 3 && std::strncmp(name, "xml", 3) == 0))
            return true;
        const std::string declaration = "xmlns:" + std::string(name, length);
        for (; node && node.type() == pugi::node_element; node = node.parent()) {
            if (node.attribute(declaration.c_str()))
                return true;
        }
        *why = tr("the prefix of %1 is declared nowhere (xmlns:%2)")
                       .arg(qs(name), QString::fromUtf8(name, int(length)));
        return false;
    }

    bool check(pugi::xml_node node, pugi::xml_attribute attribute, QString *why) const
    {
        const char *name = attribute.name();
        if (std::strncmp(name, "xmlns", 5) == 0 && (!name[5] || name[5] == ':')) {
            if (name[5] && !*attribute.value()) {
                *why = tr("%1 declares a prefix for no namespace").arg(qs(name));
                return false;
            }
            return true;
        }
        return check(node, name, why);
    }

private:
    std::string m_rootPrefix;
};

void normalizeLineEnds(pugi::xml_node node);

bool checkTree(const CFBDProject::Data::Tree &tree, QString *error)
{
    const CFBDProjectIndex index(tree);
    QSet<QByteArray> names;
    QString reason;
    const PrefixCheck prefixes(tree.doc.document_element());
    auto fail = [&](pugi::xml_node node, const QString &message) {
        *error = QCoreApplication::translate("CFBDTc6Reader", "Line %1: %2")
                         .arg(index.line(node))
                         .arg(message);
        return false;
    };
    int roots = 0;
    for (pugi::xml_node item = tree.doc.first_child(); item; item = item.next_sibling()) {
        switch (item.type()) {
        case pugi::node_doctype:
            *error = CFBDTc6Text::dtdRefusal(index.line(item));
            return false;
        case pugi::node_declaration:
            if (!checkDeclaration(item, item == tree.doc.first_child(), &reason))
                return fail(item, reason);
            break;
        case pugi::node_element:
            if (++roots > 1)
                return fail(item,
                            QCoreApplication::translate("CFBDTc6Reader",
                                                        "there is more after the project element"));
            break;
        case pugi::node_cdata:
            return fail(item,
                        QCoreApplication::translate(
                                "CFBDTc6Reader",
                                "there is a CDATA section outside the project element"));
        case pugi::node_comment:
            if (!commentIsXml(item.value()))
                return fail(item, commentRefusal());
            break;
        case pugi::node_pi:
            if (std::strchr(item.value(), '\r'))
                normalizeLineEnds(item);
            break;
        case pugi::node_pcdata:
            if (QByteArray(item.value()).trimmed().isEmpty())
                break;
            return fail(item,
                        roots ? QCoreApplication::translate(
                                "CFBDTc6Reader", "there is more after the project element")
                              : QCoreApplication::translate(
                                      "CFBDTc6Reader", "there is text before the project element"));
        default:
            break;
        }
    }
    if (!roots) {
        *error = QCoreApplication::translate("CFBDTc6Reader",
                                             "Line 1: the file holds no XML element");
        return false;
    }
    int depth = 0;
    const pugi::xml_node root = tree.doc.document_element();
    // No text can be longer than the file.
    const bool mayBeLong = tree.source.size() > qint64(CFBDTc6Reader::MaxTextBytes);
    pugi::xml_node node = root;
    while (node) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_pi && std::strchr(node.value(), '\r'))
            normalizeLineEnds(node);
        if (type == pugi::node_element) {
            if (!prefixes.check(node, node.name(), &reason))
                return fail(node, reason);
            // The parser takes an attribute given twice; XML does not.
            int count = 0;
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute()) {
                if (mayBeLong
                    && std::strlen(attribute.value()) > size_t(CFBDTc6Reader::MaxTextBytes))
                    return fail(node,
                                QCoreApplication::translate("CFBDTc6Reader",
                                                            "an attribute is longer than %1 bytes")
                                        .arg(qint64(CFBDTc6Reader::MaxTextBytes)));
                if (!prefixes.check(node, attribute, &reason))
                    return fail(node, reason);
                ++count;
            }
            if (count > 1 && count <= 8) {
                for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                    for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                        if (sameText(a.name(), b.name()))
                            return fail(node,
                                        QCoreApplication::translate("CFBDTc6Reader",
                                                                    "<%1> has attribute %2 twice")
                                                .arg(qs(node.name()), qs(a.name())));
                    }
                }
            } else if (count > 8) {
                names.clear();
                for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                     attribute = attribute.next_attribute()) {
                    const QByteArray name = QByteArray::fromRawData(
                            attribute.name(), int(std::strlen(attribute.name())));
                    if (names.contains(name))
                        return fail(node,
                                    QCoreApplication::translate("CFBDTc6Reader",
                                                                "<%1> has attribute %2 twice")
                                            .arg(qs(node.name()), qs(attribute.name())));
                    names.insert(name);
                }
            }
        } else if (type == pugi::node_comment && !commentIsXml(node.value())) {
            return fail(node, commentRefusal());
        } else if (mayBeLong && std::strlen(node.value()) > size_t(CFBDTc6Reader::MaxTextBytes)) {
            return fail(
                    node,
                    QCoreApplication::translate("CFBDTc6Reader", "a text is longer than %1 bytes")
                            .arg(qint64(CFBDTc6Reader::MaxTextBytes)));
        }
        if (const pugi::xml_node child = node.first_child()) {
            if (++depth > CFBDTc6Reader::MaxDepth)
                return fail(node,
                            QCoreApplication::translate("CFBDTc6Reader",
                                                        "elements are nested deeper than %1")
                                    .arg(qint64(CFBDTc6Reader::MaxDepth)));
            node = child;
            continue;
        }
        pugi::xml_node next = node.next_sibling();
        while (node && !next) {
            node = node.parent();
            --depth;
            if (depth < 0 || node == root)
                node = pugi::xml_node();
            else
                next = node.next_sibling();
        }
        if (node)
            node = next;
    }
    return true;
}

} // namespace

namespace {

// Whether the bytes from begin to end are well-formed UTF-8 of characters
// XML 1.0 allows. The parser checks neither, and what it let through would
// be written back as it came, into a file no other tool could read.
bool xmlCharacters(const char *begin, const char *end)
{
    const auto *at = reinterpret_cast<const unsigned char *>(begin);
    const auto *const stop = reinterpret_cast<const unsigned char *>(end);
    while (at < stop) {
        // Eight printable ASCII bytes at a time, no high bit and none below
        // a space: nearly all of a file.
        if (stop - at >= 8) {
            quint64 word;
            std::memcpy(&word, at, sizeof word);
            if (((word | (word - 0x2020202020202020ULL)) & 0x8080808080808080ULL) == 0) {
                at += sizeof word;
                continue;
            }
        }
        const unsigned char lead = *at;
        uint code = 0;
        int more = 0;
        if (lead < 0x80) {
            if (lead < 0x20 && lead != 0x9 && lead != 0xa && lead != 0xd)
                return false;
            ++at;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            code = lead & 0x1fU;
            more = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            code = lead & 0x0fU;
            more = 2;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            code = lead & 0x07U;
            more = 3;
        } else {
            return false;
        }
        if (stop - at <= more)
            return false;
        ++at;
        for (int i = 0; i < more; ++i, ++at) {
            if ((*at & 0xc0U) != 0x80U)
                return false;
            code = (code << 6) | (*at & 0x3fU);
        }
        const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
        if (overlong || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe
            || code == 0xffff)
            return false;
    }
    return true;
}

bool xmlCharacters(const char *text)
{
    return xmlCharacters(text, text + std::strlen(text));
}

// A processing instruction keeps the CRs of its text, which any other
// reader takes for line breaks: it gets the line breaks they stand for, so
// that every CR left in the tree is one a reference gave.
void normalizeLineEnds(pugi::xml_node node)
{
    std::string value = node.value();
    std::string::size_type at = 0;
    while ((at = value.find('\r', at)) != std::string::npos) {
        if (at + 1 < value.size() && value[at + 1] == '\n')
            value.erase(at, 1);
        else
            value[at++] = '\n';
    }
    node.set_value(value.c_str());
}

// Every name, value and text of the tree, visited without recursion.
bool checkCharacters(const CFBDProjectIndex &index, pugi::xml_node root, QString *why)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        bool good = xmlCharacters(node.name()) && xmlCharacters(node.value());
        for (pugi::xml_attribute a = node.first_attribute(); good && a; a = a.next_attribute())
            good = xmlCharacters(a.name()) && xmlCharacters(a.value());
        if (!good) {
            *why = QCoreApplication::translate("CFBDTc6Reader",
                                               "Line %1: a character that XML does not allow, or "
                                               "bytes that are not UTF-8")
                           .arg(index.line(node));
            return false;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling())
            node = node.parent();
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return true;
}

} // namespace

bool CFBDTc6Reader::readProject(QIODevice *device, CFBDProject *project, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const QString tooLarge
            = tr("Line 1: the file is larger than %1 bytes").arg(qint64(MaxFileBytes));
    // Read whole into one buffer, sized from the file when it can be, so
    // that the bytes are parsed where they are.
    const qint64 known
            = device->isSequential() ? 0 : std::max<qint64>(device->size() - device->pos(), 0);
    if (known > qint64(MaxFileBytes))
        return fail(tooLarge);
    QByteArray data(int(known + 1), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled > qint64(MaxFileBytes))
                return fail(tooLarge);
            data.resize(int(std::min<qint64>(qint64(MaxFileBytes) + 1,
                                             std::max<qint64>(filled * 2, 65536))));
        }
        const qint64 got = device->read(data.data() + filled, data.size() - filled);
        if (got < 0)
            return fail(tr("Line 1: cannot read: %1").arg(device->errorString()));
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > qint64(MaxFileBytes))
        return fail(tooLarge);
    data.resize(int(filled));
    return parse(std::move(data), false, project, error);
}

bool CFBDTc6Reader::readProject(const QByteArray &bytes, CFBDProject *project, QString *error)
{
    return parse(bytes, false, project, error);
}

bool CFBDTc6Reader::readProject(QByteArray &&bytes, CFBDProject *project, QString *error)
{
    return parse(std::move(bytes), false, project, error);
}

bool CFBDTc6Reader::parse(QByteArray bytes, bool fresh, CFBDProject *project, QString *error)
{
    QString why;
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (bytes.size() > qint64(MaxFileBytes))
        return fail(tr("Line 1: the file is larger than %1 bytes").arg(qint64(MaxFileBytes)));
    // An empty array has no buffer of its own for the parser to end in.
    if (bytes.isEmpty())
        return fail(tr("Line 1: the file holds no XML element"));
    auto tree = QSharedPointer<CFBDProject::Data::Tree>::create();
    const CFBDProjectIndex index(*tree);
    tree->source = std::move(bytes);
    // Parsed in place: the tree points into this copy, which it owns.
    char *text = tree->source.data();
    const char *const end = text + tree->source.size();
    for (const char *at = text; at < end;) {
        const void *found = std::memchr(at, '\n', size_t(end - at));
        if (!found)
            break;
        at = static_cast<const char *>(found);
        tree->newlines.push_back(quint32(at - text));
        ++at;
    }
    // The parser takes a NUL for the end of the text and would quietly drop
    // what follows; in UTF-8 no character is written with one. (UTF-16 and
    // UTF-32 files hold them in every character and are checked once
    // converted.)
    const auto *head = reinterpret_cast<const unsigned char *>(text);
    const bool wide = tree->source.size() >= 2
            && ((head[0] == 0xfe && head[1] == 0xff) || (head[0] == 0xff && head[1] == 0xfe)
                || head[0] == 0 || head[1] == 0);
    if (!wide) {
        if (const void *nul = std::memchr(text, 0, size_t(tree->source.size()))) {
            return fail(tr("Line %1: a NUL character, which XML does not allow")
                                .arg(index.line(static_cast<const char *>(nul) - text)));
        }
    }
    if (!checkReferences(tree->source, index, &why))
        return fail(why);
    // Before the parse, which writes into the bytes: when they are all
    // characters XML allows, so is every name, value and text parsed from
    // them (references were checked above), and the tree is not walked for
    // it. Otherwise the walk finds the node at fault.
    const bool allowedCharacters = !wide && xmlCharacters(text, end);
    tree->fresh = fresh;
    tree->style = CFBDXmlStyle::of(tree->source);
    // Whitespace is kept, so that the file comes back formatted as it was.
    // The parser takes the buffer's last byte for its end: it is given the
    // terminating NUL too (a QByteArray always has one), or a single
    // character after the root element would go unseen.
    const unsigned options = pugi::parse_default | (fresh ? 0U : unsigned(pugi::parse_ws_pcdata))
            | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype
            | pugi::parse_fragment;
    const pugi::xml_parse_result parsed = tree->doc.load_buffer_inplace(
            text, size_t(tree->source.size()) + (wide ? 0 : 1), options);
    if (!parsed) {
        if (parsed.status == pugi::status_no_document_element)
            return fail(tr("Line %1: the file holds no XML element").arg(index.line(0)));
        return fail(tr("Line %1: %2").arg(index.line(parsed.offset)).arg(qs(parsed.description())));
    }
    if (!checkTree(*tree, &why))
        return fail(why);
    if (!allowedCharacters && !checkCharacters(index, tree->doc.root(), &why))
        return fail(why);

    pugi::xml_node root = tree->doc.document_element();
    const std::string rootName = root.name();
    const size_t colon = rootName.find(':');
    const std::string rootPrefix
            = colon == std::string::npos ? std::string() : rootName.substr(0, colon);
    const std::string local = colon == std::string::npos ? rootName : rootName.substr(colon + 1);
    const char *uri = namespaceOf(root, rootPrefix);
    if (local == "project" && sameText(uri, tc6Version1Namespace))
        return fail(tr("Line %1: this is a PLCopen TC6 XML version 1.0 project (namespace %2); "
                       "the editor reads versions 2.01 (%3) and 2.0 (%4)")
                            .arg(index.line(root))
                            .arg(qs(tc6Version1Namespace), qs(tc6Namespace),
                                 qs(CFBDTc6Text::tc6Version20Namespace)));
    if (local != "project"
        || (!sameText(uri, tc6Namespace) && !sameText(uri, CFBDTc6Text::tc6Version20Namespace)))
        return fail(tr("Line %1: not a PLCopen TC6 project: the document element is {%2}%3, "
                       "expected {%4}project (TC6 2.01) or {%5}project (TC6 2.0)")
                            .arg(index.line(root))
                            .arg(qs(uri), qs(local.c_str()), qs(tc6Namespace),
                                 qs(CFBDTc6Text::tc6Version20Namespace)));
    // From here on the index finds elements under this prefix.
    tree->prefix = rootPrefix.empty() ? std::string() : rootPrefix + ':';
    // The file is written back as UTF-8, whatever it was read as.
    pugi::xml_node declaration = tree->doc.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding").set_value("UTF-8");

    auto data = QSharedPointer<CFBDProject::Data>::create();
    data->name = qs(index.child(root, "contentHeader").attribute("name").value());
    for (pugi::xml_node type = index.child(index.child(root, "types"), "dataTypes").first_child();
         type; type = type.next_sibling()) {
        if (index.is(type, "dataType"))
            data->dataTypes.append(qs(type.attribute("name").value()));
    }
    for (pugi::xml_node item = index.child(index.child(root, "addData"), "data"); item;
         item = item.next_sibling()) {
        if (index.is(item, "data") && sameText(item.attribute("name").value(), editorNamespaceText))
            data->businessType = qs(
                    item.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })
                            .attribute("businessType")
                            .value());
    }
    index.collectBodies(root, &tree->bodyNodes, &data->bodies, &data->pous, &data->pouVariables);
    index.collectDataTypes(root, &data->typeTexts, &data->structMembers);
    data->configurations = index.configurations(root);
    for (CFBDConfiguration &configuration : data->configurations) {
        data->globals += configuration.globals;
        configuration.globals = CFBDRunDeclarations::of(*data, configuration.globals);
    }
    // ST and IL bodies are shown as text; their text is kept now, so that
    // the project answers without the tree.
    data->bodyTexts.resize(data->bodies.size());
    for (int i = 0; i < data->bodies.size(); ++i) {
        const QString &language = data->bodies.at(i).language;
        if (language == QLatin1String("ST") || language == QLatin1String("IL"))
            data->bodyTexts[i] = CFBDProjectIndex::allText(tree->bodyNodes.at(size_t(i))).trimmed();
    }

    // The project's functions and function blocks, as blocks.
    for (int i = 0; i < data->pous.size(); ++i) {
        const CFBDProject::Pou &pou = data->pous.at(i);
        const bool function = pou.pouType == QLatin1String("function");
        if (!function && pou.pouType != QLatin1String("functionBlock"))
            continue;
        CFBDBlockType type;
        type.typeName = pou.name;
        type.category = tr("Project");
        type.kind = function ? CFBDBlockType::Function : CFBDBlockType::FunctionBlock;
        auto pin = [](const CFBDVariable &variable, bool inOut) {
            CFBDPin made;
            made.name = variable.name;
            made.inOut = inOut;
            CFBDPinType::fromName(variable.type, &made.type);
            return made;
        };
        if (function) {
            // The return value is the function's first output.
            CFBDVariable result;
            result.name = QStringLiteral("OUT");
            type.outputs.append(pin(result, false));
        }
        for (const CFBDVariable &variable : data->pouVariables.at(i)) {
            if (variable.section == CFBDVariable::Input)
                type.inputs.append(pin(variable, false));
            else if (variable.section == CFBDVariable::Output)
                type.outputs.append(pin(variable, false));
            else if (variable.section == CFBDVariable::InOut) {
                type.inputs.append(pin(variable, true));
                type.outputs.append(pin(variable, true));
            }
        }
        data->userTypeIndex.insert(type.typeName, int(data->userTypes.size()));
        data->userTypes.append(type);
    }
    // A function's return type.
    {
        int pouIndex = 0;
        pugi::xml_node pous = index.child(index.child(root, "types"), "pous");
        for (pugi::xml_node pou = pous.first_child(); pou; pou = pou.next_sibling()) {
            if (!index.is(pou, "pou"))
                continue;
            const auto found = data->userTypeIndex.constFind(data->pous.at(pouIndex).name);
            if (found != data->userTypeIndex.constEnd()
                && data->pous.at(pouIndex).pouType == QLatin1String("function")) {
                const QString returned
                        = index.typeText(index.child(index.child(pou, "interface"), "returnType"));
                CFBDPinType::fromName(returned, &data->userTypes[*found].outputs[0].type);
            }
            ++pouIndex;
        }
    }

    data->tree = tree;
    *project = CFBDProject(data);
    return true;
}
namespace {

bool takeDiagram(const CFBDProject &project, CFBDDiagram *diagram, QString *error)
{
    const int body = project.firstFbdBody();
    if (body < 0) {
        // Only ST, IL or other bodies: an empty diagram that carries the
        // project, to be saved as it was read.
        CFBDDiagram made;
        made.name = project.data()->name;
        made.businessType = project.data()->businessType;
        made.project = QSharedPointer<const CFBDProject>::create(project.withoutEdits());
        made.body = -1;
        *diagram = made;
        return true;
    }
    CFBDDiagram made;
    if (!CFBDTc6Reader::diagram(project, body, &made, error))
        return false;
    *diagram = made;
    return true;
}

} // namespace

bool CFBDTc6Reader::read(QIODevice *device, CFBDDiagram *diagram, QString *error)
{
    CFBDProject project;
    return readProject(device, &project, error) && takeDiagram(project, diagram, error);
}

bool CFBDTc6Reader::read(const QByteArray &data, CFBDDiagram *diagram, QString *error)
{
    CFBDProject project;
    return readProject(data, &project, error) && takeDiagram(project, diagram, error);
}

bool CFBDTc6Reader::read(QByteArray &&data, CFBDDiagram *diagram, QString *error)
{
    CFBDProject project;
    return readProject(std::move(data), &project, error) && takeDiagram(project, diagram, error);
}

bool CFBDTc6Reader::diagram(const CFBDProject &project, int body, CFBDDiagram *diagram,
                            QString *error)
{
    if (!project.isFbd(body)) {
        if (error)
            *error = tr("body %1 is not an FBD body").arg(body);
        return false;
    }
    const CFBDProject::Data &d = *project.data();
    const CFBDProject::Data::Tree &tree = *d.tree;
    const CFBDProjectIndex index(tree);
    const CFBDProject::Body &entry = d.bodies.at(body);
    // A body already taken out (opened before, or saved) is not taken out
    // again: the tree has not changed since.
    const bool known = size_t(body) < tree.baselines.size() && tree.baselines.at(size_t(body));
    CFBDDiagram made = known ? tree.baselines.at(size_t(body))->diagram() : CFBDDiagram();
    made.name = d.name;
    made.businessType = d.businessType;
    made.pouName = d.pous.at(entry.pou).name;
    made.pouType = d.pous.at(entry.pou).pouType;
    made.variables = d.pouVariables.at(entry.pou);
    made.creationDateTime = qs(index.child(tree.doc.document_element(), "fileHeader")
                                       .attribute("creationDateTime")
                                       .value());
    if (!known) {
        CFBDBodyExtractor extractor(index, project);
        extractor.keepNodes = true;
        if (!extractor.run(tree.bodyNodes.at(size_t(body)), &made)) {
            if (error)
                *error = extractor.error;
            return false;
        }
        // What a save measures an edit against: the same as made, sharing
        // its elements.
        CFBDBodyBaseline::keep(
                tree, body,
                std::make_shared<const CFBDBodyBaseline>(made, std::move(extractor.nodes)));
    }
    made.project = QSharedPointer<const CFBDProject>::create(project.withoutEdits());
    made.body = body;
    *diagram = made;
    return true;
}

bool CFBDTc6Reader::pouBody(const CFBDProject &project, const QString &pouName, CFBDDiagram *body,
                            QString *reason)
{
    const CFBDProject::Data *d = project.data();
    if (!d)
        return false;
    for (int i = 0; i < d->bodies.size(); ++i) {
        const CFBDProject::Body &entry = d->bodies.at(i);
        if (entry.owner != CFBDProject::Body::PouBody
            || d->pous.at(entry.pou).name.compare(pouName, Qt::CaseInsensitive) != 0)
            continue;
        return runnableBody(project, i, body, reason);
    }
    return false;
}

bool CFBDTc6Reader::runnableBody(const CFBDProject &project, int body, CFBDDiagram *diagram,
                                 QString *error)
{
    const CFBDProject::Data *d = project.data();
    if (!d || body < 0 || body >= d->bodies.size())
        return false;
    const CFBDProject::Body &entry = d->bodies.at(body);
    const CFBDProject::Pou pou = project.pous().at(entry.pou);
    QString returnType;
    const CFBDBlockType *type = project.blockType(pou.name);
    if (pou.pouType == QLatin1String("function") && type && !type->outputs.isEmpty())
        returnType = CFBDPinType::name(type->outputs.first().type);
    if (project.isFbd(body)) {
        if (!CFBDTc6Reader::diagram(project, body, diagram, error))
            return false;
        diagram->returnType = returnType;
        diagram->variables = CFBDRunDeclarations::of(*d, diagram->variables, &diagram->structures);
        return true;
    }
    if (entry.language != QLatin1String("ST")) {
        if (error)
            *error = tr("its body is %1").arg(entry.language);
        return false;
    }
    // The text of <xhtml:p> as it stands, so that line 1 of a message is
    // the first line of that text.
    const pugi::xml_node node = d->tree->bodyNodes.at(size_t(body));
    pugi::xml_node paragraph
            = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    CFBDDiagram made;
    made.name = d->name;
    made.businessType = d->businessType;
    made.pouName = pou.name;
    made.pouType = pou.pouType;
    made.variables = CFBDRunDeclarations::of(*d, project.pouVariables(entry.pou), &made.structures);
    made.returnType = returnType;
    made.language = entry.language;
    made.text = project.editedTexts().value(
            body, CFBDProjectIndex::allText(paragraph ? paragraph : node));
    made.body = body;
    *diagram = made;
    return true;
}
