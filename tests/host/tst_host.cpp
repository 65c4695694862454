// fbd-host driven from outside, as a user runs it: what it refuses and how it
// says so, the commands it passes on and in what order, the teardown order,
// and the pictures it takes.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <cmath>

namespace {

struct HostRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Without a display and without a platform asked for, as on a bare server:
// the host must then pick the offscreen platform itself.
QProcessEnvironment headless()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

HostRun runHost(const QStringList &arguments, const QString &workingDir,
                const QProcessEnvironment &env = headless())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(FBD_HOST_PATH), arguments);
    HostRun run;
    run.finished = process.waitForFinished(120000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString moduleDir()
{
    return QFileInfo(QStringLiteral(FBD_MODULE_PATH)).absolutePath();
}

QStringList lines(const QByteArray &text)
{
    QStringList result;
    for (const QByteArray &line : text.split('\n')) {
        if (!line.isEmpty())
            result << QString::fromUtf8(line);
    }
    return result;
}

// WCAG's contrast ratio of two colours, 1 to 21.
double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
}

QStringList teardown()
{
    return {QStringLiteral("widget destroyed"), QStringLiteral("plugin object destroyed"),
            QStringLiteral("module unloaded")};
}

} // namespace

class tst_Host : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void refuses_data();
    void refuses();

    void passesCommandsInOrder_data();
    void passesCommandsInOrder();
    void reportsMissingSlot();

    void screenshotHasWindowSize_data();
    void screenshotHasWindowSize();
    void hideMenuTakesMenuOffPicture();
    void theDemoDiagramIsReadableInLightAndDarkPalettes_data();
    void theDemoDiagramIsReadableInLightAndDarkPalettes();

private:
    QString screenshotPath(const QString &name) const
    {
        return m_dir.filePath(name + QStringLiteral(".png"));
    }

    QTemporaryDir m_dir;
};

void tst_Host::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FBD_HOST_PATH)).isExecutable(), FBD_HOST_PATH);
}

void tst_Host::refuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("workingDir");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("errorContains");
    QTest::addColumn<QStringList>("errorLacks");

    const QString tmp = m_dir.path();
    const QString plugin = QStringLiteral("--plugin");
    const QString absent = m_dir.filePath(QStringLiteral("absent/libFbdEditorWidget.so"));
    const QString qtCore = QStringLiteral(FBD_QTCORE_PATH);
    const QString otherIid = QStringLiteral(FBD_OTHER_IID_PLUGIN);
    const QString noCast = QStringLiteral(FBD_NO_CAST_PLUGIN);

    // The module: exit code 1, a message naming the file.
    QTest::newRow("missing file") << QStringList {plugin, absent} << tmp << 1
                                  << QStringList {absent, QStringLiteral("no such file")}
                                  << QStringList();
    QTest::newRow("a folder") << QStringList {plugin, tmp} << tmp << 1
                              << QStringList {tmp, QStringLiteral("not a file")} << QStringList();
    // The loader would complete "FbdEditorWidget" to "libFbdEditorWidget.so".
    const QString stem = moduleDir() + QStringLiteral("/FbdEditorWidget");
    QTest::newRow("name the loader would complete")
            << QStringList {plugin, stem} << tmp << 1
            << QStringList {stem, QStringLiteral("no such file")} << QStringList();
    // A relative name is taken against the current folder only, never looked
    // up beside the host or on the library path, where this one would be found.
    QTest::newRow("relative name not searched for")
            << QStringList {plugin, QStringLiteral("libFbdEditorWidget.so")} << tmp << 1
            << QStringList {m_dir.filePath(QStringLiteral("libFbdEditorWidget.so"))}
            << QStringList();
    QTest::newRow("not a plug-in")
            << QStringList {plugin, qtCore} << tmp << 1
            << QStringList {qtCore, QStringLiteral("plugin")} << QStringList();
    // Refused by its metadata: no object of it may be made.
    QTest::newRow("other IID") << QStringList {plugin, otherIid} << tmp << 1
                               << QStringList {otherIid, QStringLiteral("zqv.SomethingElse/1.0")}
                               << QStringList {QStringLiteral("object created")};
    QTest::newRow("object lacks the interface")
            << QStringList {plugin, noCast} << tmp << 1
            << QStringList {noCast, QStringLiteral("NoCastPlugin"),
                            QStringLiteral("CPluginWidgetInterface")}
            << QStringList();

    // The command line: exit code 2, the culprit, and the usage after it.
    QTest::newRow("unknown option") << QStringList {QStringLiteral("--bogus")} << tmp << 2
                                    << QStringList {QStringLiteral("--bogus")} << QStringList();
    QTest::newRow("stray argument") << QStringList {QStringLiteral("stray")} << tmp << 2
                                    << QStringList {QStringLiteral("stray")} << QStringList();
    QTest::newRow("bad switch value")
            << QStringList {QStringLiteral("--edit-permission"), QStringLiteral("maybe")} << tmp
            << 2 << QStringList {QStringLiteral("maybe")} << QStringList();
    QTest::newRow("missing value")
            << QStringList {QStringLiteral("--init"), QStringLiteral("--hide-menu")} << tmp << 2
            << QStringList {QStringLiteral("--init")} << QStringList();
    QTest::newRow("flag with a value")
            << QStringList {QStringLiteral("--hide-menu=yes")} << tmp << 2
            << QStringList {QStringLiteral("--hide-menu")} << QStringList();
    QTest::newRow("empty size") << QStringList {QStringLiteral("--size"), QStringLiteral("0x600")}
                                << tmp << 2 << QStringList {QStringLiteral("0x600")}
                                << QStringList();
    QTest::newRow("unknown palette")
            << QStringList {QStringLiteral("--palette"), QStringLiteral("blue")} << tmp << 2
            << QStringList {QStringLiteral("blue")} << QStringList();
    QTest::newRow("both modes") << QStringList {QStringLiteral("--edit"), QStringLiteral("--run")}
                                << tmp << 2
                                << QStringList {QStringLiteral("--edit"), QStringLiteral("--run")}
                                << QStringList();
}

