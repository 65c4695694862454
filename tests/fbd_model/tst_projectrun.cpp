// Running projects as real PLC IDEs leave them: blocks of a vendor's library
// with no body, globals of a configuration, the project's own data types,
// and configurations whose tasks start programs at their intervals.
#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(FBD_FIXTURES "/") + QLatin1String(name);
}

CFBDProject readFixture(const char *name = "project_run.xml")
{
    QFile file(fixture(name));
    CFBDProject project;
    QString error;
    if (!file.open(QIODevice::ReadOnly)
        || !CFBDTc6Reader::readProject(file.readAll(), &project, &error))
        qWarning("%s: %s", name, qPrintable(error));
    return project;
}

CFBDEngine::Resolver resolverOf(const CFBDProject &project)
{
    return [project](const QString &type, CFBDDiagram *body, QString *reason) {
        return CFBDTc6Reader::pouBody(project, type, body, reason);
    };
}

bool compilePou(const CFBDProject &project, const QString &pou, CFBDEngine *engine, QString *error)
{
    CFBDDiagram body;
    if (!CFBDTc6Reader::runnableBody(project, project.runnableBody(pou), &body, error))
        return false;
    return engine->compile(body, error, resolverOf(project));
}

QString textOf(const char *text)
{
    return QString::fromUtf8(text);
}
const QString &textOf(const QString &text)
{
    return text;
}

// "A=1; B=TRUE": each variable's value as a literal.
QString mismatch(const CFBDEngine &engine, const QString &expected)
{
    for (const QString &pair : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const QString want = pair.section(QLatin1Char('='), 1).trimmed();
        const QString have = engine.variable(name).toLiteral();
        if (have != want)
            return QStringLiteral("%1 is '%2', not %3").arg(name, have, want);
    }
    return QString();
}

} // namespace

#define EXPECT_VALUES(engine, text) \
    do { \
        const QString why = mismatch(engine, textOf(text)); \
        QVERIFY2(why.isEmpty(), qPrintable(why)); \
    } while (false)

class TestProjectRun : public QObject
{
    Q_OBJECT

private slots:
    void aBlockWithNoBodyRunsAsAStubAndTheRestOfTheProgramRuns();
    void aStubsPinNamesWithSpacesAroundThemNameItsVariables();
    void stubsInStTakeTheirMembersTypesFromWhereTheyAreUsed();
    void aGlobalIsSharedThroughVarExternalAndStartsAtItsDeclaredValue();
    void derivedTypesRunAsTheirElementaryParts_data();
    void derivedTypesRunAsTheirElementaryParts();
    void aWriteOutsideASubrangeIsARunErrorAndNeverLandsInTheVariable();
    void tasksStartTheirProgramsAtTheirIntervalsByPriority_data();
    void tasksStartTheirProgramsAtTheirIntervalsByPriority();
    void aSingleTaskRunsInTheScanItsVariableTurnsTrue();
    void anUndeclaredNameIsNamedOrRunsAsASettableStub();
    void fbdcheckRunsStubsAndConfigurationsEndToEnd();
    void aStructureWiredToAPinCarriesEveryMember();
    void aStructureWhereItsTypeDoesNotFitNamesBothTypes_data();
    void aStructureWhereItsTypeDoesNotFitNamesBothTypes();
};

