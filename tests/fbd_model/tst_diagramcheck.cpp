// The Check Diagram rules, one table of small diagrams and what the check
// must say about each: no more, no less.

#include "files/cfbddiagramstore.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbddiagramcheck.h"

#include <QtTest/qtest.h>

namespace {

// Builds a diagram one element at a time; blocks come from the library.
struct Build
{
    Build &block(qint64 id, const char *type, const char *instance = "")
    {
        CFBDElement e;
        if (const CFBDBlockType *known = CFBDBlockLibrary::find(QLatin1String(type))) {
            e = CFBDBlockLibrary::instantiate(*known);
        } else {
            CFBDPin in, out;
            in.name = QStringLiteral("IN");
            out.name = QStringLiteral("OUT");
            e.inputs = {in};
            e.outputs = {out};
        }
        e.kind = CFBDElement::Block;
        e.typeName = QLatin1String(type);
        e.name = QString::fromUtf8(instance);
        return add(id, e);
    }
    Build &variable(qint64 id, CFBDElement::Kind kind, const char *expression)
    {
        CFBDElement e;
        e.kind = kind;
        e.name = QString::fromUtf8(expression);
        if (kind != CFBDElement::InVariable && kind != CFBDElement::Continuation
            && kind != CFBDElement::Label && kind != CFBDElement::Comment)
            e.inputs = {CFBDPin()};
        if (kind == CFBDElement::InVariable || kind == CFBDElement::InOutVariable
            || kind == CFBDElement::Continuation)
            e.outputs = {CFBDPin()};
        return add(id, e);
    }
    Build &in(qint64 id, const char *expression)
    {
        return variable(id, CFBDElement::InVariable, expression);
    }
    Build &out(qint64 id, const char *expression)
    {
        return variable(id, CFBDElement::OutVariable, expression);
    }
    Build &wire(qint64 from, int fromPin, qint64 to, int toPin)
    {
        CFBDWire w;
        w.fromId = from;
        w.fromPin = fromPin;
        w.toId = to;
        w.toPin = toPin;
        d.insertWire(w);
        return *this;
    }
    Build &declare(const char *name, const char *type, bool constant = false)
    {
        CFBDVariable v;
        v.name = QLatin1String(name);
        v.type = QLatin1String(type);
        v.constant = constant;
        d.variables.append(v);
        return *this;
    }
    Build &order(qint64 id, qint64 executionOrder)
    {
        d.elements[id].executionOrderId = executionOrder;
        return *this;
    }
    Build &add(qint64 id, CFBDElement e)
    {
        e.localId = id;
        e.position = QPointF(id * 100, 0);
        d.elements.insert(id, e);
        return *this;
    }
    // x AND y -> z, all declared BOOL.
    static Build clean()
    {
        Build b;
        b.in(1, "x").in(2, "y").block(3, "AND").out(4, "z");
        b.wire(1, 0, 3, 0).wire(2, 0, 3, 1).wire(3, 0, 4, 0);
        b.declare("x", "BOOL").declare("y", "BOOL").declare("z", "BOOL");
        return b;
    }
    CFBDDiagram d;
};

} // namespace

Q_DECLARE_METATYPE(CFBDDiagram)

class TestDiagramCheck : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void projectBlockTypesAreKnown();
};

