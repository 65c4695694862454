// Structured Text bodies in the engine: each row is a POU's declarations
// and statements, run for some scans, and the values IEC 61131-3 says the
// statements leave; then calls between ST and FBD bodies, the loop budget
// and the messages of bodies that cannot run.

#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtTest/qtest.h>

namespace {

using T = CFBDPinType;

// "A INT := 3; B ARRAY [1..3] OF INT; IN1 BOOL input": one variable per
// part, the section last when it is not a local.
QVector<CFBDVariable> declare(const QString &text)
{
    QVector<CFBDVariable> variables;
    for (QString part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        CFBDVariable v;
        for (const auto &section : {std::make_pair("input", CFBDVariable::Input),
                                    std::make_pair("output", CFBDVariable::Output),
                                    std::make_pair("inout", CFBDVariable::InOut)}) {
            if (part.endsWith(QLatin1String(section.first))) {
                v.section = section.second;
                part.chop(int(qstrlen(section.first)));
            }
        }
        const int assign = part.indexOf(QLatin1String(":="));
        if (assign >= 0) {
            v.initialValue = part.mid(assign + 2).trimmed();
            part = part.left(assign);
        }
        part = part.trimmed();
        const int space = part.indexOf(QLatin1Char(' '));
        v.name = part.left(space);
        v.type = part.mid(space + 1).trimmed();
        variables.append(v);
    }
    return variables;
}

CFBDDiagram stPou(const QString &name, const QString &pouType, const QString &declarations,
                  const QString &text, const QString &returnType = QString())
{
    CFBDDiagram d;
    d.pouName = name;
    d.pouType = pouType;
    d.variables = declare(declarations);
    d.language = QStringLiteral("ST");
    d.text = text;
    d.returnType = returnType;
    return d;
}

CFBDDiagram stPou(const char *name, const char *pouType, const char *declarations, const char *text,
                  const char *returnType = "")
{
    return stPou(QString::fromUtf8(name), QString::fromUtf8(pouType),
                 QString::fromUtf8(declarations), QString::fromUtf8(text),
                 QString::fromUtf8(returnType));
}

// The project's POUs by name, as the engine asks for them.
struct Project
{
    QHash<QString, CFBDDiagram> pous;

    void add(const CFBDDiagram &d) { pous.insert(d.pouName.toUpper(), d); }
    CFBDEngine::Resolver resolver() const
    {
        return [this](const QString &type, CFBDDiagram *body, QString *) {
            const auto it = pous.constFind(type.toUpper());
            if (it == pous.constEnd())
                return false;
            *body = *it;
            return true;
        };
    }
};

// An FBD body of one block of the type, each input fed by a variable and
// each output into one: "IN1=Sum" names the pin and the variable, "X" both.
CFBDDiagram fbdCalling(const char *typeName, const char *instanceName,
                       std::initializer_list<const char *> inputNames,
                       std::initializer_list<const char *> outputNames, const char *declarations,
                       const char *pouName = "Main", const char *pouType = "program")
{
    const QString type = QString::fromUtf8(typeName), instance = QString::fromUtf8(instanceName);
    QStringList inputs, outputs, inputPins, outputPins;
    for (const char *name : inputNames) {
        inputPins.append(QString::fromUtf8(name).section(QLatin1Char('='), 0, 0));
        inputs.append(QString::fromUtf8(name).section(QLatin1Char('='), -1));
    }
    for (const char *name : outputNames) {
        outputPins.append(QString::fromUtf8(name).section(QLatin1Char('='), 0, 0));
        outputs.append(QString::fromUtf8(name).section(QLatin1Char('='), -1));
    }
    CFBDDiagram d;
    d.pouName = QString::fromUtf8(pouName);
    d.pouType = QString::fromUtf8(pouType);
    d.variables = declare(QString::fromUtf8(declarations));
    qint64 next = 1;
    CFBDElement block;
    block.kind = CFBDElement::Block;
    block.typeName = type;
    block.name = instance;
    block.localId = next++;
    block.position = QPointF(200, 0);
    for (const QString &name : inputPins) {
        CFBDPin pin;
        pin.name = name;
        block.inputs.append(pin);
    }
    for (const QString &name : outputPins) {
        CFBDPin pin;
        pin.name = name;
        block.outputs.append(pin);
    }
    d.elements.insert(block.localId, block);
    auto variable = [&](const QString &typeName, const QString &name, double y) {
        CFBDElement e = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(typeName));
        e.name = name;
        e.localId = next++;
        e.position = QPointF(0, y);
        d.elements.insert(e.localId, e);
        return e.localId;
    };
    for (int i = 0; i < inputs.size(); ++i)
        d.insertWire({variable(CFBDBlockLibrary::inVariableName(), inputs.at(i), i * 40),
                      0,
                      block.localId,
                      i,
                      {}});
    for (int i = 0; i < outputs.size(); ++i)
        d.insertWire({block.localId,
                      i,
                      variable(CFBDBlockLibrary::outVariableName(), outputs.at(i), i * 40),
                      0,
                      {}});
    return d;
}

// "A=3; B=TRUE" against the engine's values, as literals.
void expectValues(const CFBDEngine &engine, const char *text)
{
    const QString expected = QString::fromUtf8(text);
    for (const QString &pair : expected.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0).trimmed();
        const QString want = pair.section(QLatin1Char('='), 1).trimmed();
        const QString have = engine.variable(name).toLiteral();
        QVERIFY2(have == want,
                 qPrintable(QStringLiteral("%1 is %2, not %3").arg(name, have, want)));
    }
}

