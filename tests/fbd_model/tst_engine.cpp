// The engine against IEC 61131-3 semantics: each table builds small
// diagrams in code, runs them for a few scans and reads the values back.

#include "enginebuilder.h"

#include <QtTest/qtest.h>

using T = CFBDPinType;

// Qt Test finds the tests through the meta-object: it calls the private slots in the order
// declared here. A slot whose name ends in _data is not run as a test but fills the table for the
// slot of the same name without the suffix, which then runs once per row. No state lives in the
// class; each test builds its own diagram and engine, so tests can be added, removed or reordered
// freely.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    // The pairing is by name only, so a test and its _data slot must be renamed together;
    // otherwise the QFETCH calls find no table to read.
    void typeNames_data();
    void typeNames();
    void literals_data();
    void literals();
    void functionBlocks_data();
    void functionBlocks();
    void executionOrder_data();
    void executionOrder();
    // Without a _data slot a test runs exactly once.
    void feedbackReadsThePreviousScan();
    void connectorsMembersAndInOutVariables();
    void enableInputAndOutput();
    void anOpenEnableInputIsTrue();
    void pinQualifiers();
    void userBlocksKeepOneStateEach();
    void breakpointsAndStep();
    void forcingFromAScan();
    void valuesChangedBetweenBlocksAreUsed_data();
    void valuesChangedBetweenBlocksAreUsed();
    void aChainOfOneBlockStopsAndTakesValuesWhereEachBlockDoes_data();
    void aChainOfOneBlockStopsAndTakesValuesWhereEachBlockDoes();
    void literalSecondInputs_data();
    void literalSecondInputs();
    void aCounterWithLiteralInputs_data();
    void aCounterWithLiteralInputs();
    void changesSinceTheLastScan();
    void compileErrors_data();
    void compileErrors();
    void programsBeyondTheBudgetAreRefusedWithThePathThatExplodes_data();
    void programsBeyondTheBudgetAreRefusedWithThePathThatExplodes();
};

// A row gives a type name to parse, the canonical name it must print back, a second type, and
// whether the first fits into the second. An empty canonical name means the text must be refused.
void TestEngine::typeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fitsInto");
    QTest::addColumn<bool>("fits");

    QTest::newRow("lower case") << "lreal"
                                << "LREAL"
                                << "ANY_REAL" << true;
    QTest::newRow("long TOD") << "Time_Of_Day"
                              << "TOD"
                              << "ANY_DATE" << true;
    QTest::newRow("long DT") << "DATE_AND_TIME"
                             << "DT"
                             << "ANY_DATE" << true;
    // BYTE appears twice, once with a family that takes it and once with one that does not, so a
    // check answering always yes or always no would be caught.
    QTest::newRow("BYTE is a bit string") << "BYTE"
                                          << "BYTE"
                                          << "ANY_BIT" << true;
    QTest::newRow("BYTE is no number") << "BYTE"
                                       << "BYTE"
                                       << "ANY_NUM" << false;
    QTest::newRow("UDINT unsigned") << "UDINT"
                                    << "UDINT"
                                    << "ANY_UNSIGNED" << true;
    QTest::newRow("UDINT not signed") << "UDINT"
                                      << "UDINT"
                                      << "ANY_SIGNED" << false;
    // TIME belongs to ANY_MAGNITUDE but not to ANY_NUM, which the next row checks: a duration has
    // a size but is not a number.
    QTest::newRow("TIME magnitude") << "TIME"
                                    << "TIME"
                                    << "ANY_MAGNITUDE" << true;
    QTest::newRow("TIME no number") << "TIME"
                                    << "TIME"
                                    << "ANY_NUM" << false;
    QTest::newRow("STRING elementary") << "STRING"
                                       << "STRING"
                                       << "ANY_ELEMENTARY" << true;
    QTest::newRow("STRING no bits") << "STRING"
                                    << "STRING"
                                    << "ANY_BIT" << false;
    // Every INT value would fit DINT's range, yet the answer is no: fits() does not widen one
    // elementary type into another.
    QTest::newRow("INT not DINT") << "INT"
                                  << "INT"
                                  << "DINT" << false;
    // Here the source is the generic one. It fits because SINT is a member of ANY_INT; the next
    // row takes two families without such a relation and expects a refusal.
    QTest::newRow("generic out into a member") << "ANY_INT"
                                               << "ANY_INT"
                                               << "SINT" << true;
    QTest::newRow("generic out into another family") << "ANY_REAL"
                                                     << "ANY_REAL"
                                                     << "ANY_INT" << false;
    // INTEGER is not a type name. The test returns before it reads the last two columns, so their
    // values do not matter here.
    QTest::newRow("unknown") << "INTEGER"
                             << ""
                             << "ANY" << false;
}

void TestEngine::typeNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, fitsInto);
    QFETCH(bool, fits);
    // Starting from Any gives type a defined value in the rows where fromName fails.
    T::Type type = T::Any;
    QCOMPARE(T::fromName(text, &type), !name.isEmpty());
    // A refused name has no type to go on with, so the fit check applies only to rows with a name.
    if (name.isEmpty())
        return;
    QCOMPARE(T::name(type), name);
    T::Type to;
    QVERIFY(T::fromName(fitsInto, &to));
    // The result is compared with the expected answer, not just verified, so rows with fits =
    // false prove a refusal. The message names the pair because the bare comparison would not.
    QVERIFY2(T::fits(type, to) == fits, qPrintable(name + QLatin1String(" into ") + fitsInto));
}

