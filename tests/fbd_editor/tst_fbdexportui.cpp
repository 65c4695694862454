// File > Export and File > Print as a person reaches them: through the File
// menu, the action and Ctrl+P on the canvas with the menu bar hidden, with
// and without the edit permission; the file written opens in a reader of
// its own and shows the diagram, and a file that could not be written is
// reported rather than claimed; the print preview the window opens by
// default.

#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qtimer.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpdfwriter.h>
#include <QtPrintSupport/qprintpreviewdialog.h>
#include <QtPrintSupport/qprintpreviewwidget.h>
#include <QtSvg/qsvgrenderer.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>

namespace {

// Pixels clearly darker than the white around the diagram.
int ink(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

// The same page the exporter would start from, with nothing drawn on it:
// a PDF no larger than this shows nothing.
qint64 blankPdfSize(const QString &path)
{
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
    }
    return QFileInfo(path).size();
}

} // namespace

class TestFBDExportUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportWritesAPictureThatOpens_data();
    void exportWritesAPictureThatOpens();
    void failedExportIsReportedNotClaimed_data();
    void failedExportIsReportedNotClaimed();
    void ctrlPPrintsTheOpenDiagram_data();
    void ctrlPPrintsTheOpenDiagram();
    void printOpensAPreviewOfTheDiagramThatPrintsNothingWhenClosed();

private:
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }
    // Clicks File, then the entry, as with the mouse.
    void chooseFromFileMenu(QAction *entry);

    QTemporaryDir m_root;
    QString m_folder;
    Answers m_answers;
    CFBDMainWindow *m_window = nullptr;
    CFBDDiagramEditor *m_editor = nullptr;
    CFBDQuestions *m_questions = nullptr;
    // What the export question was asked with and answered.
    QStringList m_filters;
    QString m_exportAnswer;
};

void TestFBDExportUi::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("diagrams"));
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_folder));
}

void TestFBDExportUi::init()
{
    QVERIFY(copyFixtures(m_folder, {"three_input_block"}));
    m_answers = Answers();
    m_window = showWindow(&m_answers);
    m_editor = m_window->findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
    m_questions = m_window->findChild<CFBDQuestions *>(QStringLiteral("questions"));
    QVERIFY(m_questions);
    m_filters.clear();
    m_exportAnswer.clear();
    m_questions->askExportFile = [this](const QString &, const QString &filter, const QString &) {
        m_filters.append(filter);
        return m_exportAnswer;
    };
    // Export and Print wait for a diagram to draw.
    QVERIFY(!action("actionExport")->isEnabled());
    QVERIFY(!action("actionPrint")->isEnabled());
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QCOMPARE(m_editor->diagram().elements.size(), 5);
    QCoreApplication::processEvents();
}

void TestFBDExportUi::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QDir(m_folder).removeRecursively();
}

void TestFBDExportUi::chooseFromFileMenu(QAction *entry)
{
    QMenuBar *bar = m_window->menuBar();
    auto *file = bar->findChild<QMenu *>(QStringLiteral("menuFile"));
    QVERIFY(file);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(file->menuAction()).center());
    QTRY_VERIFY(file->isVisible());
    const QRect entryRect = file->actionGeometry(entry);
    QVERIFY(entryRect.isValid());
    QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, entryRect.center());
    QTRY_VERIFY(!file->isVisible());
}

void TestFBDExportUi::exportWritesAPictureThatOpens_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<bool>("permitted");
    for (const char *suffix : {"svg", "png", "pdf"}) {
        for (bool viaMenu : {true, false}) {
            for (bool permitted : {true, false}) {
                QTest::addRow("%s, %s, %s", suffix, viaMenu ? "menu" : "action",
                              permitted ? "editing" : "read-only")
                        << QString(QLatin1String(suffix)) << viaMenu << permitted;
            }
        }
    }
}

void TestFBDExportUi::exportWritesAPictureThatOpens()
{
    QFETCH(QString, suffix);
    QFETCH(bool, viaMenu);
    QFETCH(bool, permitted);
    m_window->slotSetEditPermission(permitted);
    QAction *exportAction = action("actionExport");
    QVERIFY2(exportAction->isEnabled(), "exporting is looking: allowed either way");
    m_exportAnswer = m_root.filePath(QStringLiteral("out/picture.") + suffix);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("out"))));
    QFile::remove(m_exportAnswer);

    if (viaMenu)
        chooseFromFileMenu(exportAction);
    else
        exportAction->trigger();
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(m_filters.size(), 1);
    QVERIFY2(m_filters.first().contains(QStringLiteral("*.") + suffix),
             qPrintable(m_filters.first()));
    const QString status = statusOf(m_window);
    QVERIFY2(status.contains(QStringLiteral("Exported"))
                     && status.contains(QDir::toNativeSeparators(m_exportAnswer)),
             qPrintable(status));

    if (suffix == QLatin1String("svg")) {
        QSvgRenderer renderer(m_exportAnswer);
        QVERIFY2(renderer.isValid(), "the SVG should open");
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        QVERIFY2(ink(image) > 200, "the SVG should show the diagram");
    } else if (suffix == QLatin1String("png")) {
        QImageReader reader(m_exportAnswer);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY2(ink(image) > 200, "the PNG should show the diagram");
    } else {
        QFile pdf(m_exportAnswer);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        const qint64 blank = blankPdfSize(m_root.filePath(QStringLiteral("blank.pdf")));
        QVERIFY2(pdf.size() > blank + 1000, "the PDF should hold more than an empty page");
    }
    // Looking at the diagram changed nothing in it.
    QVERIFY(m_editor->undoStack()->count() == 0);
}