// One scan of a program of the declarations and body: its run error holds
// error (none when empty) and the values are the expected ones.
void runOneScan(const QString &declarations, const QString &body, const QString &expected,
                const QString &error)
{
    const CFBDDiagram main
            = stPou(QStringLiteral("Main"), QStringLiteral("program"), declarations, body);
    CFBDEngine engine;
    QString message;
    QVERIFY2(engine.compile(main, &message), qPrintable(message));
    engine.scan();
    if (error.isEmpty())
        QVERIFY2(engine.runError().isEmpty(), qPrintable(engine.runError()));
    else
        QVERIFY2(engine.runError().contains(error), qPrintable(engine.runError()));
    expectValues(engine, qPrintable(expected));
}

} // namespace

class TestStEngine : public QObject
{
    Q_OBJECT

private slots:
    void statementsLeaveTheValuesTheStandardGives_data();
    void statementsLeaveTheValuesTheStandardGives();
    void aFunctionBlockCalledFromStKeepsItsStateFromCallToCall();
    void anStFunctionBlockRunsAsABlockOfAnFbdDiagram();
    void functionsOfEitherLanguageReturnTheirResult();
    void aForcedVariableHoldsWhateverTheBodyWrites();
    void aLoopWithoutEndIsStoppedByTheBudgetNamingThePouAndLine();
    void aSubscriptOutsideItsArrayStopsTheBodyWithItsLine_data();
    void aSubscriptOutsideItsArrayStopsTheBodyWithItsLine();
    void aStringDeclaredWithALengthHoldsNoMore();
    void aConditionOfOneComparisonBranchesAsItsTwoInstructionsWould_data();
    void aConditionOfOneComparisonBranchesAsItsTwoInstructionsWould();
    void aSummingLoopRunsEveryPassAsTheStatementsSay_data();
    void aForcedSumKeepsItsValueThroughTheSummingLoop();
    void aSummingLoopRunsEveryPassAsTheStatementsSay();
    void bodiesThatCannotRunAreRefusedAtTheLineAndColumn_data();
    void bodiesThatCannotRunAreRefusedAtTheLineAndColumn();
    void aProjectMixingStAndFbdRunsFromItsFile();
    void fbdcheckSimulatesAnStProgramAndPointsAtItsErrors();
    void stBodiesThatMultiplyAreRefusedBeforeTheyCompile_data();
    void stBodiesThatMultiplyAreRefusedBeforeTheyCompile();
};

