// What a person does every day to a large diagram, through the editor window with keys, the event
// loop run until idle after each: open, Ctrl+A, a nudge, Del, Ctrl+Z, Ctrl+S after one nudge.
// Each against a plain QGraphicsScene of as many rectangles and lines in a bare QMainWindow doing
// the same work (Ctrl+S against QSaveFile writing the same bytes), at two sizes so that growth
// shows: FBD_BENCH_SIZES (default "5000,50000"); FBD_BENCH_SAVES_ONLY stops after the saves,
// FBD_BENCH_OPEN_ONLY after the open. With
// --rss N it opens N blocks once and prints the peak resident set against the file's size, in a
// process of its own.

#include "benchdiagram.h"
#include "canvas/cfbddiagramscene.h"
#include "cfbdmainwindow.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "panels/cfbdproblemmodel.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>
#include <QtWidgets/qmainwindow.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchdiagram::placeOf;

void idle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    idle();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The plain side: a bare window with a graphics view and the same keys, each doing to plain
// items what the editor's key does to its blocks and wires.
class PlainWindow : public QMainWindow
{
public:
    explicit PlainWindow(int blocks) : m_blocks(blocks)
    {
        view = new QGraphicsView(&scene, this);
        view->setRenderHint(QPainter::Antialiasing);
        setCentralWidget(view);
        key(QKeySequence::SelectAll, [this] {
            const QList<QGraphicsItem *> all = scene.items();
            for (QGraphicsItem *item : all)
                item->setSelected(true);
        });
        key(QKeySequence::Delete, [this] { qDeleteAll(scene.selectedItems()); });
        key(QKeySequence::Undo, [this] { build(); });
        key(QKeySequence(Qt::Key_Right), [this] {
            const QList<QGraphicsItem *> chosen = scene.selectedItems();
            for (QGraphicsItem *item : chosen)
                item->moveBy(10, 0);
        });
    }

    void build()
    {
        for (int i = 0; i < m_blocks; ++i) {
            QGraphicsItem *rect = scene.addRect(QRectF(placeOf(i), QSizeF(70, 60)), QPen(Qt::black),
                                                QBrush(Qt::white));
            rect->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable);
        }
        for (int i = 0; i < m_blocks; ++i) {
            const QPointF from = placeOf(i) + QPointF(80, 30);
            const QPointF to = placeOf((i + 1) % m_blocks) + QPointF(-10, 30);
            scene.addLine(QLineF(from, to), QPen(Qt::black, 1.5))
                    ->setFlag(QGraphicsItem::ItemIsSelectable);
        }
    }

    QGraphicsScene scene;
    QGraphicsView *view = nullptr;

private:
    void key(const QKeySequence &keys, std::function<void()> work)
    {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, std::move(work));
        addAction(action);
    }

    int m_blocks;
};

