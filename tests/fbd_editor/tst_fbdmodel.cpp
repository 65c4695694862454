// The diagram's rules apart from any file or window: which wires are
// allowed, and what undo brings back after a delete.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbddiagrammodel.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdwiringrule.h"

#include <QUndoStack>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

Q_DECLARE_METATYPE(CFBDPinRef)
Q_DECLARE_METATYPE(CFBDWiringRule::WireCheck)

namespace {

enum : qint64 { Ton = 1, Add, Ctu, And, InVar, OutVar };

// A TON, an ADD, a CTU, an AND and two variables; TON.Q already feeds AND.IN1,
// and CTU.R is held by a link to an element the editor keeps but does not
// show (a vendor's element in the body).
CFBDDiagram testDiagram()
{
    CFBDDiagram diagram;
    const char *types[] = {"TON", "ADD", "CTU", "AND", "inVariable", "outVariable"};
    qint64 id = Ton;
    for (const char *type : types) {
        const CFBDBlockType *entry = CFBDBlockLibrary::find(QLatin1String(type));
        Q_ASSERT(entry);
        CFBDElement element = CFBDBlockLibrary::instantiate(*entry);
        element.localId = id;
        element.position = QPointF(100 * id, 100);
        element.name = QStringLiteral("E%1").arg(id++);
        diagram.elements.insert(element.localId, element);
    }
    diagram.insertWire({Ton, 0, And, 0, {}});
    diagram.elements[Ctu].inputs[1].foreignRefId = 99;
    return diagram;
}

CFBDPinRef out(qint64 id, int index)
{
    return {id, true, index};
}

CFBDPinRef in(qint64 id, int index)
{
    return {id, false, index};
}

} // namespace

class TestFBDModel : public QObject
{
    Q_OBJECT

private slots:
    void wiringRules_data();
    void wiringRules();
    void undoAfterDeleteRestoresWiresOnTheSamePins();
    void wiresInOneGoEndAsOneByOne();
    void nothingChangesWithoutEditPermission();
    void aSceneOverAnEditorFollowsItsPermission();
};

void TestFBDModel::wiringRules_data()
{
    QTest::addColumn<CFBDPinRef>("from");
    QTest::addColumn<CFBDPinRef>("to");
    QTest::addColumn<CFBDWiringRule::WireCheck>("verdict");

    // Pin numbers: TON IN PT / Q ET; ADD IN1 IN2 / OUT; CTU CU R PV / Q CV;
    // AND IN1 IN2 / OUT; the variables have one pin each.
    QTest::newRow("INT output -> ANY_NUM input")
            << out(Ctu, 1) << in(Add, 0) << CFBDWiringRule::WireFits;
    QTest::newRow("BOOL output -> ANY_NUM input")
            << out(Ton, 0) << in(Add, 1) << CFBDWiringRule::TypeMismatch;
    // ADD of two TIMEs is ADD_TIME (time arithmetic overloads ADD).
    QTest::newRow("TIME output -> ADD input")
            << out(Ton, 1) << in(Add, 0) << CFBDWiringRule::WireFits;
    QTest::newRow("INT output -> TIME input")
            << out(Ctu, 1) << in(Ton, 1) << CFBDWiringRule::TypeMismatch;
    QTest::newRow("BOOL output -> BOOL input")
            << out(Ton, 0) << in(Ctu, 0) << CFBDWiringRule::WireFits;
    QTest::newRow("ANY_NUM output -> INT input")
            << out(Add, 0) << in(Ctu, 2) << CFBDWiringRule::WireFits;
    QTest::newRow("ANY_NUM output -> BOOL input")
            << out(Add, 0) << in(Ton, 0) << CFBDWiringRule::TypeMismatch;
    // AND.IN2 is ANY_BIT, bound to BOOL by the TON.Q wired into IN1.
    QTest::newRow("INT output -> BOOL input")
            << out(Ctu, 1) << in(And, 1) << CFBDWiringRule::TypeMismatch;
    QTest::newRow("input held by a kept link")
            << out(Ton, 0) << in(Ctu, 1) << CFBDWiringRule::InputTaken;
    QTest::newRow("ANY_BIT output -> BOOL input")
            << out(And, 0) << in(Ton, 0) << CFBDWiringRule::WireFits;
    QTest::newRow("ANY variable -> BOOL input")
            << out(InVar, 0) << in(Ton, 0) << CFBDWiringRule::WireFits;
    QTest::newRow("BOOL output -> ANY variable")
            << out(Ton, 0) << in(OutVar, 0) << CFBDWiringRule::WireFits;
    QTest::newRow("input -> input") << in(Add, 0) << in(Ctu, 2) << CFBDWiringRule::InputToInput;
    QTest::newRow("output -> output")
            << out(Ton, 0) << out(Ctu, 0) << CFBDWiringRule::OutputToOutput;
    QTest::newRow("second wire into an input")
            << out(Ctu, 0) << in(And, 0) << CFBDWiringRule::InputTaken;
    QTest::newRow("an output feeds a second input")
            << out(Ton, 0) << in(And, 1) << CFBDWiringRule::WireFits;
    QTest::newRow("feedback into the own block")
            << out(And, 0) << in(And, 1) << CFBDWiringRule::WireFits;
    QTest::newRow("drawn from the input end")
            << in(Add, 0) << out(Ctu, 1) << CFBDWiringRule::WireFits;
    QTest::newRow("pin beyond the last") << out(Ton, 2) << in(Ctu, 0) << CFBDWiringRule::NoSuchPin;
}