void TestStEngine::statementsLeaveTheValuesTheStandardGives_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("scans");
    QTest::addColumn<QString>("expected");

    QTest::newRow("precedence of the operators")
            << "A DINT; B DINT; C LREAL; D DINT; E BOOL"
            << "A := 2 + 3 * 4; B := (2 + 3) * 4; C := 2.0 ** 3.0 ** 2.0;"
               "D := 17 MOD 5 + 10 / 4; E := 1 < 2 AND NOT (3 > 4) OR FALSE;"
            << 1 << "A=14; B=20; C=64.0; D=4; E=TRUE";
    QTest::newRow("unary minus before the power")
            << "C LREAL; D DINT"
            << "C := -2.0 ** 2.0; D := - 7 / 2;" << 1 << "C=4.0; D=-3";
    QTest::newRow("INT arithmetic wraps at 16 bits")
            << "I INT := 32767; U USINT := 250; W WORD := 16#00FF"
            << "I := I + 1; U := U + 10; W := NOT W;" << 1 << "I=-32768; U=4; W=65280";
    QTest::newRow("an INT widens into a REAL expression")
            << "I INT := 3; R REAL; L LREAL"
            << "R := I * 1.5; L := R + I;" << 1 << "R=4.5; L=7.5";
    QTest::newRow("IF, ELSIF and ELSE take the first true branch")
            << "X INT := 15; A INT; B INT; C INT"
            << "IF X < 10 THEN A := 1; ELSIF X < 20 THEN A := 2; ELSE A := 3; END_IF;"
               "IF X > 100 THEN B := 1; ELSE B := 9; END_IF;"
               "IF X = 15 THEN C := 7; END_IF;"
            << 1 << "A=2; B=9; C=7";
    QTest::newRow("CASE with lists, ranges and ELSE")
            << "S INT; K INT; N INT"
            << "S := S + 1;"
               "CASE S OF 1, 3: K := 10; 4..6: K := 20; ELSE K := 99; END_CASE;"
               "CASE S + 10 OF 11: N := 1; 12, 13: N := 2; END_CASE;"
            << 5 << "S=5; K=20; N=2";
    QTest::newRow("CASE falls to ELSE outside every label")
            << "S INT := 8; K INT"
            << "CASE S OF 1..3: K := 1; 5, 7: K := 2; ELSE K := 3; END_CASE;" << 1 << "K=3";
    QTest::newRow("FOR counts up, down and by a step")
            << "I INT; J INT; S DINT; T DINT; U DINT"
            << "S := 0; FOR I := 1 TO 10 DO S := S + I; END_FOR;"
               "T := 0; FOR J := 10 TO 1 BY -3 DO T := T * 10 + J; END_FOR;"
               "U := 0; FOR I := 5 TO 1 DO U := 1; END_FOR;"
            << 1 << "S=55; T=10741; U=0";
    // An unsigned control variable counts past the signed half of its
    // width: 32767 + 1 is 32768 in a UINT, not -32768.
    QTest::newRow("FOR over UINT and UDINT passes the signed half")
            << "I UINT; J UDINT; N DINT; M DINT; S UDINT"
            << "N := 0; FOR I := 32760 TO 32770 DO N := N + 1; END_FOR;"
               "M := 0; FOR J := 2147483646 TO 2147483649 DO M := M + 1; S := J; END_FOR;"
            << 1 << "N=11; I=32771; M=4; S=2147483649; J=2147483650";
    // IN is any bit string and N any integer, each of its own type.
    QTest::newRow("a shift by an integer of another type")
            << "B BYTE := 16#81; I INT := 3; U USINT := 1; R BYTE; S BYTE; T WORD"
            << "R := SHL(B, I); S := ROR(B, U); T := SHR(WORD#16#F000, 4);" << 1
            << "R=8; S=192; T=3840";
    QTest::newRow("FOR takes a step from a variable")
            << "I INT; K INT := -2; S DINT"
            << "S := 0; FOR I := 6 TO 0 BY K DO S := S + I; END_FOR;" << 1 << "S=12";
    QTest::newRow("EXIT and CONTINUE in the innermost loop")
            << "I INT; J INT; S DINT; N DINT"
            << "S := 0; N := 0;"
               "FOR I := 1 TO 10 DO IF I MOD 2 = 0 THEN CONTINUE; END_IF;"
               "  IF I > 7 THEN EXIT; END_IF; S := S + I; END_FOR;"
               "FOR I := 1 TO 3 DO FOR J := 1 TO 100 DO IF J > 2 THEN EXIT; END_IF;"
               "  N := N + 1; END_FOR; END_FOR;"
            << 1 << "S=16; N=6";
    QTest::newRow("WHILE tests before, REPEAT after")
            << "I INT; W INT; R INT"
            << "I := 0; W := 0; WHILE I < 5 DO I := I + 1; W := W + I; END_WHILE;"
               "R := 0; REPEAT R := R + 1; UNTIL TRUE END_REPEAT;"
               "I := 10; WHILE I < 5 DO I := 0; END_WHILE;"
            << 1 << "W=15; R=1; I=10";
    QTest::newRow("RETURN leaves the rest of the body")
            << "A INT; B INT"
            << "A := 1; IF A = 1 THEN RETURN; END_IF; B := 1;" << 1 << "A=1; B=0";
    QTest::newRow("arrays: initial values, reading and writing elements")
            << "A ARRAY [1..5] OF INT := [1, 2, 3, 4, 5]; I INT; S DINT"
            << "S := 0; FOR I := 1 TO 5 DO S := S + A[I]; END_FOR; A[2] := A[1] + A[5] * 2;" << 1
            << "S=15; A[2]=11; A[5]=5";
    QTest::newRow("literals: typed, based, real, time and strings")
            << "A INT; B DWORD; C LREAL; D TIME; E STRING; F BOOL; G TIME; H DINT"
            << "A := INT#-5; B := 16#F0 OR 2#1010; C := 1.0E3; D := TIME#1h2m + T#1s;"
               "E := 'it$'s'; F := E = 'it$'s'; G := T#1s * 3; H := 1_000;"
            << 1 << "A=-5; B=250; C=1000.0; D=T#3721000ms; E='it$'s'; F=TRUE; G=T#3000ms; H=1000";
    QTest::newRow("operators and ADD/SUB/MUL/DIV on durations and dates")
            << "T1 TIME := T#2s; A TIME; B TOD; C DT; D TIME; E TIME; F TOD; G TIME; H TIME;"
               "K TIME; M TIME; Td TOD := TOD#23:30:00; Dd DATE := D#2024-03-01"
            << "A := T1 + T#5s; B := Td + T#1h; C := DT#2024-02-28-23:00:00 + T1;"
               "D := Dd - D#2024-02-28; E := Td - TOD#22:00:00; F := SUB(Td, T#30m);"
               "G := T1 * 1.5; H := DIV(T1, 4); K := MUL(T1, 2); M := ADD(T1, T#1ms);"
            << 1
            << "A=T#7000ms; B=TOD#00:30:00; C=DT#2024-02-28-23:00:02; D=T#172800000ms;"
               "E=T#5400000ms; F=TOD#23:00:00; G=T#3000ms; H=T#500ms; K=T#4000ms; M=T#2001ms";
    QTest::newRow("strings ordered by character code")
            << "S STRING := 'abc'; W WSTRING := \"$00E9t\"; A BOOL; B BOOL; C BOOL; D BOOL; E BOOL"
            << "A := S < 'abd'; B := S >= 'ab'; C := 'B' > S; D := W <= \"$00E9\"; "
               "E := W > \"$00E8z\";"
            << 1 << "A=TRUE; B=TRUE; C=FALSE; D=FALSE; E=TRUE";
    QTest::newRow("long times and dates, WSTRING and CHAR")
            << "L LTIME := LTIME#1d; A LTIME; Tod LTOD := LTOD#23:00:00; R LTOD; D LTIME;"
               "W WSTRING := \"ab\"; V WSTRING; N INT; C CHAR := CHAR#'x'; B BOOL; Q BOOL"
            << "A := L + LT#2h30m - LTIME#1ns; R := Tod + LTIME#2h;"
               "D := LDT#2024-03-01-00:00:00 - LDATE_AND_TIME#2024-02-29-12:00:00; A := A * 2;"
               "V := CONCAT(W, \"$\"c\"); N := LEN(\"a$20ACb\"); B := C = CHAR#'x';"
               "Q := V <> W;"
            << 1
            << "A=LTIME#2d4h59m59s999ms999us998ns; R=LTOD#01:00:00; D=LTIME#12h;"
               "V=\"ab$\"c\"; N=3; B=TRUE; Q=TRUE";
    QTest::newRow("arrays of two dimensions, row by row")
            << "A ARRAY [1..3, 0..4] OF INT; I INT; J INT; S DINT;"
               "B ARRAY [0..1, -1..0] OF BOOL := [FALSE, TRUE, TRUE, FALSE]; C BOOL"
            << "FOR I := 1 TO 3 DO FOR J := 0 TO 4 DO A[I, J] := I * 10 + J; END_FOR; END_FOR;"
               "S := A[2, J - 2] + A[3, 4]; C := B[0, 0] AND B[I - 3, -1];"
            << 1 << "A[1, 0]=10; A[2, 3]=23; A[3, 4]=34; S=57; B[0, 0]=TRUE; C=TRUE";
    QTest::newRow("comments of all three kinds and mixed case names")
            << "Count INT; Most DINT; t1 ton"
            << "(* a (* nested *) comment *) count := COUNT + 1; // line\n"
               "/* block */ Count := count + 1; most := max(count, 2); T1(in := TRUE);"
            << 2 << "Count=4; Most=4";
    QTest::newRow("a comment read as compilers that do not nest them read it")
            << "Count INT"
            << "(* Count := 100; (* was 10 *)\nCount := Count + 1;\n/* /* old */ Count := Count + "
               "1;"
            << 2 << "Count=4";
    QTest::newRow("dates and times of day to integers and back")
            << "T DT := DT#2024-05-01-12:30:00; S UDINT; D DT; N DINT; Td TOD"
            << "S := DT_TO_UDINT(T); D := UDINT_TO_DT(S + 60); N := TOD_TO_DINT(TOD#00:00:01);"
               "Td := DINT_TO_TOD(N * 2);"
            << 1 << "S=1714566600; D=DT#2024-05-01-12:31:00; N=1000; Td=TOD#00:00:02";
    QTest::newRow("standard functions, positional and formal")
            << "A DINT; B INT; C REAL; D INT; E INT; F BOOL"
            << "A := MAX(1, 5, 3); B := LIMIT(MN := 0, IN := 15, MX := 10);"
               "C := INT_TO_REAL(7) / 2.0; D := ABS(-3); E := SEL(G := TRUE, IN0 := 1, IN1 := 2);"
               "F := XOR(TRUE, FALSE);"
            << 1 << "A=5; B=10; C=3.5; D=3; E=2; F=TRUE";
    // Narrowing converts a value the target can hold (one it cannot is an
    // error, see the engine's README).
    QTest::newRow("conversions: TO_ from any type, X_TO_Y narrowing")
            << "R REAL := 2.6; I INT; D DINT := 30000; J INT; B BYTE"
            << "I := TO_INT(R); J := DINT_TO_INT(D); B := to_byte(I + 250);" << 1
            << "I=3; J=30000; B=253";
    QTest::newRow("single bits of a WORD and an INT")
            << "W WORD := 16#0005; I INT; B BOOL; C BOOL"
            << "B := W.2; C := W.1; W.15 := TRUE; W.0 := FALSE; I.15 := TRUE; I.0 := B;" << 1
            << "B=TRUE; C=FALSE; W=32772; I=-32767";
    QTest::newRow("a TON instance runs on the engine's clock")
            << "T1 TON; Q BOOL; E TIME"
            << "T1(IN := TRUE, PT := T#250ms); Q := T1.Q; E := T1.ET;" << 3 << "Q=FALSE; E=T#200ms";
    QTest::newRow("TON output by => and after PT")
            << "T1 TON; Q BOOL"
            << "T1(IN := TRUE, PT := T#250ms, Q => Q);" << 4 << "Q=TRUE";
    QTest::newRow("a CTU instance counts rising edges")
            << "C1 CTU; X BOOL; N INT"
            << "X := NOT X; C1(CU := X, PV := 10); N := C1.CV;" << 6 << "N=3";
}

