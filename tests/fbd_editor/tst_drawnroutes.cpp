// Every wire an edit makes or moves is saved with the route the canvas
// draws for it, and a wire the user did not touch is saved as the file had
// it. three_input_block.xml is hand written as other tools write: its wires
// into IN1, IN2 and Total have no points, the one into IN3 has two.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdwirerouter.h"
#include "layout/cfbdwireroutes.h"
#include "routecheck.h"
#include "rules/cfbdblocklibrary.h"
#include "windowfixture.h"

#include <QUndoStack>

namespace {

const char *const fixture = "three_input_block";
// The fixture's elements: FlowA, FlowB, FlowC feed ADD; ADD feeds Total.
const qint64 flowA = 1, add = 4, total = 5;

QPointF pinAt(const CFBDDiagram &diagram, qint64 id, bool output, int index)
{
    const CFBDElement *element = diagram.element(id);
    if (!element)
        return {};
    return element->position
            + (output ? CFBDBlockGeometry::outputPoint(*element, index)
                      : CFBDBlockGeometry::inputPoint(*element, index));
}

QRectF bodyOfAt(const CFBDElement &element)
{
    return CFBDBlockGeometry::body(element).translated(element.position);
}

QVector<QPointF> routeOf(const CFBDWire &wire)
{
    return QVector<QPointF>(wire.points.crbegin(), wire.points.crend());
}

} // namespace

class TestDrawnRoutes : public WindowSuite
{
    Q_OBJECT

public:
    enum Edit { Draw, KeyboardWire, ReEnd, DragBlock, ShowEnEno, AddInput, DropOnWire, Paste };
    Q_ENUM(Edit)

private slots:
    void initTestCase() { useOwnFolder(); }
    void init() { openWindow(fixture, CFBDQuestions::Save); }
    void cleanup() { closeWindow(); }

    void aDrawnWireIsSavedReadBackAndUndoneAsTheCanvasDrawsIt();
    void everyWireAnEditMakesOrMovesIsSavedAsDrawn_data();
    void everyWireAnEditMakesOrMovesIsSavedAsDrawn();
    void aLargeBatchRoutesAroundTheBlocksInTheWayAsOneWireAlone();

private:
    void drag(const QPointF &from, const QPointF &to)
    {
        QWidget *view = viewport();
        sendMouse(view, QEvent::MouseButtonPress, viewPos(from), Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, viewPos((from + to) / 2), Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, viewPos(to), Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, viewPos(to), Qt::NoButton);
    }
    QPointF pinOnCanvas(qint64 id, bool output, int index) const
    {
        return sceneOf(m_window)->itemFor(id)->pinScenePos(output, index);
    }
    // What the file holds for each wire against what the canvas draws: a
    // route stored at right angles from pin to pin and drawn as stored, or
    // the file's own form on a wire whose pins stayed where the file had
    // them. *stored: how many wires now hold a route they did not hold.
    void checkSaved(const CFBDDiagram &before, int *stored);
};

void TestDrawnRoutes::checkSaved(const CFBDDiagram &before, int *stored)
{
    const CFBDDiagram written = saved(fixture);
    const CFBDDiagramScene *scene = sceneOf(m_window);
    *stored = 0;
    for (const CFBDWire &wire : written.wires) {
        const QPointF from = pinAt(written, wire.fromId, true, wire.fromPin);
        const QPointF to = pinAt(written, wire.toId, false, wire.toPin);
        const int index = before.wireInto(wire.toId, wire.toPin);
        const bool untouched = index >= 0 && before.wires.at(index) == wire
                && before.wires.at(index).points == wire.points
                && pinAt(before, wire.fromId, true, wire.fromPin) == from
                && pinAt(before, wire.toId, false, wire.toPin) == to;
        const QString name = QStringLiteral("wire %1.%2 -> %3.%4: ")
                                     .arg(wire.fromId)
                                     .arg(wire.fromPin)
                                     .arg(wire.toId)
                                     .arg(wire.toPin);
        if (untouched)
            continue;
        const QVector<QPointF> route = routeOf(wire);
        const CFBDWireItem *item = scene->wireItemInto(wire.toId, wire.toPin);
        QVERIFY2(!route.isEmpty(), qPrintable(name + QStringLiteral("saved without its route")));
        QVERIFY2(orthogonal(route), qPrintable(name + routeText(route)));
        QVERIFY2(route.first() == from && route.last() == to,
                 qPrintable(name + routeText(route) + QStringLiteral(" not on its pins")));
        QVERIFY2(item, qPrintable(name + QStringLiteral("not drawn")));
        QVERIFY2(item->route() == route,
                 qPrintable(name + QStringLiteral("drawn ") + routeText(item->route())
                            + QStringLiteral(", saved ") + routeText(route)));
        if (index < 0 || before.wires.at(index).points.isEmpty())
            ++*stored;
    }
}