// Each row is a round trip: the text is read as the given type and written back in the engine's
// own form, which often differs from the input in prefix, unit or notation.
void TestEngine::literals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    // Empty: malformed.
    QTest::addColumn<QString>("written");

    QTest::newRow("bool") << "true"
                          << "BOOL"
                          << "TRUE";
    // 16#FF is 15 * 16 + 15 = 255, the top of BYTE. It is written back in decimal, without base or
    // type prefix; the next row goes one past the top.
    QTest::newRow("hex byte") << "16#FF"
                              << "BYTE"
                              << "255";
    QTest::newRow("byte too big") << "256"
                                  << "BYTE"
                                  << "";
    // The least INT with its type prefix. The prefix is accepted because it matches the wanted
    // type, and it is dropped on writing. The next row goes one below the range.
    QTest::newRow("typed int") << "INT#-32768"
                               << "INT"
                               << "-32768";
    QTest::newRow("int too small") << "-32769"
                                   << "INT"
                                   << "";
    // The value 5 would fit DINT easily; the refusal comes from the prefix, which names a
    // different type.
    QTest::newRow("typed for another type") << "INT#5"
                                            << "DINT"
                                            << "";
    // This is 2^64 - 1, beyond what a signed 64-bit integer holds, so the value has to be kept and
    // printed as unsigned.
    QTest::newRow("ulint top") << "18446744073709551615"
                               << "ULINT"
                               << "18446744073709551615";
    QTest::newRow("negative unsigned") << "-1"
                                       << "UINT"
                                       << "";
    QTest::newRow("underscores") << "1_000"
                                 << "DINT"
                                 << "1000";
    QTest::newRow("real") << "3.5"
                          << "REAL"
                          << "3.5";
    // An integer text is accepted for a real type, and the written form gains \".0\" so that it
    // still reads as a real.
    QTest::newRow("real from integer text") << "2"
                                            << "LREAL"
                                            << "2.0";
    // 0.1 has no exact binary form. A REAL widened to double and printed in full would show digits
    // such as 0.10000000149; the shortest text that reads back to the same REAL is wanted.
    QTest::newRow("real shortest") << "0.1"
                                   << "REAL"
                                   << "0.1";
    QTest::newRow("real not a number") << "3,5"
                                       << "REAL"
                                       << "";
    // The parts are summed, 1000 + 300 = 1300, and a TIME is written in milliseconds alone, unlike
    // the LTIME rows further down.
    QTest::newRow("time") << "T#1s300ms"
                          << "TIME"
                          << "T#1300ms";
    // A fraction is allowed in a time part: 1.5 minutes are 90000 ms. The long prefix TIME# is
    // shortened to T#.
    QTest::newRow("time long form") << "TIME#1.5m"
                                    << "TIME"
                                    << "T#90000ms";
    QTest::newRow("negative time") << "t#-250ms"
                                   << "TIME"
                                   << "T#-250ms";
    // Without T# or TIME# a duration is refused even where the wanted type is already known to be
    // TIME.
    QTest::newRow("time without prefix") << "300ms"
                                         << "TIME"
                                         << "";
    QTest::newRow("date") << "D#2024-05-01"
                          << "DATE"
                          << "D#2024-05-01";
    // The long prefix is accepted and the short one written, with the milliseconds kept.
    QTest::newRow("tod") << "TIME_OF_DAY#12:30:05.250"
                         << "TOD"
                         << "TOD#12:30:05.250";
    QTest::newRow("dt") << "DT#2024-05-01-12:30:00"
                        << "DT"
                        << "DT#2024-05-01-12:30:00";
    // In a string the dollar sign escapes: $' is a quote and $$ a dollar. Both must be escaped
    // again on writing, or the text could not be read back.
    QTest::newRow("string escapes") << "'it$'s $$5'"
                                    << "STRING"
                                    << "'it$'s $$5'";
    // The long times and dates count nanoseconds, exactly.
    QTest::newRow("ltime in parts") << "LTIME#1d2h"
                                    << "LTIME"
                                    << "LTIME#1d2h";
    // The sign covers the whole duration: -1.000000001 s is minus (1 s + 1 ns), and it is written
    // with one leading minus before the parts.
    QTest::newRow("ltime to the nanosecond") << "LT#-1.000000001s"
                                             << "LTIME"
                                             << "LTIME#-1s1ns";
    // These parts add up to 9223372036854775807 ns, the greatest signed 64-bit value. A double has
    // only 53 bits of precision, so reading this through floating point would lose the last
    // digits.
    QTest::newRow("ltime of a large count") << "LTIME#106751d23h47m16s854ms775us807ns"
                                            << "LTIME"
                                            << "LTIME#106751d23h47m16s854ms775us807ns";
    // 106752 days are 9223372800 s, just above the limit of about 9223372036.85 s from the row
    // before, so the reader must notice the overflow and not wrap.
    QTest::newRow("ltime past 64 bits") << "LTIME#106752d"
                                        << "LTIME"
                                        << "";
    // The prefix of the shorter type is taken for the longer one here, whereas INT#5 for DINT is
    // refused above. The output carries the LTIME prefix.
    QTest::newRow("a TIME literal as LTIME") << "T#1.5s"
                                             << "LTIME"
                                             << "LTIME#1s500ms";
    // The last nanosecond of a day; the next row, hour 24, is already outside.
    QTest::newRow("ltod to the nanosecond") << "LTIME_OF_DAY#23:59:59.999999999"
                                            << "LTOD"
                                            << "LTOD#23:59:59.999999999";
    QTest::newRow("ltod hour 24") << "LTOD#24:00:00"
                                  << "LTOD"
                                  << "";
    // 2024 is a leap year, so 29 February has to survive the conversion to a count and back.
    QTest::newRow("ldate") << "LDATE#2024-02-29"
                           << "LDATE"
                           << "LDATE#2024-02-29";
    // A date before 1970 gives a negative count of nanoseconds, which must turn back into the same
    // day.
    QTest::newRow("ldate before 1970") << "LD#1969-12-31"
                                       << "LDATE"
                                       << "LDATE#1969-12-31";
    // Signed 64-bit nanoseconds from 1970 reach into April 2262, so the first day of 2263 cannot
    // be held and must be refused.
    QTest::newRow("ldate past 2262") << "LDATE#2263-01-01"
                                     << "LDATE"
                                     << "";
    // The fraction comes back as .5 and is not padded to three or nine digits.
    QTest::newRow("ldt") << "LDATE_AND_TIME#2024-05-01-12:30:00.5"
                         << "LDT"
                         << "LDT#2024-05-01-12:30:00.5";
    // WSTRING in double quotes, its codes in four hex digits.
    QTest::newRow("wstring escapes") << "\"say $\"hi$\" $00E9$20AC\""
                                     << "WSTRING"
                                     << "\"say $\"hi$\" \u00e9\u20ac\"";
    // Only three hex digits follow the dollar sign where a WSTRING code needs four.
    QTest::newRow("wstring code cut short") << "\"$20A\""
                                            << "WSTRING"
                                            << "";
    // A CHAR code takes two hex digits: $41 is 65, the letter A. A CHAR is written with its
    // prefix, which keeps it apart from a STRING of one character.
    QTest::newRow("char") << "CHAR#'$41'"
                          << "CHAR"
                          << "CHAR#'A'";
    QTest::newRow("char of two characters") << "'AB'"
                                            << "CHAR"
                                            << "";
    // The euro sign is code 16#20AC, above the 255 a CHAR can hold; as WCHAR the next row accepts
    // it.
    QTest::newRow("char past a byte") << "'\u20ac'"
                                      << "CHAR"
                                      << "";
    QTest::newRow("wchar") << "WCHAR#\"$20AC\""
                           << "WCHAR"
                           << "WCHAR#\"\u20ac\"";
}

// Success and failure are both expectations here: fromLiteral must succeed exactly when the row
// gives a written form, and a failure must also explain itself.
void TestEngine::literals()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, written);
    T::Type t;
    QVERIFY(T::fromName(type, &t));
    CFBDValue v;
    QString error;
    const bool ok = CFBDValue::fromLiteral(text, t, &v, &error);
    // The text and the error go into the message, so a literal refused by surprise shows its
    // reason in the test log.
    QVERIFY2(ok == !written.isEmpty(), qPrintable(text + QLatin1String(": ") + error));
    if (ok)
        QCOMPARE(v.toLiteral(), written);
    else
        QVERIFY2(error.contains(text), qPrintable(error));
}

// Every entry is one scan, and the engine's clock moves on 100 ms from one scan to the next, which
// is why the ET values below climb in steps of 100 ms.
void TestEngine::functionBlocks_data()
{
    QTest::addColumn<QString>("block");
    // One entry per scan: inputs that change ("IN=TRUE PT=T#300ms"), and
    // the outputs after that scan.
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");

    // Builds a QStringList from plain literals to keep the rows short. The item \"\" stands for a
    // scan in which no input changes; it must stay in the list, since inputs and outputs are
    // matched scan by scan.
    const auto L = [](std::initializer_list<const char *> items) {
        QStringList list;
        for (const char *item : items)
            list.append(QString::fromLatin1(item));
        return list;
    };
    // The scan that sees IN rise shows ET 0, so with PT 300 ms Q comes on in the fourth scan, not
    // the third. ET then stands at PT. IN falling clears both, and the next rise starts again from
    // 0.
    QTest::newRow("TON") << "TON"
                         << L({"IN=TRUE PT=T#300ms", "", "", "", "", "IN=FALSE", "IN=TRUE"})
                         << L({"Q=FALSE ET=T#0ms", "Q=FALSE ET=T#100ms", "Q=FALSE ET=T#200ms",
                               "Q=TRUE ET=T#300ms", "Q=TRUE ET=T#300ms", "Q=FALSE ET=T#0ms",
                               "Q=FALSE ET=T#0ms"});
    // Q follows IN up at once, and the time runs from the scan in which IN falls: 0, 100, 200,
    // then Q drops at 300. A new rise sets Q and clears ET.
    QTest::newRow("TOF") << "TOF" << L({"IN=TRUE PT=T#300ms", "IN=FALSE", "", "", "", "IN=TRUE"})
                         << L({"Q=TRUE ET=T#0ms", "Q=TRUE ET=T#0ms", "Q=TRUE ET=T#100ms",
                               "Q=TRUE ET=T#200ms", "Q=FALSE ET=T#300ms", "Q=TRUE ET=T#0ms"});
    // IN rises again in the third scan, when the 200 ms pulse is just ending, and no new pulse may
    // start. ET stays at 200 while IN is TRUE and goes back to 0 only once IN is FALSE.
    QTest::newRow("TP ignores a retrigger")
            << "TP" << L({"IN=TRUE PT=T#200ms", "IN=FALSE", "IN=TRUE", "", "IN=FALSE"})
            << L({"Q=TRUE ET=T#0ms", "Q=TRUE ET=T#100ms", "Q=FALSE ET=T#200ms",
                  "Q=FALSE ET=T#200ms", "Q=FALSE ET=T#0ms"});
    // CU is TRUE in the first scan already and counts, since the block starts from a remembered
    // FALSE. Holding CU adds nothing. In the last scan R is released while CU is still TRUE: no
    // edge, so CV stays 0.
    QTest::newRow("CTU counts rising edges only")
            << "CTU" << L({"CU=TRUE PV=2", "", "CU=FALSE", "CU=TRUE", "", "R=TRUE", "R=FALSE"})
            << L({"Q=FALSE CV=1", "Q=FALSE CV=1", "Q=FALSE CV=1", "Q=TRUE CV=2", "Q=TRUE CV=2",
                  "Q=FALSE CV=0", "Q=FALSE CV=0"});
    // LD puts PV into CV, and each rise of CD takes one off: 2, 1, 0. Q comes on when CV reaches
    // 0.
    QTest::newRow("CTD") << "CTD"
                         << L({"LD=TRUE PV=2", "LD=FALSE", "CD=TRUE", "CD=FALSE", "CD=TRUE"})
                         << L({"Q=FALSE CV=2", "Q=FALSE CV=2", "Q=FALSE CV=1", "Q=FALSE CV=1",
                               "Q=TRUE CV=0"});
    // In the third scan both inputs rise together and cancel out, so CV stays 1. In the last one
    // LD loads PV = 2 while CD is still held, which turns QU on and QD off.
    QTest::newRow("CTUD") << "CTUD"
                          << L({"PV=2 CU=TRUE", "CU=FALSE", "CU=TRUE CD=TRUE", "CU=FALSE CD=FALSE",
                                "CD=TRUE", "LD=TRUE"})
                          << L({"QU=FALSE QD=FALSE CV=1", "QU=FALSE QD=FALSE CV=1",
                                "QU=FALSE QD=FALSE CV=1", "QU=FALSE QD=FALSE CV=1",
                                "QU=FALSE QD=TRUE CV=0", "QU=TRUE QD=FALSE CV=2"});
    // With both inputs TRUE the set input wins. Once S1 falls, R is still TRUE and clears Q1; the
    // last scan shows that FALSE is held.
    QTest::newRow("SR set dominant") << "SR" << L({"S1=TRUE R=TRUE", "S1=FALSE", "R=FALSE"})
                                     << L({"Q1=TRUE", "Q1=FALSE", "Q1=FALSE"});
    // The mirror of SR: reset wins while both are TRUE, S takes effect once R1 falls, and the TRUE
    // is held after S falls too.
    QTest::newRow("RS reset dominant") << "RS" << L({"S=TRUE R1=TRUE", "R1=FALSE", "S=FALSE"})
                                       << L({"Q1=FALSE", "Q1=TRUE", "Q1=TRUE"});
    // Q is TRUE for a single scan per rise. CLK being TRUE in the very first scan counts as a
    // rise.
    QTest::newRow("R_TRIG") << "R_TRIG" << L({"CLK=TRUE", "", "CLK=FALSE", "CLK=TRUE"})
                            << L({"Q=TRUE", "Q=FALSE", "Q=FALSE", "Q=TRUE"});
    // CLK is FALSE from the start, which must not count as a fall; the block has to have seen TRUE
    // first.
    QTest::newRow("F_TRIG no edge at start") << "F_TRIG" << L({"", "CLK=TRUE", "CLK=FALSE", ""})
                                             << L({"Q=FALSE", "Q=FALSE", "Q=TRUE", "Q=FALSE"});
}