void TestProjectRun::aBlockWithNoBodyRunsAsAStubAndTheRestOfTheProgramRuns()
{
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY2(compilePou(project, QStringLiteral("Plant"), &engine, &error), qPrintable(error));
    QVERIFY2(engine.warnings().size() == 1
                     && engine.warnings().first().contains(QLatin1String("VENDOR_PID")),
             qPrintable(engine.warnings().join(QLatin1Char('\n'))));
    // The output takes the type of the variable it feeds; the unwired one
    // is BOOL; both start at their defaults.
    QVERIFY2(engine.variable(QStringLiteral("Pid1.OUT")).type() == CFBDPinType::Real,
             "OUT feeds a REAL");
    QVERIFY2(engine.variable(QStringLiteral("Pid1.BUSY")).type() == CFBDPinType::Bool,
             "BUSY feeds nothing");
    engine.scan();
    engine.scan();
    EXPECT_VALUES(engine, "Ticks=2; Level=0.0");
    QVERIFY(engine.setVariable(QStringLiteral("Pid1.OUT"),
                               CFBDValue::ofReal(CFBDPinType::Real, 7.5)));
    engine.scan();
    EXPECT_VALUES(engine, "Ticks=3; Level=7.5");
    QVERIFY(engine.setForced(QStringLiteral("Pid1.OUT"),
                             CFBDValue::ofReal(CFBDPinType::Real, 1.5)));
    engine.scan();
    EXPECT_VALUES(engine, "Level=1.5");
}

void TestProjectRun::aStubsPinNamesWithSpacesAroundThemNameItsVariables()
{
    // A file may pad a formal parameter; the stub's variable is found by the
    // name without the spaces, as every other name is.
    QFile file(fixture("project_run.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.replace("formalParameter=\"BUSY\"", "formalParameter=\"BUSY \"");
    CFBDProject project;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(bytes, &project, &error), qPrintable(error));
    CFBDEngine engine;
    QVERIFY2(compilePou(project, QStringLiteral("Plant"), &engine, &error), qPrintable(error));
    QVERIFY2(engine.setVariable(QStringLiteral("Pid1.BUSY"), CFBDValue::ofBool(true)),
             "BUSY is a variable of its own");
    engine.scan();
    EXPECT_VALUES(engine, "Pid1.BUSY=TRUE; Ticks=1");
}

