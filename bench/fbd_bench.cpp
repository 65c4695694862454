// What the module costs a host, each figure against a baseline measured in
// the same run. Samples of the two sides alternate (ABAB, then BABA) so that
// whatever else the machine does lands on both; figures are medians.
//
//   fbd_bench                      wall time, Markdown tables on stdout
//   fbd_bench --quick              fewer repetitions, for a smoke run
//   fbd_bench --only load,meta     some of: load meta edit run commands memory growth
//   fbd_bench --instructions DIR   under valgrind --tool=callgrind
//                                  --collect-atstart=no --callgrind-out-file=DIR/callgrind.out:
//                                  instructions per operation, read back from the dumps

#include "cfbdmainwindow.h"
#include "cpluginwidgetinterface.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QMap>
#include <QtCore/QPluginLoader>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#ifdef FBD_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const char *const modulePath = FBD_MODULE_PATH;
const char *const baselinePath = FBD_BASELINE_PATH;

// The placeholder as QPixmap holds it: 1348 x 844, 32 bits a pixel.
const qint64 decodedPictureBytes = qint64(1348) * 844 * 4;

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "fbd_bench: %s\n", qPrintable(message));
    std::exit(2);
}

// ---------------------------------------------------------------------------
// Measuring

using Clock = std::chrono::steady_clock;

struct Op
{
    // Runs before each sample, outside the clock.
    std::function<void()> prepare;
    std::function<void()> run;
};

struct Stats
{
    double median = 0;
    double p25 = 0;
    double p75 = 0;
};

Stats statsOf(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) {
        return v[static_cast<size_t>(std::lround(q * double(v.size() - 1)))];
    };
    s.median = at(0.5);
    s.p25 = at(0.25);
    s.p75 = at(0.75);
    return s;
}

struct Comparison
{
    Stats a;
    Stats b;
    double ratio = 0; // median(a) / median(b)
    double paired = 0; // median of a/b over neighbouring samples
};

double timeOnce(const Op &op, int batch)
{
    if (op.prepare)
        op.prepare();
    const auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i)
        op.run();
    const auto t1 = Clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / batch;
}

// Nanoseconds per operation of a against b.
Comparison compare(const Op &a, const Op &b, int reps, int batch, int warmup)
{
    for (int i = 0; i < warmup; ++i) {
        timeOnce(a, batch);
        timeOnce(b, batch);
    }
    std::vector<double> sa, sb, ratios;
    sa.reserve(size_t(reps));
    sb.reserve(size_t(reps));
    for (int i = 0; i < reps; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = timeOnce(a, batch);
            tb = timeOnce(b, batch);
        } else {
            tb = timeOnce(b, batch);
            ta = timeOnce(a, batch);
        }
        sa.push_back(ta);
        sb.push_back(tb);
        ratios.push_back(ta / tb);
    }
    Comparison c;
    c.a = statsOf(sa);
    c.b = statsOf(sb);
    c.ratio = c.a.median / c.b.median;
    c.paired = statsOf(ratios).median;
    return c;
}

struct Memory
{
    qint64 heap = 0; // bytes handed out by malloc, mmapped chunks included
    qint64 rss = 0;
};

Memory memoryNow()
{
    // Returns freed pages to the system, so that RSS follows the heap.
    malloc_trim(0);
    Memory m;
    const struct mallinfo2 mi = mallinfo2();
    m.heap = qint64(mi.uordblks) + qint64(mi.hblkhd);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    m.rss = qint64(resident) * sysconf(_SC_PAGESIZE);
    return m;
}

void loadCycle(const QString &path);

long minorFaults()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Page faults the kernel serves for one load cycle: mapping and relocating
// happen partly in the kernel, where callgrind does not look.
double faultsPerLoad(const QString &path)
{
    const int count = 50;
    const long before = minorFaults();
    for (int i = 0; i < count; ++i)
        loadCycle(path);
    return double(minorFaults() - before) / count;
}