void TestDrawnRoutes::aDrawnWireIsSavedReadBackAndUndoneAsTheCanvasDrawsIt()
{
    // Below and right of ADD: the wire from its output needs bends.
    const qint64 move = m_editor->placeBlock(QStringLiteral("MOVE"), QPointF(420, 220));
    QVERIFY(move > 0);
    const CFBDDiagram before = m_editor->diagram();
    const int steps = m_editor->undoStack()->count();
    drag(pinOnCanvas(add, true, 0), pinOnCanvas(move, false, 0));
    QVERIFY2(m_editor->diagram().wireInto(move, 0) >= 0, qPrintable(statusOf(m_window)));
    QCOMPARE(m_editor->undoStack()->count(), steps + 1);
    const QVector<QPointF> drawn = sceneOf(m_window)->wireItemInto(move, 0)->route();
    QVERIFY2(drawn.size() > 2, qPrintable(routeText(drawn)));

    // Undo takes the wire and its route away together; redo brings both.
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QVERIFY(m_editor->diagram().sameContent(before));
    QVERIFY(!sceneOf(m_window)->wireItemInto(move, 0));
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    const int index = m_editor->diagram().wireInto(move, 0);
    QVERIFY(index >= 0);
    QCOMPARE(routeOf(m_editor->diagram().wires.at(index)), drawn);

    action("actionSave")->trigger();
    int stored = 0;
    checkSaved(before, &stored);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stored, 1);
    const CFBDDiagram written = saved(fixture);
    QCOMPARE(routeOf(written.wires.at(written.wireInto(move, 0))), drawn);

    // Read back in a window of its own: drawn through the saved points.
    delete m_window;
    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QLatin1String(fixture));
    QCoreApplication::processEvents();
    const CFBDWireItem *reread = sceneOf(m_window)->wireItemInto(move, 0);
    QVERIFY(reread);
    QVERIFY2(reread->followsStoredPoints() && reread->route() == drawn,
             qPrintable(routeText(reread->route()) + QStringLiteral(" / ") + routeText(drawn)));
}

void TestDrawnRoutes::everyWireAnEditMakesOrMovesIsSavedAsDrawn_data()
{
    QTest::addColumn<Edit>("edit");
    // How many wires hold a route they did not hold before: those the edit
    // made or moved an end of, and no other.
    QTest::addColumn<int>("routed");
    QTest::newRow("a wire drawn from an output") << Draw << 1;
    QTest::newRow("a wire drawn with the keys: W, Tab, Enter") << KeyboardWire << 1;
    QTest::newRow("a wire's input end dragged to another block") << ReEnd << 1;
    QTest::newRow("a block dragged: its wires, not the others") << DragBlock << 1;
    QTest::newRow("Show EN/ENO from the block's menu: every pin moves") << ShowEnEno << 3;
    QTest::newRow("Add Input from the block's menu") << AddInput << 0;
    QTest::newRow("a block dropped on a wire") << DropOnWire << 2;
    QTest::newRow("pasted with a wire without points") << Paste << 1;
}