// runSequence returns an empty string when every scan matched, otherwise the text that is shown as
// the failure message.
void TestEngine::functionBlocks()
{
    QFETCH(QString, block);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    const QString failure = runSequence(block, inputs, outputs);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// The same diagram runs twice: the ids decide the order where given, and without them the wires
// do.
void TestEngine::executionOrder_data()
{
    QTest::addColumn<bool>("explicitIds");
    QTest::addColumn<double>("readerY");
    QTest::addColumn<QString>("afterFirstScan");
    // Without ids the reader comes later by data flow though it sits above
    // the writer; with ids that put it first (against both data flow and
    // position), it reads the previous scan.
    QTest::newRow("data flow over position") << false << 0.0 << "5";
    // The reader now sits below the writer (200 against 100), so data flow and position both put
    // it last, and only the ids put it first. It finds the writer's output still at 0, hence \"0\"
    // after the first scan.
    QTest::newRow("explicit ids over both") << true << 200.0 << "0";
}

// The chain is INT#5 -> writer -> reader -> Y. The reader is added first, so the order in which
// elements were added does not give the expected result either.
void TestEngine::executionOrder()
{
    QFETCH(bool, explicitIds);
    QFETCH(double, readerY);
    QFETCH(QString, afterFirstScan);
    Builder b;
    b.var(QStringLiteral("Y"), QStringLiteral("INT"));
    const qint64 reader = b.block(QStringLiteral("MOVE"), 200, readerY);
    const qint64 writer = b.block(QStringLiteral("MOVE"), 100, 100);
    b.wire(b.in(QStringLiteral("INT#5"), 0, 100), QString(), writer, QStringLiteral("IN"));
    b.wire(writer, QStringLiteral("OUT"), reader, QStringLiteral("IN"));
    const qint64 sink = b.out(QStringLiteral("Y"), 300, 0);
    b.wire(reader, QStringLiteral("OUT"), sink, QString());
    // The ids run against the wire: reader 1, writer 2. The sink is numbered too and comes last,
    // so Y shows what the reader has just put out.
    if (explicitIds) {
        b.at(reader).executionOrderId = 1;
        b.at(writer).executionOrderId = 2;
        b.at(sink).executionOrderId = 3;
    }
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    const QVector<qint64> order = engine.executionOrder();
    // The one comparison serves both rows: the reader stands before the writer exactly when the
    // ids were given.
    QCOMPARE(order.indexOf(reader) < order.indexOf(writer), explicitIds);
    engine.scan();
    QCOMPARE(value(engine, QStringLiteral("Y")), afterFirstScan);
    // One scan later the orders give the same result: the writer's 5 from the first scan has
    // reached the reader, so a reversed order costs one scan of delay and not the value.
    engine.scan();
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("5"));
}

void TestEngine::feedbackReadsThePreviousScan()
{
    // N := N + 1 through a wire from the ADD back into itself, and a
    // two-block loop ADD -> MOVE -> ADD: the block higher up runs first.
    Builder b;
    b.var(QStringLiteral("N"), QStringLiteral("DINT"));
    b.var(QStringLiteral("M"), QStringLiteral("DINT"));
    const qint64 self = b.block(QStringLiteral("ADD"), 100, 0);
    // The output pin feeds an input of its own block. At evaluation it still holds the result of
    // the scan before, at first 0, so OUT is 0 + 1, 1 + 1, 2 + 1.
    b.wire(self, QStringLiteral("OUT"), self, QStringLiteral("IN1"));
    b.wire(b.in(QStringLiteral("1"), 0, 0), QString(), self, QStringLiteral("IN2"));
    b.drain(self, QStringLiteral("OUT"), QStringLiteral("N"), 0);

    const qint64 add = b.block(QStringLiteral("ADD"), 100, 300);
    // The MOVE lies to the right of the ADD (x 200 against 100) but above it (y 200 against 300).
    // In a loop no data flow order exists, so height has to decide, not the left-to-right
    // position.
    const qint64 move = b.block(QStringLiteral("MOVE"), 200, 200);
    b.wire(move, QStringLiteral("OUT"), add, QStringLiteral("IN1"));
    b.wire(b.in(QStringLiteral("DINT#10"), 0, 300), QString(), add, QStringLiteral("IN2"));
    b.wire(add, QStringLiteral("OUT"), move, QStringLiteral("IN"));
    b.drain(move, QStringLiteral("OUT"), QStringLiteral("M"), 200);

    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    const QVector<qint64> order = engine.executionOrder();
    // The order is checked first, because the values of M expected below hold only for this cut.
    QVERIFY2(order.indexOf(move) < order.indexOf(add), "the loop is cut at the upper block");
    for (int scan = 1; scan <= 3; ++scan) {
        engine.scan();
        // The self-loop lags by nothing: the ADD adds to its own last output and drains it within
        // the same scan, so N equals the number of scans run.
        QCOMPARE(value(engine, QStringLiteral("N")), QString::number(scan));
        // MOVE reads the ADD of the scan before: 0, 10, 20.
        QCOMPARE(value(engine, QStringLiteral("M")), QString::number(10 * (scan - 1)));
    }
}

// Values travel here by name as well as by wire: through a connector pair, through one variable
// both read and written, and through a member of a function block instance.
void TestEngine::connectorsMembersAndInOutVariables()
{
    // X -> connector "link" ... continuation "link" -> ADD(_, Acc) -> Acc
    // through an in-out variable, and T1.Q read by name elsewhere.
    Builder b;
    b.var(QStringLiteral("X"), QStringLiteral("INT"), QStringLiteral("2"));
    b.var(QStringLiteral("Acc"), QStringLiteral("INT"));
    b.var(QStringLiteral("Copy"), QStringLiteral("INT"));
    b.var(QStringLiteral("Done"), QStringLiteral("BOOL"));
    CFBDElement connector;
    connector.kind = CFBDElement::Connector;
    connector.name = QStringLiteral("link");
    // A connector has just one input pin and a continuation just one output pin, both unnamed,
    // which is why the wires to them pass an empty pin name.
    connector.inputs = {CFBDPin()};
    const qint64 c = b.add(connector, 100, 0);
    b.feed(c, QString(), QStringLiteral("X"), 0);
    CFBDElement continuation;
    continuation.kind = CFBDElement::Continuation;
    // Written in capitals on purpose of the check below: the pair must match without regard to
    // case, or the ADD would get no value from X.
    continuation.name = QStringLiteral("LINK");
    continuation.outputs = {CFBDPin()};
    const qint64 k = b.add(continuation, 0, 200);
    const qint64 add = b.block(QStringLiteral("ADD"), 100, 200);
    b.wire(k, QString(), add, QStringLiteral("IN1"));
    CFBDElement inOut;
    inOut.kind = CFBDElement::InOutVariable;
    inOut.name = QStringLiteral("Acc");
    inOut.inputs = {CFBDPin()};
    inOut.outputs = {CFBDPin()};
    const qint64 acc = b.add(inOut, 200, 300);
    // Two wires leave the output pin of Acc, one to the ADD and one to Copy, while the ADD's
    // result goes into its input pin. This closes a loop through the variable: the ADD sees the
    // Acc of the scan before, Copy the one just written.
    b.wire(acc, QString(), add, QStringLiteral("IN2"));
    b.wire(add, QStringLiteral("OUT"), acc, QString());
    b.wire(acc, QString(), b.out(QStringLiteral("Copy"), 300, 300), QString());

    const qint64 ton = b.block(QStringLiteral("TON"), 100, 400, 0, QStringLiteral("T1"));
    b.wire(b.in(QStringLiteral("TRUE"), 0, 400), QString(), ton, QStringLiteral("IN"));
    b.wire(b.in(QStringLiteral("T#200ms"), 0, 440), QString(), ton, QStringLiteral("PT"));
    // A plain input element whose text is a member access. T1 is the instance name given to the
    // TON above, so no wire joins the two.
    b.wire(b.in(QStringLiteral("T1.Q"), 200, 500), QString(),
           b.out(QStringLiteral("Done"), 300, 500), QString());

    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    QStringList trace;
    for (int scan = 0; scan < 3; ++scan) {
        engine.scan();
        trace.append(value(engine, QStringLiteral("Acc")) + QLatin1Char('/')
                     + value(engine, QStringLiteral("Copy")) + QLatin1Char('/')
                     + value(engine, QStringLiteral("Done")));
    }
    // Acc grows by X = 2 per scan, and Copy agrees with it within the same scan. T1 runs 0, 100,
    // 200 ms, so with PT 200 ms Done turns TRUE in the third scan, the very scan in which Q does.
    QCOMPARE(trace.join(QLatin1Char(' ')), QStringLiteral("2/2/FALSE 4/4/FALSE 6/6/TRUE"));
    // The continuation shows the connector's value.
    QCOMPARE(engine.pinValue({k, true, 0}).toInt(), qint64(2));
}