void TestStEngine::statementsLeaveTheValuesTheStandardGives()
{
    QFETCH(QString, declarations);
    QFETCH(QString, body);
    QFETCH(int, scans);
    QFETCH(QString, expected);
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(
                     stPou(QStringLiteral("Main"), QStringLiteral("program"), declarations, body),
                     &error),
             qPrintable(error));
    engine.setCycleTime(100);
    for (int i = 0; i < scans; ++i)
        QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    QVERIFY2(engine.runError().isEmpty(), qPrintable(engine.runError()));
    expectValues(engine, expected.toUtf8().constData());
}

void TestStEngine::aFunctionBlockCalledFromStKeepsItsStateFromCallToCall()
{
    Project project;
    // An ST block counting its calls while EN_ is set, and one in FBD: an
    // ADD of its input to its output, fed back.
    project.add(stPou("Counter", "functionBlock",
                      "Go BOOL input; Step INT := 1 input; Count INT output",
                      "IF Go THEN Count := Count + Step; END_IF;"));
    const CFBDDiagram adder = fbdCalling("ADD", "", {"IN1=Sum", "IN2=In1"}, {"OUT=Sum"},
                                         "In1 INT input; Sum INT output", "Adder", "functionBlock");
    project.add(adder);
    project.add(stPou("Bump", "functionBlock", "Counter INT inout", "Counter := Counter + 1;"));
    const CFBDDiagram main = stPou(
            "Main", "program",
            "C1 Counter; C2 Counter; A1 Adder; B1 Bump; N1 INT; N2 INT; S INT; Scan INT; K INT",
            "Scan := Scan + 1;\n"
            "C1(Go := TRUE, Count => N1);\n"
            "IF Scan MOD 2 = 0 THEN C2(TRUE, 5); END_IF;\n"
            "N2 := C2.Count;\n"
            "A1(In1 := 10); S := A1.Sum;\n"
            "B1(Counter := K);");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error, project.resolver()), qPrintable(error));
    for (int i = 0; i < 4; ++i)
        engine.scan();
    QVERIFY2(engine.runError().isEmpty(), qPrintable(engine.runError()));
    expectValues(engine, "N1=4; N2=10; S=40; K=4");
    engine.reset();
    engine.scan();
    expectValues(engine, "N1=1; N2=0; S=10");
}

