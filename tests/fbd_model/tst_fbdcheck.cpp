// fbdcheck on the committed fixtures, as a script would run it.

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
    void checkPrintsEachProblemAsALintLine_data();
    void checkPrintsEachProblemAsALintLine();
    void resaveWritesWhatWasLoaded();
    void listBlocksNamesEachBlockItsCategoryAndWhatItDoes();
    void aFifoIsRefusedNotWaitedOn();
    void exportThatCannotWriteSaysWhyAndKeepsTheOldFile_data();
    void exportThatCannotWriteSaysWhyAndKeepsTheOldFile();
    void exportOntoAFullOrReadOnlyDiskSaysWhyAndKeepsTheOldFile_data();
    void exportOntoAFullOrReadOnlyDiskSaysWhyAndKeepsTheOldFile();
    void exportDrawsTheNamedBodyOrEveryBody_data();
    void exportDrawsTheNamedBodyOrEveryBody();
};

void TestFBDCheck::summariesAndExitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("good file") << QStringList {fixture("three_input_block.xml")} << 0
                               << QStringList {QStringLiteral(
                                          "three_input_block.xml: 1 block (ADD 1), 3 input and 1 "
                                          "output variables, 4 wires, every element drawn; "
                                          "project: 1 POU, 1 body (FBD 1), 0 data types; all FBD "
                                          "bodies: 5 elements (block 1, inVariable 3, "
                                          "outVariable 1), 4 wires")};
    // Wires through connectors, continuations and in-out variables count.
    QTest::newRow("every element kind")
            << QStringList {fixture("all_elements.xml")} << 0
            << QStringList {QStringLiteral(
                       "all FBD bodies: 10 elements (block 1, comment 1, connector 1, "
                       "continuation 1, inOutVariable 1, inVariable 1, jump 1, label 1, "
                       "outVariable 1, return 1), 7 wires")};
    // The summary alone: Check would find errors in these.
    QTest::newRow("POUs by language")
            << QStringList {QStringLiteral("--no-check"), fixture("function_first.xml")} << 0
            << QStringList {QStringLiteral(
                       "project: 3 POUs, 3 bodies (FBD 1, IL 1, ST 1), 1 data type")};
    QTest::newRow("an action's FBD body")
            << QStringList {fixture("action_fbd.xml")} << 0
            << QStringList {QStringLiteral("project: 1 POU, 3 bodies (FBD 1, SFC 1, ST 1)")};
    QTest::newRow("unknown block type")
            << QStringList {fixture("en_eno.xml")} << 0
            << QStringList {QStringLiteral("warning: block 7: type VENDOR_SCALE is not in the "
                                           "library")};
    QTest::newRow("comments and off-page links are drawn")
            << QStringList {fixture("foreign_elements.xml"), QStringLiteral("--no-check")} << 0
            << QStringList {
                       QStringLiteral("every element drawn; project: 1 POU, 1 body (FBD 1), "
                                      "0 data types; all FBD bodies: 5 elements (block 1, "
                                      "comment 1, connector 1, continuation 1, inVariable 1)")};
    QTest::newRow("one bad among good")
            << QStringList {fixture("feedback.xml"), fixture("malformed.xml"),
                            fixture("negated_pins.xml")}
            << 1
            << QStringList {QStringLiteral("feedback.xml: 3 blocks (AND 1, MOVE 1, OR 1)"),
                            QStringLiteral("malformed.xml: error: Line 10: "),
                            QStringLiteral("negated_pins.xml: 1 block (AND 1)")};
    QTest::newRow("TC6 1.0") << QStringList {fixture("other_namespace.xml")} << 1
                             << QStringList {QStringLiteral("PLCopen TC6 XML version 1.0")};
    QTest::newRow("missing file") << QStringList {fixture("no_such_file.xml")} << 1
                                  << QStringList {QStringLiteral("error: cannot open")};
    QTest::newRow("a folder") << QStringList {QStringLiteral(FBD_FIXTURES)} << 1
                              << QStringList {QStringLiteral("not a regular file")};
    QTest::newRow("no file") << QStringList() << 2 << QStringList {QStringLiteral("usage:")};
    QTest::newRow("resave two files")
            << QStringList {fixture("feedback.xml"), fixture("negated_pins.xml"),
                            QStringLiteral("--resave"), QStringLiteral("out.xml")}
            << 2 << QStringList {QStringLiteral("usage:")};
    QTest::newRow("validate good files")
            << QStringList {QStringLiteral("--validate"), fixture("function_first.xml"),
                            fixture("vendor_adddata.xml")}
            << 0
            << QStringList {QStringLiteral("function_first.xml: valid"),
                            QStringLiteral("vendor_adddata.xml: valid")};
    // Checked as the TC6 2.01 file it would be.
    QTest::newRow("validate a TC6 2.0 export")
            << QStringList {QStringLiteral("--validate"), fixture("tc6_v20_export.xml")} << 0
            << QStringList {QStringLiteral("tc6_v20_export.xml: valid")};
    QTest::newRow("load a TC6 2.0 export")
            << QStringList {fixture("tc6_v20_export.xml")} << 0
            << QStringList {QStringLiteral("tc6_v20_export.xml: 2 blocks (AND 1, LT 1), 3 input "
                                           "and 1 output variables, 5 wires")};
    // The schema check refuses what the loader refuses, for the same reason.
    const QString dtd = QStringLiteral("dtd_entity.xml: %1 Line 4: the file has a document "
                                       "type declaration (DTD); PLCopen projects have none");
    QTest::newRow("load a file with a DTD") << QStringList {fixture("dtd_entity.xml")} << 1
                                            << QStringList {dtd.arg(QLatin1String("error:"))};
    QTest::newRow("validate a file with a DTD")
            << QStringList {QStringLiteral("--validate"), fixture("dtd_entity.xml")} << 1
            << QStringList {dtd.arg(QLatin1String("invalid:"))};
    // Loads, but breaks the schema: no fileHeader.
    QTest::newRow("validate an invalid file")
            << QStringList {QStringLiteral("--validate"), fixture("feedback.xml"),
                            fixture("dangling_reference.xml")}
            << 1
            << QStringList {QStringLiteral("feedback.xml: valid"),
                            QStringLiteral("dangling_reference.xml: invalid: Line 3: Element "
                                           "'{http://www.plcopen.org/xml/tc6_0201}types': This "
                                           "element is not expected.")};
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