void tst_Host::refuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, workingDir);
    QFETCH(int, exitCode);
    QFETCH(QStringList, errorContains);
    QFETCH(QStringList, errorLacks);

    // A screenshot, so that a host that wrongly accepts the case ends.
    arguments << QStringLiteral("--screenshot") << screenshotPath(QStringLiteral("refused"));
    const HostRun run = runHost(arguments, workingDir);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(run.finished, qPrintable(err));
    QVERIFY2(run.status == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(run.exitCode == exitCode,
             qPrintable(QStringLiteral("exit code %1: %2").arg(run.exitCode).arg(err)));
    // One line of the host's own says it all; Qt may add lines of its own.
    QString message;
    for (const QString &line : lines(run.err)) {
        if (line.startsWith(QLatin1String("fbd-host: "))) {
            message = line;
            break;
        }
    }
    QVERIFY2(!message.isEmpty(), qPrintable(err));
    for (const QString &word : errorContains) {
        QVERIFY2(message.contains(word),
                 qPrintable(QStringLiteral("no '%1' in: %2").arg(word, message)));
    }
    QCOMPARE(err.contains(QLatin1String("Usage: fbd-host")), exitCode == 2);
    for (const QString &word : errorLacks)
        QVERIFY2(!err.contains(word), qPrintable(QStringLiteral("'%1' in: %2").arg(word, err)));
}

