// createWidget() under memory exhaustion: operator new fails at allocation k,
// for every k until a call gets through, in both modes.
//
// Qt is not exception safe beyond its containers, and Debian builds its GUI
// and widget libraries without exception support at all: a throw out of an
// allocation made inside Qt leaves Qt's own objects half built (a half-made
// connection, a widget half registered) whatever the caller does. So an
// allocation is failed only when every frame between it and this test is
// code we build or the C++ runtime; the others are counted and let through.

#include "cpluginwidgetinterface.h"

#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtGui/QPixmapCache>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <link.h>
#include <new>
#include <string>
#include <vector>

namespace {

struct LoadedObject
{
    std::string path;
    bool unwinds;
};

bool isOurs(const std::string &path)
{
    for (const char *name :
         {"libFbdEditorWidget.so", "libfbd_editor.so", "libstdc++.so", "libgcc_s.so"}) {
        if (path.find(name) != std::string::npos)
            return true;
    }
    return false;
}

// The loaded objects and whether each carries exception tables; filled in
// before arming, read without allocating while armed.
std::vector<LoadedObject> g_objects;
std::string g_self;

bool hasExceptionTables(const char *path)
{
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return false;
    bool found = false;
    Elf64_Ehdr eh;
    if (std::fread(&eh, sizeof eh, 1, f) == 1 && eh.e_shoff && eh.e_shstrndx < eh.e_shnum) {
        std::vector<Elf64_Shdr> sections(eh.e_shnum);
        std::fseek(f, long(eh.e_shoff), SEEK_SET);
        if (std::fread(sections.data(), sizeof(Elf64_Shdr), sections.size(), f)
            == sections.size()) {
            const Elf64_Shdr &strtab = sections[eh.e_shstrndx];
            std::vector<char> names(strtab.sh_size + 1, '\0');
            std::fseek(f, long(strtab.sh_offset), SEEK_SET);
            if (std::fread(names.data(), 1, strtab.sh_size, f) == strtab.sh_size) {
                for (const Elf64_Shdr &s : sections) {
                    if (s.sh_name < strtab.sh_size
                        && std::strcmp(names.data() + s.sh_name, ".gcc_except_table") == 0)
                        found = true;
                }
            }
        }
    }
    std::fclose(f);
    return found;
}

int collectObject(dl_phdr_info *info, size_t, void *)
{
    const char *name = info->dlpi_name;
    if (!name || !*name)
        return 0; // the executable, found separately; or the vDSO
    // Only code that unwinds with cleanups and is exception safe itself.
    g_objects.push_back({name, isOurs(name) && hasExceptionTables(name)});
    return 0;
}

struct Injector
{
    enum Mode { Off, Survey, Fail };
    static Mode mode;
    static bool inside;
    static long count;
    static long failAt;
    static bool failed;
    // From a survey: the allocations that may be failed, in order.
    static std::vector<long> safe;

    static void survey()
    {
        count = 0;
        safe.clear();
        mode = Survey;
    }
    static void arm(long k)
    {
        count = 0;
        failAt = k;
        failed = false;
        mode = Fail;
    }
    static void disarm() { mode = Off; }

    // Whether a throw from here can unwind cleanly up to the test.
    static bool throwIsSafe()
    {
        void *frames[128];
        const int depth = backtrace(frames, 128);
        bool leftTheHook = false;
        for (int i = 0; i < depth; ++i) {
            Dl_info info;
            if (!dladdr(frames[i], &info) || !info.dli_fname)
                return false;
            if (g_self == info.dli_fname) {
                if (leftTheHook)
                    return true; // back in the test's own code
                continue; // still in operator new and this hook
            }
            if (!leftTheHook && std::strstr(info.dli_fname, "san.so"))
                continue; // a sanitizer's wrapper around backtrace()
            leftTheHook = true;
            bool known = false;
            for (const LoadedObject &o : g_objects) {
                if (o.path == info.dli_fname) {
                    if (!o.unwinds)
                        return false;
                    known = true;
                    break;
                }
            }
            if (!known)
                return false;
        }
        return false;
    }

