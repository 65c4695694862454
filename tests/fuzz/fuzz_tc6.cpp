// Any bytes through the TC6 reader, the writer and the reader again. The
// file a save writes must read back as the document that was saved: a
// crash, a sanitizer report, a refusal of our own output, or a second save
// that differs from the first is a finding.

#include "document/cfbddiagram.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qregularexpression.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray written(const CFBDDiagram &diagram)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QString error;
    if (!buffer.open(QIODevice::WriteOnly) || !CFBDTc6Writer::write(diagram, &buffer, &error)) {
        std::fprintf(stderr, "the writer failed: %s\n", qPrintable(error));
        std::abort();
    }
    return bytes;
}

// The one thing a save may change on its own is the time it was made.
// Only the writer's own stamp matches: in any attribute value it writes, a
// quote would be escaped, while a '>' may stand as it is ("a]]>b").
QByteArray unstamped(const QByteArray &bytes)
{
    static const QRegularExpression stamp(
            QStringLiteral("(<contentHeader (?:[^>\"]|\"[^\"]*\")*)"
                           "modificationDateTime=\"\\d{4}-\\d\\d-\\d\\dT[0-9:]{8}\""));
    return QString::fromUtf8(bytes.constData(), bytes.size())
            .replace(stamp, QStringLiteral("\\1"))
            .toUtf8();
}

bool allowedInXml(uint code)
{
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff)
            || (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

// Where the bytes hold a character XML 1.0 does not allow, written as such
// or as a character reference, or -1. A conforming parser refuses such a
// file, however leniently ours may read it.
int forbiddenAt(const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes.at(i));
        if (byte < 0x20 && !allowedInXml(byte))
            return i;
    }
    static const QRegularExpression reference(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    // Comments, CDATA sections and processing instructions hold no
    // references: "&#xE;" there is text. Blank them, keeping the offsets.
    static const QRegularExpression literal(
            QStringLiteral("<!--.*?-->|<!\\[CDATA\\[.*?\\]\\]>|<\\?.*?\\?>"),
            QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    for (auto it = literal.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text.replace(match.capturedStart(), match.capturedLength(),
                     QString(match.capturedLength(), QLatin1Char(' ')));
    }
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString digits = match.captured(1);
        bool ok = false;
        const qulonglong code = digits.startsWith(QLatin1Char('x'))
                ? digits.mid(1).toULongLong(&ok, 16)
                : digits.toULongLong(&ok, 10);
        if (!ok || code > 0x10ffff || !allowedInXml(uint(code)))
            return match.capturedStart();
    }
    return -1;
}

// What a save and a load changed, for the one who reads the finding.
QString difference(const CFBDDiagram &a, const CFBDDiagram &b)
{
    if (a.name != b.name)
        return QStringLiteral("name '%1' became '%2'").arg(a.name, b.name);
    if (a.businessType != b.businessType)
        return QStringLiteral("business type '%1' became '%2'").arg(a.businessType, b.businessType);
    for (auto it = a.elements.cbegin(); it != a.elements.cend(); ++it) {
        const CFBDElement *other = b.element(it.key());
        if (!other)
            return QStringLiteral("element %1 was lost").arg(it.key());
        if (*other == it.value())
            continue;
        if (other->position != it->position)
            return QStringLiteral("element %1 moved from (%2, %3) to (%4, %5)")
                    .arg(it.key())
                    .arg(it->position.x(), 0, 'g', 17)
                    .arg(it->position.y(), 0, 'g', 17)
                    .arg(other->position.x(), 0, 'g', 17)
                    .arg(other->position.y(), 0, 'g', 17);
        if (other->size != it->size)
            return QStringLiteral("element %1 changed size").arg(it.key());
        if (other->name != it->name)
            return QStringLiteral("element %1 name '%2' became '%3'")
                    .arg(it.key())
                    .arg(it->name, other->name);
        if (other->inputs != it->inputs || other->outputs != it->outputs)
            return QStringLiteral("element %1 pins changed").arg(it.key());
        return QStringLiteral("element %1 changed").arg(it.key());
    }
    if (a.elements.size() != b.elements.size())
        return QStringLiteral("%1 elements became %2")
                .arg(a.elements.size())
                .arg(b.elements.size());
    if (a.wires != b.wires)
        return QStringLiteral("%1 wires became %2 or moved")
                .arg(a.wires.size())
                .arg(b.wires.size());
    if (a.foreignIds != b.foreignIds)
        return QStringLiteral("%1 kept elements became %2")
                .arg(a.foreignIds.size())
                .arg(b.foreignIds.size());
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Larger inputs only slow the search down; the reader's size limits
    // are tested elsewhere.
    if (size > 1 << 20)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    CFBDDiagram first;
    QString error;
    if (!CFBDTc6Reader::read(input, &first, &error))
        return 0;

    const QByteArray once = written(first);
    const int bad = forbiddenAt(once);
    if (bad >= 0) {
        std::fprintf(stderr, "the writer wrote a character XML does not allow, at %d: %s\n", bad,
                     once.mid(qMax(0, bad - 40), 80).toPercentEncoding(" <>=\"/:").constData());
        std::abort();
    }
    CFBDDiagram second;
    if (!CFBDTc6Reader::read(once, &second, &error)) {
        std::fprintf(stderr, "our own file is refused: %s\n%s\n", qPrintable(error),
                     once.constData());
        std::abort();
    }
    const QString change = difference(first, second);
    if (!change.isEmpty()) {
        std::fprintf(stderr, "the document changed on a save and a load: %s\n%s\n",
                     qPrintable(change), once.constData());
        std::abort();
    }
    const QByteArray twice = written(second);
    if (unstamped(twice) != unstamped(once)) {
        std::fprintf(stderr,
                     "a second save differs from the first\n--- first\n%s\n--- second\n%s\n",
                     once.constData(), twice.constData());
        std::abort();
    }
    return 0;
}