void TestDrawnRoutes::everyWireAnEditMakesOrMovesIsSavedAsDrawn()
{
    QFETCH(Edit, edit);
    QFETCH(int, routed);
    const qint64 move = m_editor->placeBlock(QStringLiteral("MOVE"), QPointF(420, 220));
    QVERIFY(move > 0);
    const CFBDDiagram before = m_editor->diagram();
    switch (edit) {
    case Draw:
        drag(pinOnCanvas(add, true, 0), pinOnCanvas(move, false, 0));
        QVERIFY(m_editor->diagram().wireInto(move, 0) >= 0);
        break;
    case KeyboardWire: {
        CFBDKeyboardWiring *wiring = sceneOf(m_window)->keyboardFocus()->wiring();
        const CFBDPinRef out {add, true, 0};
        viewOf(m_window)->setFocus();
        sceneOf(m_window)->keyboardFocus()->setFocusedElement(add);
        QTest::keyClick(viewOf(m_window), Qt::Key_W);
        QVERIFY2(wiring->isActive(), "W starts a wire on the focused block");
        for (int i = 0; i < 8 && !(wiring->start() == out); ++i)
            QTest::keyClick(viewOf(m_window), Qt::Key_Down);
        QCOMPARE(wiring->start(), out);
        for (int i = 0; i < 8 && wiring->end().elementId != move; ++i)
            QTest::keyClick(viewOf(m_window), Qt::Key_Tab);
        QVERIFY2(wiring->end() == CFBDPinRef({move, false, 0}), "Tab reaches MOVE's input");
        QTest::keyClick(viewOf(m_window), Qt::Key_Return);
        QVERIFY2(m_editor->diagram().wireInto(move, 0) >= 0, qPrintable(statusOf(m_window)));
        break;
    }
    case ReEnd:
        drag(pinOnCanvas(total, false, 0), pinOnCanvas(move, false, 0));
        QVERIFY(m_editor->diagram().wireInto(move, 0) >= 0);
        break;
    case DragBlock: {
        // Total: its one wire moves, ADD's inputs stay as the file had them.
        const QPointF grab = sceneOf(m_window)->itemFor(total)->sceneBody().center();
        drag(grab, grab + QPointF(40, 70));
        QVERIFY(m_editor->diagram().element(total)->position != before.element(total)->position);
        break;
    }
    case ShowEnEno:
        QVERIFY(chooseAt(sceneOf(m_window)->itemFor(add)->sceneBody().center(),
                         QStringLiteral("actionShowEnEno")));
        QVERIFY(m_editor->diagram().element(add)->inputs.size() == 4);
        break;
    case AddInput:
        QVERIFY(chooseAt(sceneOf(m_window)->itemFor(add)->sceneBody().center(),
                         QStringLiteral("actionAddInput")));
        QVERIFY(m_editor->diagram().element(add)->inputs.size() == 4);
        break;
    case DropOnWire: {
        CFBDWireInsertion::Target target;
        target.wire = before.wires.at(before.wireInto(total, 0));
        QVERIFY(m_editor->placeWired(QStringLiteral("MOVE"), QPointF(300, 200), target) > 0);
        break;
    }
    case Paste: {
        QList<qint64> pasted;
        QVERIFY(m_editor->paste(m_editor->copy({flowA, add}), QPointF(0, 300), &pasted));
        break;
    }
    }
    action("actionSave")->trigger();
    int stored = 0;
    checkSaved(before, &stored);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(stored, routed);
}

void TestDrawnRoutes::aLargeBatchRoutesAroundTheBlocksInTheWayAsOneWireAlone()
{
    // Rows far apart, each an AND feeding an ADD with an OR right between:
    // a paste or a move of many routes them through an index of the
    // diagram, one wire through the diagram itself.
    CFBDDiagram diagram;
    QVector<CFBDWire> wires;
    QVector<QRectF> between;
    const auto place = [&](const char *type, qint64 id, const QPointF &at) {
        CFBDElement element
                = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QLatin1String(type)));
        element.localId = id;
        element.position = at;
        diagram.elements.insert(id, element);
        return bodyOfAt(element);
    };
    for (int row = 0; row < 12; ++row) {
        const qreal y = 100 + 500 * row;
        place("AND", 3 * row + 1, QPointF(0, y));
        place("ADD", 3 * row + 2, QPointF(400, y));
        between.append(place("OR", 3 * row + 3, QPointF(200, y - 20)));
        wires.append({3 * row + 1, 0, 3 * row + 2, 0, {}});
    }
    const QVector<CFBDWire> batch = CFBDWireRoutes::routed(diagram, wires);
    for (int row = 0; row < wires.size(); ++row) {
        const QVector<QPointF> route = routeOf(batch.at(row));
        QVERIFY2(orthogonal(route) && !CFBDWireRouter::crosses(route, between.at(row)),
                 qPrintable(routeText(route)));
        const QVector<QPointF> alone
                = routeOf(CFBDWireRoutes::routed(diagram, {wires.at(row)}).first());
        QVERIFY2(route == alone,
                 qPrintable(routeText(route) + QStringLiteral(" / ") + routeText(alone)));
    }
}

QTEST_MAIN(TestDrawnRoutes)
#include "tst_drawnroutes.moc"