void TestStEngine::anStFunctionBlockRunsAsABlockOfAnFbdDiagram()
{
    Project project;
    project.add(stPou("Hysteresis", "functionBlock",
                      "X REAL input; Low REAL input; High REAL input; On BOOL output",
                      "IF X > High THEN On := TRUE; ELSIF X < Low THEN On := FALSE; END_IF;"));
    const CFBDDiagram main = fbdCalling("Hysteresis", "H1", {"X", "Low", "High"}, {"On"},
                                        "X REAL; Low REAL := 10.0; High REAL := 20.0; On BOOL");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error, project.resolver()), qPrintable(error));
    const QList<QPair<double, bool>> steps = {{15, false}, {25, true}, {15, true}, {5, false}};
    for (const auto &step : steps) {
        engine.setVariable(QStringLiteral("X"), CFBDValue::ofReal(T::Real, step.first));
        engine.scan();
        QVERIFY2(engine.variable(QStringLiteral("On")).toBool() == step.second,
                 qPrintable(QStringLiteral("at X = %1").arg(step.first)));
    }
}

void TestStEngine::functionsOfEitherLanguageReturnTheirResult()
{
    Project project;
    project.add(stPou("Square", "function", "V DINT input", "Square := V * V;", "DINT"));
    project.add(stPou("Clamp", "function", "V INT input; Top INT input",
                      "Clamp := V; IF V > Top THEN Clamp := Top; RETURN; END_IF;", "INT"));
    CFBDDiagram doubler = fbdCalling("MUL", "", {"IN1=V", "IN2=Two"}, {"OUT=Doubler"},
                                     "V INT input; Two INT := 2", "Doubler", "function");
    doubler.returnType = QStringLiteral("INT");
    project.add(doubler);
    const CFBDDiagram main = stPou("Main", "program", "A DINT; B INT; C INT; D INT",
                                   "A := Square(7) + Square(V := 2); B := Clamp(50, Top := 20);"
                                   "C := Clamp(V := 5, Top := 20); D := Doubler(Clamp(30, 12));");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error, project.resolver()), qPrintable(error));
    engine.scan();
    expectValues(engine, "A=53; B=20; C=5; D=24");

    // The same ST function as a block of a diagram.
    CFBDDiagram fbd = fbdCalling("Square", "", {"V"}, {"R"}, "V DINT := 9; R DINT");
    for (CFBDElement &e : fbd.elements) {
        if (e.kind == CFBDElement::Block)
            e.outputs[0].type = T::Dint;
    }
    QVERIFY2(engine.compile(fbd, &error, project.resolver()), qPrintable(error));
    engine.scan();
    expectValues(engine, "R=81");
}

void TestStEngine::aForcedVariableHoldsWhateverTheBodyWrites()
{
    const CFBDDiagram main = stPou("Main", "program", "N INT; Seen INT; S STRING",
                                   "N := N + 1;\nSeen := N;\nS := 'body';");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error), qPrintable(error));
    engine.scan();
    QVERIFY(engine.setForced(QStringLiteral("N"), CFBDValue::ofInt(T::Int, 40)));
    QVERIFY(engine.setForced(QStringLiteral("S"), CFBDValue::ofString(QStringLiteral("forced"))));
    engine.scan();
    engine.scan();
    // The body reads the forced value, its writes go nowhere.
    expectValues(engine, "N=40; Seen=40; S='forced'");
    engine.clearAllForced();
    engine.scan();
    expectValues(engine, "N=41; Seen=41; S='body'");
}

void TestStEngine::aLoopWithoutEndIsStoppedByTheBudgetNamingThePouAndLine()
{
    Project project;
    project.add(stPou("Spin", "functionBlock", "N DINT output",
                      "N := 0;\nWHILE TRUE DO\n  N := N + 1;\nEND_WHILE;"));
    const CFBDDiagram main
            = stPou("Main", "program", "S1 Spin; After INT", "S1();\nAfter := After + 1;");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error, project.resolver()), qPrintable(error));
    // Without the budget this scan would never end (the test's time limit
    // would stop it).
    QCOMPARE(engine.scan(), CFBDEngine::ScanDone);
    const QString message = engine.runError();
    QVERIFY2(message.contains(QLatin1String("Spin")) && message.contains(QLatin1String("line 2")),
             qPrintable(message));
    // The caller goes on after the body that was cut off.
    expectValues(engine, "After=1");
}

void TestStEngine::aSubscriptOutsideItsArrayStopsTheBodyWithItsLine_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one dimension") << "A ARRAY [0..3] OF INT; I INT; B INT"
                                   << "I := I + 2;\nA[I] := 7;\nB := B + 1;"
                                   << "subscript 4"
                                   << "A[2]=7; B=1";
    QTest::newRow("a sum of elements") << "A ARRAY [0..3] OF INT; I INT; B INT; S INT"
                                       << "I := I + 2;\nS := S + A[I];\nB := B + 1;"
                                       << "subscript 4"
                                       << "S=0; B=1";
    // Each subscript is held to its own dimension: A[1, 6] would lie inside
    // the fifteen elements counted row by row.
    QTest::newRow("two dimensions") << "A ARRAY [1..3, 0..4] OF INT; J INT; B INT"
                                    << "J := J + 3;\nA[1, J] := 7;\nB := B + 1;"
                                    << "subscript 6"
                                    << "A[1, 3]=7; A[2, 1]=0; B=1";
}

