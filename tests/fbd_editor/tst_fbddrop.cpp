// Wiring by dropping, through the window with the mouse: a block from the
// library let go on a wire takes its place, one let go with an input by a
// free output is wired to it, and a wire whose types do not fit is left
// alone with the reason; a block of the diagram with no wire does the same
// when moved there. Each is one undo step, and the target is drawn while
// the block is dragged.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "layout/cfbdblockgeometry.h"
#include "rules/cfbdblocklibrary.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qmimedata.h>
#include <QtGui/qevent.h>

namespace {

// ui_project_plant.xml: Start 1 and Enable 2 feed Gate G1 (3), which drives
// Lamp 4; Level 5 and the constant 10 (6) feed GT 7, which drives High 8.
const qint64 startVar = 1, gate = 3, levelVar = 5, greater = 7, high = 8;

enum Spot { OnStartWire, OnLevelWire, ByGreaterOutput };

// The middle of the wire's longest run, where a person aims.
QPointF middleOf(const CFBDWireItem *wire)
{
    const QVector<QPointF> &route = wire->route();
    QLineF longest;
    for (int i = 1; i < route.size(); ++i) {
        const QLineF run(wire->mapToScene(route.at(i - 1)), wire->mapToScene(route.at(i)));
        if (run.length() > longest.length())
            longest = run;
    }
    return longest.center();
}

} // namespace

Q_DECLARE_METATYPE(Spot)

class TestFBDDrop : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aBlockDroppedFromTheLibraryWiresItselfIn_data();
    void aBlockDroppedFromTheLibraryWiresItselfIn();
    void anUnwiredBlockMovedOntoAWireTakesItsPlace();

private:
    QPointF spot(Spot where) const;
    // The mark drawn over the target while dragging: 1 fits, 0 refused,
    // -1 none.
    int targetMark() const;
    bool hasWire(qint64 fromId, int fromPin, qint64 toId, int toPin) const
    {
        for (const CFBDWire &wire : m_editor->diagram().wires) {
            if (wire.fromId == fromId && wire.fromPin == fromPin && wire.toId == toId
                && wire.toPin == toPin)
                return true;
        }
        return false;
    }
};

void TestFBDDrop::initTestCase()
{
    useOwnFolder();
}

void TestFBDDrop::init()
{
    openWindow("ui_project_plant", CFBDQuestions::Discard);
    // Nothing of the fixture lies under the spots the blocks are dropped at.
    QVERIFY(hasWire(startVar, 0, gate, 0));
    QVERIFY(hasWire(levelVar, 0, greater, 0));
}

void TestFBDDrop::cleanup()
{
    closeWindow();
}

QPointF TestFBDDrop::spot(Spot where) const
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    switch (where) {
    case OnStartWire:
        return middleOf(scene->wireItemInto(gate, 0));
    case OnLevelWire:
        return middleOf(scene->wireItemInto(greater, 0));
    case ByGreaterOutput: {
        // A NOT's input a few units off GT's output.
        const CFBDElement inverter
                = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QStringLiteral("NOT")));
        return scene->itemFor(greater)->pinScenePos(true, 0)
                - CFBDBlockGeometry::inputPoint(inverter, 0) + QPointF(6, 4);
    }
    }
    return QPointF();
}

int TestFBDDrop::targetMark() const
{
    for (QGraphicsItem *item : sceneOf(m_window)->items()) {
        if (item->data(0).toString() == QLatin1String("dropTarget"))
            return item->data(1).toBool() ? 1 : 0;
    }
    return -1;
}

void TestFBDDrop::aBlockDroppedFromTheLibraryWiresItselfIn_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<Spot>("where");
    QTest::addColumn<bool>("wired");
    QTest::newRow("NOT on a BOOL wire: inserted") << "NOT" << OnStartWire << true;
    QTest::newRow("ADD on a BOOL wire: refused") << "ADD" << OnStartWire << false;
    QTest::newRow("NOT on an INT wire: refused") << "NOT" << OnLevelWire << false;
    // Its input takes the wire's BOOL; its INT output does not fit the wire's input.
    QTest::newRow("BOOL_TO_INT on a BOOL wire: refused") << "BOOL_TO_INT" << OnStartWire << false;
    QTest::newRow("NOT by a free BOOL output: wired") << "NOT" << ByGreaterOutput << true;
}