void TestEngine::enableInputAndOutput()
{
    // EN FALSE: the ADD keeps its last output, ENO is FALSE, and the TON
    // is not called, so its ET stands still while its clock runs on.
    Builder b;
    b.var(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("TRUE"));
    b.var(QStringLiteral("A"), QStringLiteral("INT"), QStringLiteral("1"));
    b.var(QStringLiteral("Y"), QStringLiteral("INT"));
    b.var(QStringLiteral("Ok"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("Et"), QStringLiteral("TIME"));
    const qint64 add = b.block(QStringLiteral("ADD"), 100, 0);
    // EN and ENO are not on a block by default in these diagrams and have to be added; the last
    // argument tells an output from an input.
    b.addPin(add, QStringLiteral("EN"), false);
    b.addPin(add, QStringLiteral("ENO"), true);
    b.feed(add, QStringLiteral("EN"), QStringLiteral("Go"), 0);
    b.feed(add, QStringLiteral("IN1"), QStringLiteral("A"), 40);
    b.wire(b.in(QStringLiteral("2"), 0, 80), QString(), add, QStringLiteral("IN2"));
    b.drain(add, QStringLiteral("OUT"), QStringLiteral("Y"), 0);
    b.drain(add, QStringLiteral("ENO"), QStringLiteral("Ok"), 40);
    const qint64 ton = b.block(QStringLiteral("TON"), 100, 200, 0, QStringLiteral("T1"));
    b.addPin(ton, QStringLiteral("EN"), false);
    b.feed(ton, QStringLiteral("EN"), QStringLiteral("Go"), 200);
    b.wire(b.in(QStringLiteral("TRUE"), 0, 240), QString(), ton, QStringLiteral("IN"));
    // PT is far longer than the run, so ET never reaches it and each value of ET below tells only
    // whether the TON was called and when it started.
    b.wire(b.in(QStringLiteral("T#1s"), 0, 280), QString(), ton, QStringLiteral("PT"));
    b.drain(ton, QStringLiteral("ET"), QStringLiteral("Et"), 200);

    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    engine.scan();
    engine.scan();
    // 1 + 2 = 3. The TON started in the first scan with ET 0, so after the second it stands at 100
    // ms.
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("3"));
    QCOMPARE(value(engine, QStringLiteral("Ok")), QStringLiteral("TRUE"));
    QCOMPARE(value(engine, QStringLiteral("Et")), QStringLiteral("T#100ms"));
    engine.setVariable(QStringLiteral("Go"), CFBDValue::ofBool(false));
    // A changes together with Go, so an ADD that ran in spite of EN FALSE would show 12 instead of
    // the old 3.
    engine.setVariable(QStringLiteral("A"), CFBDValue::ofInt(T::Int, 10));
    engine.scan();
    engine.scan();
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("3"));
    QCOMPARE(value(engine, QStringLiteral("Ok")), QStringLiteral("FALSE"));
    QCOMPARE(value(engine, QStringLiteral("Et")), QStringLiteral("T#100ms"));
    engine.setVariable(QStringLiteral("Go"), CFBDValue::ofBool(true));
    engine.scan();
    // Enabled again, the ADD works with the A set while it was off: 10 + 2.
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("12"));
    QCOMPARE(value(engine, QStringLiteral("Ok")), QStringLiteral("TRUE"));
    // The run began at scan 0; this is scan 4.
    QCOMPARE(value(engine, QStringLiteral("Et")), QStringLiteral("T#400ms"));
}

// Only ENO of the ADD is drained, but both blocks show that they ran through their results: the
// ADD by its sum, the TON by Q.
void TestEngine::anOpenEnableInputIsTrue()
{
    // EN is declared BOOL := TRUE (IEC 61131-3, 3rd edition): shown
    // but not wired, it lets the block run; a function and a function block.
    Builder b;
    b.var(QStringLiteral("Y"), QStringLiteral("INT"));
    b.var(QStringLiteral("Ok"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("Q"), QStringLiteral("BOOL"));
    const qint64 add = b.block(QStringLiteral("ADD"), 100, 0);
    b.addPin(add, QStringLiteral("EN"), false);
    b.addPin(add, QStringLiteral("ENO"), true);
    b.wire(b.in(QStringLiteral("2"), 0, 40), QString(), add, QStringLiteral("IN1"));
    b.wire(b.in(QStringLiteral("3"), 0, 80), QString(), add, QStringLiteral("IN2"));
    b.drain(add, QStringLiteral("OUT"), QStringLiteral("Y"), 0);
    b.drain(add, QStringLiteral("ENO"), QStringLiteral("Ok"), 40);
    const qint64 ton = b.block(QStringLiteral("TON"), 100, 200, 0, QStringLiteral("T1"));
    b.addPin(ton, QStringLiteral("EN"), false);
    b.wire(b.in(QStringLiteral("TRUE"), 0, 240), QString(), ton, QStringLiteral("IN"));
    // With PT 0 the elapsed time 0 is already enough, so Q is TRUE in the first scan. A TON that
    // was not called would leave Q FALSE, so one scan tells the two cases apart.
    b.wire(b.in(QStringLiteral("T#0ms"), 0, 280), QString(), ton, QStringLiteral("PT"));
    b.drain(ton, QStringLiteral("Q"), QStringLiteral("Q"), 200);

    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    engine.scan();
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("5"));
    QCOMPARE(value(engine, QStringLiteral("Ok")), QStringLiteral("TRUE"));
    QCOMPARE(value(engine, QStringLiteral("Q")), QStringLiteral("TRUE"));
}