bool isMapped(const QString &path)
{
    const std::string wanted = QFileInfo(path).canonicalFilePath().toStdString();
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Output

QString formatTime(double ns)
{
    if (ns >= 1e6)
        return QString::number(ns / 1e6, 'f', 3) + QStringLiteral(" ms");
    if (ns >= 1e3)
        return QString::number(ns / 1e3, 'f', 2) + QStringLiteral(" us");
    return QString::number(ns, 'f', 0) + QStringLiteral(" ns");
}

QString formatBytes(double bytes)
{
    const double a = bytes < 0 ? -bytes : bytes;
    if (a >= 1024.0 * 1024.0)
        return QString::number(bytes / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MiB");
    if (a >= 1024.0)
        return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" KiB");
    return QString::number(bytes, 'f', 0) + QStringLiteral(" B");
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

struct RatioRow
{
    QString figure;
    Comparison c;
    double goal; // 0: none
};

QString verdict(double ratio, double goal)
{
    if (goal <= 0)
        return QStringLiteral("-");
    return ratio <= goal ? QStringLiteral("holds") : QStringLiteral("**misses**");
}

void printRatioTable(const std::vector<RatioRow> &rows)
{
    out() << "| figure | module (median) | module p25-p75 | baseline (median) | baseline p25-p75 "
             "| ratio | paired ratio | goal |\n"
          << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const RatioRow &r : rows) {
        out() << "| " << r.figure << " | " << formatTime(r.c.a.median) << " | "
              << formatTime(r.c.a.p25) << "-" << formatTime(r.c.a.p75) << " | "
              << formatTime(r.c.b.median) << " | " << formatTime(r.c.b.p25) << "-"
              << formatTime(r.c.b.p75) << " | " << QString::number(r.c.ratio, 'f', 3) << " | "
              << QString::number(r.c.paired, 'f', 3) << " | ";
        if (r.goal > 0)
            out() << "<= " << QString::number(r.goal, 'f', 2) << " " << verdict(r.c.ratio, r.goal);
        else
            out() << "-";
        out() << " |\n";
    }
    out() << "\n";
    out().flush();
}

// ---------------------------------------------------------------------------
// The two sides of each figure

void loadCycle(const QString &path)
{
    QPluginLoader loader(path);
    // The default hint keeps a library mapped for good; without it unload()
    // really unmaps, which is what a host that unloads pays for next time.
    loader.setLoadHints(QLibrary::LoadHints());
    if (!loader.load())
        fail(loader.errorString());
    QObject *instance = loader.instance();
    if (!instance)
        fail(loader.errorString());
    delete instance;
    if (!loader.unload())
        fail(loader.errorString());
}

void metaDataOnly(const QString &path)
{
    QPluginLoader loader(path);
    if (loader.metaData().isEmpty())
        fail(loader.errorString());
}

// The edit-mode widget put together by hand, part for part.
QWidget *handBuiltEditWidget()
{
    QWidget *widget = new QWidget;
    QLabel *label = new QLabel(widget);
    label->setPixmap(QPixmap(QStringLiteral(":/editMode.png")));
    label->setScaledContents(true);
    QGridLayout *layout = new QGridLayout(widget);
    layout->addWidget(label);
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

// Posted events of a deleted object are dropped with it; anything the
// teardown defers (deleteLater) is paid here, inside the clock.
void settle()
{
    QCoreApplication::sendPostedEvents();
}

class Bench
{
public:
    explicit Bench(bool quick) : m_quick(quick) { }

    void checkModules();
    void openModule();
    void closeModule();

    QWidget *create(bool editMode);

    int reps(int full) const { return m_quick ? std::max(3, full / 10) : full; }

    CPluginWidgetInterface *plugin() const { return m_plugin; }

private:
    bool m_quick;
    QPluginLoader m_loader;
    CPluginWidgetInterface *m_plugin = nullptr;
};

void Bench::checkModules()
{
    const QString module = QString::fromUtf8(modulePath);
    const QString baseline = QString::fromUtf8(baselinePath);
    {
        QPluginLoader loader(module);
        if (loader.metaData().value(QLatin1String("IID")).toString()
            != QLatin1String(CPluginWidgetInterface_iid))
            fail(QStringLiteral("%1 is not the module: %2").arg(module, loader.errorString()));
    }
    // Both must really go away on unload, or the load figure compares a
    // dlopen() with a reference count increment.
    for (const QString &path : {module, baseline}) {
        loadCycle(path);
        if (isMapped(path))
            fail(QStringLiteral("%1 is still mapped after unload()").arg(path));
    }
}

void Bench::openModule()
{
    m_loader.setFileName(QString::fromUtf8(modulePath));
    m_loader.setLoadHints(QLibrary::LoadHints());
    if (!m_loader.load())
        fail(m_loader.errorString());
    m_plugin = qobject_cast<CPluginWidgetInterface *>(m_loader.instance());
    if (!m_plugin)
        fail(QStringLiteral("the module's instance is not a CPluginWidgetInterface"));

    // The module registers the placeholder on load; the hand-built baseline
    // relies on it.
    if (QPixmap(QStringLiteral(":/editMode.png")).isNull())
        fail(QStringLiteral(":/editMode.png is not there while the module is loaded"));
    QWidget *edit = create(true);
    const QLabel *label = edit->findChild<QLabel *>();
    if (!label || label->pixmap(Qt::ReturnByValue).isNull())
        fail(QStringLiteral("the edit-mode widget shows no picture"));
    delete edit;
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

struct Figures
{
    Op loadModule, loadBaseline;
    Op metaModule, metaBaseline;
    Op editFirstModule, editFirstBaseline;
    Op editLaterModule, editLaterBaseline;
    Op runModule, runBaseline;
};

Figures makeFigures(Bench &bench)
{
    const QString module = QString::fromUtf8(modulePath);
    const QString baseline = QString::fromUtf8(baselinePath);
    Figures f;
    f.loadModule.run = [module] { loadCycle(module); };
    f.loadBaseline.run = [baseline] { loadCycle(baseline); };
    f.metaModule.run = [module] { metaDataOnly(module); };
    f.metaBaseline.run = [baseline] { metaDataOnly(baseline); };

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
    return f;
}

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

void memoryOfEditWidgets(Bench &bench, bool viaModule)
{
    const int count = 100;
    std::vector<QWidget *> widgets;
    widgets.reserve(count);
    QPixmapCache::clear();
    settle();
    const Memory m0 = memoryNow();
    widgets.push_back(viaModule ? bench.create(true) : handBuiltEditWidget());
    const Memory m1 = memoryNow();
    for (int i = 1; i < count; ++i)
        widgets.push_back(viaModule ? bench.create(true) : handBuiltEditWidget());
    const Memory m100 = memoryNow();
    for (QWidget *w : widgets)
        delete w;
    settle();

    const double perWidgetHeap = double(m100.heap - m1.heap) / (count - 1);
    const double perWidgetRss = double(m100.rss - m1.rss) / (count - 1);
    out() << "| " << (viaModule ? "module" : "hand-built baseline") << " | "
          << formatBytes(double(m1.heap - m0.heap)) << " | " << formatBytes(double(m1.rss - m0.rss))
          << " | " << formatBytes(double(m100.heap - m0.heap)) << " | "
          << formatBytes(double(m100.rss - m0.rss)) << " | " << formatBytes(perWidgetHeap) << " | "
          << formatBytes(perWidgetRss) << " | "
          << QString::number(perWidgetHeap / double(decodedPictureBytes), 'f', 4) << " | "
          << QString::number(double(m100.heap - m0.heap) / double(m1.heap - m0.heap), 'f', 2)
          << " |\n";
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
    bench.checkModules();
    Figures f = makeFigures(bench);
    std::vector<RatioRow> rows;

    out() << "## Wall time (medians; ratio = module / baseline)\n\n";
    out().flush();
    // Before the module is opened for good: otherwise its library would be
    // shared and a load would only count a reference.
    if (wanted("load"))
        rows.push_back({QStringLiteral("1. load + instance() + delete + unload"),
                        compare(f.loadModule, f.loadBaseline, bench.reps(1000), 1, 20), 1.05});
    QString faults;
    if (wanted("load"))
        faults = QStringLiteral("Minor page faults per load cycle: module %1, baseline %2\n\n")
                         .arg(faultsPerLoad(QString::fromUtf8(modulePath)), 0, 'f', 1)
                         .arg(faultsPerLoad(QString::fromUtf8(baselinePath)), 0, 'f', 1);
    if (wanted("meta"))
        rows.push_back({QStringLiteral("2. metaData() on a fresh loader"),
                        compare(f.metaModule, f.metaBaseline, bench.reps(2000), 1, 20), 1.05});

    bench.openModule();
    if (wanted("edit")) {
        rows.push_back({QStringLiteral("3a. edit-mode widget, first (picture decoded)"),
                        compare(f.editFirstModule, f.editFirstBaseline, bench.reps(150), 1, 5),
                        1.05});
        rows.push_back({QStringLiteral("3b. edit-mode widget, later (picture cached)"),
                        compare(f.editLaterModule, f.editLaterBaseline, bench.reps(300), 20, 10),
                        1.05});
    }
    if (wanted("run"))
        rows.push_back({QStringLiteral("4. run-mode widget vs. CFBDMainWindow alone"),
                        compare(f.runModule, f.runBaseline, bench.reps(200), 1, 10), 1.05});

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
    out() << faults;
    if (!perCall.isEmpty())
        out() << "Commands, time per call (by name / direct): "
              << perCall.join(QStringLiteral("; ")) << "\n\n";

    if (wanted("memory")) {
        out() << "## Memory of 100 live edit-mode widgets (heap = malloc in use)\n\n"
              << "| built by | first widget: heap | first: RSS | 100 widgets: heap | 100: RSS "
                 "| per further widget: heap | per further: RSS | per further / decoded picture ("
              << formatBytes(double(decodedPictureBytes)) << ") | 100 widgets / 1 widget (heap) |\n"
              << "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        memoryOfEditWidgets(bench, true);
        memoryOfEditWidgets(bench, false);
        out() << "\n";
    }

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

// Counts only the operations: collection is off at start and toggled around
// each one; every side ends in a dump of its own, which zeroes the counters.
void countSide(const QString &label, const Op &op, int count)
{
    for (int i = 0; i < count; ++i) {
        if (op.prepare)
            op.prepare();
        CALLGRIND_TOGGLE_COLLECT;
        op.run();
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(label.toUtf8().constData());
}

struct CountedPair
{
    QString figure;
    QString a, b;
    int count;
    double goal;
};

void countPair(std::vector<CountedPair> &pairs, const QString &figure, const QString &key,
               const Op &a, const Op &b, int count, double goal)
{
    // Once each first, uncounted, so that one-off work (relocations, caches
    // of Qt's own) does not land on whichever side goes first.
    for (const Op *op : {&a, &b}) {
        if (op->prepare)
            op->prepare();
        op->run();
    }
    const QString la = QStringLiteral("fbd-%1-module-x%2").arg(key).arg(count);
    const QString lb = QStringLiteral("fbd-%1-baseline-x%2").arg(key).arg(count);
    countSide(la, a, count);
    countSide(lb, b, count);
    pairs.push_back({figure, la, lb, count, goal});
}

// label -> Ir of each dump in the folder.
QMap<QString, qint64> readDumps(const QString &dir)
{
    QMap<QString, qint64> result;
    const QRegularExpression desc(QStringLiteral("^desc: Trigger: Client Request: (\\S+)"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpression total(QStringLiteral("^(?:summary|totals): (\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files);
    for (const QFileInfo &fi : files) {
        QFile file(fi.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpressionMatch d = desc.match(text);
        const QRegularExpressionMatch t = total.match(text);
        if (d.hasMatch() && t.hasMatch())
            result.insert(d.captured(1), t.captured(1).toLongLong());
    }
    return result;
}

int runInstructions(const QString &dir)
{
    if (!RUNNING_ON_VALGRIND)
        fail(QStringLiteral("--instructions wants valgrind --tool=callgrind --collect-atstart=no "
                            "--callgrind-out-file=%1/callgrind.out")
                     .arg(dir));
    Bench bench(false);
    bench.checkModules();
    Figures f = makeFigures(bench);
    std::vector<CountedPair> pairs;

    countPair(pairs, QStringLiteral("1. load + instance() + delete + unload"),
              QStringLiteral("load"), f.loadModule, f.loadBaseline, 10, 1.05);
    countPair(pairs, QStringLiteral("2. metaData() on a fresh loader"), QStringLiteral("meta"),
              f.metaModule, f.metaBaseline, 20, 1.05);
    bench.openModule();
    countPair(pairs, QStringLiteral("3a. edit-mode widget, first (picture decoded)"),
              QStringLiteral("editfirst"), f.editFirstModule, f.editFirstBaseline, 5, 1.05);
    countPair(pairs, QStringLiteral("3b. edit-mode widget, later (picture cached)"),
              QStringLiteral("editlater"), f.editLaterModule, f.editLaterBaseline, 50, 1.05);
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

    const QMap<QString, qint64> counts = readDumps(dir);
    out() << "## Instructions (callgrind Ir per operation; ratio = module / baseline)\n\n"
          << "| figure | module | baseline | ratio | goal |\n|---|---:|---:|---:|---|\n";
    for (const CountedPair &p : pairs) {
        if (!counts.contains(p.a) || !counts.contains(p.b))
            fail(QStringLiteral("no callgrind dump for %1 in %2").arg(p.a, dir));
        const double a = double(counts.value(p.a)) / p.count;
        const double b = double(counts.value(p.b)) / p.count;
        out() << "| " << p.figure << " | " << QString::number(a, 'f', 0) << " | "
              << QString::number(b, 'f', 0) << " | " << QString::number(a / b, 'f', 3) << " | ";
        if (p.goal > 0)
            out() << "<= " << QString::number(p.goal, 'f', 2) << " " << verdict(a / b, p.goal);
        else
            out() << "-";
        out() << " |\n";
    }
    out() << "\nDumps, one per side, for callgrind_annotate: " << dir << "\n\n";
    out().flush();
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