void TestStEngine::aSubscriptOutsideItsArrayStopsTheBodyWithItsLine()
{
    QFETCH(QString, declarations);
    QFETCH(QString, body);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    const CFBDDiagram main
            = stPou(QStringLiteral("Main"), QStringLiteral("program"), declarations, body);
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error), qPrintable(error));
    engine.scan();
    QVERIFY2(engine.runError().isEmpty(), qPrintable(engine.runError()));
    engine.scan();
    QVERIFY2(engine.runError().contains(QLatin1String("line 2"))
                     && engine.runError().contains(message),
             qPrintable(engine.runError()));
    expectValues(engine, qPrintable(expected));
}

// STRING[n] and WSTRING(n): whatever is written is cut to n characters at
// once, in ST and from a diagram's block alike; LEN sees the cut string.
void TestStEngine::aStringDeclaredWithALengthHoldsNoMore()
{
    const CFBDDiagram st = stPou(
            "Main", "program",
            "S STRING[3] := 'abcdef'; W WSTRING(2); T STRING [ 5 ]; N INT; M INT; U STRING",
            "N := LEN(S); W := \"xyz\"; T := CONCAT(S, 'defgh'); M := LEN(T); U := T; S := 'q';");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(st, &error), qPrintable(error));
    engine.scan();
    expectValues(engine, "S='q'; N=3; W=\"xy\"; T='abcde'; M=5; U='abcde'");
    // And so is a value set or forced by hand.
    QVERIFY(engine.setVariable(QStringLiteral("T"), CFBDValue::ofString(QStringLiteral("123456"))));
    QVERIFY(engine.setForced(QStringLiteral("W"),
                             CFBDValue::ofText(T::Wstring, QStringLiteral("uvw"))));
    expectValues(engine, "T='12345'; W=\"uv\"");

    const CFBDDiagram fbd = fbdCalling("CONCAT", "", {"IN1=A", "IN2=B"}, {"OUT=R"},
                                       "A STRING := 'ab'; B STRING := 'cdef'; R STRING(4)");
    QVERIFY2(engine.compile(fbd, &error), qPrintable(error));
    engine.scan();
    expectValues(engine, "R='abcd'");

    // A length no string may have is no type the engine knows.
    const CFBDDiagram tooLong = stPou("Main", "program", "S STRING[40000]", "S := 'a';");
    QVERIFY2(!engine.compile(tooLong, &error), "STRING[40000] compiled");
}

// IF, WHILE and REPEAT on one comparison of integers branch in one
// instruction: each kind of comparison, signed and unsigned (ULINT's top
// value is -1 to a signed comparison), forward and back, and the budget on
// a jump back.
void TestStEngine::aConditionOfOneComparisonBranchesAsItsTwoInstructionsWould_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    QTest::newRow("each comparison")
            << "R := 0; IF A < B THEN R := R + 1; END_IF; IF A <= A THEN R := R + 2; END_IF;"
               "IF A > B THEN R := R + 4; END_IF; IF B >= A THEN R := R + 8; END_IF;"
               "IF U < V THEN R := R + 16; END_IF; IF U > V THEN R := R + 32; END_IF;"
               "IF U <= V THEN R := R + 64; END_IF; IF V >= V THEN R := R + 128; END_IF;"
               "IF A = B THEN R := R + 256; END_IF; IF A <> B THEN R := R + 512; END_IF;"
            << "R=683" << QString();
    QTest::newRow("forward and back") << "N := 0; WHILE N < 10 DO N := N + 3; END_WHILE; R := N;"
                                         "REPEAT N := N - 1; UNTIL N <= 5 END_REPEAT;"
                                      << "R=12; N=5" << QString();
    QTest::newRow("a jump back without end")
            << "N := 1;\nREPEAT N := N + 1; UNTIL N < 0 END_REPEAT;\nR := 1;"
            << "R=0"
            << "line 2: the loop did not end";
}

void TestStEngine::aConditionOfOneComparisonBranchesAsItsTwoInstructionsWould()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    runOneScan(QStringLiteral("A DINT := -5; B DINT := 3; U ULINT := 18446744073709551615; "
                              "V ULINT := 1; R DINT; N DINT"),
               body, expected, error);
}