// Qualifiers sit on the pins and not in blocks of their own: negation and edge detection on
// inputs, storage on the coil, negation on an output. Edge and storage keep state between scans,
// so the order of the runs below matters.
void TestEngine::pinQualifiers()
{
    // AND(NOT A, rising B) into a set coil S and a negated output into N.
    Builder b;
    b.var(QStringLiteral("A"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("B"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("S"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("N"), QStringLiteral("BOOL"));
    const qint64 gate = b.block(QStringLiteral("AND"), 100, 0);
    b.at(gate).inputs[0].negated = true;
    b.at(gate).inputs[1].edge = CFBDPin::Rising;
    b.feed(gate, QStringLiteral("IN1"), QStringLiteral("A"), 0);
    b.feed(gate, QStringLiteral("IN2"), QStringLiteral("B"), 40);
    const qint64 coil = b.out(QStringLiteral("S"), 300, 0);
    // A set coil writes only when its input is TRUE; a FALSE leaves the variable as it was.
    b.at(coil).inputs[0].storage = CFBDPin::Set;
    b.wire(gate, QStringLiteral("OUT"), coil, QString());
    const qint64 inverted = b.block(QStringLiteral("MOVE"), 100, 100);
    b.at(inverted).outputs[0].negated = true;
    b.wire(gate, QStringLiteral("OUT"), inverted, QStringLiteral("IN"));
    b.drain(inverted, QStringLiteral("OUT"), QStringLiteral("N"), 100);

    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    const qint64 gateOut = gate;
    // Sets both inputs, runs one scan and returns the gate's output. Every call is thus one scan
    // further on, with the edge memory of the call before.
    const auto run = [&](bool a, bool bValue) {
        engine.setVariable(QStringLiteral("A"), CFBDValue::ofBool(a));
        engine.setVariable(QStringLiteral("B"), CFBDValue::ofBool(bValue));
        engine.scan();
        return engine.pinValue({gateOut, true, 0}).toBool();
    };
    // B rises here while A blocks the gate. The edge is used up in this scan, so opening A in the
    // next one does not bring it back.
    QCOMPARE(run(true, true), false); // A negated
    QCOMPARE(value(engine, QStringLiteral("S")), QStringLiteral("FALSE"));
    // The MOVE hands on the gate's FALSE, and its negated output turns that into TRUE.
    QCOMPARE(value(engine, QStringLiteral("N")), QStringLiteral("TRUE"));
    QCOMPARE(run(false, true), false); // B held TRUE: no edge
    // B has to fall once before it can rise again; this run re-arms the edge.
    QCOMPARE(run(false, false), false);
    QCOMPARE(run(false, true), true); // the edge
    QCOMPARE(value(engine, QStringLiteral("N")), QStringLiteral("FALSE"));
    // B stays TRUE and the gate falls back: the edge lasted a single scan.
    QCOMPARE(run(false, true), false);
    // The set coil holds what the pulse set.
    QCOMPARE(value(engine, QStringLiteral("S")), QStringLiteral("TRUE"));
}

// A function block must keep a separate N per instance, whereas a function hands its result back
// under its own name. The bodies are diagrams themselves, given to the engine through a resolver.
void TestEngine::userBlocksKeepOneStateEach()
{
    // Counter (function block): N := SEL(INC, N, N + 1). Twice (function):
    // Twice := IN * 2.
    Builder counter;
    counter.d.pouName = QStringLiteral("Counter");
    counter.d.pouType = QStringLiteral("functionBlock");
    counter.var(QStringLiteral("INC"), QStringLiteral("BOOL"), QString(), CFBDVariable::Input);
    counter.var(QStringLiteral("N"), QStringLiteral("INT"), QString(), CFBDVariable::Output);
    const qint64 add = counter.block(QStringLiteral("ADD"), 100, 100);
    // N is the output of the block and also its memory: it is read here before this call writes
    // it, so it still holds the value from the call before.
    counter.feed(add, QStringLiteral("IN1"), QStringLiteral("N"), 100);
    counter.wire(counter.in(QStringLiteral("1"), 0, 140), QString(), add, QStringLiteral("IN2"));
    // SEL takes IN0 when G is FALSE and IN1 when it is TRUE, so N is either written back unchanged
    // or raised by one.
    const qint64 sel = counter.block(QStringLiteral("SEL"), 200, 0);
    counter.feed(sel, QStringLiteral("G"), QStringLiteral("INC"), 0);
    counter.feed(sel, QStringLiteral("IN0"), QStringLiteral("N"), 40);
    counter.wire(add, QStringLiteral("OUT"), sel, QStringLiteral("IN1"));
    counter.drain(sel, QStringLiteral("OUT"), QStringLiteral("N"), 0);

    Builder twice;
    twice.d.pouName = QStringLiteral("Twice");
    twice.d.pouType = QStringLiteral("function");
    twice.var(QStringLiteral("IN"), QStringLiteral("INT"), QString(), CFBDVariable::Input);
    const qint64 mul = twice.block(QStringLiteral("MUL"), 100, 0);
    twice.feed(mul, QStringLiteral("IN1"), QStringLiteral("IN"), 0);
    twice.wire(twice.in(QStringLiteral("2"), 0, 40), QString(), mul, QStringLiteral("IN2"));
    // The result goes to a name that equals the function's own and is not declared as a variable
    // of its own.
    twice.drain(mul, QStringLiteral("OUT"), QStringLiteral("Twice"), 0);

    Builder main;
    main.var(QStringLiteral("A"), QStringLiteral("BOOL"), QStringLiteral("TRUE"));
    main.var(QStringLiteral("B"), QStringLiteral("BOOL"));
    main.var(QStringLiteral("NA"), QStringLiteral("INT"));
    main.var(QStringLiteral("NB"), QStringLiteral("INT"));
    main.var(QStringLiteral("Double"), QStringLiteral("INT"));
    // Adds one call of Counter at height y, wires input to INC and N to output, and returns the
    // element's id. The pins are set up by hand, since their names and types must match the
    // interface of the Counter diagram above.
    const auto instance
            = [&](const QString &name, const QString &input, const QString &output, double y) {
                  CFBDElement e;
                  e.typeName = QStringLiteral("Counter");
                  e.name = name;
                  e.inputs = {CFBDPin()};
                  e.inputs[0].name = QStringLiteral("INC");
                  e.inputs[0].type = T::Bool;
                  e.outputs = {CFBDPin()};
                  e.outputs[0].name = QStringLiteral("N");
                  e.outputs[0].type = T::Int;
                  const qint64 id = main.add(e, 200, y);
                  main.feed(id, QStringLiteral("INC"), input, y);
                  main.drain(id, QStringLiteral("N"), output, y);
                  return id;
              };
    instance(QStringLiteral("C1"), QStringLiteral("A"), QStringLiteral("NA"), 0);
    const qint64 c2
            = instance(QStringLiteral("C2"), QStringLiteral("B"), QStringLiteral("NB"), 100);
    CFBDElement call;
    call.typeName = QStringLiteral("Twice");
    call.inputs = {CFBDPin()};
    call.inputs[0].name = QStringLiteral("IN");
    call.inputs[0].type = T::Int;
    // The result pin of the function stays unnamed, so the drain below addresses it with an empty
    // name.
    call.outputs = {CFBDPin()};
    call.outputs[0].type = T::Int;
    const qint64 twiceId = main.add(call, 300, 200);
    main.wire(c2, QStringLiteral("N"), twiceId, QStringLiteral("IN"));
    main.drain(twiceId, QString(), QStringLiteral("Double"), 200);

    // The engine asks by type name and gets a copy of the body. Returning false says that the type
    // is not known here.
    const CFBDEngine::Resolver resolver = [&](const QString &type, CFBDDiagram *body, QString *) {
        if (type == QLatin1String("Counter"))
            *body = counter.d;
        else if (type == QLatin1String("Twice"))
            *body = twice.d;
        else
            return false;
        return true;
    };
    CFBDEngine engine;
    QVERIFY(compile(&engine, main.d, resolver));
    for (int i = 0; i < 3; ++i)
        engine.scan();
    // C1 counted in all three scans because A starts TRUE; C2 was called just as often but with
    // INC FALSE.
    QCOMPARE(value(engine, QStringLiteral("NA")), QStringLiteral("3"));
    QCOMPARE(value(engine, QStringLiteral("NB")), QStringLiteral("0"));
    engine.setVariable(QStringLiteral("A"), CFBDValue::ofBool(false));
    engine.setVariable(QStringLiteral("B"), CFBDValue::ofBool(true));
    // With the inputs swapped, C2 goes to 2 and C1 must stay at 3. If both calls shared one N, NA
    // and NB would have to show the same number. Double is 2 * 2 = 4.
    engine.scan();
    engine.scan();
    QCOMPARE(value(engine, QStringLiteral("NA")), QStringLiteral("3"));
    QCOMPARE(value(engine, QStringLiteral("NB")), QStringLiteral("2"));
    QCOMPARE(value(engine, QStringLiteral("Double")), QStringLiteral("4"));
    // Reset brings the variables back to their initial values and clears the state inside the
    // instances. That undoes the setVariable calls as well: A is TRUE again and B FALSE, so after
    // one more scan NA is 1 and NB 0.
    engine.reset();
    QCOMPARE(value(engine, QStringLiteral("NA")), QStringLiteral("0"));
    engine.scan();
    QCOMPARE(value(engine, QStringLiteral("NA")), QStringLiteral("1"));
    QCOMPARE(value(engine, QStringLiteral("NB")), QStringLiteral("0"));
}

// A stop comes before the marked block runs, and a stopped scan stays open until it is finished by
// scan() or step().
void TestEngine::breakpointsAndStep()
{
    // X -> MOVE m1 -> MOVE m2 -> MOVE m3 -> Y, left to right.
    Builder b;
    b.var(QStringLiteral("X"), QStringLiteral("INT"), QStringLiteral("4"));
    b.var(QStringLiteral("Y"), QStringLiteral("INT"));
    const qint64 m1 = b.block(QStringLiteral("MOVE"), 100, 0);
    const qint64 m2 = b.block(QStringLiteral("MOVE"), 200, 0);
    const qint64 m3 = b.block(QStringLiteral("MOVE"), 300, 0);
    b.feed(m1, QStringLiteral("IN"), QStringLiteral("X"), 0);
    b.wire(m1, QStringLiteral("OUT"), m2, QStringLiteral("IN"));
    b.wire(m2, QStringLiteral("OUT"), m3, QStringLiteral("IN"));
    b.drain(m3, QStringLiteral("OUT"), QStringLiteral("Y"), 0);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    engine.setBreakpoint(m2);

    QCOMPARE(engine.scan(), CFBDEngine::Stopped);
    QCOMPARE(engine.nextElement(), m2);
    // m1 has run and holds 4, while m2 still shows its initial 0. The scan count stays 0, because
    // only a finished scan counts.
    QCOMPARE(engine.pinValue({m1, true, 0}).toInt(), qint64(4));
    QCOMPARE(engine.pinValue({m2, true, 0}).toInt(), qint64(0));
    QCOMPARE(engine.scanCount(), qint64(0));
    // A step runs the one block that is next, m2, and stops in front of m3 although no breakpoint
    // is set there.
    QCOMPARE(engine.step(), CFBDEngine::Stopped);
    QCOMPARE(engine.nextElement(), m3);
    QCOMPARE(engine.pinValue({m2, true, 0}).toInt(), qint64(4));
    QCOMPARE(engine.pinValue({m3, true, 0}).toInt(), qint64(0));
    // The rest of the scan.
    QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    // Called in the middle of a scan, scan() finishes it and does not start another: the count
    // goes to 1 and the clock to 100 ms just once. Between scans there is no next element, which
    // reads as -1.
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("4"));
    QCOMPARE(engine.scanCount(), qint64(1));
    QCOMPARE(engine.timeMs(), qint64(100));
    QCOMPARE(engine.nextElement(), qint64(-1));
    // The next scan stops at the same block again, and resumes past it.
    engine.setVariable(QStringLiteral("X"), CFBDValue::ofInt(T::Int, 9));
    QCOMPARE(engine.scan(), CFBDEngine::Stopped);
    QCOMPARE(engine.nextElement(), m2);
    // Going on from a breakpoint must not stop at the same block at once, or the scan could never
    // be finished.
    QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("9"));
    // With the breakpoint gone, the same call runs from start to end.
    engine.clearBreakpoints();
    QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
}

// Forcing overrides a variable from outside, both one the diagram only reads (X) and one it writes
// (Y).
void TestEngine::forcingFromAScan()
{
    // Y := X; X is forced from scan 2, Y is forced to hold against the
    // diagram from scan 4 until it is released at scan 6.
    Builder b;
    b.var(QStringLiteral("X"), QStringLiteral("DINT"), QStringLiteral("1"));
    b.var(QStringLiteral("Y"), QStringLiteral("DINT"));
    const qint64 m = b.block(QStringLiteral("MOVE"), 100, 0);
    b.feed(m, QStringLiteral("IN"), QStringLiteral("X"), 0);
    b.drain(m, QStringLiteral("OUT"), QStringLiteral("Y"), 0);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    QStringList trace;
    for (int scan = 0; scan < 8; ++scan) {
        if (scan == 2)
            QVERIFY(engine.setForced(QStringLiteral("X"), CFBDValue::ofInt(T::Dint, 5)));
        // The lower case y must reach the variable Y, so names are matched without regard to case.
        if (scan == 4)
            QVERIFY(engine.setForced(QStringLiteral("y"), CFBDValue::ofInt(T::Dint, -1)));
        // Released before the scan, Y takes the diagram's value in that same scan: 5, since X is
        // still forced.
        if (scan == 6)
            engine.clearForced(QStringLiteral("Y"));
        engine.scan();
        trace.append(value(engine, QStringLiteral("Y")));
    }
    // By scan from 0: X's own 1 twice, the forced X twice, the forced Y twice, then the forced X
    // again.
    QCOMPARE(trace.join(QLatin1Char(' ')), QStringLiteral("1 1 5 5 -1 -1 5 5"));
    QVERIFY(engine.isForced(QStringLiteral("X")));
    QVERIFY(!engine.isForced(QStringLiteral("Y")));
    QString error;
    // A forced value must be of the variable's type. The refusal names the declared type, and for
    // an unknown variable the name asked for.
    QVERIFY(!engine.setForced(QStringLiteral("X"), CFBDValue::ofBool(true), &error));
    QVERIFY2(error.contains(QLatin1String("DINT")), qPrintable(error));
    QVERIFY(!engine.setForced(QStringLiteral("Nope"), CFBDValue::ofBool(true), &error));
    QVERIFY2(error.contains(QLatin1String("Nope")), qPrintable(error));
}

void TestEngine::valuesChangedBetweenBlocksAreUsed_data()
{
    // M := X + 1; Y := M + 10. The second ADD runs straight after the
    // variable it reads was written, where the engine may keep the value
    // in hand: a value forced or set in between must win.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    // With X = 1 the first ADD gives M = 2 and the second Y = 12. The other rows change only M, so
    // a wrong Y of 12 in them means that the second ADD used an old value.
    QTest::newRow("nothing changed") << "none"
                                     << "M=2 Y=12";
    // The first ADD still computes 2, but the force keeps M at 100, and the second ADD must read
    // that.
    QTest::newRow("M forced") << "force"
                              << "M=100 Y=110";
    QTest::newRow("M set while stopped at a breakpoint") << "breakpoint"
                                                         << "M=50 Y=60";
    QTest::newRow("M set between steps") << "step"
                                         << "M=50 Y=60";
}

// All rows share one diagram and differ in how the scan is driven.
void TestEngine::valuesChangedBetweenBlocksAreUsed()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    Builder b;
    b.var(QStringLiteral("X"), QStringLiteral("INT"), QStringLiteral("1"));
    b.var(QStringLiteral("M"), QStringLiteral("INT"));
    b.var(QStringLiteral("Y"), QStringLiteral("INT"));
    b.var(QStringLiteral("One"), QStringLiteral("INT"), QStringLiteral("1"));
    b.var(QStringLiteral("Ten"), QStringLiteral("INT"), QStringLiteral("10"));
    const qint64 first = b.block(QStringLiteral("ADD"), 100, 0);
    b.feed(first, QStringLiteral("IN1"), QStringLiteral("X"), 0);
    b.feed(first, QStringLiteral("IN2"), QStringLiteral("One"), 20);
    b.drain(first, QStringLiteral("OUT"), QStringLiteral("M"), 0);
    const qint64 second = b.block(QStringLiteral("ADD"), 500, 100);
    // The second ADD is joined to the first by the variable M alone; it reads M through an input
    // element of its own, with no wire from the first ADD.
    b.wire(b.in(QStringLiteral("M"), 450, 100), QString(), second, QStringLiteral("IN1"));
    b.feed(second, QStringLiteral("IN2"), QStringLiteral("Ten"), 120);
    b.drain(second, QStringLiteral("OUT"), QStringLiteral("Y"), 100);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    const CFBDValue fifty = CFBDValue::ofInt(T::Int, 50);
    if (how == QLatin1String("force")) {
        QVERIFY(engine.setForced(QStringLiteral("M"), CFBDValue::ofInt(T::Int, 100)));
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    } else if (how == QLatin1String("breakpoint")) {
        engine.setBreakpoint(second);
        QCOMPARE(engine.scan(), CFBDEngine::Stopped);
        QCOMPARE(engine.nextElement(), second);
        // The first ADD has already written 2 to M when the scan stops here, so the 50 is not
        // overwritten in the rest of the scan.
        QVERIFY(engine.setVariable(QStringLiteral("M"), fifty));
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    } else if (how == QLatin1String("step")) {
        // Before the first step no scan is open and nextElement does not name the second ADD, so
        // step() also has to start the scan. The check for NotCompiled ends the loop if the engine
        // cannot run at all.
        while (engine.nextElement() != second)
            QVERIFY(engine.step() != CFBDEngine::NotCompiled);
        QVERIFY(engine.setVariable(QStringLiteral("M"), fifty));
        // Steps through what is left, so that Y is written before it is read below.
        while (engine.inScan())
            engine.step();
    } else {
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    }
    QCOMPARE(QStringLiteral("M=%1 Y=%2")
                     .arg(value(engine, QStringLiteral("M")), value(engine, QStringLiteral("Y"))),
             expected);
}

