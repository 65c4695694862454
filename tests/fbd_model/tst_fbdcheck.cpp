// fbdcheck on the committed fixtures, as a script would run it.

#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <sys/stat.h>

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
    void aFifoIsRefusedNotWaitedOn();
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
    QTest::newRow("POUs by language")
            << QStringList {fixture("function_first.xml")} << 0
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
            << QStringList {fixture("foreign_elements.xml")} << 0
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

void TestFBDCheck::resaveWritesWhatWasLoaded()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    Run run = fbdcheck({fixture("foreign_elements.xml"), QStringLiteral("--resave"), copy,
                        QStringLiteral("--validate")});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains(copy + QStringLiteral(": valid")), qPrintable(run.out));
    const QString summary
            = run.out.section(QLatin1Char('\n'), 0, 0).section(QLatin1String(": "), 1);
    run = fbdcheck({copy});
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

QTEST_MAIN(TestFBDCheck)
#include "tst_fbdcheck.moc"