void TestProjectRun::stubsInStTakeTheirMembersTypesFromWhereTheyAreUsed()
{
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY2(compilePou(project, QStringLiteral("Vendor"), &engine, &error), qPrintable(error));
    const QString warning = engine.warnings().join(QLatin1Char('\n'));
    QVERIFY2(warning.contains(QLatin1String("VENDOR_DRIVE"))
                     && warning.contains(QLatin1String("VENDOR_SCALE")),
             qPrintable(warning));
    QVERIFY2(engine.variable(QStringLiteral("Drive.ActualSpeed")).type() == CFBDPinType::Int,
             "read into an INT");
    engine.scan();
    EXPECT_VALUES(engine, "Speed=0; Scaled=1; Ready=FALSE");
    QVERIFY(engine.setVariable(QStringLiteral("Drive.ActualSpeed"),
                               CFBDValue::ofInt(CFBDPinType::Int, 30)));
    QVERIFY(engine.setVariable(QStringLiteral("Drive.Ready"), CFBDValue::ofBool(true)));
    engine.scan();
    // What the call gave an input stays in its member for the user to read.
    EXPECT_VALUES(engine, "Speed=30; Ready=TRUE; Drive.Enable=TRUE");

    // A positional call names no member: its arguments are worked out and
    // given to none, and the program runs; a name nothing declares is
    // still refused.
    QFile file(fixture("project_run.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const char *call : {"Drive(Speed + 1, FALSE);", "Drive(Nowhere);"}) {
        QByteArray positional = bytes;
        positional.replace("Speed := Drive.ActualSpeed;",
                           QByteArray(call) + "\nSpeed := Drive.ActualSpeed;");
        CFBDProject edited;
        QVERIFY2(CFBDTc6Reader::readProject(positional, &edited, &error), qPrintable(error));
        CFBDEngine run;
        const bool compiled = compilePou(edited, QStringLiteral("Vendor"), &run, &error);
        if (QByteArray(call).contains("Nowhere")) {
            QVERIFY2(!compiled && error.contains(QLatin1String("Nowhere")), qPrintable(error));
            continue;
        }
        QVERIFY2(compiled, qPrintable(error));
        run.scan();
        EXPECT_VALUES(run, "Speed=0; Ready=FALSE; Drive.Enable=TRUE");
    }
}

void TestProjectRun::aGlobalIsSharedThroughVarExternalAndStartsAtItsDeclaredValue()
{
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY2(compilePou(project, QStringLiteral("Counter"), &engine, &error), qPrintable(error));
    EXPECT_VALUES(engine, "Total=5");
    // The block adds 10 to the program's Total, the program 1.
    engine.scan();
    EXPECT_VALUES(engine, "Total=16");
    engine.scan();
    EXPECT_VALUES(engine, "Total=27");

    // A program that calls the block without declaring the global still
    // gives it one Total, at the global's value, for the user to see.
    QVERIFY2(compilePou(project, QStringLiteral("Counter2"), &engine, &error), qPrintable(error));
    EXPECT_VALUES(engine, "Total=5");
    engine.scan();
    engine.scan();
    EXPECT_VALUES(engine, "Total=25");
}

void TestProjectRun::derivedTypesRunAsTheirElementaryParts_data()
{
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("type");
    // The values after one scan of Types.
    QTest::newRow("an alias is its base type") << "S=8" << int(CFBDPinType::Int);
    QTest::newRow("an enumeration's values are ordinals, bare, typed and as CASE labels")
            << "C=2; N=1011" << int(CFBDPinType::Int);
    QTest::newRow("a structure is one variable for each member, with its initial values")
            << "Pt.X=3; Pt.Y=12" << int(CFBDPinType::Int);
    QTest::newRow("an array of structures is unrolled")
            << "Route[2].X=6; Route[1].Y=4; Route[3].X=0" << int(CFBDPinType::Int);
    QTest::newRow("an array of a subrange holds its base type")
            << "Lv[1]=40; Lv[0]=0" << int(CFBDPinType::Int);
    QTest::newRow("a subrange is its base type") << "P=80" << int(CFBDPinType::Int);
    QTest::newRow("an array of structures in two dimensions is unrolled")
            << "G[2, 1].X=5; G[1, 0].Y=4; G[2, 0].X=0" << int(CFBDPinType::Int);
    QTest::newRow("an array type of two dimensions holds its base type")
            << "Tb[2, 3]=6; Tb[1, 1]=0" << int(CFBDPinType::Int);
}

void TestProjectRun::derivedTypesRunAsTheirElementaryParts()
{
    QFETCH(QString, expected);
    QFETCH(int, type);
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY2(compilePou(project, QStringLiteral("Types"), &engine, &error), qPrintable(error));
    engine.scan();
    QVERIFY2(engine.runError().isEmpty(), qPrintable(engine.runError()));
    EXPECT_VALUES(engine, expected);
    const QString first = expected.section(QLatin1Char('='), 0, 0).trimmed();
    QVERIFY2(int(engine.variable(first).type()) == type, qPrintable(first));
}

void TestProjectRun::aWriteOutsideASubrangeIsARunErrorAndNeverLandsInTheVariable()
{
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY2(compilePou(project, QStringLiteral("Types"), &engine, &error), qPrintable(error));
    QString why;
    QVERIFY2(
            !engine.setVariable(QStringLiteral("P"), CFBDValue::ofInt(CFBDPinType::Int, 101), &why),
            "101 is outside 0..100");
    QVERIFY2(why.contains(QLatin1String("0..100")), qPrintable(why));
    QVERIFY2(!engine.setVariable(QStringLiteral("C"), CFBDValue::ofInt(CFBDPinType::Int, 3)),
             "Colour has three values");
    engine.scan();
    QVERIFY2(engine.runError().isEmpty(), qPrintable(engine.runError()));
    // 80 + 30 leaves the range: the scan says so and P keeps the bound.
    engine.scan();
    QVERIFY2(engine.runError().contains(QLatin1String("P := 110")), qPrintable(engine.runError()));
    EXPECT_VALUES(engine, "P=100");
}

void TestProjectRun::tasksStartTheirProgramsAtTheirIntervalsByPriority_data()
{
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("scans");
    QTest::addColumn<QString>("expected");
    // Fast: every 20 ms, priority 1; Slow: every 50 ms, priority 0; Free: no
    // task, every scan. At 0 ms both tasks start, Slow first: Trail 21.
    QTest::newRow("one scan: both tasks start, the lower priority number first")
            << 10 << 1 << "FastCount=1; SlowCount=1; FreeCount=1; Trail=21; S1.Runs=1";
    QTest::newRow("10 ms ticks for 100 ms: 0..80 and 0, 50")
            << 10 << 10 << "FastCount=5; SlowCount=2; FreeCount=10; S1.Runs=2";
    QTest::newRow("30 ms ticks: each task at the first tick past its start")
            << 30 << 4 << "FastCount=4; SlowCount=2; FreeCount=4";
    QTest::newRow("ticks slower than both: each runs once a tick")
            << 100 << 3 << "FastCount=3; SlowCount=3; FreeCount=3";
}

void TestProjectRun::tasksStartTheirProgramsAtTheirIntervalsByPriority()
{
    QFETCH(int, cycle);
    QFETCH(int, scans);
    QFETCH(QString, expected);
    const CFBDProject project = readFixture();
    QVERIFY2(project.configurations().size() == 1, "one configuration");
    CFBDEngine engine;
    engine.setCycleTime(cycle);
    QString error;
    QVERIFY2(engine.compileConfiguration(project.configurations().first(), &error,
                                         resolverOf(project)),
             qPrintable(error));
    for (int k = 0; k < scans; ++k)
        engine.scan();
    EXPECT_VALUES(engine, expected);
    // A forced variable of an instance holds whatever its program writes.
    QVERIFY(engine.setForced(QStringLiteral("S1.Runs"), CFBDValue::ofInt(CFBDPinType::Int, 40)));
    engine.scan();
    engine.scan();
    EXPECT_VALUES(engine, "S1.Runs=40");
    engine.clearAllForced();
    // A reset starts the tasks over.
    engine.reset();
    engine.scan();
    EXPECT_VALUES(engine, "FastCount=1; SlowCount=1");
}

void TestProjectRun::aSingleTaskRunsInTheScanItsVariableTurnsTrue()
{
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compileConfiguration(project.configurations().first(), &error,
                                         resolverOf(project)),
             qPrintable(error));
    engine.scan();
    EXPECT_VALUES(engine, "EdgeCount=0");
    const QString trigger = QStringLiteral("Trigger");
    for (bool level : {true, true, false, true}) {
        QVERIFY(engine.setVariable(trigger, CFBDValue::ofBool(level)));
        engine.scan();
    }
    EXPECT_VALUES(engine, "EdgeCount=2");
}