void TestEngine::aChainOfOneBlockStopsAndTakesValuesWhereEachBlockDoes_data()
{
    // X -> ADD -> ADD -> ADD (-> M) -> ADD -> ADD -> Y, each adding K
    // (10000; the fourth wraps). Blocks of one kind in a row, each reading
    // the one before, run as one: a stop, a value set in between or a
    // forced variable in the middle must still cut the row there.
    // "ahead" is the fourth ADD's output where the scan stops before it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("expected");
    // X is 0, so M is 30000. The fourth ADD gives 40000 - 65536 = -25536 and the fifth -15536. A
    // dash for ahead means that the scan did not stop.
    QTest::newRow("straight through") << "none"
                                      << "M=30000 Y=-15536 ahead=-";
    // The last two ADDs start from the forced 1: 1 + 10000 + 10000 = 20001.
    QTest::newRow("M forced") << "force"
                              << "M=1 Y=20001 ahead=-";
    // The first three ADDs have used K = 10000, the last two must use K = 1: 30000 + 1 + 1 =
    // 30002. An ahead other than 0 would mean that the fourth ADD was worked out before the stop.
    QTest::newRow("K set while stopped at a breakpoint") << "breakpoint"
                                                         << "M=30000 Y=30002 ahead=0";
    QTest::newRow("K set between steps") << "step"
                                         << "M=30000 Y=30002 ahead=0";
}