void tst_Host::passesCommandsInOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("received");

    const QString runMode = QStringLiteral("createWidget(edit false, parent true)");
    const QString editMode = QStringLiteral("createWidget(edit true, parent true)");

    QTest::newRow("run mode by default") << QStringList() << QStringList {runMode};
    QTest::newRow("edit mode gets the commands too")
            << QStringList {QStringLiteral("--edit"), QStringLiteral("--hide-menu")}
            << QStringList {editMode, QStringLiteral("slotHideMenu(true)")};
    QTest::newRow("order across options, repeats kept")
            << QStringList {QStringLiteral("--edit-permission"),
                            QStringLiteral("on"),
                            QStringLiteral("--init"),
                            QStringLiteral("Boiler"),
                            QStringLiteral("Main"),
                            QStringLiteral("--hide-menu"),
                            QStringLiteral("--edit-permission"),
                            QStringLiteral("off"),
                            QStringLiteral("--show-menu"),
                            QStringLiteral("--run"),
                            QStringLiteral("--hide-menu"),
                            QStringLiteral("--init"),
                            QStringLiteral("Pump")}
            << QStringList {runMode,
                            QStringLiteral("slotSetEditPermission(true)"),
                            QStringLiteral("slotInit(QString,QString) 'Boiler' 'Main'"),
                            QStringLiteral("slotHideMenu(true)"),
                            QStringLiteral("slotSetEditPermission(false)"),
                            QStringLiteral("slotHideMenu(false)"),
                            QStringLiteral("slotHideMenu(true)"),
                            QStringLiteral("slotInit(QString) 'Pump'")};
    // Trailing empty names are left out; a leading one is passed on.
    QTest::newRow("empty names choose the slotInit form")
            << QStringList {QStringLiteral("--init"),
                            QString(),
                            QString(),
                            QStringLiteral("--init"),
                            QStringLiteral("Boiler"),
                            QString(),
                            QStringLiteral("--init"),
                            QString(),
                            QStringLiteral("Main"),
                            QStringLiteral("--init="),
                            QStringLiteral("--init=Pump")}
            << QStringList {runMode,
                            QStringLiteral("slotInit()"),
                            QStringLiteral("slotInit(QString) 'Boiler'"),
                            QStringLiteral("slotInit(QString,QString) '' 'Main'"),
                            QStringLiteral("slotInit()"),
                            QStringLiteral("slotInit(QString) 'Pump'")};
    QTest::newRow("switch spellings")
            << QStringList {QStringLiteral("--edit-permission=off"),
                            QStringLiteral("--edit-permission"), QStringLiteral("TRUE"),
                            QStringLiteral("--edit-permission"), QStringLiteral("0")}
            << QStringList {runMode, QStringLiteral("slotSetEditPermission(false)"),
                            QStringLiteral("slotSetEditPermission(true)"),
                            QStringLiteral("slotSetEditPermission(false)")};
}

void tst_Host::passesCommandsInOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, received);

    // Relative to the current folder, which is not the host's.
    const QFileInfo recording(QStringLiteral(FBD_RECORDING_PLUGIN));
    arguments = QStringList {QStringLiteral("--plugin"), recording.fileName()} + arguments
            + QStringList {QStringLiteral("--screenshot"),
                           screenshotPath(QStringLiteral("recorded"))};
    const HostRun run = runHost(arguments, recording.absolutePath());
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(run.finished && run.status == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(run.exitCode == 0, qPrintable(err));
    // The host says where the picture went, naming the module it used.
    QStringList out = lines(run.out);
    const int wrote = out.indexOf(QRegularExpression(
            QStringLiteral("^wrote .*recorded.*\\(module .*%1\\)$").arg(recording.fileName())));
    QVERIFY2(wrote >= 0, qPrintable(out.join(QLatin1Char('\n'))));
    out.removeAt(wrote);
    // The widget goes before the plug-in object, and both before the library.
    QCOMPARE(out, received + teardown());
}

void tst_Host::reportsMissingSlot()
{
    QProcessEnvironment env = headless();
    env.insert(QStringLiteral("RECORDING_PLUGIN_BARE"), QStringLiteral("1"));
    const HostRun run
            = runHost({QStringLiteral("--plugin"), QStringLiteral(FBD_RECORDING_PLUGIN),
                       QStringLiteral("--init"), QStringLiteral("Boiler"),
                       QStringLiteral("--screenshot"), screenshotPath(QStringLiteral("bare"))},
                      m_dir.path(), env);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(run.finished && run.status == QProcess::NormalExit, qPrintable(err));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(err.contains(QLatin1String("slotInit(QString)")), qPrintable(err));
    QVERIFY2(!QFileInfo::exists(screenshotPath(QStringLiteral("bare"))),
             "no picture after a failed command");
    // Still torn down in order.
    QCOMPARE(lines(run.out),
             QStringList {QStringLiteral("createWidget(edit false, parent true)")} + teardown());
}

void tst_Host::screenshotHasWindowSize_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSize>("size");

    const QStringList commands {QStringLiteral("--hide-menu"),
                                QStringLiteral("--init"),
                                QStringLiteral("Boiler"),
                                QStringLiteral("Main"),
                                QStringLiteral("--edit-permission"),
                                QStringLiteral("on")};
    QTest::newRow("run, default size") << commands << QSize(1280, 800);
    QTest::newRow("run, given size")
            << commands + QStringList {QStringLiteral("--size"), QStringLiteral("1000x700")}
            << QSize(1000, 700);
    // Smaller than the still picture: the window keeps its size all the same.
    QTest::newRow("edit, small") << QStringList {QStringLiteral("--edit"), QStringLiteral("--size"),
                                                 QStringLiteral("640x480")}
                    + commands << QSize(640, 480);
}