    static bool shouldFail()
    {
        if (mode == Off || inside)
            return false;
        // Whatever is allocated in here is not counted.
        inside = true;
        ++count;
        bool fail = false;
        if (mode == Survey) {
            if (throwIsSafe())
                safe.push_back(count);
        } else if (count == failAt) {
            fail = failed = true;
        }
        inside = false;
        return fail;
    }
};
Injector::Mode Injector::mode = Injector::Off;
bool Injector::inside = false;
long Injector::count = 0;
long Injector::failAt = 0;
bool Injector::failed = false;
std::vector<long> Injector::safe;

void *allocate(std::size_t size)
{
    if (Injector::shouldFail())
        throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

// Replaced for the whole process, so the module's allocations come here too.
Q_DECL_EXPORT void *operator new(std::size_t size)
{
    return allocate(size);
}
Q_DECL_EXPORT void *operator new[](std::size_t size)
{
    return allocate(size);
}
Q_DECL_EXPORT void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
Q_DECL_EXPORT void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
Q_DECL_EXPORT void operator delete(void *p) noexcept
{
    std::free(p);
}
Q_DECL_EXPORT void operator delete[](void *p) noexcept
{
    std::free(p);
}
Q_DECL_EXPORT void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
Q_DECL_EXPORT void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
Q_DECL_EXPORT void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}
Q_DECL_EXPORT void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

class tst_FaultInjection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyAllocationFailure_data();
    void everyAllocationFailure();

private:
    CPluginWidgetInterface *plugin();

    QPluginLoader m_loader;
};

CPluginWidgetInterface *tst_FaultInjection::plugin()
{
    return qobject_cast<CPluginWidgetInterface *>(m_loader.instance());
}

void tst_FaultInjection::initTestCase()
{
    m_loader.setFileName(QStringLiteral(FBD_MODULE_PATH));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    QVERIFY(plugin());

    // Whatever Qt loads or caches on first use is done before counting.
    for (bool editMode : {true, false}) {
        QWidget *widget = nullptr;
        QObject *object = nullptr;
        QVERIFY(plugin()->createWidget(nullptr, editMode, widget, object, {}));
        widget->show();
        QCoreApplication::processEvents();
        delete widget;
    }
    void *warm[4];
    backtrace(warm, 4);

    Dl_info self;
    QVERIFY(dladdr(reinterpret_cast<void *>(&collectObject), &self));
    g_self = self.dli_fname;
    dl_iterate_phdr(&collectObject, nullptr);
    QVERIFY2(g_objects.size() > 3, "the loaded objects could not be listed");
}

void tst_FaultInjection::everyAllocationFailure_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("withParent");
    QTest::newRow("edit, no parent") << true << false;
    QTest::newRow("edit, parent") << true << true;
    QTest::newRow("run, no parent") << false << false;
    QTest::newRow("run, parent") << false << true;
}

void tst_FaultInjection::everyAllocationFailure()
{
    QFETCH(bool, editMode);
    QFETCH(bool, withParent);

    QWidget host;
    QWidget *parent = withParent ? &host : nullptr;
    QWidget sentinelWidget;
    QObject sentinelObject;
    const int widgetsBefore = QApplication::allWidgets().size();

    // One call to count the allocations and find those that may fail.
    QWidget *widget = nullptr;
    QObject *object = nullptr;
    QPixmapCache::clear();
    Injector::survey();
    const bool surveyed = plugin()->createWidget(parent, editMode, widget, object, {1, 2});
    Injector::disarm();
    QVERIFY(surveyed);
    delete widget;
    const long total = Injector::count;
    const std::vector<long> safe = Injector::safe;
    QVERIFY2(!safe.empty(), "no allocation could be failed: the check itself is broken");
    qInfo("%ld allocations, %zu of them failed in turn, %ld made inside Qt "
          "let through",
          total, safe.size(), total - long(safe.size()));

    for (long k : safe) {
        QPixmapCache::clear(); // every call decodes the picture afresh
        widget = &sentinelWidget;
        object = &sentinelObject;
        bool threw = false;
        Injector::arm(k);
        try {
            plugin()->createWidget(parent, editMode, widget, object, {1, 2});
        } catch (const std::bad_alloc &) {
            threw = true;
        }
        Injector::disarm();

        QVERIFY2(Injector::failed, qPrintable(QStringLiteral("allocation %1 never came").arg(k)));
        QVERIFY2(threw, qPrintable(QStringLiteral("allocation %1 failed silently").arg(k)));
        QVERIFY2(widget == &sentinelWidget && object == &sentinelObject,
                 qPrintable(QStringLiteral("allocation %1: outputs were written").arg(k)));
        QVERIFY2(QApplication::allWidgets().size() == widgetsBefore,
                 qPrintable(QStringLiteral("allocation %1: a widget was left behind").arg(k)));
        QVERIFY2(host.children().isEmpty(),
                 qPrintable(QStringLiteral("allocation %1: the parent kept a child").arg(k)));

        // The failure leaves nothing that spoils the next call.
        QVERIFY(plugin()->createWidget(parent, editMode, widget, object, {}));
        QVERIFY(widget != &sentinelWidget);
        delete widget;
    }
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
}

QTEST_MAIN(tst_FaultInjection)
#include "tst_faultinjection.moc"