// FOR I := ... DO S := S + A[I]; END_FOR runs as one instruction: each row
// is a case where its passes must still leave what the passes one at a
// time would (the sum wrapped, the control variable past its end, the
// subscript checked on the pass that leaves the array, the budget).
void TestStEngine::aSummingLoopRunsEveryPassAsTheStatementsSay_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("error");
    const QString four = QStringLiteral("A ARRAY [1..4] OF INT := [30000, 20000, -7, 5]; I INT; "
                                        "S INT; K INT := 2");
    QTest::newRow("the sum wraps at its width")
            << four << "S := 0;\nFOR I := 1 TO 4 DO S := S + A[I]; END_FOR;"
            << "S=-15538; I=5" << QString();
    QTest::newRow("a sum that starts from its value")
            << four << "S := 100;\nFOR I := 3 TO 4 DO S := S + A[I]; END_FOR;"
            << "S=98; I=5" << QString();
    QTest::newRow("by a step past the end")
            << four << "S := 0;\nFOR I := 1 TO 4 BY 2 DO S := S + A[I]; END_FOR;"
            << "S=29993; I=5" << QString();
    QTest::newRow("counting down")
            << four << "S := 0;\nFOR I := 4 TO 2 BY -1 DO S := S + A[I]; END_FOR;"
            << "S=19998; I=1" << QString();
    QTest::newRow("by a step from a variable")
            << four << "S := 0;\nFOR I := 2 TO 4 BY K DO S := S + A[I]; END_FOR;"
            << "S=20005; I=6" << QString();
    QTest::newRow("no pass at all") << four << "S := 1;\nFOR I := 4 TO 1 DO S := S + A[I]; END_FOR;"
                                    << "S=1; I=4" << QString();
    QTest::newRow("unsigned, wrapping")
            << "A ARRAY [0..2] OF USINT := [200, 100, 1]; I INT; S USINT"
            << "S := 0;\nFOR I := 0 TO 2 DO S := S + A[I]; END_FOR;"
            << "S=45; I=3" << QString();
    // The control variable steps past the end of its type and wraps, as
    // ForStep leaves it.
    QTest::newRow("the control variable at the end of its type")
            << "A ARRAY [125..127] OF DINT := [1, 2, 3]; I SINT; S DINT"
            << "S := 0;\nFOR I := 125 TO 127 DO S := S + A[I]; END_FOR;"
            << "S=6; I=-128" << QString();
    QTest::newRow("an unsigned control variable past its signed half")
            << "A ARRAY [253..255] OF DINT := [1, 2, 3]; I USINT; S DINT"
            << "S := 0;\nFOR I := 253 TO 254 DO S := S + A[I]; END_FOR;"
            << "S=3; I=255" << QString();
    // The pass that leaves the array stops the body; what the passes before
    // it added stays, and I names the subscript.
    QTest::newRow("the subscript leaves the array")
            << four << "S := 0;\nFOR I := 2 TO 9 DO S := S + A[I]; END_FOR;\nK := 0;"
            << "S=19998; I=5; K=2"
            << "line 2: subscript 5 is outside";
    QTest::newRow("counting down below the array")
            << four << "S := 0;\nFOR I := 2 TO -3 BY -1 DO S := S + A[I]; END_FOR;"
            << "S=-15536; I=0"
            << "line 2: subscript 0 is outside";
    QTest::newRow("a step of 0 runs into the budget")
            << four << "S := 0;\nK := 0;\nFOR I := 4 TO 4 BY K DO S := S + A[I]; END_FOR;"
            << "I=4"
            << "line 3: the loop did not end";
}

void TestStEngine::aSummingLoopRunsEveryPassAsTheStatementsSay()
{
    QFETCH(QString, declarations);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QFETCH(QString, error);
    runOneScan(declarations, body, expected, error);
}

// Forcing the sum moves the loop's writes to the spare slot: the loop then
// runs a pass at a time and must leave the forced value alone.
void TestStEngine::aForcedSumKeepsItsValueThroughTheSummingLoop()
{
    const CFBDDiagram main
            = stPou("Main", "program", "A ARRAY [1..3] OF DINT := [1, 2, 3]; I INT; S DINT; T DINT",
                    "S := 0; FOR I := 1 TO 3 DO S := S + A[I]; END_FOR; T := S;");
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(main, &error), qPrintable(error));
    engine.scan();
    expectValues(engine, "S=6; T=6");
    QVERIFY(engine.setForced(QStringLiteral("S"), CFBDValue::ofInt(T::Dint, 100)));
    engine.scan();
    expectValues(engine, "S=100; T=100; I=4");
    engine.clearAllForced();
    engine.scan();
    expectValues(engine, "S=6; T=6");
}

void TestStEngine::bodiesThatCannotRunAreRefusedAtTheLineAndColumn_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");

    QTest::newRow("syntax") << "A INT"
                            << "A := 1;\nIF A THEN\nA := 2;\nEND_WHILE;"
                            << "line 4, column 1: expected END_IF";
    QTest::newRow("unknown variable") << "A INT"
                                      << "A := 1;\n  A := B + 1;"
                                      << "line 2, column 8: unknown variable B";
    QTest::newRow("types that do not mix") << "A INT; S STRING"
                                           << "A := S + 1;"
                                           << "line 1, column 6: ";
    QTest::newRow("a condition that is no BOOL") << "A INT"
                                                 << "WHILE A DO A := 0; END_WHILE;"
                                                 << "line 1, column 7: a condition is BOOL";
    QTest::newRow("EXIT outside a loop") << "A INT"
                                         << "A := 1;\nEXIT;"
                                         << "line 2, column 1: EXIT";
    QTest::newRow("an unknown function") << "A INT"
                                         << "A := Nothing(1);"
                                         << "line 1, column 6: unknown function Nothing";
    QTest::newRow("a date added to a date") << "A DATE; B DATE"
                                            << "B := A + A;"
                                            << "line 1, column 6: + cannot take DATE";
    QTest::newRow("a STRING into a WSTRING") << "W WSTRING"
                                             << "W := 'abc';"
                                             << "a STRING value where WSTRING is wanted";
    QTest::newRow("an array given too few subscripts") << "A ARRAY [1..2, 1..2] OF INT; B INT"
                                                       << "B := A[1];"
                                                       << "line 1, column 6: A takes 2 subscripts";
    QTest::newRow("a literal out of range") << "A SINT"
                                            << "A := 300;"
                                            << "line 1, column 6";
    QTest::newRow("a structure") << "P Point; A INT"
                                 << "A := P.X;"
                                 << "line 1, column 6: P has a type the engine does not run";
}

