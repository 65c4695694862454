// Pictures of a diagram: each format opens in a reader of its own and shows
// the blocks where they are; fbdcheck --export makes the same headless;
// printing reaches the printer.

#include "canvas/cfbddiagramexporter.h"
#include "files/cfbddiagramstore.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qpainter.h>
#include <QtPrintSupport/qprinter.h>
#include <QtSvg/qsvgrenderer.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qgraphicsscene.h>

namespace {

CFBDElement placed(const char *type, qint64 id, QPointF at, const char *name = "")
{
    CFBDElement e = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QLatin1String(type)));
    e.localId = id;
    e.position = at;
    e.name = QLatin1String(name);
    return e;
}

// Two blocks far apart, a variable into the first, the first into the
// second: the picture spans (40,40) to (620,360) in diagram units.
CFBDDiagram sample()
{
    CFBDDiagram d;
    d.name = QStringLiteral("sample");
    CFBDElement start = placed("inVariable", 1, QPointF(40, 60));
    start.name = QStringLiteral("Start");
    d.elements.insert(1, start);
    d.elements.insert(2, placed("TON", 2, QPointF(200, 40), "Timer1"));
    d.elements.insert(3, placed("CTU", 3, QPointF(520, 280), "Counter1"));
    CFBDWire w;
    w.fromId = 1;
    w.toId = 2;
    d.insertWire(w);
    w.fromId = 2;
    w.toId = 3;
    d.insertWire(w);
    return d;
}

// Dark pixels in a rect of the picture, given where the diagram's (0,0)
// lands and how many pixels a unit is.
int ink(const QImage &image, const QRectF &diagramRect, QPointF origin, qreal scale)
{
    const QRect area
            = QRectF(origin + diagramRect.topLeft() * scale, diagramRect.size() * scale).toRect()
            & image.rect();
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

// The picture's origin: its top left is the items' extent less the margin.
QPointF origin(const CFBDDiagram &diagram, qreal scale)
{
    QGraphicsScene scene;
    CFBDDiagramExporter::populate(&scene, diagram);
    return -CFBDDiagramExporter::pictureRect(scene).topLeft() * scale;
}

// The blocks show where they are, and the empty space between is empty.
void verifyShowsBlocks(const QImage &image, qreal scale)
{
    const CFBDDiagram d = sample();
    const QPointF at = origin(d, scale);
    QVERIFY2(ink(image, QRectF(200, 40, 70, 80), at, scale) > 50, "no TON where it is");
    QVERIFY2(ink(image, QRectF(520, 280, 70, 80), at, scale) > 50, "no CTU where it is");
    QVERIFY2(ink(image, QRectF(40, 200, 200, 60), at, scale) == 0, "ink where nothing is");
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void fbdcheckExport_data();
    void fbdcheckExport();
    void print();
    void aFileThatCannotBeWrittenIsReportedAndTheOldOneKept_data();
    void aFileThatCannotBeWrittenIsReportedAndTheOldOneKept();
};

void TestExport::formats_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("svg") << QStringLiteral("svg");
    QTest::newRow("pdf") << QStringLiteral("PDF");
}