void TestFBDDrop::aBlockDroppedFromTheLibraryWiresItselfIn()
{
    QFETCH(QString, typeName);
    QFETCH(Spot, where);
    QFETCH(bool, wired);
    if (where == ByGreaterOutput) {
        // GT's output made free.
        const CFBDWire out = m_editor->diagram().wires.at(m_editor->diagram().wireInto(high, 0));
        QVERIFY(m_editor->remove({}, {out}));
    }
    const CFBDDiagram before = m_editor->diagram();
    const int steps = m_editor->undoStack()->index();

    QMimeData data;
    data.setData(CFBDDiagramScene::blockMimeType(), typeName.toUtf8());
    const QPoint at = viewPos(spot(where));
    QDragEnterEvent enter(at - QPoint(40, 30), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport(), &enter);
    QCOMPARE(targetMark(), -1);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &move);
    QVERIFY2(targetMark() == (wired ? 1 : 0), "the target is drawn in the colour of its fit");
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &drop);
    QCOMPARE(targetMark(), -1);

    const CFBDDiagram &after = m_editor->diagram();
    QCOMPARE(after.elements.size(), before.elements.size() + 1);
    const qint64 id = sceneOf(m_window)->selectedElements().value(0, -1);
    QCOMPARE(after.element(id)->typeName, typeName);
    QCOMPARE(m_editor->undoStack()->index(), steps + 1);
    if (!wired) {
        QCOMPARE(after.wires, before.wires);
        QVERIFY2(statusOf(m_window).contains(QStringLiteral("Not wired")),
                 qPrintable(statusOf(m_window)));
        QVERIFY2(typeName != QLatin1String("BOOL_TO_INT")
                         || statusOf(m_window).contains(QStringLiteral("INT output")),
                 qPrintable(statusOf(m_window)));
        return;
    }
    if (where == OnStartWire) {
        QVERIFY2(!hasWire(startVar, 0, gate, 0), "the wire it was dropped on is replaced");
        QVERIFY(hasWire(startVar, 0, id, 0));
        QVERIFY(hasWire(id, 0, gate, 0));
        QCOMPARE(after.wires.size(), before.wires.size() + 1);
    } else {
        QVERIFY(hasWire(greater, 0, id, 0));
        QCOMPARE(after.wires.size(), before.wires.size() + 1);
    }
    // One step back: as before the drop.
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().elements.size(), before.elements.size());
    QCOMPARE(m_editor->diagram().wires, before.wires);
}

void TestFBDDrop::anUnwiredBlockMovedOntoAWireTakesItsPlace()
{
    const qint64 id = m_editor->placeBlock(QStringLiteral("NOT"), QPointF(700, 600));
    QVERIFY(id > 0);
    const CFBDDiagram before = m_editor->diagram();
    const int steps = m_editor->undoStack()->index();
    CFBDBlockItem *item = sceneOf(m_window)->itemFor(id);
    const QPoint from = viewPos(item->sceneBody().center());
    const QPoint to = viewPos(spot(OnStartWire));
    sendMouse(viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseMove, to, Qt::LeftButton);
    QCOMPARE(targetMark(), 1);
    sendMouse(viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    QCOMPARE(targetMark(), -1);

    QVERIFY(m_editor->diagram().element(id)->position != before.element(id)->position);
    QVERIFY(!hasWire(startVar, 0, gate, 0));
    QVERIFY(hasWire(startVar, 0, id, 0));
    QVERIFY(hasWire(id, 0, gate, 0));
    QCOMPARE(m_editor->undoStack()->index(), steps + 1);
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().wires, before.wires);
    QCOMPARE(m_editor->diagram().element(id)->position, before.element(id)->position);

    // A block with a wire moves on its own: dragging is not rewiring.
    const QPointF start = m_editor->diagram().element(startVar)->position;
    const QPoint grip = viewPos(sceneOf(m_window)->itemFor(startVar)->sceneBody().center());
    const QPoint over = viewPos(spot(OnLevelWire));
    sendMouse(viewport(), QEvent::MouseButtonPress, grip, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseMove, (grip + over) / 2, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseMove, over, Qt::LeftButton);
    QCOMPARE(targetMark(), -1);
    sendMouse(viewport(), QEvent::MouseButtonRelease, over, Qt::NoButton);
    QVERIFY(m_editor->diagram().element(startVar)->position != start);
    QCOMPARE(m_editor->diagram().wires, before.wires);
}

QTEST_MAIN(TestFBDDrop)
#include "tst_fbddrop.moc"