void TestFBDCheck::checkPrintsEachProblemAsALintLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lines");
    // Problem lines there must not be, matched anywhere in the output.
    QTest::addColumn<QStringList>("absent");
    const QString lint = fixture("lint_second_pou.xml");
    const QStringList noProblem {QStringLiteral(": error: "), QStringLiteral(": warning: ")};
    QTest::newRow("a clean file") << QStringList {fixture("three_input_block.xml")} << 0
                                  << QStringList {QStringLiteral("three_input_block.xml: 1 block")}
                                  << noProblem;
    // Copy, the first POU, is clean; the second names POU and element.
    QTest::newRow("an error in the second body")
            << QStringList {lint} << 1
            << QStringList {lint
                                    + QStringLiteral(":Latch:3: error: The input IN2 of AND (3) is "
                                                     "not connected"),
                            lint + QStringLiteral(":Latch:4 (Lamp): error: Lamp is not declared")}
            << QStringList {QStringLiteral(":Copy:")};
    QTest::newRow("warnings only")
            << QStringList {fixture("feedback.xml")} << 0
            << QStringList {fixture("feedback.xml")
                            + QStringLiteral(":Latch:2: warning: Feedback loop through OR (2), "
                                             "AND (3)")}
            << QStringList {QStringLiteral(": error: ")};
    QTest::newRow("declarations")
            << QStringList {fixture("function_first.xml")} << 1
            << QStringList {QStringLiteral(":Plant:declarations: error: The variable name "
                                           "\"On\" is not valid"),
                            QStringLiteral(":Plant:5 (B1): error: The in-out Ticks of B1")}
            << QStringList();
    QTest::newRow("two files, the clean one first")
            << QStringList {fixture("en_eno.xml"), lint} << 1
            << QStringList {QStringLiteral("en_eno.xml:Enabled:7 (Scaler): warning: Unknown "
                                           "block type VENDOR_SCALE"),
                            QStringLiteral("lint_second_pou.xml:Latch:4 (Lamp): error:")}
            << QStringList();
    QTest::newRow("no check") << QStringList {QStringLiteral("--no-check"), lint} << 0
                              << QStringList {QStringLiteral("lint_second_pou.xml: 0 blocks")}
                              << noProblem;
    // A copy is still written; the exit says what Check found.
    QTest::newRow("resave a file with errors")
            << QStringList {lint, QStringLiteral("--resave"), QStringLiteral("%TMP%/copy.xml")} << 1
            << QStringList {QStringLiteral("copy.xml: written"), QStringLiteral(":Latch:4")}
            << QStringList();
}