void TestProjectRun::anUndeclaredNameIsNamedOrRunsAsASettableStub()
{
    const CFBDProject project = readFixture();
    CFBDEngine engine;
    QString error;
    QVERIFY(!compilePou(project, QStringLiteral("Orphan"), &engine, &error));
    QVERIFY2(error.contains(QLatin1String("unknown variable Alarm")), qPrintable(error));

    engine.setStubMissing(true);
    QVERIFY2(compilePou(project, QStringLiteral("Orphan"), &engine, &error), qPrintable(error));
    QVERIFY2(engine.missingVariables()
                     == QStringList({QStringLiteral("Alarm"), QStringLiteral("Step"),
                                     QStringLiteral("Seen")}),
             qPrintable(engine.missingVariables().join(QLatin1Char(','))));
    // Each takes the type of what it meets: Alarm the BOOL of AND, Step
    // the INT it is added into, Seen the INT it is given.
    QVERIFY2(engine.variable(QStringLiteral("Step")).type() == CFBDPinType::Int, "INT");
    QVERIFY2(engine.variable(QStringLiteral("Seen")).type() == CFBDPinType::Int, "INT");
    engine.scan();
    EXPECT_VALUES(engine, "Lamp=FALSE; Count=0");
    QVERIFY(engine.setVariable(QStringLiteral("Alarm"), CFBDValue::ofBool(true)));
    QVERIFY(engine.setForced(QStringLiteral("Step"), CFBDValue::ofInt(CFBDPinType::Int, 2)));
    engine.scan();
    engine.scan();
    EXPECT_VALUES(engine, "Lamp=TRUE; Count=4; Seen=8");

    // In a diagram, the type of the variable it is wired to.
    QVERIFY2(compilePou(project, QStringLiteral("Gauge"), &engine, &error), qPrintable(error));
    QVERIFY2(engine.variable(QStringLiteral("Pressure")).type() == CFBDPinType::Real,
             "wired into a REAL");
    QVERIFY(engine.setVariable(QStringLiteral("Pressure"),
                               CFBDValue::ofReal(CFBDPinType::Real, 2.5)));
    engine.scan();
    EXPECT_VALUES(engine, "Level=2.5");
    engine.setStubMissing(false);
    QVERIFY(!compilePou(project, QStringLiteral("Gauge"), &engine, &error));
    QVERIFY2(error.contains(QLatin1String("unknown variable Pressure")), qPrintable(error));
}