void press(QWidget *to, QKeySequence::StandardKey key)
{
    const QKeySequence keys(key);
    const int combined = keys[0];
    QTest::keyClick(to, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
}

// The most this process has held, from the kernel's high-water mark (getrusage's would count
// the parent's before exec).
// A figure of /proc/self/status in KiB: VmHWM, the peak, or VmRSS, now.
long statusKiB(const char *field = "VmHWM:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

long peakRssKiB()
{
    return statusKiB();
}

void activate(QWidget *window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("a window did not become active");
}

void showActive(QWidget *window)
{
    window->resize(1348, 844);
    window->show();
    activate(window);
    idle();
}

struct Row
{
    QString name;
    double ours;
    double plain;
};

// In a process of its own: opens the diagram the parent saved in folder and reports the peak.
int rssOnly(int blocks, const QString &folder, QTextStream &out)
{
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(folder));
    const qint64 bytes = QFile(CFBDDiagramStore(folder).pathFor(QStringLiteral("bench"))).size();
    const long before = peakRssKiB();
    CFBDMainWindow window;
    showActive(&window);
    window.slotInit(QStringLiteral("Bench"), QStringLiteral("bench"));
    idle();
    auto *editor = window.findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
    const long peak = peakRssKiB();
    const long now = statusKiB("VmRSS:");
    out << QStringLiteral("%1 blocks: opened %2, file %3 KiB, peak RSS %4 KiB (%5 KiB before "
                          "opening, %8 KiB once open), peak / file %6, (peak - before) / file "
                          "%7\n")
                    .arg(blocks)
                    .arg(editor->diagram().elements.size())
                    .arg(bytes / 1024)
                    .arg(peak)
                    .arg(before)
                    .arg(double(peak) * 1024 / double(bytes), 0, 'f', 2)
                    .arg(double(peak - before) * 1024 / double(bytes), 0, 'f', 2)
                    .arg(now);
    return 0;
}

std::vector<Row> measure(int blocks)
{
    std::vector<Row> rows;
    QTemporaryDir folder;
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(folder.path()));
    const CFBDDiagramStore store(folder.path());
    QString error;
    store.save(benchdiagram::chainOfAdds(blocks), &error);
    const QString path = store.pathFor(QStringLiteral("bench"));

    CFBDMainWindow window;
    window.slotSetEditPermission(true);
    showActive(&window);
    auto *editor = window.findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
    auto *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    PlainWindow plain(blocks);
    showActive(&plain);

    auto *problems = window.findChild<CFBDProblemModel *>(QStringLiteral("problemModel"));
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    const double open
            = msOf([&] { window.slotInit(QStringLiteral("Bench"), QStringLiteral("bench")); });
    // A large diagram's check runs on a thread of its own after the window
    // is shown: when its problems are listed and marked, from the open on.
    while (problems->isCheckPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    idle();
    const double filled = double(sinceOpen.nsecsElapsed()) / 1e6;
    if (problems->problems().size() != blocks)
        qWarning("the check found %d problems", int(problems->problems().size()));
    const double plainOpen = msOf([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        plain.build();
        plain.view->viewport()->repaint();
    });
    if (editor->diagram().elements.size() != blocks)
        qWarning("the diagram did not open: %d elements", int(editor->diagram().elements.size()));
    rows.push_back({QStringLiteral("open (read + build + shown)"), open, plainOpen});
    rows.push_back({QStringLiteral("  Problems filled in, from the open on"), filled, plainOpen});
    // FBD_BENCH_OPEN_ONLY: the open alone, for profiling it.
    if (qEnvironmentVariableIsSet("FBD_BENCH_OPEN_ONLY"))
        return rows;

    view->viewport()->setFocus();
    plain.view->viewport()->setFocus();
    auto both = [&](const QString &name, const std::function<void()> &ours,
                    const std::function<void()> &theirs) {
        activate(&window);
        const double a = msOf(ours);
        activate(&plain);
        const double b = msOf(theirs);
        rows.push_back({name, a, b});
    };
    both(
            QStringLiteral("Ctrl+A"), [&] { press(view->viewport(), QKeySequence::SelectAll); },
            [&] { press(plain.view->viewport(), QKeySequence::SelectAll); });
    both(
            QStringLiteral("a nudge of everything (Right)"),
            [&] { QTest::keyClick(view->viewport(), Qt::Key_Right); },
            [&] { QTest::keyClick(plain.view->viewport(), Qt::Key_Right); });
    const auto warmUp = [&] {
        QFile current(path);
        current.open(QIODevice::ReadOnly);
        const QByteArray bytes = current.readAll();
        current.close();
        QSaveFile out(folder.path() + QStringLiteral("/warm-up.xml"));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.commit();
    };
    // Ctrl+S, against writing the bytes it wrote with QSaveFile: the key
    // until the file is written, then, as a row of its own, the event loop
    // run until idle, where the check that the last edits left waiting runs.
    auto saveRow = [&](const QString &name) {
        activate(&window);
        // Unmeasured: the first large write after much memory was freed (an
        // open, a nudge of everything) waits for fresh page-cache pages,
        // 200 ms for 48 MiB on a shared machine against 40-60 ms after,
        // whichever writer comes first. One write of the file's size before
        // puts Ctrl+S and QSaveFile after it on the same footing.
        warmUp();
        QElapsedTimer pressed;
        pressed.start();
        press(view->viewport(), QKeySequence::Save);
        const double save = double(pressed.nsecsElapsed()) / 1e6;
        const double checked = msOf([] {});
        QFile written(path);
        written.open(QIODevice::ReadOnly);
        const QByteArray bytes = written.readAll();
        written.close();
        const double plainSave = msOf([&] {
            QSaveFile out(folder.path() + QStringLiteral("/plain.xml"));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.commit();
        });
        rows.push_back({name, save, plainSave});
        rows.push_back({QStringLiteral("  then idle (the check that was waiting)"), checked, 0});
    };
    saveRow(QStringLiteral("Ctrl+S after it (QSaveFile)"));
    // The check with a problem on every block (each ADD's second input is
    // open), listed and marked on the canvas; nothing plain does the same, so
    // only its growth from one size to the next is the figure.
    activate(&window);
    rows.push_back({QStringLiteral("F7 (check: a problem on every block)"),
                    msOf([&] { QTest::keyClick(view->viewport(), Qt::Key_F7); }), 0});
    // One block moved, then saved: the everyday save.
    auto *scene = window.findChild<CFBDDiagramScene *>(QStringLiteral("diagramScene"));
    scene->selectElements({1});
    QTest::keyClick(view->viewport(), Qt::Key_Down);
    idle();
    saveRow(QStringLiteral("Ctrl+S after one block's nudge"));
    // A save measures the edit against the file as opened, so the two saves
    // above write every element anew (all of them moved since the open).
    // The everyday save: the file opened afresh, one block nudged, saved.
    activate(&window);
    window.slotInit(QStringLiteral("Bench"), QStringLiteral("bench"));
    idle();
    view->viewport()->setFocus();
    scene->selectElements({1});
    QTest::keyClick(view->viewport(), Qt::Key_Down);
    idle();
    saveRow(QStringLiteral("Ctrl+S, one nudge, opened afresh"));
    // The same save without the window: the TC6 writer and the safe write
    // alone.
    {
        QFile written(path);
        written.open(QIODevice::ReadOnly);
        const QByteArray bytes = written.readAll();
        written.close();
        // Under another name: the window's own file stays the window's.
        CFBDDiagram shown = editor->diagram();
        shown.name = QStringLiteral("alone");
        QString why;
        warmUp();
        const double stored = msOf([&] { store.save(shown, &why); });
        const double plainSave = msOf([&] {
            QSaveFile out(folder.path() + QStringLiteral("/plain.xml"));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.commit();
        });
        rows.push_back({QStringLiteral("  the store's save of it alone"), stored, plainSave});
    }
    // FBD_BENCH_SAVES_ONLY: the rows up to here, for measuring saves alone.
    if (qEnvironmentVariableIsSet("FBD_BENCH_SAVES_ONLY"))
        return rows;
    press(view->viewport(), QKeySequence::SelectAll);
    idle();
    both(
            QStringLiteral("Del on everything"),
            [&] { press(view->viewport(), QKeySequence::Delete); },
            [&] { press(plain.view->viewport(), QKeySequence::Delete); });
    if (!editor->diagram().elements.isEmpty())
        qWarning("Del left %d elements", int(editor->diagram().elements.size()));
    both(
            QStringLiteral("Ctrl+Z of the Del"),
            [&] { press(view->viewport(), QKeySequence::Undo); },
            [&] { press(plain.view->viewport(), QKeySequence::Undo); });
    if (editor->diagram().elements.size() != blocks)
        qWarning("Ctrl+Z brought back %d elements", int(editor->diagram().elements.size()));
    // Everything copied and pasted beside itself; the plain side makes its
    // items again.
    activate(&window);
    press(view->viewport(), QKeySequence::SelectAll);
    idle();
    rows.push_back({QStringLiteral("Ctrl+C of everything"),
                    msOf([&] { press(view->viewport(), QKeySequence::Copy); }), 0});
    both(
            QStringLiteral("Ctrl+V of it"), [&] { press(view->viewport(), QKeySequence::Paste); },
            [&] { press(plain.view->viewport(), QKeySequence::Undo); });
    if (editor->diagram().elements.size() != 2 * blocks)
        qWarning("Ctrl+V left %d elements", int(editor->diagram().elements.size()));
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--rss"))
        return rssOnly(args.at(2).toInt(), args.at(3), out);

    QString sizes = qEnvironmentVariable("FBD_BENCH_SIZES");
    if (sizes.isEmpty())
        sizes = QStringLiteral("5000,50000");
    out << "FBD window benchmark, Qt " << qVersion()
        << ", through the window with keys, the event loop run until idle\n\n";
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
                    .arg(QStringLiteral("blocks"), 7)
                    .arg(QStringLiteral("step"), -38)
                    .arg(QStringLiteral("ours ms"), 10)
                    .arg(QStringLiteral("plain ms"), 10)
                    .arg(QStringLiteral("ratio"), 7);
    out.flush();
    const QStringList each = sizes.split(QLatin1Char(','));
    for (const QString &size : each) {
        const int blocks = size.toInt();
        for (const Row &row : measure(blocks)) {
            out << QStringLiteral("%1 %2 %3 %4 %5\n")
                            .arg(blocks, 7)
                            .arg(row.name, -38)
                            .arg(row.ours, 10, 'f', 1)
                            .arg(row.plain > 0 ? QString::number(row.plain, 'f', 1)
                                               : QStringLiteral("-"),
                                 10)
                            .arg(row.plain > 0 ? QString::number(row.ours / row.plain, 'f', 2)
                                               : QStringLiteral("-"),
                                 7);
        }
        out.flush();
    }
    QString rssSizes = qEnvironmentVariable("FBD_BENCH_RSS_SIZES");
    if (rssSizes.isEmpty())
        rssSizes = sizes + QStringLiteral(",100000");
    for (const QString &size : rssSizes.split(QLatin1Char(','))) {
        QTemporaryDir folder;
        QString error;
        CFBDDiagramStore(folder.path()).save(benchdiagram::chainOfAdds(size.toInt()), &error);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--rss"), size, folder.path()});
        child.waitForFinished(-1);
    }
    return 0;
}