void TestFBDCheck::checkPrintsEachProblemAsALintLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    args.replaceInStrings(QStringLiteral("%TMP%"), dir.path());
    const Run run = fbdcheck(args);
    QVERIFY2(run.code == code, qPrintable(run.out));
    for (const QString &line : qAsConst(lines))
        QVERIFY2(run.out.contains(line), qPrintable(run.out));
    for (const QString &line : qAsConst(absent))
        QVERIFY2(!run.out.contains(line), qPrintable(run.out));
}

void TestFBDCheck::resaveWritesWhatWasLoaded()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    // The summary is compared; Check's findings are not this test's.
    Run run = fbdcheck({fixture("foreign_elements.xml"), QStringLiteral("--resave"), copy,
                        QStringLiteral("--validate"), QStringLiteral("--no-check")});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains(copy + QStringLiteral(": valid")), qPrintable(run.out));
    const QString summary
            = run.out.section(QLatin1Char('\n'), 0, 0).section(QLatin1String(": "), 1);
    run = fbdcheck({copy, QStringLiteral("--no-check")});
    QCOMPARE(run.code, 0);
    // The same content, lines and all: the file is kept as it was.
    QCOMPARE(run.out.section(QLatin1String(": "), 1).trimmed(), summary);

    run = fbdcheck({fixture("malformed.xml"), QStringLiteral("--resave"), copy});
    QCOMPARE(run.code, 1);
    QVERIFY2(QFile::exists(copy), "a failed load must not touch the output");

    // A path that cannot be written: exit 1, and said so.
    run = fbdcheck({fixture("feedback.xml"), QStringLiteral("--resave"),
                    dir.filePath(QStringLiteral("no/such/folder/out.xml"))});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.out.contains(QLatin1String("out.xml: error: ")), qPrintable(run.out));
}

void TestFBDCheck::listBlocksNamesEachBlockItsCategoryAndWhatItDoes()
{
    const Run run = fbdcheck({QStringLiteral("--list-blocks")});
    QCOMPARE(run.code, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 300, qPrintable(run.out.left(400)));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QVERIFY2(fields.size() == 3 && !fields.at(0).isEmpty() && !fields.at(1).isEmpty()
                         && !fields.at(2).isEmpty(),
                 qPrintable(line));
    }
    QVERIFY2(lines.contains(QStringLiteral("TON\tTimers\tOn-delay timer: Q turns TRUE when IN "
                                           "has been TRUE for PT; ET is the elapsed time")),
             qPrintable(run.out.left(400)));
}

void TestFBDCheck::aFifoIsRefusedNotWaitedOn()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.xml"));
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        QSKIP("cannot make a FIFO here");
    const Run run = fbdcheck({fifo});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.out.contains(QLatin1String("not a regular file")), qPrintable(run.out));
}