void TestEngine::aChainOfOneBlockStopsAndTakesValuesWhereEachBlockDoes()
{
    QFETCH(QString, how);
    QFETCH(QString, expected);
    Builder b;
    b.var(QStringLiteral("X"), QStringLiteral("INT"));
    b.var(QStringLiteral("K"), QStringLiteral("INT"), QStringLiteral("10000"));
    b.var(QStringLiteral("M"), QStringLiteral("INT"));
    b.var(QStringLiteral("Y"), QStringLiteral("INT"));
    QVector<qint64> adds;
    // last is the element whose output feeds the next ADD: the input X at first, then the ADD
    // before.
    qint64 last = b.in(QStringLiteral("X"), 0, 0);
    for (int k = 0; k < 5; ++k) {
        const qint64 add = b.block(QStringLiteral("ADD"), 100.0 * (k + 1), 0);
        b.wire(last, QString(), add, QStringLiteral("IN1"));
        b.feed(add, QStringLiteral("IN2"), QStringLiteral("K"), 100);
        last = add;
        // After the third ADD the chain leaves the wires: its result goes to M, and the fourth
        // reads M through a new input element. This is the point where forcing M can take hold.
        if (k == 2) {
            b.drain(add, QStringLiteral("OUT"), QStringLiteral("M"), 0);
            last = b.in(QStringLiteral("M"), 350, 0);
        }
        adds.append(add);
    }
    b.drain(last, QStringLiteral("OUT"), QStringLiteral("Y"), 0);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    const qint64 fourth = adds.at(3);
    const CFBDValue one = CFBDValue::ofInt(T::Int, 1);
    QString ahead = QStringLiteral("-");
    if (how == QLatin1String("force")) {
        QVERIFY(engine.setForced(QStringLiteral("M"), one));
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    } else if (how == QLatin1String("breakpoint")) {
        engine.setBreakpoint(fourth);
        QCOMPARE(engine.scan(), CFBDEngine::Stopped);
        QCOMPARE(engine.nextElement(), fourth);
        // Read while the scan is stopped and before K is changed, as the fourth ADD would
        // overwrite it afterwards.
        ahead = engine.pinValue({fourth, true, 0}).toLiteral();
        QVERIFY(engine.setVariable(QStringLiteral("K"), one));
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    } else if (how == QLatin1String("step")) {
        while (engine.nextElement() != fourth)
            QVERIFY(engine.step() != CFBDEngine::NotCompiled);
        ahead = engine.pinValue({fourth, true, 0}).toLiteral();
        QVERIFY(engine.setVariable(QStringLiteral("K"), one));
        while (engine.inScan())
            engine.step();
    } else {
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    }
    QCOMPARE(QStringLiteral("M=%1 Y=%2 ahead=%3")
                     .arg(value(engine, QStringLiteral("M")), value(engine, QStringLiteral("Y")),
                          ahead),
             expected);
    // Forcing must not change the compiled row for good: once M is released, the next scan has to
    // give the same Y as the row without any change.
    if (how == QLatin1String("force")) {
        // Released, the row runs through again.
        engine.clearForced(QStringLiteral("M"));
        engine.scan();
        QCOMPARE(value(engine, QStringLiteral("Y")), QStringLiteral("-15536"));
    }
}

void TestEngine::literalSecondInputs_data()
{
    // Y := X <op> literal, X read from its variable or handed on by a MOVE
    // just before; the literal as the block reads it, wrapping at the type.
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");
    // Each case is added twice, and the name ending tells the variants apart. The test reads that
    // ending to decide whether to put in a MOVE, so \"MOVE\" must not turn up in any other row
    // name.
    for (const bool viaMove : {false, true}) {
        const char *from = viaMove ? ", after a MOVE" : "";
        QTest::addRow("DINT ADD beyond 16 bits%s", from) << "ADD"
                                                         << "DINT"
                                                         << "1"
                                                         << "100000"
                                                         << "100001";
        // 0 - (-32768) is 32768, one past the greatest INT, and wraps to -32768. Turning the
        // subtraction into an addition of the negated literal has to cope with this value, which
        // has no positive INT counterpart.
        QTest::addRow("INT SUB of the least INT%s", from) << "SUB"
                                                          << "INT"
                                                          << "0"
                                                          << "-32768"
                                                          << "-32768";
        // 300 * 300 = 90000, and 90000 - 65536 = 24464.
        QTest::addRow("INT MUL wrapping%s", from) << "MUL"
                                                  << "INT"
                                                  << "300"
                                                  << "300"
                                                  << "24464";
        // -70000 does not fit 16 bits either; cut down to them it would become -4464, still below
        // 0, so this row checks the sign above all.
        QTest::addRow("DINT GT a negative literal%s", from) << "GT"
                                                            << "DINT"
                                                            << "0"
                                                            << "-70000"
                                                            << "TRUE";
        // 2147483647 is 2^31 - 1; both sides must arrive without rounding or cutting.
        QTest::addRow("DINT EQ the greatest DINT%s", from) << "EQ"
                                                           << "DINT"
                                                           << "2147483647"
                                                           << "2147483647"
                                                           << "TRUE";
    }
}

void TestEngine::literalSecondInputs()
{
    QFETCH(QString, block);
    QFETCH(QString, type);
    QFETCH(QString, x);
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    const bool viaMove
            = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("MOVE"));
    Builder b;
    b.var(QStringLiteral("X"), type, x);
    // An expected text starting with T is TRUE, so the block is a comparison and Y must be BOOL;
    // otherwise Y has the type of X. Comparison rows therefore have to be written so that they
    // expect TRUE.
    b.var(QStringLiteral("Y"),
          expected.startsWith(QLatin1Char('T')) ? QStringLiteral("BOOL") : type);
    const qint64 op = b.block(block, 200, 0);
    if (viaMove) {
        const qint64 move = b.block(QStringLiteral("MOVE"), 100, 0);
        b.feed(move, QStringLiteral("IN"), QStringLiteral("X"), 0);
        b.wire(move, QStringLiteral("OUT"), op, QStringLiteral("IN1"));
    } else {
        b.feed(op, QStringLiteral("IN1"), QStringLiteral("X"), 0);
    }
    // The literal carries its type, for example INT#-32768, so its type does not depend on what it
    // is wired to.
    b.wire(b.in(QStringLiteral("%1#%2").arg(type, literal), 100, 50), QString(), op,
           QStringLiteral("IN2"));
    b.drain(op, QStringLiteral("OUT"), QStringLiteral("Y"), 0);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    QCOMPARE(value(engine, QStringLiteral("Y")), expected);
}

void TestEngine::aCounterWithLiteralInputs_data()
{
    // CTU with CU from a variable pulsed three times, PV the literal 2 and
    // R left open or given a literal; CV and Q after each scan.
    QTest::addColumn<QString>("reset");
    QTest::addColumn<QString>("expected");
    // C is TRUE in scans 0, 2 and 4, so CV goes up in each of them. Q turns on at 2 and stays on,
    // and CV counts on past PV to 3.
    QTest::newRow("R open") << ""
                            << "1/FALSE 1/FALSE 2/TRUE 2/TRUE 3/TRUE 3/TRUE";
    QTest::newRow("R FALSE") << "FALSE"
                             << "1/FALSE 1/FALSE 2/TRUE 2/TRUE 3/TRUE 3/TRUE";
    // R TRUE wins in every scan, so the edges of CU leave no trace in CV.
    QTest::newRow("R TRUE") << "TRUE"
                            << "0/FALSE 0/FALSE 0/FALSE 0/FALSE 0/FALSE 0/FALSE";
}

void TestEngine::aCounterWithLiteralInputs()
{
    QFETCH(QString, reset);
    QFETCH(QString, expected);
    Builder b;
    b.var(QStringLiteral("C"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("Q"), QStringLiteral("BOOL"));
    b.var(QStringLiteral("CV"), QStringLiteral("INT"));
    const qint64 ctu = b.block(QStringLiteral("CTU"), 100, 0, 0, QStringLiteral("Count"));
    b.feed(ctu, QStringLiteral("CU"), QStringLiteral("C"), 0);
    // For an empty text the R pin gets no wire at all, which must act like a literal FALSE.
    if (!reset.isEmpty())
        b.wire(b.in(reset, 0, 20), QString(), ctu, QStringLiteral("R"));
    b.wire(b.in(QStringLiteral("INT#2"), 0, 40), QString(), ctu, QStringLiteral("PV"));
    b.drain(ctu, QStringLiteral("Q"), QStringLiteral("Q"), 0);
    b.drain(ctu, QStringLiteral("CV"), QStringLiteral("CV"), 20);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    QStringList trace;
    for (int scan = 0; scan < 6; ++scan) {
        // Even scans raise C and odd ones lower it, so six scans hold three rising edges.
        engine.setVariable(QStringLiteral("C"), CFBDValue::ofBool(scan % 2 == 0));
        engine.scan();
        trace.append(value(engine, QStringLiteral("CV")) + QLatin1Char('/')
                     + value(engine, QStringLiteral("Q")));
    }
    QCOMPARE(trace.join(QLatin1Char(' ')), expected);
}

void TestEngine::changesSinceTheLastScan()
{
    // Two independent chains; only the one whose input moves is reported.
    Builder b;
    b.var(QStringLiteral("A"), QStringLiteral("INT"));
    b.var(QStringLiteral("B"), QStringLiteral("INT"));
    const qint64 ma = b.block(QStringLiteral("MOVE"), 100, 0);
    const qint64 mb = b.block(QStringLiteral("MOVE"), 100, 100);
    b.feed(ma, QStringLiteral("IN"), QStringLiteral("A"), 0);
    b.feed(mb, QStringLiteral("IN"), QStringLiteral("B"), 100);
    CFBDEngine engine;
    QVERIFY(compile(&engine, b.d));
    // Tracking is switched on before the first scan, so that scan is covered too.
    engine.setTrackChanges(true);
    engine.scan();
    // A and B are 0, as are the outputs before the scan, so even the first scan reports no change:
    // what counts is a different value, not that the block ran.
    QVERIFY(engine.changedOutputs().isEmpty());
    engine.setVariable(QStringLiteral("A"), CFBDValue::ofInt(T::Int, 3));
    engine.scan();
    const QVector<CFBDPinRef> changed = engine.changedOutputs();
    QVERIFY2(changed.contains(CFBDPinRef {ma, true, 0}), "MOVE A changed");
    QVERIFY2(!changed.contains(CFBDPinRef {mb, true, 0}), "MOVE B did not");
    // A was set from outside, and the MOVEs drain into no variable, so the scan itself has changed
    // none.
    QCOMPARE(engine.changedVariables(), QStringList());
    engine.scan();
    // A keeps its 3, so nothing differs from the scan before. The report covers the latest scan
    // and does not add up.
    QVERIFY(engine.changedOutputs().isEmpty());
}

// The number picks the case in compileErrors that builds the faulty diagram, so rows and cases
// must be kept in step. The message is a part that the error must contain, not its full text.
void TestEngine::compileErrors_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown variable") << 0 << "unknown variable Ghost";
    QTest::newRow("unknown block type, no project") << 1 << "unknown block type FANCY";
    QTest::newRow("body not FBD") << 2 << "Filter cannot be run: its body is ST";
    QTest::newRow("types do not fit") << 3 << "takes ANY_BIT, not TIME";
    QTest::newRow("continuation without connector") << 4 << "no connector named lost";
    QTest::newRow("bad initial value") << 5 << "variable X: initial value";
    QTest::newRow("literal out of range") << 6 << "'70000' lies outside the range of INT";
}