void tst_Host::screenshotHasWindowSize()
{
    QFETCH(QStringList, arguments);
    QFETCH(QSize, size);

    const QString file = screenshotPath(QString::fromLatin1(QTest::currentDataTag()));
    // The default module, found beside the host; the picture named relative
    // to the current folder.
    const HostRun run = runHost(
            arguments + QStringList {QStringLiteral("--screenshot"), QFileInfo(file).fileName()},
            m_dir.path());
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(run.finished && run.status == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(run.exitCode == 0, qPrintable(err));
    QImage image;
    QVERIFY2(image.load(file, "PNG"), qPrintable(file));
    QCOMPARE(image.size(), size);
}

void tst_Host::hideMenuTakesMenuOffPicture()
{
    const QStringList common {QStringLiteral("--init"), QStringLiteral("Boiler"),
                              QStringLiteral("Main"), QStringLiteral("--size"),
                              QStringLiteral("1000x700")};
    const auto take = [&](const QString &name, const QStringList &commands) {
        const QString file = screenshotPath(name);
        const HostRun run
                = runHost(commands + common + QStringList {QStringLiteral("--screenshot"), file},
                          m_dir.path());
        QImage image;
        if (run.finished && run.status == QProcess::NormalExit && run.exitCode == 0)
            image.load(file, "PNG");
        return image;
    };

    const QImage shown = take(QStringLiteral("menu-shown"), {});
    const QImage hidden = take(QStringLiteral("menu-hidden"), {QStringLiteral("--hide-menu")});
    const QImage shownAgain = take(QStringLiteral("menu-shown-again"),
                                   {QStringLiteral("--hide-menu"), QStringLiteral("--show-menu")});
    QVERIFY(!shown.isNull() && !hidden.isNull() && !shownAgain.isNull());
    QVERIFY2(shown != hidden, "--hide-menu must change the picture");
    // Applied in order: shown again, the window is as it was.
    QVERIFY2(shownAgain == shown, "--hide-menu --show-menu must give the picture without them");
}

void tst_Host::theDemoDiagramIsReadableInLightAndDarkPalettes_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("darkSheet");
    QTest::newRow("light") << QStringLiteral("light") << false;
    QTest::newRow("dark") << QStringLiteral("dark") << true;
}

void tst_Host::theDemoDiagramIsReadableInLightAndDarkPalettes()
{
    QFETCH(QString, palette);
    QFETCH(bool, darkSheet);
    // As tools/demo.sh takes the README's pictures.
    const QString folder = m_dir.filePath(QStringLiteral("demo-") + palette);
    QVERIFY(QDir().mkpath(folder));
    const QString diagram = folder + QStringLiteral("/Main loop.xml");
    QFile::remove(diagram);
    QVERIFY(QFile::copy(QStringLiteral(FBD_DEMO_DIAGRAM), diagram));
    QProcessEnvironment env = headless();
    env.insert(QStringLiteral("FBD_DIAGRAM_DIR"), folder);
    const QString file = screenshotPath(QStringLiteral("demo-") + palette);
    const HostRun run = runHost({QStringLiteral("--run"), QStringLiteral("--palette"), palette,
                                 QStringLiteral("--size"), QStringLiteral("1600x900"),
                                 QStringLiteral("--init"), QStringLiteral("Demo plant"),
                                 QStringLiteral("Main loop"), QStringLiteral("--screenshot"), file},
                                m_dir.path(), env);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(err));
    QImage image;
    QVERIFY2(image.load(file, "PNG"), qPrintable(file));
    image = image.convertToFormat(QImage::Format_RGB32);

    // The middle of the canvas: its commonest colour is the sheet's.
    const QRect middle(image.width() / 4, image.height() / 5, image.width() * 3 / 10,
                       image.height() / 2);
    QHash<QRgb, int> counts;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb sheet = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            sheet = it.key();
        }
    }
    QVERIFY2((qGray(sheet) < 96) == darkSheet,
             qPrintable(QStringLiteral("the sheet is %1").arg(QColor(sheet).name())));
    // Text and wires stand out from it as text must (4.5:1); an empty sheet,
    // or lines in a colour near the sheet's, has next to none of them.
    int readable = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrast(it.key(), sheet) >= 4.5)
            readable += it.value();
    }
    const double share = double(readable) / (double(middle.width()) * middle.height());
    QVERIFY2(share > 0.01,
             qPrintable(QStringLiteral("%1 of the canvas stands out from the "
                                       "sheet")
                                .arg(share)));
}

QTEST_MAIN(tst_Host)
#include "tst_host.moc"