void TestStEngine::bodiesThatCannotRunAreRefusedAtTheLineAndColumn()
{
    QFETCH(QString, declarations);
    QFETCH(QString, body);
    QFETCH(QString, message);
    CFBDEngine engine;
    QString error;
    QVERIFY2(!engine.compile(
                     stPou(QStringLiteral("Main"), QStringLiteral("program"), declarations, body),
                     &error),
             "the body is refused");
    QVERIFY2(error.contains(message) && error.contains(QLatin1String("Main")), qPrintable(error));
    QVERIFY2(!engine.isCompiled(), "no program is left");
}

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(FBD_FIXTURES "/") + QLatin1String(name);
}

// The POU's body from the fixture, compiled with the project's POUs.
bool compilePou(const CFBDProject &project, const char *pou, CFBDEngine *engine, QString *error)
{
    CFBDDiagram body;
    const int index = project.runnableBody(QString::fromUtf8(pou));
    if (!CFBDTc6Reader::runnableBody(project, index, &body, error))
        return false;
    return engine->compile(body, error,
                           [project](const QString &type, CFBDDiagram *pouBody, QString *reason) {
                               return CFBDTc6Reader::pouBody(project, type, pouBody, reason);
                           });
}

} // namespace

void TestStEngine::aProjectMixingStAndFbdRunsFromItsFile()
{
    QFile file(fixture("st_mixed.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDProject project;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(file.readAll(), &project, &error), qPrintable(error));

    // FBD calling an ST block that holds a TON of 200 ms.
    CFBDEngine engine;
    engine.setCycleTime(100);
    QVERIFY2(compilePou(project, "Main", &engine, &error), qPrintable(error));
    engine.setVariable(QStringLiteral("Button"), CFBDValue::ofBool(true));
    engine.scan();
    engine.scan();
    expectValues(engine, "Lamp=FALSE");
    engine.scan();
    expectValues(engine, "Lamp=TRUE");

    // ST calling an FBD block and an ST function, over an array.
    QVERIFY2(compilePou(project, "Cycle", &engine, &error), qPrintable(error));
    engine.scan();
    expectValues(engine, "Values[3]=3; Sum=18; Shifted=118");

    // Line 1 is the empty first line of the CDATA section.
    QVERIFY(!compilePou(project, "Broken", &engine, &error));
    QVERIFY2(error.contains(QLatin1String("ST program Broken, line 3, column 9")),
             qPrintable(error));
}

void TestStEngine::fbdcheckSimulatesAnStProgramAndPointsAtItsErrors()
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
    QString out, err;
    const QString file = fixture("st_mixed.xml");
    const QString simulate = QStringLiteral("--simulate"), pou = QStringLiteral("--pou");
    QCOMPARE(run({file, simulate, QStringLiteral("1"), pou, QStringLiteral("Cycle")}, &out, &err),
             0);
    QVERIFY2(out.trimmed() == QLatin1String("0,0,5,18,118,1,2,3,4"), qPrintable(out + err));
    QVERIFY(run({file, simulate, QStringLiteral("1"), pou, QStringLiteral("Broken")}, &out, &err)
            != 0);
    QVERIFY2(err.contains(QLatin1String("line 3, column 9")), qPrintable(err));
#endif
}

void TestStEngine::stBodiesThatMultiplyAreRefusedBeforeTheyCompile_data()
{
    QTest::addColumn<QString>("pouType");
    QTest::addColumn<int>("fanOut");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("instances: two of two, three deep, run")
            << "functionBlock" << 2 << 3 << QString();
    QTest::newRow("instances: ten of ten, five deep")
            << "functionBlock" << 10 << 5 << "more than 10000 instances";
    QTest::newRow("calls: two of two, three deep, run") << "function" << 2 << 3 << QString();
    QTest::newRow("calls: ten of ten, six deep")
            << "function" << 10 << 6 << "more than 10000 instances";
}

void TestStEngine::stBodiesThatMultiplyAreRefusedBeforeTheyCompile()
{
    // L1 holds (or calls) fanOut of L2, L2 of L3, down to L<depth>, each in
    // ST: a function's body is compiled at each call, a function block's
    // at each instance, so the program is the product of the levels.
    QFETCH(QString, pouType);
    QFETCH(int, fanOut);
    QFETCH(int, depth);
    QFETCH(QString, refusal);
    const bool function = pouType == QLatin1String("function");
    Project project;
    for (int level = 1; level <= depth; ++level) {
        const QString name = QStringLiteral("L%1").arg(level);
        const QString next = QStringLiteral("L%1").arg(level + 1);
        QString declarations = QStringLiteral("X INT input");
        QString text = function ? name + QStringLiteral(" := X") : QStringLiteral("Y := X");
        for (int i = 0; level < depth && i < fanOut; ++i) {
            if (function) {
                text += QStringLiteral(" + %1(X)").arg(next);
            } else {
                declarations += QStringLiteral("; i%1 %2").arg(i).arg(next);
                text += QStringLiteral("; i%1(X := X)").arg(i);
            }
        }
        if (!function)
            declarations += QStringLiteral("; Y INT output");
        project.add(stPou(name, pouType, declarations, text + QLatin1Char(';'),
                          function ? QStringLiteral("INT") : QString()));
    }
    const CFBDDiagram main = function ? stPou("Main", "program", "R INT", "R := L1(1);")
                                      : stPou("Main", "program", "top L1", "top(X := 1);");
    CFBDEngine engine;
    QString error;
    const bool compiled = engine.compile(main, &error, project.resolver());
    if (refusal.isEmpty()) {
        QVERIFY2(compiled, qPrintable(error));
        return;
    }
    QVERIFY2(!compiled && error.contains(refusal), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestStEngine)
#include "tst_stengine.moc"