void TestProjectRun::fbdcheckRunsStubsAndConfigurationsEndToEnd()
{
#ifndef FBD_CHECK_PATH
    QSKIP("fbdcheck is not built");
#else
    auto run = [](const QStringList &args, QString *out, QString *err) {
        QProcess process;
        process.start(QStringLiteral(FBD_CHECK_PATH), args);
        process.waitForFinished(30000);
        *out = QString::fromUtf8(process.readAllStandardOutput());
        *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    const QString file = fixture("project_run.xml");
    QString out, err;
    const QStringList orphan = {file, QStringLiteral("--simulate"), QStringLiteral("2"),
                                QStringLiteral("--pou"), QStringLiteral("Orphan")};
    QVERIFY(run(orphan, &out, &err) != 0);
    QVERIFY2(err.contains(QLatin1String("Alarm")) && err.contains(QLatin1String("--stub-missing")),
             qPrintable(err));
    // Columns: scan, time, Enable, Lamp, Count, Alarm, Step, Seen.
    QCOMPARE(run(orphan
                         + QStringList {QStringLiteral("--stub-missing"), QStringLiteral("--set"),
                                        QStringLiteral("Alarm=TRUE@1"), QStringLiteral("--set"),
                                        QStringLiteral("Step=3")},
                 &out, &err),
             0);
    QVERIFY2(out.trimmed() == QLatin1String("1,100,TRUE,TRUE,6,TRUE,3,12"), qPrintable(out + err));
    QVERIFY2(err.contains(QLatin1String("warning: not declared: Alarm, Step, Seen")),
             qPrintable(err));

    // Columns: the configuration's globals, then the resource's, then the
    // instances' own variables.
    QCOMPARE(run({file, QStringLiteral("--simulate"), QStringLiteral("10"),
                  QStringLiteral("--cycle"), QStringLiteral("10"), QStringLiteral("--config"),
                  QStringLiteral("cell")},
                 &out, &err),
             0);
    QVERIFY2(out.trimmed().startsWith(QLatin1String("9,90,")), qPrintable(out + err));
    const QStringList fields = out.trimmed().split(QLatin1Char(','));
    QVERIFY2(fields.mid(3, 2) == QStringList({QStringLiteral("10"), QStringLiteral("5")})
                     && fields.value(6) == QLatin1String("2"),
             qPrintable(out));
    QVERIFY(run({file, QStringLiteral("--simulate"), QStringLiteral("1"),
                 QStringLiteral("--config"), QStringLiteral("Nowhere")},
                &out, &err)
            != 0);
    QVERIFY2(err.contains(QLatin1String("no configuration named Nowhere")), qPrintable(err));

    // A configuration whose resource has no program instance runs nothing:
    // that is refused, not reported as a run.
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray idle = source.readAll();
    idle.replace("</configurations>",
                 "<configuration name=\"Idle\"><resource name=\"Spare\"/></configuration>"
                 "</configurations>");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile copy(folder.filePath(QStringLiteral("idle.xml")));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(idle) == idle.size());
    copy.close();
    QVERIFY(run({copy.fileName(), QStringLiteral("--simulate"), QStringLiteral("3"),
                 QStringLiteral("--config"), QStringLiteral("Idle")},
                &out, &err)
            != 0);
    QVERIFY2(out.isEmpty() && err.contains(QLatin1String("Idle runs no program")),
             qPrintable(out + err));
#endif
}

