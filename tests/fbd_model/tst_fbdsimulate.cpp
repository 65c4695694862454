// fbdcheck --simulate as CI uses it: the trace file, the last row on
// standard output, and the usage errors.

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

namespace {

struct Run
{
    int exitCode;
    QString out;
    QString err;
};

Run fbdcheck(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(FBD_CHECK_PATH), args);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList made;
    for (const char *item : items)
        made.append(QString::fromUtf8(item));
    return made;
}

QString fixture(const char *name)
{
    return QStringLiteral(FBD_FIXTURES "/") + QLatin1String(name);
}

} // namespace

class TestFbdSimulate : public QObject
{
    Q_OBJECT

private slots:
    void traceHoldsEveryScan();
    void lastRowWithoutTrace();
    void usageErrors_data();
    void usageErrors();
    void diagramThatCannotRun();
    void traceRefusesALinkAtItsPath_data();
    void traceRefusesALinkAtItsPath();
    void clockRunsToTheEndOfItsRange();
};

void TestFbdSimulate::traceHoldsEveryScan()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("out.csv"));
    // Start from scan 1, off at 3, on again at 4 (a later --set of the
    // same variable takes over); 50 ms a scan.
    const Run run = fbdcheck({fixture("engine_timer.xml"), QStringLiteral("--simulate"),
                              QStringLiteral("7"), QStringLiteral("--cycle"), QStringLiteral("50"),
                              QStringLiteral("--set"), QStringLiteral("Start=TRUE@1"),
                              QStringLiteral("--set"), QStringLiteral("Start=FALSE@3"),
                              QStringLiteral("--set"), QStringLiteral("Start=1@4"),
                              QStringLiteral("--set"), QStringLiteral("Preset=T#0.1s"),
                              QStringLiteral("--trace"), trace});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Instances (T1, C1) are no columns; a string with a comma is quoted.
    const QString expected
            = QStringLiteral("scan,time_ms,Start,Preset,Done,Elapsed,Count,Ratio,Label\n"
                             "0,0,FALSE,T#100ms,FALSE,T#0ms,0,0.0,\"'a, b'\"\n"
                             "1,50,TRUE,T#100ms,FALSE,T#0ms,1,1.0,\"'a, b'\"\n"
                             "2,100,TRUE,T#100ms,FALSE,T#50ms,1,1.0,\"'a, b'\"\n"
                             "3,150,FALSE,T#100ms,FALSE,T#0ms,1,1.0,\"'a, b'\"\n"
                             "4,200,TRUE,T#100ms,FALSE,T#0ms,2,2.0,\"'a, b'\"\n"
                             "5,250,TRUE,T#100ms,FALSE,T#50ms,2,2.0,\"'a, b'\"\n"
                             "6,300,TRUE,T#100ms,TRUE,T#100ms,2,2.0,\"'a, b'\"\n");
    QCOMPARE(QString::fromUtf8(file.readAll()), expected);
}

void TestFbdSimulate::lastRowWithoutTrace()
{
    const Run run = fbdcheck({fixture("engine_timer.xml"), QStringLiteral("--simulate"),
                              QStringLiteral("4"), QStringLiteral("--set"),
                              QStringLiteral("Start=TRUE")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("3,300,TRUE,T#300ms,TRUE,T#300ms,1,1.0,\"'a, b'\"\n"));
}

void TestFbdSimulate::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown variable") << list({"--set", "Nope=TRUE"}) << "unknown variable Nope";
    QTest::newRow("malformed value")
            << list({"--set", "Count=12x"}) << "'12x' is not a value of type INT";
    QTest::newRow("out of range") << list({"--set", "Count=40000"})
                                  << "'40000' lies outside the range of INT";
    QTest::newRow("time without T#")
            << list({"--set", "Preset=300"}) << "'300' is not a value of type TIME";
    QTest::newRow("bad scan") << list({"--set", "Start=TRUE@soon"}) << "'soon'";
    QTest::newRow("no equals") << list({"--set", "Start"}) << "NAME=VALUE";
    QTest::newRow("bad cycle") << list({"--cycle", "0"}) << "--cycle";
    // Three scans of 2^62 ms would take the clock past 2^63 - 1.
    QTest::newRow("cycle past the clock's end")
            << list({"--cycle", "4611686018427387904"}) << "past its end";
}

void TestFbdSimulate::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const Run run = fbdcheck(QStringList({fixture("engine_timer.xml"), QStringLiteral("--simulate"),
                                          QStringLiteral("3")})
                             + args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    const Run noScans = fbdcheck(
            {fixture("engine_timer.xml"), QStringLiteral("--simulate"), QStringLiteral("none")});
    QCOMPARE(noScans.exitCode, 2);
}

void TestFbdSimulate::diagramThatCannotRun()
{
    // The latch reads Set and Reset, which it never declares.
    const Run run = fbdcheck(
            {fixture("feedback.xml"), QStringLiteral("--simulate"), QStringLiteral("1")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("unknown variable Set")), qPrintable(run.err));
}

void TestFbdSimulate::traceRefusesALinkAtItsPath_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("to a file") << false;
    QTest::newRow("to nothing") << true;
}

void TestFbdSimulate::traceRefusesALinkAtItsPath()
{
    QFETCH(bool, dangling);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.csv"));
    if (!dangling) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }
    const QString link = dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(QFile::link(target, link));
    const Run run = fbdcheck({fixture("engine_timer.xml"), QStringLiteral("--simulate"),
                              QStringLiteral("3"), QStringLiteral("--trace"), link});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("symbolic link")), qPrintable(run.err));
    QVERIFY2(QFileInfo(link).isSymLink(), "the link is left as it was");
    QFile file(target);
    if (dangling) {
        QVERIFY2(!file.exists(), "nothing is created where the link points");
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == "kept\n", "the file the link points to is not written");
    }
    const QStringList left = QDir(dir.path())
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot,
                                                QDir::Name);
    QVERIFY2(left == (dangling ? list({"out.csv"}) : list({"out.csv", "target.csv"})),
             qPrintable(left.join(QLatin1Char(' '))));
}

// The largest cycle the scan count allows: the timer's elapsed time is
// taken at the end of the clock's range and still ends the run.
void TestFbdSimulate::clockRunsToTheEndOfItsRange()
{
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("out.csv"));
    const Run run = fbdcheck({fixture("engine_timer.xml"), QStringLiteral("--simulate"),
                              QStringLiteral("3"), QStringLiteral("--cycle"),
                              QStringLiteral("3074457345618258602"), QStringLiteral("--set"),
                              QStringLiteral("Start=TRUE"), QStringLiteral("--trace"), trace});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = file.readAll().split('\n');
    QVERIFY2(rows.size() == 5 && rows.at(4).isEmpty(), "a header, three rows and the last newline");
    QVERIFY2(rows.at(3).startsWith("2,6148914691236517204,TRUE,T#300ms,TRUE,T#300ms,"),
             rows.at(3).constData());
    const QStringList left = QDir(dir.path())
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                | QDir::NoDotAndDotDot);
    QVERIFY2(left == list({"out.csv"}), qPrintable(left.join(QLatin1Char(' '))));
}

QTEST_APPLESS_MAIN(TestFbdSimulate)
#include "tst_fbdsimulate.moc"