void TestFBDModel::wiringRules()
{
    QFETCH(CFBDPinRef, from);
    QFETCH(CFBDPinRef, to);
    QFETCH(CFBDWiringRule::WireCheck, verdict);

    CFBDDiagramEditor editor;
    editor.replaceDiagram(testDiagram());
    editor.setReadWrite(true);
    QSignalSpy refusals(&editor, &CFBDDiagramEditor::refused);

    const bool connected = editor.connectPins(from, to);
    QCOMPARE(connected, verdict == CFBDWiringRule::WireFits);
    QCOMPARE(editor.undoStack()->count(), connected ? 1 : 0);
    if (connected) {
        QCOMPARE(refusals.count(), 0);
        // Stored from the output to the input, whichever end the drag began at.
        const CFBDPinRef &output = from.output ? from : to;
        const CFBDPinRef &input = from.output ? to : from;
        const int index = editor.diagram().wireInto(input.elementId, input.index);
        QVERIFY(index >= 0);
        const CFBDWire wire = editor.diagram().wires.at(index);
        QCOMPARE(wire.fromId, output.elementId);
        QCOMPARE(wire.fromPin, output.index);
    } else {
        QCOMPARE(editor.diagram().wires.size(), 1);
        QCOMPARE(refusals.count(), 1);
        const QString said = refusals.first().first().toString();
        if (verdict == CFBDWiringRule::TypeMismatch) {
            // Names the two types, the output's first.
            const QString expected = QStringLiteral("Not connected: %1 output into %2 input")
                                             .arg(QString::fromLatin1(QTest::currentDataTag())
                                                          .section(QLatin1Char(' '), 0, 0),
                                                  QString::fromLatin1(QTest::currentDataTag())
                                                          .section(QLatin1Char(' '), 3, 3));
            QCOMPARE(said, expected);
        } else {
            QCOMPARE(said, CFBDWiringRule::text(verdict));
        }
    }
}

void TestFBDModel::undoAfterDeleteRestoresWiresOnTheSamePins()
{
    CFBDDiagramEditor editor;
    CFBDDiagramScene scene(&editor);
    editor.replaceDiagram(testDiagram());
    editor.setReadWrite(true);
    // The AND gets a wire out and a feedback wire besides the one in.
    QVERIFY(editor.connectPins(out(And, 0), in(OutVar, 0)));
    QVERIFY(editor.connectPins(out(And, 0), in(And, 1)));
    const CFBDDiagram before = editor.diagram();
    QCOMPARE(before.wiresOf(And).size(), 3);

    QVERIFY(editor.remove({And}));
    QVERIFY(!editor.diagram().element(And));
    QVERIFY(editor.diagram().wiresOf(And).isEmpty());
    QVERIFY(!scene.itemFor(And));

    QVERIFY(editor.undo());
    QVERIFY2(editor.diagram().sameContent(before),
             "undo should restore block and wires as they were");
    QVERIFY(scene.itemFor(And));
    for (const CFBDWire &wire : before.wiresOf(And))
        QVERIFY2(scene.wireItemInto(wire.toId, wire.toPin), "each wire should be drawn again");

    QVERIFY(editor.redo());
    QVERIFY(!editor.diagram().element(And));
    QCOMPARE(editor.diagram().wires.size(), before.wires.size() - 3);
}

