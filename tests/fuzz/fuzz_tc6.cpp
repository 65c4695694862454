// Any bytes through the TC6 reader, the writer and the reader again. The
// file a save writes must read back as the document that was saved: a
// crash, a sanitizer report, a refusal of our own output, or a second save
// that differs from the first is a finding.

#include "cfbddiagram.h"
#include "cfbdtc6reader.h"
#include "cfbdtc6writer.h"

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
    // The one thing a save may change on its own is the time it was made.
    static const QRegularExpression stamp(QStringLiteral("modificationDateTime=\"[^\"]*\""));
    return QString::fromUtf8(bytes).replace(stamp, QString()).toUtf8();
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
    CFBDDiagram second;
    if (!CFBDTc6Reader::read(once, &second, &error)) {
        std::fprintf(stderr, "our own file is refused: %s\n%s\n", qPrintable(error),
                     once.constData());
        std::abort();
    }
    if (!second.sameContent(first) || second.elements != first.elements
        || second.wires != first.wires) {
        std::fprintf(stderr, "the document changed on a save and a load\n%s\n", once.constData());
        std::abort();
    }
    const QByteArray twice = written(second);
    if (twice != once) {
        std::fprintf(stderr,
                     "a second save differs from the first\n--- first\n%s\n--- second\n%s\n",
                     once.constData(), twice.constData());
        std::abort();
    }
    return 0;
}