void TestFBDExportUi::failedExportIsReportedNotClaimed_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder missing")
            << QStringLiteral("missing/folder/picture.png") << QStringLiteral("Not exported");
    QTest::newRow("a folder in the way")
            << QStringLiteral("taken.svg") << QStringLiteral("Not exported");
    QTest::newRow("unknown format")
            << QStringLiteral("picture.bmp") << QStringLiteral("Not exported");
    QTest::newRow("a link to nowhere")
            << QStringLiteral("dangling.png") << QStringLiteral("Not exported");
    QTest::newRow("cancelled") << QString() << QString();
}

void TestFBDExportUi::failedExportIsReportedNotClaimed()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, expected);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("taken.svg"))));
    const QString nowhere = m_root.filePath(QStringLiteral("nowhere.png"));
    const QString dangling = m_root.filePath(QStringLiteral("dangling.png"));
    QVERIFY(QFileInfo(dangling).isSymLink() || QFile::link(nowhere, dangling));
    m_exportAnswer = relativePath.isEmpty() ? QString() : m_root.filePath(relativePath);

    chooseFromFileMenu(action("actionExport"));
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(m_filters.size(), 1);
    const QString status = statusOf(m_window);
    QVERIFY2(!status.contains(QStringLiteral("Exported")), qPrintable(status));
    if (expected.isEmpty()) {
        QVERIFY2(status.isEmpty(), qPrintable(status));
        return;
    }
    QVERIFY2(status.startsWith(expected)
                     && status.contains(QDir::toNativeSeparators(m_exportAnswer)),
             qPrintable(status));
    // The reason follows the path.
    QVERIFY2(status.size() > status.indexOf(QStringLiteral(": ")) + 3, qPrintable(status));
    QVERIFY(!QFileInfo(m_exportAnswer).isFile());
    QVERIFY2(!QFileInfo::exists(nowhere), "the export followed a link");
}

void TestFBDExportUi::ctrlPPrintsTheOpenDiagram_data()
{
    QTest::addColumn<bool>("menuHidden");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("failure");
    QTest::newRow("menu hidden, read-only, printed") << true << false << true << QString();
    QTest::newRow("menu hidden, editing, printed") << true << true << true << QString();
    QTest::newRow("menu shown, read-only, preview closed") << false << false << false << QString();
    QTest::newRow("menu shown, printing to a file failed")
            << false << false << false << QStringLiteral("/x/out.pdf: cannot write: Disk full");
}

void TestFBDExportUi::ctrlPPrintsTheOpenDiagram()
{
    QFETCH(bool, menuHidden);
    QFETCH(bool, permitted);
    QFETCH(bool, printed);
    QFETCH(QString, failure);
    QStringList previewed;
    m_questions->printDiagram = [&](const CFBDDiagram &diagram, QString *error) {
        previewed.append(QStringLiteral("%1 %2").arg(diagram.name).arg(diagram.elements.size()));
        *error = failure;
        return printed;
    };
    m_window->slotSetEditPermission(permitted);
    m_window->slotHideMenu(menuHidden);
    QCOMPARE(action("actionPrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    CFBDDiagramView *view = viewOf(m_window);
    view->setFocus();
    QVERIFY(view->hasFocus());

    QTest::keySequence(view->viewport(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCoreApplication::processEvents();

    QCOMPARE(previewed, QStringList {QStringLiteral("%1 5").arg(m_editor->diagram().name)});
    const QString status = statusOf(m_window);
    QVERIFY2(status.contains(QStringLiteral("Printed")) == printed, qPrintable(status));
    QVERIFY2(failure.isEmpty() || status == QStringLiteral("Not printed: ") + failure,
             qPrintable(status));
}

void TestFBDExportUi::printOpensAPreviewOfTheDiagramThatPrintsNothingWhenClosed()
{
    // The question hook as the window has it: the preview is a dialog over
    // the window, shows the diagram's page and, closed, prints nothing.
    QString title;
    QWidget *parent = nullptr;
    int pages = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(widget)) {
                title = dialog->windowTitle();
                parent = dialog->parentWidget();
                if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
                    pages = preview->pageCount();
                dialog->reject();
            }
        }
    });
    action("actionPrint")->trigger();

    QCOMPARE(title, QStringLiteral("Print %1").arg(m_editor->diagram().name));
    QVERIFY2(parent == m_window, "the preview should open over the window");
    QVERIFY2(pages == 1, qPrintable(QStringLiteral("%1 pages previewed").arg(pages)));
    const QString status = statusOf(m_window);
    QVERIFY2(!status.contains(QStringLiteral("Printed")), qPrintable(status));
}

QTEST_MAIN(TestFBDExportUi)
#include "tst_fbdexportui.moc"