void TestDiagramCheck::check_data()
{
    QTest::addColumn<CFBDDiagram>("diagram");
    // "E 3 words" / "W 3 words": severity, element (-1: the declarations)
    // and words the text holds, in the order the check gives them.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("clean") << Build::clean().d << QStringList();
    QTest::newRow("empty") << CFBDDiagram() << QStringList();

    Build b = Build::clean();
    b.d.wires.removeAt(b.d.wireInto(3, 1));
    QTest::newRow("function input open") << b.d << QStringList {QStringLiteral("E 3 IN2")};

    // A function's body writes its result into the variable named after
    // the function, which its return type declares.
    b = Build::clean();
    b.out(5, "Gate").wire(3, 0, 5, 0);
    b.d.pouName = QStringLiteral("Gate");
    b.d.pouType = QStringLiteral("function");
    QTest::newRow("a function's result is declared by its return type") << b.d << QStringList();
    b.d.pouType = QStringLiteral("program");
    QTest::newRow("a program has no result of its name")
            << b.d << QStringList {QStringLiteral("E 5 Gate is not declared")};

    // Initial values are literals of their type; a unit typed after one is
    // no literal at all.
    b = Build::clean();
    b.d.variables[0].initialValue = QStringLiteral("TRUE");
    b.d.variables[1].initialValue = QStringLiteral("BOOL#0");
    b.d.variables[2].initialValue = QStringLiteral("1");
    b.declare("Level", "REAL").declare("Rate", "INT").declare("Wait", "TIME");
    b.d.variables[3].initialValue = QStringLiteral("0.5");
    b.d.variables[4].initialValue = QStringLiteral("16#7FFF");
    b.d.variables[5].initialValue = QStringLiteral("T#1h2m");
    QTest::newRow("initial values of their types") << b.d << QStringList();
    b.d.variables[3].initialValue = QStringLiteral("0.5 ft");
    b.d.variables[4].initialValue = QStringLiteral("32768");
    QTest::newRow("an initial value that is not of its type")
            << b.d
            << QStringList {QStringLiteral("E -1 0.5 ft is no initial value for Level"),
                            QStringLiteral("E -1 32768 is no initial value for Rate")};

    b = Build();
    b.in(1, "TRUE").block(2, "TON", "T1").wire(1, 0, 2, 0);
    QTest::newRow("function block input may stay open") << b.d << QStringList();
    CFBDPin io;
    io.name = QStringLiteral("BUF");
    io.inOut = true;
    b.d.elements[2].inputs.append(io);
    b.d.elements[2].outputs.append(io);
    QTest::newRow("in-out must be given one")
            << b.d << QStringList {QStringLiteral("E 2 in-out BUF")};

    b = Build();
    b.in(1, "x").in(2, "y").block(3, "AND").out(4, "z");
    b.d.elements[3].inputs.prepend(CFBDPin());
    b.d.elements[3].inputs[0].name = QStringLiteral("EN");
    b.wire(1, 0, 3, 1).wire(2, 0, 3, 2).wire(3, 0, 4, 0);
    QTest::newRow("a function's EN may stay open") << b.d << QStringList();

    b = Build::clean();
    b.d.elements[2].name = QStringLiteral("q");
    QTest::newRow("undeclared variable")
            << b.d << QStringList {QStringLiteral("E 2 q is not declared")};
    b.d.variables.clear();
    QTest::newRow("no declarations: not checked") << b.d << QStringList();

    b = Build::clean();
    b.d.variables[0].type = QStringLiteral("INT");
    QTest::newRow("mistyped variable")
            << b.d << QStringList {QStringLiteral("E 3 x is INT, AND (3).IN1 takes BOOL")};
    b = Build::clean();
    b.d.elements[1].name = QStringLiteral("x.field");
    b.d.elements[2].name = QStringLiteral("16#FF");
    QTest::newRow("structured access and literals") << b.d << QStringList();

    b = Build();
    b.in(1, "TRUE").block(2, "TON", "T1").block(3, "ADD").wire(2, 0, 3, 0).wire(1, 0, 3, 1);
    QTest::newRow("wire types do not fit")
            << b.d << QStringList {QStringLiteral("E 3 T1.Q is BOOL, ADD (3).IN1 takes ANY_NUM")};

    // A generic input is held to what the block's other inputs bind it to,
    // as wiring holds a new wire.
    b = Build();
    b.in(1, "flag").in(2, "n").block(3, "MAX");
    b.wire(1, 0, 3, 0).wire(2, 0, 3, 1);
    b.declare("flag", "BOOL").declare("n", "INT");
    QTest::newRow("a generic block fed BOOL and INT")
            << b.d
            << QStringList {QStringLiteral("E 3 flag is BOOL, MAX (3).IN1 takes INT"),
                            QStringLiteral("E 3 n is INT, MAX (3).IN2 takes BOOL")};
    // ADD of a TOD and a TIME gives a TOD (time arithmetic).
    b = Build();
    b.in(1, "start").in(2, "delay").block(3, "ADD").out(4, "due");
    b.wire(1, 0, 3, 0).wire(2, 0, 3, 1).wire(3, 0, 4, 0);
    b.declare("start", "TOD").declare("delay", "TIME").declare("due", "TOD");
    QTest::newRow("ADD of a TOD and a TIME") << b.d << QStringList();
    b.d.variables[2].type = QStringLiteral("TIME");
    QTest::newRow("ADD of a TOD and a TIME into a TIME")
            << b.d << QStringList {QStringLiteral("E 4 ADD (3).OUT is TOD, due takes TIME")};
    b = Build();
    b.in(1, "start").in(2, "delay").in(5, "more").block(3, "ADD").out(4, "due");
    b.d.elements[3].inputs.append(b.d.elements[3].inputs.at(1));
    b.d.elements[3].inputs[2].name = QStringLiteral("IN3");
    b.wire(1, 0, 3, 0).wire(2, 0, 3, 1).wire(5, 0, 3, 2).wire(3, 0, 4, 0);
    b.declare("start", "TOD")
            .declare("delay", "TIME")
            .declare("more", "TIME")
            .declare("due", "TOD");
    QTest::newRow("a third input of ADD of a TOD")
            << b.d << QStringList {QStringLiteral("E 3 more is TIME, ADD (3).IN3 takes ANY_NUM")};
    b.d.variables[0].type = QStringLiteral("TIME");
    b.d.variables[3].type = QStringLiteral("TIME");
    QTest::newRow("ADD of three TIMEs") << b.d << QStringList();
    b = Build();
    b.in(1, "start").in(2, "delay").block(3, "ADD").out(4, "due");
    b.wire(1, 0, 3, 0).wire(2, 0, 3, 1).wire(3, 0, 4, 0);
    b.declare("start", "TOD").declare("delay", "TOD").declare("due", "TOD");
    QTest::newRow("ADD of two TODs")
            << b.d
            << QStringList {QStringLiteral("E 3 start is TOD, ADD (3).IN1 takes ANY_NUM"),
                            QStringLiteral("E 3 delay is TOD, ADD (3).IN2 takes TIME"),
                            QStringLiteral("E 4 ADD (3).OUT is ANY_NUM, due takes TOD")};

    b = Build();
    b.block(1, "TON", "T1").block(2, "TOF", "t1").block(3, "TP", "T2");
    QTest::newRow("two instances, one name (any case)")
            << b.d
            << QStringList {QStringLiteral("E 1 2 instances"), QStringLiteral("E 2 2 instances")};

    b = Build();
    b.block(1, "TON", "1 bad").block(2, "CTU");
    QTest::newRow("invalid identifier, missing instance name")
            << b.d
            << QStringList {QStringLiteral("E 1 instance name \"1 bad\" is not valid"),
                            QStringLiteral("E 2 no instance name")};

    b = Build();
    b.in(1, "TRUE").block(2, "MYSTERY", "M").wire(1, 0, 2, 0);
    QTest::newRow("unknown block type") << b.d << QStringList {QStringLiteral("W 2 MYSTERY")};

    // OR.OUT -> AND.IN1, AND.OUT -> OR.IN2.
    b = Build();
    b.in(1, "a").block(2, "OR").block(3, "AND").in(4, "c");
    b.wire(1, 0, 2, 0).wire(3, 0, 2, 1).wire(2, 0, 3, 0).wire(4, 0, 3, 1);
    QTest::newRow("loop") << b.d
                          << QStringList {QStringLiteral("W 2 loop through OR (2), AND (3)")};
    b.order(2, 1).order(3, 2);
    QTest::newRow("loop in execution order") << b.d << QStringList();
    b.order(3, 0);
    QTest::newRow("loop partly ordered") << b.d << QStringList {QStringLiteral("W 2 loop")};
    b = Build();
    b.in(1, "TRUE").block(2, "AND").variable(3, CFBDElement::InOutVariable, "fb");
    b.wire(1, 0, 2, 0).wire(2, 0, 3, 0).wire(3, 0, 2, 1);
    QTest::newRow("loop through a feedback variable") << b.d << QStringList();
    b = Build();
    b.block(1, "NOT").wire(1, 0, 1, 0);
    QTest::newRow("a block into itself")
            << b.d << QStringList {QStringLiteral("W 1 loop through NOT")};

    b = Build::clean();
    b.out(5, "Z").wire(3, 0, 5, 0);
    QTest::newRow("output written twice") << b.d
                                          << QStringList {QStringLiteral("W 4 written 2 times"),
                                                          QStringLiteral("W 5 written 2 times")};
    b = Build::clean();
    b.out(5, "z");
    QTest::newRow("an unwired output writes nothing")
            << b.d << QStringList {QStringLiteral("W 5 Nothing is wired into z")};

    b = Build::clean();
    b.d.variables[2].constant = true;
    QTest::newRow("constant written")
            << b.d << QStringList {QStringLiteral("E 4 declared constant")};

    b = Build::clean();
    b.block(5, "TON", "T1");
    b.declare("T2", "TOF");
    b.block(6, "TOF", "T2").block(7, "TP", "T3");
    b.declare("T3", "TON");
    QTest::newRow("instances against declarations")
            << b.d
            << QStringList {QStringLiteral("E 5 instance T1 of TON is not declared"),
                            QStringLiteral("E 7 declared as TON, not TP")};

    b = Build();
    b.in(1, "TRUE").variable(2, CFBDElement::Connector, "Carry").wire(1, 0, 2, 0);
    b.variable(3, CFBDElement::Continuation, "carry");
    b.variable(4, CFBDElement::Continuation, "Nowhere");
    b.variable(5, CFBDElement::Jump, "Done").variable(6, CFBDElement::Jump, "Elsewhere");
    b.variable(7, CFBDElement::Label, "Done");
    QTest::newRow("links and jumps") << b.d
                                     << QStringList {QStringLiteral("E 4 Nowhere has no connector"),
                                                     QStringLiteral("E 6 no such label")};

    b = Build::clean();
    b.declare("bad name", "BOOL").declare("X", "BOOL");
    QTest::newRow("declarations") << b.d
                                  << QStringList {
                                             QStringLiteral("E -1 \"bad name\" is not valid"),
                                             QStringLiteral("E -1 X is declared more than once")};
}

