// What loading the module costs a host that has only Qt loaded: a program of
// its own, linking Qt and nothing of ours, so that each load maps the module
// and the editor libraries it needs, and each unload unmaps them again.
//
//   fbd_bench_load [--quick]        wall time, Markdown tables on stdout
//   fbd_bench_load --instructions DIR
//                                   under valgrind --tool=callgrind
//                                   --collect-atstart=no --callgrind-out-file=DIR/callgrind.out

#include "benchutil.h"
#include "cpluginwidgetinterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QPluginLoader>
#include <QtWidgets/QApplication>

#include <sys/resource.h>

#include <string>

using namespace fbdbench;

namespace {

const char *const modulePath = FBD_MODULE_PATH;
const char *const sameLibsPath = FBD_BASELINE_PATH;
const char *const qtOnlyPath = FBD_QTONLY_BASELINE_PATH;
const char *const editorLibraryPath = FBD_EDITOR_LIBRARY_PATH;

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

struct Paths
{
    QString module = QString::fromUtf8(modulePath);
    QString sameLibs = QString::fromUtf8(sameLibsPath);
    QString qtOnly = QString::fromUtf8(qtOnlyPath);
    QString editor = QString::fromUtf8(editorLibraryPath);
};

void checkModules(const Paths &p)
{
    {
        QPluginLoader loader(p.module);
        if (loader.metaData().value(QLatin1String("IID")).toString()
            != QLatin1String(CPluginWidgetInterface_iid))
            fail(QStringLiteral("%1 is not the module: %2").arg(p.module, loader.errorString()));
    }
    if (isMapped(p.editor))
        fail(QStringLiteral("%1 is mapped before any load: this program must not link it")
                     .arg(p.editor));
    // Each must really go away on unload, the editor library with it, or a
    // load would compare a dlopen() with a reference count increment.
    for (const QString &path : {p.module, p.sameLibs, p.qtOnly}) {
        loadCycle(path);
        if (isMapped(path))
            fail(QStringLiteral("%1 is still mapped after unload()").arg(path));
        if (isMapped(p.editor))
            fail(QStringLiteral("%1 is still mapped after unloading %2").arg(p.editor, path));
    }
}

Op loadOp(const QString &path)
{
    return {nullptr, [path] { loadCycle(path); }};
}

Op metaOp(const QString &path)
{
    return {nullptr, [path] { metaDataOnly(path); }};
}

int runWallTime(bool quick)
{
    const Paths p;
    checkModules(p);
    auto reps = [quick](int full) { return quick ? std::max(3, full / 10) : full; };

    out() << "## Load, in a program that links Qt only (medians; ratio = module / baseline)\n\n";
    out().flush();
    const Comparison sameLibs = compare(loadOp(p.module), loadOp(p.sameLibs), reps(600), 1, 20);
    const Comparison qtOnly = compare(loadOp(p.module), loadOp(p.qtOnly), reps(600), 1, 20);
    std::vector<RatioRow> rows;
    rows.push_back({QStringLiteral("1a. load + instance() + delete + unload, against a plug-in "
                                   "linking the same libraries"),
                    sameLibs, 1.05});
    rows.push_back({QStringLiteral("1b. the same, against a plug-in linking Qt only"), qtOnly, 0});
    rows.push_back({QStringLiteral("2. metaData() on a fresh loader, against the same-libraries "
                                   "plug-in"),
                    compare(metaOp(p.module), metaOp(p.sameLibs), reps(2000), 1, 20), 1.05});
    printRatioTable(rows);
    out() << "Minor page faults per load cycle: module "
          << QString::number(faultsPerLoad(p.module), 'f', 1) << ", same libraries "
          << QString::number(faultsPerLoad(p.sameLibs), 'f', 1) << ", Qt only "
          << QString::number(faultsPerLoad(p.qtOnly), 'f', 1) << "\n\n";
    out().flush();
    return 0;
}

#ifdef FBD_HAVE_CALLGRIND_H
int runInstructions(const QString &dir)
{
    if (!RUNNING_ON_VALGRIND)
        fail(QStringLiteral("--instructions wants valgrind --tool=callgrind --collect-atstart=no "
                            "--callgrind-out-file=%1/callgrind.out")
                     .arg(dir));
    const Paths p;
    checkModules(p);
    std::vector<CountedPair> sameLibs, qtOnly;
    countPair(sameLibs,
              QStringLiteral("1a. load + instance() + delete + unload, against a plug-in "
                             "linking the same libraries"),
              QStringLiteral("load-samelibs"), loadOp(p.module), loadOp(p.sameLibs), 10, 1.05);
    countPair(sameLibs,
              QStringLiteral("2. metaData() on a fresh loader, against the same-libraries "
                             "plug-in"),
              QStringLiteral("meta"), metaOp(p.module), metaOp(p.sameLibs), 20, 1.05);
    countPair(qtOnly,
              QStringLiteral("1b. load + instance() + delete + unload, against a plug-in "
                             "linking Qt only"),
              QStringLiteral("load-qtonly"), loadOp(p.module), loadOp(p.qtOnly), 10, 0);
    out() << "## Load: instructions (callgrind Ir per operation; ratio = module / baseline)\n\n";
    printCounts(dir, sameLibs);
    printCounts(dir, qtOnly, QStringLiteral("Qt-only plug-in"));
    return 0;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A host is a widget application.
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
    return runWallTime(args.contains(QStringLiteral("--quick")));
}
