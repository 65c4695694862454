// fbdcheck on the committed fixtures, as a script would run it.

#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(FBD_FIXTURES "/") + QLatin1String(name);
}

struct Run
{
    int code;
    QString out;
};

Run fbdcheck(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(FBD_CHECK_PATH), args);
    if (!process.waitForFinished(60000))
        return {-1, process.errorString()};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

} // namespace

class TestFBDCheck : public QObject
{
    Q_OBJECT

private slots:
    void summariesAndExitCodes_data();
    void summariesAndExitCodes();
    void resaveWritesWhatWasLoaded();
};

void TestFBDCheck::summariesAndExitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("good file") << QStringList {fixture("three_input_block.xml")} << 0
                               << QStringList {QStringLiteral(
                                          "three_input_block.xml: 1 block (ADD 1), 3 input and 1 "
                                          "output variables, 4 wires, no unknown elements")};
    QTest::newRow("unknown elements")
            << QStringList {fixture("foreign_elements.xml")} << 0
            << QStringList {QStringLiteral(", 3 unknown: comment 20 (line 25); connector "
                                           "22 (line 34); continuation 23 (line 40)")};
    QTest::newRow("one bad among good")
            << QStringList {fixture("feedback.xml"), fixture("malformed.xml"),
                            fixture("negated_pins.xml")}
            << 1
            << QStringList {QStringLiteral("feedback.xml: 3 blocks (AND 1, MOVE 1, OR 1)"),
                            QStringLiteral("malformed.xml: error: Line 10: "),
                            QStringLiteral("negated_pins.xml: 1 block (AND 1)")};
    QTest::newRow("other namespace") << QStringList {fixture("other_namespace.xml")} << 1
                                     << QStringList {QStringLiteral("not a PLCopen TC6 project")};
    QTest::newRow("missing file") << QStringList {fixture("no_such_file.xml")} << 1
                                  << QStringList {QStringLiteral("error: cannot open")};
    QTest::newRow("no file") << QStringList() << 2 << QStringList {QStringLiteral("usage:")};
    QTest::newRow("resave two files")
            << QStringList {fixture("feedback.xml"), fixture("negated_pins.xml"),
                            QStringLiteral("--resave"), QStringLiteral("out.xml")}
            << 2 << QStringList {QStringLiteral("usage:")};
}

void TestFBDCheck::summariesAndExitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    const Run run = fbdcheck(args);
    QCOMPARE(run.code, code);
    for (const QString &line : qAsConst(lines))
        QVERIFY2(run.out.contains(line), qPrintable(run.out));
}

void TestFBDCheck::resaveWritesWhatWasLoaded()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    Run run = fbdcheck({fixture("foreign_elements.xml"), QStringLiteral("--resave"), copy});
    QCOMPARE(run.code, 0);
    const QString summary
            = run.out.section(QLatin1Char('\n'), 0, 0).section(QLatin1String(": "), 1);
    run = fbdcheck({copy});
    QCOMPARE(run.code, 0);
    // The same content; only the lines of the kept elements moved.
    QCOMPARE(run.out.section(QLatin1String(": "), 1).section(QLatin1String(", 3 unknown"), 0, 0),
             summary.section(QLatin1String(", 3 unknown"), 0, 0));
    QVERIFY(run.out.contains(QLatin1String("3 unknown: comment 20")));

    run = fbdcheck({fixture("malformed.xml"), QStringLiteral("--resave"), copy});
    QCOMPARE(run.code, 1);
    QVERIFY2(QFile::exists(copy), "a failed load must not touch the output");
}

QTEST_MAIN(TestFBDCheck)
#include "tst_fbdcheck.moc"