void TestDiagramCheck::check()
{
    QFETCH(CFBDDiagram, diagram);
    QFETCH(QStringList, expected);
    const QVector<CFBDProblem> problems = CFBDDiagramCheck::check(diagram);
    QStringList found;
    for (const CFBDProblem &p : problems)
        found << QStringLiteral("%1 %2 %3")
                         .arg(p.severity == CFBDProblem::Error ? QLatin1Char('E')
                                                               : QLatin1Char('W'))
                         .arg(p.elementId)
                         .arg(p.text);
    const QString all = found.join(QLatin1String(" | "));
    QVERIFY2(found.size() == expected.size(), qPrintable(all));
    for (int i = 0; i < expected.size(); ++i) {
        const QString head = expected.at(i).section(QLatin1Char(' '), 0, 1);
        const QString words = expected.at(i).section(QLatin1Char(' '), 2);
        QVERIFY2(found.at(i).section(QLatin1Char(' '), 0, 1) == head
                         && found.at(i).section(QLatin1Char(' '), 2).contains(words),
                 qPrintable(QStringLiteral("expected \"%1\", found: %2").arg(expected.at(i), all)));
    }
}

void TestDiagramCheck::projectBlockTypesAreKnown()
{
    // The program uses the project's own function and function block.
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(QStringLiteral(FBD_FIXTURES "/function_first.xml"),
                                        &diagram, &error),
             qPrintable(error));
    for (const CFBDProblem &problem : CFBDDiagramCheck::check(diagram))
        QVERIFY2(!problem.text.contains(QLatin1String("Unknown block type")),
                 qPrintable(problem.text));
    // Without its project the same blocks are unknown.
    diagram.project.reset();
    int unknown = 0;
    for (const CFBDProblem &problem : CFBDDiagramCheck::check(diagram))
        unknown += problem.text.contains(QLatin1String("Unknown block type")) ? 1 : 0;
    QCOMPARE(unknown, 2);
}

QTEST_MAIN(TestDiagramCheck)
#include "tst_diagramcheck.moc"