void TestEngine::compileErrors()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    Builder b;
    b.var(QStringLiteral("T"), QStringLiteral("TIME"));
    b.var(QStringLiteral("I"), QStringLiteral("INT"));
    switch (fault) {
    case 0:
        b.in(QStringLiteral("Ghost"), 0, 0);
        break;
    case 1:
        b.block(QStringLiteral("FANCY"), 0, 0);
        break;
    // Built just like the case before; the difference lies in the resolver, which here answers
    // with a reason.
    case 2:
        b.block(QStringLiteral("Filter"), 0, 0);
        break;
    case 3: {
        // A file may wire what the editor refuses: TIME into AND.
        const qint64 gate = b.block(QStringLiteral("AND"), 100, 0);
        b.feed(gate, QStringLiteral("IN1"), QStringLiteral("T"), 0);
        break;
    }
    case 4: {
        CFBDElement c;
        c.kind = CFBDElement::Continuation;
        c.name = QStringLiteral("lost");
        // The continuation has its output pin and its wire as it should; only a connector with its
        // name is absent.
        c.outputs = {CFBDPin()};
        const qint64 id = b.add(c, 0, 0);
        b.wire(id, QString(), b.out(QStringLiteral("I"), 100, 0), QString());
        break;
    }
    // The text is a valid literal in itself, but a TIME one, and X is an INT.
    case 5:
        b.var(QStringLiteral("X"), QStringLiteral("INT"), QStringLiteral("T#1s"));
        break;
    case 6: {
        const qint64 m = b.block(QStringLiteral("MOVE"), 100, 0);
        b.wire(b.in(QStringLiteral("70000"), 0, 0), QString(), m, QStringLiteral("IN"));
        b.drain(m, QStringLiteral("OUT"), QStringLiteral("I"), 0);
        break;
    }
    }
    // Knows no type at all. For Filter it also gives a reason, and the engine must carry that text
    // into its error.
    const CFBDEngine::Resolver resolver = [](const QString &type, CFBDDiagram *, QString *reason) {
        if (type == QLatin1String("Filter"))
            *reason = QStringLiteral("its body is ST");
        return false;
    };
    CFBDEngine engine;
    QString error;
    // Without a project (no resolver) nothing is missing from one: a block
    // no library holds is an error, not a stub.
    QVERIFY(!engine.compile(b.d, &error, fault == 1 ? CFBDEngine::Resolver() : resolver));
    QVERIFY2(error.contains(message), qPrintable(error));
    // A failed compile must leave nothing that could run: scan() reports NotCompiled instead of
    // running a part of the diagram.
    QVERIFY(!engine.isCompiled());
    QCOMPARE(engine.scan(), CFBDEngine::NotCompiled);
}

void TestEngine::programsBeyondTheBudgetAreRefusedWithThePathThatExplodes_data()
{
    QTest::addColumn<int>("fanOut");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<int>("leafBlocks");
    QTest::addColumn<QString>("refusal");
    // The count includes Main: 1 + 3 + 9 + 27 + 81 = 121, well inside the limit of 10000.
    QTest::newRow("three of three, four deep: 121 instances run") << 3 << 4 << false << 1 << "";
    // 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111. The path in the refusal lists holder and
    // instance name at each level down from Main.
    QTest::newRow("ten of ten, five deep: 111111 instances")
            << 10 << 5 << false << 1
            << "Main.i0 \u2192 FB1.i0 \u2192 FB2.i0 \u2192 FB3.i0 \u2192 FB4.i0: more than 10000 "
               "instances";
    // The path has 16 steps, Main.i0 and FB1.i0 fifteen times, one more than the nesting allows.
    // Two per level would also pass 10000 instances by then, yet the nesting is what must be
    // reported.
    QTest::newRow("a block holding two of itself")
            << 2 << 1 << true << 1
            << "Main.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 "
               "\u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 "
               "FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0 \u2192 FB1.i0: calls nested "
               "more than 15 deep";
    // With one instance per level there are only 21 in all, so nothing but the depth can cause
    // this refusal.
    QTest::newRow("a chain of twenty types, one instance each")
            << 1 << 20 << false << 1 << "calls nested more than 15 deep";
    // 701 instances in two levels break neither of the other limits, but 700 * 1000 = 700000
    // MOVEs, each reading and writing a variable, pass the limit on operations.
    QTest::newRow("700 instances of a body of 1000 blocks")
            << 700 << 1 << false << 1000 << "Main.i0: more than 4000000 operations";
}

void TestEngine::programsBeyondTheBudgetAreRefusedWithThePathThatExplodes()
{
    // Main holds fanOut instances of FB1, FB1 as many of FB2 (or of FB1
    // itself), down to FB<depth>, whose body is leafBlocks MOVEs of a
    // counter. The engine counts what the program would cost before it
    // compiles any of it.
    QFETCH(int, fanOut);
    QFETCH(int, depth);
    QFETCH(bool, recursive);
    QFETCH(int, leafBlocks);
    QFETCH(QString, refusal);
    // Puts fanOut instances named i0, i1 and so on into the diagram. These names come back in the
    // path of the refusal.
    const auto holding = [fanOut](Builder *b, const QString &type) {
        for (int i = 0; i < fanOut; ++i)
            b->block(type, 100, 60 * i, 0, QStringLiteral("i%1").arg(i));
    };
    QHash<QString, CFBDDiagram> bodies;
    for (int level = 1; level <= depth; ++level) {
        Builder fb;
        fb.d.pouName = QStringLiteral("FB%1").arg(level);
        fb.d.pouType = QStringLiteral("functionBlock");
        // The body holds instances of its own type, so it has no leaf; with depth 1 it is the only
        // body there is.
        if (recursive) {
            holding(&fb, fb.d.pouName);
        } else if (level < depth) {
            holding(&fb, QStringLiteral("FB%1").arg(level + 1));
        } else {
            // The leaf MOVEs all copy N to N: the result does not matter, only the number of
            // blocks.
            fb.var(QStringLiteral("N"), QStringLiteral("INT"), QString(), CFBDVariable::Output);
            for (int i = 0; i < leafBlocks; ++i) {
                const qint64 move = fb.block(QStringLiteral("MOVE"), 100, 40 * i);
                fb.feed(move, QStringLiteral("IN"), QStringLiteral("N"), 40 * i);
                fb.drain(move, QStringLiteral("OUT"), QStringLiteral("N"), 40 * i);
            }
        }
        bodies.insert(fb.d.pouName, fb.d);
    }
    Builder main;
    main.d.pouName = QStringLiteral("Main");
    holding(&main, QStringLiteral("FB1"));
    // Counts the resolver's calls for the check at the end.
    int asked = 0;
    const CFBDEngine::Resolver resolver = [&](const QString &type, CFBDDiagram *body, QString *) {
        ++asked;
        if (!bodies.contains(type))
            return false;
        *body = bodies.value(type);
        return true;
    };

    CFBDEngine engine;
    QString error;
    const bool compiled = engine.compile(main.d, &error, resolver);
    if (refusal.isEmpty()) {
        QVERIFY2(compiled, qPrintable(error));
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    } else {
        QVERIFY2(!compiled, "a program beyond the budget compiled");
        QVERIFY2(!engine.isCompiled(), "the refused program was kept");
        // Only the end is compared, so rows may give the whole path or, as for the chain of twenty
        // types, just the reason.
        QVERIFY2(error.endsWith(refusal), qPrintable(error));
    }
    // The resolver may be asked about once per type, not once per instance: 121 instances of four
    // types allow at most 5 calls. Asking per instance would make the counting itself as costly as
    // the program it is meant to refuse.
    QVERIFY2(asked <= bodies.size() + 1,
             qPrintable(QStringLiteral("the resolver was asked %1 times for %2 types")
                                .arg(asked)
                                .arg(bodies.size())));
}

QTEST_APPLESS_MAIN(TestEngine)
#include "tst_engine.moc"