void TestFBDCheck::exportThatCannotWriteSaysWhyAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("link to the old picture") << QStringLiteral("link") << QStringLiteral("link");
    QTest::newRow("dangling link") << QStringLiteral("dangling") << QStringLiteral("link");
    QTest::newRow("folder missing")
            << QStringLiteral("missing") << QStringLiteral("No such file or directory");
    QTest::newRow("read-only folder")
            << QStringLiteral("read-only") << QStringLiteral("Permission denied");
}

void TestFBDCheck::exportThatCannotWriteSaysWhyAndKeepsTheOldFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == QLatin1String("read-only") && geteuid() == 0)
        QSKIP("a read-only folder does not stop root");
    QTemporaryDir dir;
    const QByteArray old("the old picture");
    const QString oldFile = dir.filePath(QStringLiteral("old.png"));
    QFile write(oldFile);
    QVERIFY(write.open(QIODevice::WriteOnly) && write.write(old) == old.size());
    write.close();
    QString out = dir.filePath(QStringLiteral("out.png"));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(oldFile, out));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nothing.png")), out));
    } else if (kind == QLatin1String("missing")) {
        out = dir.filePath(QStringLiteral("no/such/out.png"));
    } else {
        out = oldFile;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    const Run run = fbdcheck({fixture("three_input_block.xml"), QStringLiteral("--export"), out});
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(run.code == 1, qPrintable(run.out));
    QVERIFY2(run.out.contains(out + QStringLiteral(": error: ")) && run.out.contains(reason)
                     && !run.out.contains(QLatin1String("written")),
             qPrintable(run.out));
    QFile read(oldFile);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QVERIFY2(read.readAll() == old, "the old picture was changed");
    QVERIFY2(!QFileInfo::exists(dir.filePath(QStringLiteral("nothing.png"))),
             "a dangling link was followed");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
             kind == QLatin1String("link") || kind == QLatin1String("dangling") ? 2 : 1);
}

void TestFBDCheck::exportOntoAFullOrReadOnlyDiskSaysWhyAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("reason");
    const QString full = QStringLiteral("No space left on device");
    QTest::newRow("png, full") << QStringLiteral("out.png") << QStringLiteral("full") << full;
    QTest::newRow("pdf, full") << QStringLiteral("out.pdf") << QStringLiteral("full") << full;
    QTest::newRow("svg, full") << QStringLiteral("out.svg") << QStringLiteral("full") << full;
    QTest::newRow("png, read-only") << QStringLiteral("out.png") << QStringLiteral("ro")
                                    << QStringLiteral("Read-only file system");
}

void TestFBDCheck::exportOntoAFullOrReadOnlyDiskSaysWhyAndKeepsTheOldFile()
{
    QFETCH(QString, picture);
    QFETCH(QString, disk);
    QFETCH(QString, reason);
    // A disk with room for the old file and little else, or none at all: a
    // tmpfs of 8 KB in a mount namespace of the test's own, gone when the
    // shell ends. Unlike a folder's permissions, it stops root too.
    QTemporaryDir dir;
    const QString script
            = QStringLiteral("mount -t tmpfs -o size=8k none \"$1\" || exit 99\n"
                             "printf 'the old picture' > \"$1/$2\"\n"
                             "if [ \"$5\" = ro ]; then mount -o remount,ro \"$1\" || exit 99; fi\n"
                             "\"$3\" \"$4\" --export \"$1/$2\"\n"
                             "echo \"status $?\"\n"
                             "echo \"now: $(cat \"$1/$2\") $(ls -A \"$1\" | wc -l) file(s)\"\n");
    QProcess shell;
    shell.start(QStringLiteral("unshare"),
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                 QStringLiteral("sh"), dir.path(), picture, QStringLiteral(FBD_CHECK_PATH),
                 fixture("ui_project_plant.xml"), disk});
    QVERIFY(shell.waitForFinished(60000));
    const QString said
            = QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
    if (shell.exitCode() != 0 || !said.contains(QLatin1String("status ")))
        QSKIP(qPrintable(QStringLiteral("no tmpfs of our own here: %1").arg(said)));
    QVERIFY2(said.contains(reason) && said.contains(QLatin1String("status 1"))
                     && !said.contains(QLatin1String("written")),
             qPrintable(said));
    QVERIFY2(said.contains(QLatin1String("now: the old picture 1 file(s)")), qPrintable(said));
}