void TestExport::formats()
{
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample.") + suffix);
    QString error;
    QVERIFY2(CFBDDiagramExporter::write(sample(), file, &error), qPrintable(error));
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();

    if (suffix == QLatin1String("png")) {
        QBuffer buffer(const_cast<QByteArray *>(&bytes));
        QImageReader reader(&buffer, "png");
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        verifyShowsBlocks(image, 1);
    } else if (suffix == QLatin1String("svg")) {
        QSvgRenderer renderer(bytes);
        QVERIFY2(renderer.isValid(), "not an SVG drawing");
        QVERIFY2(bytes.contains("Timer1") && bytes.contains(">CTU<"), "the names are not text");
        // Drawn at twice the drawing's own units.
        const qreal scale = 2;
        QImage image((renderer.viewBoxF().size() * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        verifyShowsBlocks(image, scale);
    } else {
        QVERIFY2(bytes.startsWith("%PDF-"), bytes.left(16).constData());
        QVERIFY2(bytes.contains("/Type /Page") || bytes.contains("/Type/Page"), "no page");
        QVERIFY2(bytes.size() > 2000, "an empty page");
    }

    QVERIFY(!CFBDDiagramExporter::write(sample(), dir.filePath(QStringLiteral("x.gif")), &error));
    QVERIFY2(error.contains(QLatin1String("x.gif")), qPrintable(error));
}

void TestExport::fbdcheckExport_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("svg") << QStringLiteral("svg") << QByteArray("<?xml");
    QTest::newRow("png") << QStringLiteral("png") << QByteArray("\x89PNG");
    QTest::newRow("pdf") << QStringLiteral("pdf") << QByteArray("%PDF-");
    QTest::newRow("other format") << QStringLiteral("bmp") << QByteArray();
}

void TestExport::fbdcheckExport()
{
#ifndef FBD_CHECK_PATH
    QSKIP("fbdcheck is not built");
#else
    QFETCH(QString, suffix);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    const QString diagram = dir.filePath(QStringLiteral("sample.xml"));
    QString error;
    QVERIFY2(CFBDDiagramStore::saveFile(diagram, sample(), &error), qPrintable(error));
    const QString out = dir.filePath(QStringLiteral("out.") + suffix);

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As on a build machine: no display at all.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(FBD_CHECK_PATH), {diagram, QStringLiteral("--export"), out});
    QVERIFY(tool.waitForFinished(60000));
    const QByteArray said = tool.readAllStandardOutput() + tool.readAllStandardError();
    if (magic.isEmpty()) {
        QCOMPARE(tool.exitCode(), 2);
        QVERIFY(!QFile::exists(out));
        return;
    }
    QVERIFY2(tool.exitCode() == 0, said.constData());
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY2(written.read(magic.size()) == magic, said.constData());
    if (suffix == QLatin1String("png")) {
        const QImage image(out);
        verifyShowsBlocks(image, 1);
    }
#endif
}

void TestExport::print()
{
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    QVERIFY(CFBDDiagramExporter::print(sample(), &printer));
    QFile printed(printer.outputFileName());
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.read(5) == "%PDF-");
    QVERIFY2(printed.size() > 2000, "nothing printed");
}

void TestExport::aFileThatCannotBeWrittenIsReportedAndTheOldOneKept_data()
{
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const bool printed : {false, true}) {
        const char *how = printed ? "printed, " : "exported, ";
        QTest::addRow("%slink to the old file", how)
                << printed << QStringLiteral("link") << QStringLiteral("symbolic link");
        QTest::addRow("%sdangling link", how)
                << printed << QStringLiteral("dangling") << QStringLiteral("symbolic link");
        QTest::addRow("%sfolder missing", how) << printed << QStringLiteral("missing")
                                               << QStringLiteral("No such file or directory");
    }
}

void TestExport::aFileThatCannotBeWrittenIsReportedAndTheOldOneKept()
{
    QFETCH(bool, printed);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QByteArray old("the old file");
    const QString oldFile = dir.filePath(QStringLiteral("old.pdf"));
    QFile write(oldFile);
    QVERIFY(write.open(QIODevice::WriteOnly) && write.write(old) == old.size());
    write.close();
    const QString nothing = dir.filePath(QStringLiteral("nothing.pdf"));
    QString out = dir.filePath(QStringLiteral("out.pdf"));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(oldFile, out));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(nothing, out));
    else
        out = dir.filePath(QStringLiteral("no/such/out.pdf"));

    QString error;
    if (printed) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        QVERIFY2(!CFBDDiagramExporter::print(sample(), &printer, &error), "printed anyway");
        QCOMPARE(printer.outputFileName(), out);
        QVERIFY2(error.contains(out), qPrintable(error));
    } else {
        QVERIFY2(!CFBDDiagramExporter::write(sample(), out, &error), "written anyway");
    }
    QVERIFY2(error.contains(reason), qPrintable(error));
    QFile read(oldFile);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QVERIFY2(read.readAll() == old, "the old file was changed");
    QVERIFY2(!QFileInfo::exists(nothing), "a dangling link was followed");
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