void TestFBDModel::wiresInOneGoEndAsOneByOne()
{
    // Six wires, given out of input order, one of them twice on removal.
    CFBDDiagram diagram = testDiagram();
    diagram.wires.clear();
    const QVector<CFBDWire> all
            = {{Ctu, 1, Add, 0, {QPointF(1, 1)}},    {Ton, 0, And, 0, {}},   {Ctu, 1, Add, 1, {}},
               {Add, 0, OutVar, 0, {QPointF(2, 2)}}, {InVar, 0, Ton, 0, {}}, {Ton, 0, Ctu, 0, {}}};
    const QVector<CFBDWire> some = {all.at(3), all.at(0), all.at(3), all.at(5)};
    CFBDDiagramModel batch, single;
    batch.reset(diagram);
    single.reset(diagram);
    QSignalSpy added(&batch, &CFBDDiagramModel::wireAdded);
    QSignalSpy removed(&batch, &CFBDDiagramModel::wireRemoved);
    batch.addWires(all);
    for (const CFBDWire &wire : all)
        single.addWire(wire);
    QCOMPARE(added.size(), all.size());
    QVERIFY2(batch.diagram().wires == single.diagram().wires, "added: the same wires in order");
    for (int i = 1; i < all.size(); ++i)
        QVERIFY2(!CFBDDiagram::inputOrder(batch.diagram().wires.at(i),
                                          batch.diagram().wires.at(i - 1)),
                 "the wires stay sorted by input");

    batch.removeWires(some);
    for (const CFBDWire &wire : some)
        single.removeWire(wire);
    QCOMPARE(removed.size(), 3);
    QCOMPARE(batch.diagram().wires, single.diagram().wires);
    for (int i = 0; i < batch.diagram().wires.size(); ++i)
        QVERIFY2(batch.diagram().wires.at(i).points == single.diagram().wires.at(i).points,
                 "the wires left keep their routes");
    QCOMPARE(batch.diagram().wires.size(), all.size() - 3);
}

void TestFBDModel::nothingChangesWithoutEditPermission()
{
    // The gate in the editor itself, below any window: each changing call
    // is refused, the diagram and the history stay as they were.
    CFBDDiagramEditor editor;
    editor.replaceDiagram(testDiagram());
    editor.setReadWrite(true);
    QVERIFY(editor.placeBlock(QStringLiteral("NOT"), QPointF(10, 10)) > 0);
    const QByteArray clip = editor.copy({Ton, Add});
    QVERIFY(!clip.isEmpty());
    editor.setReadWrite(false);
    const CFBDDiagram before = editor.diagram();
    QSignalSpy refusals(&editor, &CFBDDiagramEditor::refused);

    QCOMPARE(editor.placeBlock(QStringLiteral("OR"), QPointF(0, 0)), qint64(-1));
    QVERIFY(!editor.moveElements({{Ton, QPointF(500, 500)}}));
    QVERIFY(!editor.connectPins(out(Ctu, 1), in(Add, 0)));
    QVERIFY(!editor.remove({Ton}));
    QVERIFY(!editor.renameElement(Ton, QStringLiteral("T")));
    QVERIFY(!editor.align(CFBDDiagramEditor::AlignLeft, {Ton, Add}));
    QVERIFY(!editor.paste(clip, QPointF(20, 20)));
    QVERIFY(!editor.undo());
    QVERIFY(!editor.openDiagram(CFBDDiagram()));
    QCOMPARE(refusals.count(), 9);
    QVERIFY(editor.diagram().sameContent(before));
    QCOMPARE(editor.undoStack()->count(), 1);
    QCOMPARE(editor.undoStack()->index(), 1);
    QVERIFY2(!editor.copy({Ton}).isEmpty(), "copying is looking, and stays possible");
}

void TestFBDModel::aSceneOverAnEditorFollowsItsPermission()
{
    // No window connects the two: the scene itself follows the editor, so
    // that any canvas over an editor lets blocks be dragged exactly while
    // the diagram may be changed.
    CFBDDiagramEditor editor;
    CFBDDiagramScene scene(&editor);
    editor.replaceDiagram(testDiagram());
    QGraphicsItem *item = scene.itemFor(Ton);
    QVERIFY(item);
    QVERIFY2(!(item->flags() & QGraphicsItem::ItemIsMovable), "a new editor is read-only");
    editor.setReadWrite(true);
    QVERIFY2(item->flags() & QGraphicsItem::ItemIsMovable, "permission should make blocks movable");
    editor.setReadWrite(false);
    QVERIFY2(!(item->flags() & QGraphicsItem::ItemIsMovable),
             "withdrawing permission should pin the blocks again");
}

QTEST_MAIN(TestFBDModel)
#include "tst_fbdmodel.moc"