void TestFBDCheck::exportDrawsTheNamedBodyOrEveryBody_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // File name, then the text its drawing shows; "-" for a line of output.
    QTest::addColumn<QStringList>("expected");
    const QString plant = fixture("ui_project_plant.xml");
    const QString pou = QStringLiteral("--pou");
    const QString body = QStringLiteral("--body");
    QTest::newRow("every FBD body")
            << QStringList {plant} << 0
            << QStringList {QStringLiteral("Main.svg"),       QStringLiteral(">Enable<"),
                            QStringLiteral("Main.Reset.svg"), QStringLiteral(">FALSE<"),
                            QStringLiteral("Gate.svg"),       QStringLiteral(">AND<")};
    QTest::newRow("a POU") << QStringList {plant, pou, QStringLiteral("Gate")} << 0
                           << QStringList {QStringLiteral("Gate.svg"), QStringLiteral(">AND<")};
    QTest::newRow("an action") << QStringList {plant, body, QStringLiteral("Reset")} << 0
                               << QStringList {QStringLiteral("Main.Reset.svg"),
                                               QStringLiteral(">FALSE<")};
    QTest::newRow("an action of a POU")
            << QStringList {plant, pou, QStringLiteral("Main"), body, QStringLiteral("Reset")} << 0
            << QStringList {QStringLiteral("Main.Reset.svg"), QStringLiteral(">FALSE<")};
    QTest::newRow("the action of another POU")
            << QStringList {plant, pou, QStringLiteral("Gate"), body, QStringLiteral("Reset")} << 1
            << QStringList {QStringLiteral("-"),
                            QStringLiteral("no POU, action or transition named Gate.Reset")};
    QTest::newRow("a POU in ST") << QStringList {plant, pou, QStringLiteral("Twice")} << 1
                                 << QStringList {QStringLiteral("-"),
                                                 QStringLiteral("Twice has no FBD body")};
    QTest::newRow("a transition in ST")
            << QStringList {plant, body, QStringLiteral("GoOn")} << 1
            << QStringList {QStringLiteral("-"), QStringLiteral("GoOn has no FBD body")};
    QTest::newRow("no such POU") << QStringList {plant, pou, QStringLiteral("Nope")} << 1
                                 << QStringList {QStringLiteral("-"), QStringLiteral("named Nope")};
    QTest::newRow("only the action is FBD")
            << QStringList {fixture("action_fbd.xml")} << 0
            << QStringList {QStringLiteral("Sequence.Filling.svg"), QString()};
    QTest::newRow("--pou without a name")
            << QStringList {plant, pou} << 2
            << QStringList {QStringLiteral("-"), QStringLiteral("usage")};
}

void TestFBDCheck::exportDrawsTheNamedBodyOrEveryBody()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    // The '%' is always there: with a name it names the one file.
    args << QStringLiteral("--export") << dir.filePath(QStringLiteral("%.svg"));
    const Run run = fbdcheck(args);
    QVERIFY2(run.code == code, qPrintable(run.out));
    QStringList written;
    for (int i = 0; i + 1 < expected.size(); i += 2) {
        if (expected.at(i) == QLatin1String("-")) {
            QVERIFY2(run.out.contains(expected.at(i + 1)), qPrintable(run.out));
            continue;
        }
        written.append(expected.at(i));
        QFile file(dir.filePath(expected.at(i)));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(run.out));
        const QByteArray svg = file.readAll();
        QVERIFY2(svg.startsWith("<?xml"), qPrintable(expected.at(i)));
        QVERIFY2(svg.contains(expected.at(i + 1).toUtf8()), qPrintable(expected.at(i)));
        QVERIFY2(run.out.contains(file.fileName() + QStringLiteral(": written")),
                 qPrintable(run.out));
    }
    written.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), written);
}

QTEST_MAIN(TestFBDCheck)
#include "tst_fbdcheck.moc"