void TestProjectRun::aStructureWiredToAPinCarriesEveryMember()
{
    const CFBDProject project = readFixture("struct_run.xml");
    CFBDEngine engine;
    QString error;
    QVERIFY2(compilePou(project, QStringLiteral("Main"), &engine, &error), qPrintable(error));
    engine.scan();
    // FA_Score reads the members written above it; FA_Bump's in-out
    // counts up in global_status itself; copy lands in two variables.
    EXPECT_VALUES(engine,
                  "score=2; global_status.Count=1; mirror.Count=2; "
                  "mirror.BART_Hand=FALSE; list[2].Count=2; list[1].Count=2");
    engine.scan();
    EXPECT_VALUES(engine,
                  "score=12; global_status.Count=2; mirror.Count=4; list[1].Count=4; "
                  "mirror.Tank.Level=4.0");
    // The copy back after the call writes a member as a variable element
    // does: forced, it holds.
    QVERIFY(engine.setForced(QStringLiteral("global_status.Count"),
                             CFBDValue::ofInt(CFBDPinType::Int, 7)));
    engine.scan();
    EXPECT_VALUES(engine, "score=72; global_status.Count=7; mirror.Count=16");

#ifdef FBD_CHECK_PATH
    QProcess process;
    process.start(QStringLiteral(FBD_CHECK_PATH),
                  {fixture("struct_run.xml"), QStringLiteral("--simulate"), QStringLiteral("2"),
                   QStringLiteral("--pou"), QStringLiteral("Main")});
    QVERIFY(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // scan, time, then global_status, mirror, score, list[1], list[2], level.
    QVERIFY2(process.exitCode() == 0
                     && out.trimmed()
                             == QLatin1String("1,100,TRUE,2,2.5,FALSE,4,4.0,12,FALSE,4,0.0,"
                                              "FALSE,4,0.0,0.0"),
             qPrintable(out + QString::fromUtf8(process.readAllStandardError())));
#endif
}

void TestProjectRun::aStructureWhereItsTypeDoesNotFitNamesBothTypes_data()
{
    QTest::addColumn<QString>("pou");
    QTest::addColumn<QString>("message");
    QTest::newRow("another structure into a structure's input")
            << "Wrong"
            << "input status takes FA_Status, not Other";
    QTest::newRow("a structure into an INT variable") << "ToInt"
                                                      << "takes INT, not FA_Status";
}

void TestProjectRun::aStructureWhereItsTypeDoesNotFitNamesBothTypes()
{
    QFETCH(QString, pou);
    QFETCH(QString, message);
    const CFBDProject project = readFixture("struct_run.xml");
    CFBDEngine engine;
    QString error;
    QVERIFY2(!compilePou(project, pou, &engine, &error), "the program is refused");
    QVERIFY2(error.contains(message), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestProjectRun)
#include "tst_projectrun.moc"
