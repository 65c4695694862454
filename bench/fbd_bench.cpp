// What the module costs a host once it is loaded, each figure against a
// baseline measured in the same run. Loading it is measured by
// fbd_bench_load, which must not link the editor library as this program
// does.
//
//   fbd_bench                      wall time, Markdown tables on stdout
//   fbd_bench --quick              fewer repetitions, for a smoke run
//   fbd_bench --only edit,paint    some of: edit paint layout memory run window commands growth
//   fbd_bench --instructions DIR   under valgrind --tool=callgrind
//                                  --collect-atstart=no --callgrind-out-file=DIR/callgrind.out:
//                                  instructions per operation, read back from the dumps

#include "benchutil.h"
#include "cfbdmainwindow.h"
#include "cpluginwidgetinterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QPluginLoader>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/qaction.h>

#include <memory>

using namespace fbdbench;

namespace {

const char *const modulePath = FBD_MODULE_PATH;

// The placeholder as QPixmap holds it: 1348 x 844, 32 bits a pixel.
const QSize pictureSize(1348, 844);
const qint64 decodedPictureBytes = qint64(1348) * 844 * 4;

// The sizes a host gives the edit-mode widget in the paint and memory figures.
const QSize hostSizes[] = {QSize(800, 500), QSize(1348, 844), QSize(1600, 1000)};

QString sizeName(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// ---------------------------------------------------------------------------
// The baselines, built by hand

// The edit-mode widget as a plain QLabel makes it, part for part. A plain
// label cannot be laid out smaller than its picture; where a figure needs it
// at a host's size, shrinkable lifts that limit and nothing else.
QWidget *handBuiltEditWidget(bool shrinkable = false)
{
    QWidget *widget = new QWidget;
    QLabel *label = new QLabel(widget);
    label->setPixmap(QPixmap(QStringLiteral(":/editMode.png")));
    label->setScaledContents(true);
    if (shrinkable)
        label->setMinimumSize(1, 1);
    QGridLayout *layout = new QGridLayout(widget);
    layout->addWidget(label);
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

// A QMainWindow holding the editor window's kinds and numbers of child
// widgets, built with nothing in them: no icons, items, models, styles or
// connections. What an editor window costs beyond this is its own work.
QMainWindow *bareEditorWindow()
{
    QMainWindow *window = new QMainWindow;
    QMenuBar *bar = window->menuBar();
    bar->addMenu(QStringLiteral("File"));
    QMenu *edit = bar->addMenu(QStringLiteral("Edit"));
    edit->addMenu(QStringLiteral("Align"));
    bar->addMenu(QStringLiteral("View"));
    bar->addMenu(QStringLiteral("Diagram"));

    QToolBar *tools = new QToolBar(window);
    const int groups[] = {3, 2, 4, 6, 2, 2, 1};
    bool first = true;
    for (int count : groups) {
        if (!first)
            tools->addSeparator();
        first = false;
        for (int i = 0; i < count; ++i)
            tools->addAction(new QAction(QStringLiteral("Tool"), window));
    }
    window->addToolBar(tools);

    QWidget *centre = new QWidget(window);
    QVBoxLayout *centreLayout = new QVBoxLayout(centre);
    centreLayout->addWidget(new QLabel(centre));
    centreLayout->addWidget(new QGraphicsView(new QGraphicsScene(window), centre));
    window->setCentralWidget(centre);

    QDockWidget *library = new QDockWidget(window);
    QTabWidget *tabs = new QTabWidget(library);
    tabs->setTabPosition(QTabWidget::South);
    tabs->addTab(new QTreeWidget(tabs), QStringLiteral("Project"));
    tabs->addTab(new QTreeWidget(tabs), QStringLiteral("Variables"));
    QWidget *blocks = new QWidget(tabs);
    QVBoxLayout *blockLayout = new QVBoxLayout(blocks);
    blockLayout->addWidget(new QComboBox(blocks));
    blockLayout->addWidget(new QListWidget(blocks));
    tabs->addTab(blocks, QStringLiteral("Blocks"));
    library->setWidget(tabs);
    window->addDockWidget(Qt::LeftDockWidgetArea, library);
    QDockWidget *properties = new QDockWidget(window);
    properties->setWidget(new QTreeWidget(properties));
    window->addDockWidget(Qt::RightDockWidgetArea, properties);

    QStatusBar *status = window->statusBar();
    status->addWidget(new QLabel(status), 1);
    status->addWidget(new QLabel(status), 2);
    return window;
}

int childWidgetCount(const QWidget *w)
{
    return int(w->findChildren<QWidget *>().size());
}

// Posted events of a deleted object are dropped with it; anything the
// teardown defers (deleteLater) is paid here, inside the clock.
void settle()
{
    QCoreApplication::sendPostedEvents();
}

// Lays a widget out at the size a host gives it, outside any clock.
void giveSize(QWidget *widget, const QSize &size)
{
    widget->resize(size);
    widget->ensurePolished();
    if (widget->layout())
        widget->layout()->activate();
    settle();
}

// Mean difference per colour channel of two images of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                    + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

class Bench
{
public:
    explicit Bench(bool quick) : m_quick(quick) { }

    void openModule();
    void closeModule();

    QWidget *create(bool editMode);

    int reps(int full) const { return m_quick ? std::max(3, full / 10) : full; }

private:
    bool m_quick;
    QPluginLoader m_loader;
    CPluginWidgetInterface *m_plugin = nullptr;
};

void Bench::openModule()
{
    m_loader.setFileName(QString::fromUtf8(modulePath));
    if (m_loader.metaData().value(QLatin1String("IID")).toString()
        != QLatin1String(CPluginWidgetInterface_iid))
        fail(QStringLiteral("%1 is not the module: %2")
                     .arg(m_loader.fileName(), m_loader.errorString()));
    m_loader.setLoadHints(QLibrary::LoadHints());
    if (!m_loader.load())
        fail(m_loader.errorString());
    m_plugin = qobject_cast<CPluginWidgetInterface *>(m_loader.instance());
    if (!m_plugin)
        fail(QStringLiteral("the module's instance is not a CPluginWidgetInterface"));

    // The module registers the placeholder on load; the hand-built baseline
    // relies on it.
    const QImage picture(QStringLiteral(":/editMode.png"));
    if (picture.size() != pictureSize)
        fail(QStringLiteral(":/editMode.png is not there while the module is loaded"));
    // Both sides must really show the whole picture at the host's size, or
    // the paint figures compare different work.
    for (const QSize &size : hostSizes) {
        const QImage expected
                = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        std::unique_ptr<QWidget> sides[] = {std::unique_ptr<QWidget>(create(true)),
                                            std::unique_ptr<QWidget>(handBuiltEditWidget(true))};
        for (const auto &side : sides) {
            giveSize(side.get(), size);
            const double d = meanDifference(side->grab().toImage(), expected);
            if (d > 3.0)
                fail(QStringLiteral("an edit-mode widget at %1 does not show the scaled picture "
                                    "(differs by %2)")
                             .arg(sizeName(size))
                             .arg(d));
        }
    }
    QWidget *run = create(false);
    if (!run->findChild<CFBDMainWindow *>())
        fail(QStringLiteral("the run-mode widget holds no CFBDMainWindow"));
    delete run;
    settle();
}

void Bench::closeModule()
{
    delete m_loader.instance();
    m_plugin = nullptr;
    m_loader.unload();
}

QWidget *Bench::create(bool editMode)
{
    QWidget *widget = nullptr;
    QObject *object = nullptr;
    if (!m_plugin->createWidget(nullptr, editMode, widget, object, {}) || !widget
        || widget != object)
        fail(QStringLiteral("createWidget() failed"));
    return widget;
}

// ---------------------------------------------------------------------------
// The two sides of each figure

struct Figures
{
    Op editFirstModule, editFirstBaseline;
    Op editLaterModule, editLaterBaseline;
    Op runModule, runBaseline;
    Op windowModule, windowBaseline;
    Op shownModule, shownBaseline, shownBare;
};

Figures makeFigures(Bench &bench)
{
    Figures f;
    auto moduleEdit = [&bench] {
        delete bench.create(true);
        settle();
    };
    auto baselineEdit = [] {
        delete handBuiltEditWidget();
        settle();
    };
    // A cleared cache makes the next widget decode the picture again.
    auto cold = [] { QPixmapCache::clear(); };
    // The cache holds the picture once one widget has been made.
    auto warm = [] { QPixmap(QStringLiteral(":/editMode.png")); };
    f.editFirstModule = {cold, moduleEdit};
    f.editFirstBaseline = {cold, baselineEdit};
    f.editLaterModule = {warm, moduleEdit};
    f.editLaterBaseline = {warm, baselineEdit};

    f.runModule.run = [&bench] {
        delete bench.create(false);
        settle();
    };
    f.runBaseline.run = [] {
        delete new CFBDMainWindow;
        settle();
    };
    f.windowModule.run = [] {
        delete new CFBDMainWindow;
        settle();
    };
    f.windowBaseline.run = [] {
        delete bareEditorWindow();
        settle();
    };
    // As a person meets a second window: made, shown at the editor's size,
    // painted, closed.
    auto shown = [](QWidget *window) {
        window->resize(1348, 844);
        window->show();
        settle();
        window->repaint();
        delete window;
        settle();
    };
    f.shownModule.run = [shown] { shown(new CFBDMainWindow); };
    f.shownBaseline.run = [shown] { shown(bareEditorWindow()); };
    // The barest window an editor could be: a graphics view and nothing else.
    f.shownBare.run = [shown] {
        auto *window = new QMainWindow;
        window->setCentralWidget(new QGraphicsView(new QGraphicsScene(window), window));
        shown(window);
    };
    return f;
}

// Painting an edit-mode widget that the host has laid out at a size: the
// first paint after it got that size, and a repaint of it as it is. Both
// render the whole widget as its window's backing store would be painted.
class PaintFigure
{
public:
    // With others, other edit-mode widgets of the module stay alive at
    // other large sizes meanwhile, holding what the process may keep of
    // scaled frames: this one then scales the picture on every paint.
    PaintFigure(Bench &bench, bool viaModule, const QSize &size, bool others = false)
        : m_bench(bench), m_viaModule(viaModule), m_size(size),
          m_target(size, QImage::Format_ARGB32_Premultiplied)
    {
        if (!others)
            return;
        for (const QSize &other : {QSize(1590, 990), QSize(1580, 980), QSize(1570, 970)}) {
            m_others.emplace_back(bench.create(true));
            giveSize(m_others.back().get(), other);
            QImage target(other, QImage::Format_ARGB32_Premultiplied);
            m_others.back()->render(&target);
        }
    }

    Op first()
    {
        return {[this] { fresh(); }, [this] { m_widget->render(&m_target); }};
    }
    Op repaint()
    {
        return {[this] {
                    if (!m_widget)
                        fresh();
                    // Painted once before: what a label keeps from its
                    // first paint is there.
                    m_widget->render(&m_target);
                },
                [this] { m_widget->render(&m_target); }};
    }

private:
    void fresh()
    {
        m_widget.reset(m_viaModule ? m_bench.create(true) : handBuiltEditWidget(true));
        giveSize(m_widget.get(), m_size);
    }

    Bench &m_bench;
    bool m_viaModule;
    QSize m_size;
    QImage m_target;
    std::unique_ptr<QWidget> m_widget;
    std::vector<std::unique_ptr<QWidget>> m_others;
};

// The three commands, by name through the widget and directly on the window.
struct Commands
{
    QWidget *widget = nullptr;
    CFBDMainWindow *window = nullptr;
    QString businessType = QStringLiteral("Boiler control");
    QString diagram = QStringLiteral("Main loop");
    // Alternates so that every call changes the window's state, on both sides.
    bool flag = false;

    Op hideByName()
    {
        return {nullptr, [this] {
                    flag = !flag;
                    QMetaObject::invokeMethod(widget, "slotHideMenu", Q_ARG(bool, flag));
                }};
    }
    Op hideDirect()
    {
        return {nullptr, [this] {
                    flag = !flag;
                    window->slotHideMenu(flag);
                }};
    }
    Op initByName()
    {
        return {nullptr, [this] {
                    QMetaObject::invokeMethod(widget, "slotInit", Q_ARG(QString, businessType),
                                              Q_ARG(QString, diagram));
                }};
    }
    Op initDirect()
    {
        return {nullptr, [this] { window->slotInit(businessType, diagram); }};
    }
    Op permissionByName()
    {
        return {nullptr, [this] {
                    flag = !flag;
                    QMetaObject::invokeMethod(widget, "slotSetEditPermission", Q_ARG(bool, flag));
                }};
    }
    Op permissionDirect()
    {
        return {nullptr, [this] {
                    flag = !flag;
                    window->slotSetEditPermission(flag);
                }};
    }
};

// ---------------------------------------------------------------------------
// Wall time

// What a host's layout gives each kind of widget when it offers 800 x 500.
void layoutSizes(Bench &bench)
{
    out() << "## Layout: what a host's layout gives the widget when it offers 800x500\n\n"
          << "| built by | size hint | minimum size hint | size it gets |\n|---|---|---|---|\n";
    for (bool viaModule : {true, false}) {
        QWidget host;
        QVBoxLayout *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget *widget = viaModule ? bench.create(true) : handBuiltEditWidget();
        layout->addWidget(widget);
        host.resize(800, 500);
        host.show();
        settle();
        QCoreApplication::processEvents();
        out() << "| " << (viaModule ? "module" : "plain QLabel (hand-built)") << " | "
              << sizeName(widget->sizeHint()) << " | " << sizeName(widget->minimumSizeHint())
              << " | " << sizeName(widget->size()) << " |\n";
    }
    out() << "\n";
    out().flush();
}

struct HeapFigure
{
    qint64 held = 0; // while the widgets live
    qint64 left = 0; // after they are deleted
};

// Heap held by edit-mode widgets laid out at the sizes and painted once.
HeapFigure heapOfPaintedWidgets(Bench &bench, bool viaModule, const std::vector<QSize> &sizes)
{
    std::vector<std::unique_ptr<QWidget>> widgets;
    widgets.reserve(sizes.size());
    QPixmapCache::clear();
    settle();
    const Memory m0 = memoryNow();
    for (const QSize &size : sizes) {
        QImage target(size, QImage::Format_ARGB32_Premultiplied);
        widgets.emplace_back(viaModule ? bench.create(true) : handBuiltEditWidget(true));
        giveSize(widgets.back().get(), size);
        widgets.back()->render(&target);
    }
    const Memory m1 = memoryNow();
    widgets.clear();
    settle();
    QPixmapCache::clear();
    const Memory m2 = memoryNow();
    return {m1.heap - m0.heap, m2.heap - m0.heap};
}

void memoryRow(Bench &bench, const QString &sizes, const std::vector<QSize> &all)
{
    const HeapFigure module = heapOfPaintedWidgets(bench, true, all);
    const HeapFigure plain = heapOfPaintedWidgets(bench, false, all);
    out() << "| " << sizes << " | " << all.size() << " | " << formatBytes(double(module.held))
          << " | " << formatBytes(double(plain.held)) << " | "
          << QString::number(double(module.held) / double(plain.held), 'f', 3) << " | "
          << QString::number(double(module.held) / double(decodedPictureBytes), 'f', 2) << " | "
          << formatBytes(double(module.left)) << " |\n";
    out().flush();
}

void memoryAtSizes(Bench &bench)
{
    out() << "## Memory: heap held by N edit-mode widgets, laid out and painted once\n\n"
          << "Heap is what malloc has handed out, mmapped chunks included (`mallinfo2`); the "
             "picture cache is cleared first, so the decoded picture ("
          << formatBytes(double(decodedPictureBytes))
          << ") is included. The plain labels are let shrink to the size (`setMinimumSize(1, "
             "1)`).\n\n"
          << "| size | N | module | plain QLabel (hand-built) | module / plain | module / decoded "
             "picture | module, left after delete |\n|---|---:|---:|---:|---:|---:|---:|\n";
    for (const QSize &size : hostSizes) {
        for (int count : {1, 10, 100})
            memoryRow(bench, sizeName(size), std::vector<QSize>(size_t(count), size));
    }
    // A designer's screens: every widget a size of its own.
    std::vector<QSize> mixed;
    mixed.reserve(100);
    for (int i = 0; i < 100; ++i)
        mixed.emplace_back(800 + 8 * i, 500 + 5 * i);
    memoryRow(bench, QStringLiteral("800x500 to 1592x995, all different"), mixed);
    out() << "\n";
}

void growth(Bench &bench, bool editMode, int maxCount)
{
    for (int count : {1, 10, 100, 1000}) {
        if (count > maxCount) {
            out() << "| " << (editMode ? "edit" : "run") << " | " << count
                  << " | skipped (over the cap of " << maxCount << ") | | | | |\n";
            continue;
        }
        // Memory in a round of its own: trimming the heap to read RSS would
        // make the timed rounds pay fresh page faults.
        std::vector<QWidget *> widgets(size_t(count), nullptr);
        const Memory m0 = memoryNow();
        for (QWidget *&w : widgets)
            w = bench.create(editMode);
        settle();
        const Memory m1 = memoryNow();
        for (QWidget *w : widgets)
            delete w;
        settle();
        const double heap = double(m1.heap - m0.heap) / count;
        const double rss = double(m1.rss - m0.rss) / count;

        // Enough rounds to take a median of, fewer where each round is long.
        const int budget = editMode ? 4000 : 400;
        const int rounds = bench.reps(std::max(3, std::min(31, budget / count)));
        std::vector<double> create, settleTime, destroy;
        for (int round = 0; round < rounds; ++round) {
            const auto t0 = Clock::now();
            for (QWidget *&w : widgets)
                w = bench.create(editMode);
            const auto t1 = Clock::now();
            // What the host's event loop meets next: the layouts' requests.
            settle();
            const auto t2 = Clock::now();
            for (QWidget *w : widgets)
                delete w;
            settle();
            const auto t3 = Clock::now();
            auto perWidget = [count](Clock::duration d) {
                return std::chrono::duration<double, std::nano>(d).count() / count;
            };
            create.push_back(perWidget(t1 - t0));
            settleTime.push_back(perWidget(t2 - t1));
            destroy.push_back(perWidget(t3 - t2));
        }
        out() << "| " << (editMode ? "edit" : "run") << " | " << count << " | "
              << formatTime(statsOf(create).median) << " | "
              << formatTime(statsOf(settleTime).median) << " | "
              << formatTime(statsOf(destroy).median) << " | " << formatBytes(heap) << " | "
              << formatBytes(rss) << " | " << rounds << " |\n";
        out().flush();
    }
}

int runWallTime(bool quick, const QStringList &only)
{
    auto wanted = [&only](const char *part) {
        return only.isEmpty() || only.contains(QLatin1String(part));
    };
    Bench bench(quick);
    bench.openModule();
    Figures f = makeFigures(bench);
    std::vector<RatioRow> rows;

    out() << "## Wall time (medians; ratio = module / baseline)\n\n";
    out().flush();
    if (wanted("edit")) {
        rows.push_back({QStringLiteral("3a. edit-mode widget, first (picture decoded)"),
                        compare(f.editFirstModule, f.editFirstBaseline, bench.reps(150), 1, 5),
                        1.05});
        rows.push_back({QStringLiteral("3b. edit-mode widget, later (picture cached)"),
                        compare(f.editLaterModule, f.editLaterBaseline, bench.reps(300), 20, 10),
                        1.05});
    }
    if (wanted("paint")) {
        for (const QSize &size : hostSizes) {
            PaintFigure module(bench, true, size), plain(bench, false, size);
            rows.push_back({QStringLiteral("3c. edit-mode widget, first paint at %1 vs. plain "
                                           "QLabel")
                                    .arg(sizeName(size)),
                            compare(module.first(), plain.first(), bench.reps(60), 1, 3), 1.05});
            rows.push_back({QStringLiteral("3d. edit-mode widget, repaint at %1 vs. plain QLabel")
                                    .arg(sizeName(size)),
                            compare(module.repaint(), plain.repaint(), bench.reps(60), 5, 3),
                            1.05});
        }
        const QSize large(1600, 1000);
        PaintFigure module(bench, true, large, true), plain(bench, false, large);
        rows.push_back({QStringLiteral("3e. edit-mode widget, repaint at 1600x1000 past the "
                                       "process's frame cap vs. plain QLabel"),
                        compare(module.repaint(), plain.repaint(), bench.reps(60), 5, 3), 0});
    }
    if (wanted("run"))
        rows.push_back({QStringLiteral("4. run-mode widget vs. CFBDMainWindow alone"),
                        compare(f.runModule, f.runBaseline, bench.reps(200), 1, 10), 1.05});
    if (wanted("window"))
        rows.push_back({QStringLiteral("6. editor window (not the first) vs. bare QMainWindow "
                                       "with the same child widgets"),
                        compare(f.windowModule, f.windowBaseline, bench.reps(200), 1, 10), 3.0});
    if (wanted("window"))
        rows.push_back({QStringLiteral("6b. editor window (not the first) made, shown, painted "
                                       "and closed vs. the bare window the same"),
                        compare(f.shownModule, f.shownBaseline, bench.reps(60), 1, 5), 3.0});
    if (wanted("window"))
        rows.push_back(
                {QStringLiteral("6c. the same vs. a bare QMainWindow holding a QGraphicsView "
                                "only"),
                 compare(f.shownModule, f.shownBare, bench.reps(60), 1, 5), 3.0});

    QStringList perCall;
    if (wanted("commands")) {
        Commands cmd;
        cmd.widget = bench.create(false);
        cmd.window = cmd.widget->findChild<CFBDMainWindow *>();
        const size_t first = rows.size();
        rows.push_back({QStringLiteral("5a. slotHideMenu by name vs. direct"),
                        compare(cmd.hideByName(), cmd.hideDirect(), bench.reps(200), 200, 10), 0});
        rows.push_back({QStringLiteral("5b. slotInit by name vs. direct"),
                        compare(cmd.initByName(), cmd.initDirect(), bench.reps(200), 20, 10), 0});
        rows.push_back(
                {QStringLiteral("5c. slotSetEditPermission by name vs. direct"),
                 compare(cmd.permissionByName(), cmd.permissionDirect(), bench.reps(200), 50, 10),
                 0});
        delete cmd.widget;
        settle();
        for (size_t i = first; i < rows.size(); ++i)
            perCall << rows[i].figure.section(QLatin1Char(' '), 1, 1) + QLatin1Char(' ')
                            + formatTime(rows[i].c.a.median) + QStringLiteral(" / ")
                            + formatTime(rows[i].c.b.median);
    }
    printRatioTable(rows);
    if (wanted("window")) {
        std::unique_ptr<QWidget> editor(new CFBDMainWindow), bare(bareEditorWindow());
        out() << "Child widgets: editor window " << childWidgetCount(editor.get())
              << ", bare window " << childWidgetCount(bare.get()) << "\n\n";
    }
    if (!perCall.isEmpty())
        out() << "Commands, time per call (by name / direct): "
              << perCall.join(QStringLiteral("; ")) << "\n\n";

    if (wanted("layout"))
        layoutSizes(bench);
    if (wanted("memory"))
        memoryAtSizes(bench);

    if (wanted("growth")) {
        // A run-mode widget is a whole editor window; a thousand of them take
        // a while and over a GiB, so the count can be capped.
        const int maxRun = qEnvironmentVariableIsSet("FBD_BENCH_MAX_RUN_WIDGETS")
                ? qEnvironmentVariableIntValue("FBD_BENCH_MAX_RUN_WIDGETS")
                : 1000;
        QPixmapCache::clear();
        out() << "## Growth: N widgets alive at once (per widget, medians over rounds)\n\n"
              << "The first edit-mode widget decodes the picture; every later one shares it.\n\n"
              << "| mode | N | create | posted events | delete | heap | RSS | timed rounds |\n"
              << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
        out().flush();
        growth(bench, true, 1000);
        growth(bench, false, maxRun);
        out() << "\n";
        out().flush();
    }

    bench.closeModule();
    return 0;
}

// ---------------------------------------------------------------------------
// Instruction counts under callgrind

#ifdef FBD_HAVE_CALLGRIND_H

int runInstructions(const QString &dir)
{
    if (!RUNNING_ON_VALGRIND)
        fail(QStringLiteral("--instructions wants valgrind --tool=callgrind --collect-atstart=no "
                            "--callgrind-out-file=%1/callgrind.out")
                     .arg(dir));
    Bench bench(false);
    Figures f = makeFigures(bench);
    std::vector<CountedPair> pairs;

    // The very first window of the process draws the icons, and pays Qt's
    // own one-off work (style, fonts); every later one shares them.
    countPair(pairs,
              QStringLiteral("6a. first editor window of the process vs. bare same-widget "
                             "window (first too)"),
              QStringLiteral("firstwindow"), f.windowModule, f.windowBaseline, 1, 0, false);
    countPair(pairs,
              QStringLiteral("6. editor window (not the first) vs. bare QMainWindow with the "
                             "same child widgets"),
              QStringLiteral("window"), f.windowModule, f.windowBaseline, 10, 3.0);
    countPair(pairs,
              QStringLiteral("6b. editor window (not the first) made, shown, painted and closed "
                             "vs. the bare window the same"),
              QStringLiteral("shownwindow"), f.shownModule, f.shownBaseline, 5, 3.0);
    countPair(pairs,
              QStringLiteral("6c. the same vs. a bare QMainWindow holding a QGraphicsView only"),
              QStringLiteral("shownbare"), f.shownModule, f.shownBare, 5, 3.0);

    bench.openModule();
    countPair(pairs, QStringLiteral("3a. edit-mode widget, first (picture decoded)"),
              QStringLiteral("editfirst"), f.editFirstModule, f.editFirstBaseline, 5, 1.05);
    countPair(pairs, QStringLiteral("3b. edit-mode widget, later (picture cached)"),
              QStringLiteral("editlater"), f.editLaterModule, f.editLaterBaseline, 50, 1.05);
    for (const QSize &size : hostSizes) {
        PaintFigure module(bench, true, size), plain(bench, false, size);
        countPair(pairs,
                  QStringLiteral("3c. edit-mode widget, first paint at %1 vs. plain QLabel")
                          .arg(sizeName(size)),
                  QStringLiteral("firstpaint-%1").arg(sizeName(size)), module.first(),
                  plain.first(), 3, 1.05);
        countPair(pairs,
                  QStringLiteral("3d. edit-mode widget, repaint at %1 vs. plain QLabel")
                          .arg(sizeName(size)),
                  QStringLiteral("repaint-%1").arg(sizeName(size)), module.repaint(),
                  plain.repaint(), 3, 1.05);
    }
    countPair(pairs, QStringLiteral("4. run-mode widget vs. CFBDMainWindow alone"),
              QStringLiteral("run"), f.runModule, f.runBaseline, 10, 1.05);

    Commands cmd;
    cmd.widget = bench.create(false);
    cmd.window = cmd.widget->findChild<CFBDMainWindow *>();
    countPair(pairs, QStringLiteral("5a. slotHideMenu by name vs. direct"), QStringLiteral("hide"),
              cmd.hideByName(), cmd.hideDirect(), 200, 0);
    countPair(pairs, QStringLiteral("5b. slotInit by name vs. direct"), QStringLiteral("init"),
              cmd.initByName(), cmd.initDirect(), 50, 0);
    countPair(pairs, QStringLiteral("5c. slotSetEditPermission by name vs. direct"),
              QStringLiteral("permission"), cmd.permissionByName(), cmd.permissionDirect(), 100, 0);
    delete cmd.widget;
    settle();
    bench.closeModule();

    out() << "## Instructions (callgrind Ir per operation; ratio = module / baseline)\n\n";
    printCounts(dir, pairs);
    return 0;
}

#endif // FBD_HAVE_CALLGRIND_H

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();

    const int instr = args.indexOf(QStringLiteral("--instructions"));
    if (instr >= 0) {
#ifdef FBD_HAVE_CALLGRIND_H
        if (instr + 1 >= args.size())
            fail(QStringLiteral("--instructions needs the callgrind output folder"));
        return runInstructions(args.at(instr + 1));
#else
        fail(QStringLiteral("built without valgrind/callgrind.h"));
#endif
    }
    const int only = args.indexOf(QStringLiteral("--only"));
    QStringList parts;
    if (only >= 0 && only + 1 < args.size())
        parts = args.at(only + 1).split(QLatin1Char(','));
    return runWallTime(args.contains(QStringLiteral("--quick")), parts);
}
