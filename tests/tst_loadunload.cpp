// Load and unload cycles as a host does them, with the loader's default hints
// (the library stays mapped) and with the hints cleared (it really goes).

#include "cpluginwidgetinterface.h"

#include <QtCore/QFile>
#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace {

const int cycles = 20;

QString picturePath()
{
    return QStringLiteral(":/editMode.png");
}

bool moduleIsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray canonical
            = QFileInfo(QStringLiteral(FBD_MODULE_PATH)).canonicalFilePath().toUtf8();
    return maps.readAll().contains(canonical);
}

enum Scenario { WidgetsDeleted, ResourceReadAndClosed, SecondLoader };

} // namespace

Q_DECLARE_METATYPE(Scenario)

class tst_LoadUnload : public QObject
{
    Q_OBJECT

private slots:
    void cycle_data();
    void cycle();
    void processEndsWithModuleLoaded();
};

void tst_LoadUnload::cycle_data()
{
    QTest::addColumn<bool>("reallyUnload");
    QTest::addColumn<Scenario>("scenario");

    const struct
    {
        const char *name;
        Scenario scenario;
    } scenarios[] = {
            {"widgets deleted", WidgetsDeleted},
            {"resource read and closed", ResourceReadAndClosed},
            {"second loader", SecondLoader},
    };
    // Once loaded with the default hints the library stays mapped for the
    // rest of the process, so the rows that unload for real come first.
    for (bool reallyUnload : {true, false}) {
        for (const auto &s : scenarios) {
            QTest::addRow("%s, %s", reallyUnload ? "hints cleared" : "default hints", s.name)
                    << reallyUnload << s.scenario;
        }
    }
}

void tst_LoadUnload::cycle()
{
    QFETCH(bool, reallyUnload);
    QFETCH(Scenario, scenario);

    QPluginLoader loader(QStringLiteral(FBD_MODULE_PATH));
    if (reallyUnload)
        loader.setLoadHints(QLibrary::LoadHints());

    for (int i = 0; i < cycles; ++i) {
        QVERIFY2(loader.load(), qPrintable(loader.errorString()));
        QVERIFY2(QFile::exists(picturePath()), "the picture must resolve after every load");
        QPointer<QObject> object = loader.instance();
        CPluginWidgetInterface *plugin = qobject_cast<CPluginWidgetInterface *>(object.data());
        QVERIFY2(plugin, qPrintable(loader.errorString()));

        QWidget *edit = nullptr, *run = nullptr;
        QObject *out = nullptr;
        QVERIFY(plugin->createWidget(nullptr, true, edit, out, {}));
        QVERIFY(plugin->createWidget(nullptr, false, run, out, {i}));
        run->show();
        QMetaObject::invokeMethod(run, "slotInit", Q_ARG(QString, QStringLiteral("cycle")),
                                  Q_ARG(QString, QString::number(i)));
        QCoreApplication::processEvents();

        if (scenario == ResourceReadAndClosed) {
            QFile picture(picturePath());
            QVERIFY(picture.open(QIODevice::ReadOnly));
            QVERIFY(!picture.readAll().isEmpty());
            picture.close();
        }
        // Nothing of the module may be alive or on the stack past unload().
        delete edit;
        delete run;

        if (scenario == SecondLoader) {
            QPluginLoader second(QStringLiteral(FBD_MODULE_PATH));
            second.setLoadHints(loader.loadHints());
            QVERIFY2(second.load(), qPrintable(second.errorString()));
            QVERIFY2(!loader.unload(), "the library is still in use by the second loader");
            QVERIFY2(!object.isNull(), "the plug-in object lives while a loader still holds it");
            QCOMPARE(second.instance(), object.data());
            QVERIFY2(second.unload(), qPrintable(second.errorString()));
        } else {
            QVERIFY2(loader.unload(), qPrintable(loader.errorString()));
        }
        QVERIFY2(object.isNull(),
                 "unloading deletes the plug-in object; the next load makes a new one");

        if (reallyUnload) {
            QVERIFY2(!moduleIsMapped(), "with the hints cleared the library must be unmapped");
            QVERIFY2(!QFile::exists(picturePath()), "the picture must not outlive the module");
        }
    }
}

void tst_LoadUnload::processEndsWithModuleLoaded()
{
    // The exit-time handlers of the module run after the application object
    // is gone, with a widget and the plug-in object still alive.
    QProcess child;
    child.start(QStringLiteral(FBD_EXIT_HELPER), {QStringLiteral(FBD_MODULE_PATH)});
    QVERIFY2(child.waitForFinished(120000), qPrintable(child.errorString()));
    const QByteArray err = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, err.constData());
    QVERIFY2(child.exitCode() == 0, err.constData());
    QVERIFY2(!err.contains("Sanitizer") && !err.contains("runtime error"), err.constData());
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("widgets alive"));
}

QTEST_MAIN(tst_LoadUnload)
#include "tst_loadunload.moc"
