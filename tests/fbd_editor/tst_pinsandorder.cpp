// A pin's qualifiers, a block's EN/ENO and inputs, and the execution order
// mode, each set the way a user does it (a right click on the pin or block
// and a click on the menu entry, clicks in the mode, Esc), then saved, read
// back and, where it changes what the diagram does, run.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdexecutionorderoverlay.h"
#include "commands/cfbddiagrameditor.h"
#include "engine/cfbdengine.h"
#include "files/cfbddiagramstore.h"
#include "layout/cfbdblockgeometry.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtreewidget.h>

namespace {

// pin_edits.xml: Start 1 into Lamp 2; Tick 3 and Start 5 into the CU and R
// of the CTU Counter 4, whose CV feeds Count 6; an AND 7 with open inputs.
const qint64 lamp = 2, counter = 4, count = 6, andBlock = 7;
// three_input_block.xml: FlowA, FlowB, FlowC 1-3 into ADD 4, into Total 5.
const qint64 add = 4;

// Start and Tick in each scan.
using Scans = QVector<QPair<bool, bool>>;

QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            names.append(action->objectName());
    }
    return names;
}

// The scans run with Start and Tick as given, Lamp TRUE before the first;
// the variable's value after the last.
QString runScans(const CFBDDiagram &diagram, const Scans &inputs, const QString &variable)
{
    CFBDEngine engine;
    QString error;
    if (!engine.compile(diagram, &error))
        return QStringLiteral("not compiled: ") + error;
    engine.setVariable(QStringLiteral("Lamp"), CFBDValue::ofBool(true));
    for (const auto &scan : inputs) {
        engine.setVariable(QStringLiteral("Start"), CFBDValue::ofBool(scan.first));
        engine.setVariable(QStringLiteral("Tick"), CFBDValue::ofBool(scan.second));
        engine.scan();
    }
    return engine.variable(variable).toLiteral();
}

} // namespace

class TestPinsAndOrder : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase() { useOwnFolder(); }
    void cleanup() { closeWindow(); }

    void aPinOffersOnlyTheQualifiersItMayCarry_data();
    void aPinOffersOnlyTheQualifiersItMayCarry();
    void aQualifierChosenOnThePinIsSavedReadBackAndRun_data();
    void aQualifierChosenOnThePinIsSavedReadBackAndRun();
    void theInspectorsPinRowsOfferThePinsMenu();
    void showingAndHidingEnEnoKeepsTheOtherWires();
    void addingAndRemovingInputsKeepsEveryOtherWire();
    void clicksInTheExecutionOrderModeNumberTheElementsAndTheEngineFollows();

private:
    void open(const char *fixture) { openWindow(fixture, CFBDQuestions::Save); }
    QMenu *pinMenu(qint64 id, bool output, int index)
    {
        return rightClick(sceneOf(m_window)->itemFor(id)->pinScenePos(output, index));
    }
    QMenu *blockMenu(qint64 id)
    {
        return rightClick(sceneOf(m_window)->itemFor(id)->sceneBody().center());
    }
    int undoSteps() const { return m_editor->undoStack()->index(); }
    const CFBDElement &element(qint64 id) const { return *m_editor->diagram().element(id); }
    QPointF inputAt(qint64 id, int index) const
    {
        return CFBDBlockGeometry::inputPoint(element(id), index);
    }
};

void TestPinsAndOrder::aPinOffersOnlyTheQualifiersItMayCarry_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("offered");
    const QString negated = QStringLiteral("actionPinNegated");
    const QStringList storage = {QStringLiteral("actionPinSet"), QStringLiteral("actionPinReset")};
    const QStringList edges
            = {QStringLiteral("actionPinRisingEdge"), QStringLiteral("actionPinFallingEdge")};
    QTest::newRow("output variable's input: a coil")
            << lamp << false << 0 << QStringList({negated}) + storage;
    QTest::newRow("input variable's output") << qint64(1) << true << 0 << QStringList({negated});
    QTest::newRow("function block's BOOL input")
            << counter << false << 0 << QStringList({negated}) + edges;
    QTest::newRow("function block's INT input") << counter << false << 2 << QStringList();
    QTest::newRow("function block's INT output") << counter << true << 1 << QStringList();
    QTest::newRow("function block's BOOL output") << counter << true << 0 << QStringList({negated});
    // A function keeps no state from one scan to the next: no edges.
    QTest::newRow("function's ANY_BIT input")
            << andBlock << false << 0
            << QStringList({negated, QStringLiteral("actionRemoveInput")});
}

void TestPinsAndOrder::aPinOffersOnlyTheQualifiersItMayCarry()
{
    QFETCH(qint64, id);
    QFETCH(bool, output);
    QFETCH(int, index);
    QFETCH(QStringList, offered);
    open("pin_edits");
    QMenu *menu = pinMenu(id, output, index);
    QVERIFY(menu);
    QCOMPARE(menu->property("target").toString(), QStringLiteral("pin"));
    QStringList names = actionNames(menu);
    QVERIFY2(names.removeAll(QStringLiteral("actionDisconnectPin")) == 1,
             qPrintable(names.join(QLatin1Char(' '))));
    QCOMPARE(names, offered);
    menu->close();
}

void TestPinsAndOrder::aQualifierChosenOnThePinIsSavedReadBackAndRun_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<int>("index");
    // Chosen first, then the one that stays: the second replaces it.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<Scans>("scans");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("was");
    QTest::addColumn<QString>("is");
    // Start FALSE: Lamp follows it, or its negation.
    QTest::newRow("negated coil") << lamp << 0 << QString() << "actionPinNegated"
                                  << Scans({{false, false}}) << "Lamp"
                                  << "FALSE"
                                  << "TRUE";
    // Start TRUE, then FALSE: a set coil keeps TRUE.
    QTest::newRow("set coil") << lamp << 0 << QString() << "actionPinSet"
                              << Scans({{true, false}, {false, false}}) << "Lamp"
                              << "FALSE"
                              << "TRUE";
    // Lamp TRUE and Start FALSE: a reset coil leaves it TRUE; set before
    // reset, reset alone stays.
    QTest::newRow("reset coil, after set") << lamp << 0 << "actionPinSet"
                                           << "actionPinReset" << Scans({{false, false}}) << "Lamp"
                                           << "FALSE"
                                           << "TRUE";
    // Start FALSE into R, Tick rising into CU: counted, unless R is negated.
    QTest::newRow("negated block input")
            << counter << 1 << QString() << "actionPinNegated" << Scans({{false, true}}) << "Count"
            << "1"
            << "0";
    // Start held TRUE into R resets each scan; as a rising edge only in the
    // first, so the Tick of the second counts.
    QTest::newRow("rising edge") << counter << 1 << QString() << "actionPinRisingEdge"
                                 << Scans({{true, false}, {true, true}}) << "Count"
                                 << "0"
                                 << "1";
    // Start falling resets in the scan Tick counts: nothing counted.
    QTest::newRow("falling edge, after rising")
            << counter << 1 << "actionPinRisingEdge"
            << "actionPinFallingEdge" << Scans({{true, false}, {false, true}}) << "Count"
            << "1"
            << "0";
}

void TestPinsAndOrder::aQualifierChosenOnThePinIsSavedReadBackAndRun()
{
    QFETCH(qint64, id);
    QFETCH(int, index);
    QFETCH(QString, first);
    QFETCH(QString, chosen);
    QFETCH(Scans, scans);
    QFETCH(QString, variable);
    QFETCH(QString, was);
    QFETCH(QString, is);
    open("pin_edits");
    const CFBDDiagram before = m_editor->diagram();
    QCOMPARE(runScans(before, scans, variable), was);
    const int steps = undoSteps();
    if (!first.isEmpty())
        QVERIFY2(chooseInMenu(pinMenu(id, false, index), first), qPrintable(first));
    QVERIFY2(chooseInMenu(pinMenu(id, false, index), chosen), qPrintable(chosen));
    QCOMPARE(undoSteps(), steps + (first.isEmpty() ? 1 : 2));
    // The menu shows what the pin now carries, and only that.
    QMenu *menu = pinMenu(id, false, index);
    QStringList checked;
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            checked.append(action->objectName());
    }
    menu->close();
    QCOMPARE(checked, QStringList({chosen}));

    QTest::keyClick(viewport(), Qt::Key_S, Qt::ControlModifier);
    const CFBDDiagram back = saved("pin_edits");
    QVERIFY2(back.element(id), qPrintable(statusOf(m_window)));
    QCOMPARE(back.element(id)->inputs.at(index), element(id).inputs.at(index));
    QCOMPARE(runScans(back, scans, variable), is);

    // Each choice is a step of its own.
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    if (!first.isEmpty())
        QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(element(id), *before.element(id));
}

void TestPinsAndOrder::theInspectorsPinRowsOfferThePinsMenu()
{
    open("pin_edits");
    sceneOf(m_window)->selectElements({counter});
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    QTreeWidgetItem *cu = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0).startsWith(QLatin1String("CU :")))
            cu = *it;
    }
    QVERIFY(cu);
    const QPoint at = tree->visualItemRect(cu).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    auto *menu = tree->findChild<QMenu *>(QStringLiteral("pinPropertyMenu"));
    QVERIFY(menu);
    QVERIFY(chooseInMenu(menu, QStringLiteral("actionPinRisingEdge")));
    QCOMPARE(element(counter).inputs.at(0).edge, CFBDPin::Rising);
    // The panel shows it at once.
    QStringList rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        rows.append((*it)->text(0));
    QVERIFY2(rows.contains(QStringLiteral("CU : BOOL (rising edge)")),
             qPrintable(rows.join(QLatin1Char('|'))));
}

void TestPinsAndOrder::showingAndHidingEnEnoKeepsTheOtherWires()
{
    open("three_input_block");
    const CFBDDiagram before = m_editor->diagram();
    const QSizeF size = CFBDBlockGeometry::size(element(add));
    const QPointF in1 = inputAt(add, 0), in3 = inputAt(add, 2);
    QVERIFY(chooseInMenu(blockMenu(add), QStringLiteral("actionShowEnEno")));
    QCOMPARE(element(add).inputs.first().name, QStringLiteral("EN"));
    QCOMPARE(element(add).outputs.first().name, QStringLiteral("ENO"));
    // Every wire the block had is there, one pin down; the pins keep their
    // spacing in a block one row taller.
    const QVector<QPair<qint64, int>> fed = {{1, 1}, {2, 2}, {3, 3}};
    for (const auto &wire : fed) {
        const int at = m_editor->diagram().wireInto(add, wire.second);
        QVERIFY2(at >= 0 && m_editor->diagram().wires.at(at).fromId == wire.first,
                 qPrintable(QString::number(wire.second)));
    }
    const int out = m_editor->diagram().wireInto(5, 0);
    QCOMPARE(m_editor->diagram().wires.at(out).fromPin, 1);
    QCOMPARE(m_editor->diagram().wires.size(), before.wires.size());
    QCOMPARE(CFBDBlockGeometry::size(element(add)).height(),
             size.height() + CFBDBlockGeometry::pinPitch);
    QCOMPARE(inputAt(add, 3) - inputAt(add, 1), in3 - in1);
    QCOMPARE(inputAt(add, 0), in1);

    // Saved and read back with EN/ENO.
    QTest::keyClick(viewport(), Qt::Key_S, Qt::ControlModifier);
    const CFBDDiagram back = saved("three_input_block");
    QVERIFY(back.element(add));
    // In the block's order, each where the canvas draws it.
    QVERIFY(back.element(add)->inputs == element(add).inputs);
    QVERIFY(back.element(add)->outputs == element(add).outputs);
    QCOMPARE(back.wires.size(), before.wires.size());
    QVERIFY(back.wireInto(add, 3) >= 0);

    // A wire on EN goes with it when hidden, in the same step; the others
    // return to their pins.
    QVERIFY(m_editor->connectPins({1, true, 0}, {add, false, 0}));
    const int steps = undoSteps();
    QMenu *menu = blockMenu(add);
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("actionShowEnEno"))->isChecked());
    QVERIFY(chooseInMenu(menu, QStringLiteral("actionShowEnEno")));
    QCOMPARE(undoSteps(), steps + 1);
    QCOMPARE(element(add), *before.element(add));
    QCOMPARE(m_editor->diagram().wires.size(), before.wires.size());
    for (int i = 0; i < before.wires.size(); ++i)
        QCOMPARE(m_editor->diagram().wires.at(i), before.wires.at(i));
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m_editor->diagram().wireInto(add, 0) >= 0);
    QCOMPARE(m_editor->diagram().wires.size(), before.wires.size() + 1);
}

void TestPinsAndOrder::addingAndRemovingInputsKeepsEveryOtherWire()
{
    open("three_input_block");
    const CFBDDiagram before = m_editor->diagram();
    const QSizeF size = CFBDBlockGeometry::size(element(add));
    QVector<QPointF> pins;
    for (int i = 0; i < 3; ++i)
        pins.append(inputAt(add, i));

    QVERIFY(chooseInMenu(blockMenu(add), QStringLiteral("actionAddInput")));
    QCOMPARE(element(add).inputs.size(), 4);
    QCOMPARE(element(add).inputs.last().name, QStringLiteral("IN4"));
    QCOMPARE(CFBDBlockGeometry::size(element(add)).height(),
             size.height() + CFBDBlockGeometry::pinPitch);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(inputAt(add, i), pins.at(i));
    QCOMPARE(inputAt(add, 3), pins.at(2) + QPointF(0, CFBDBlockGeometry::pinPitch));
    QCOMPARE(m_editor->diagram().wires.size(), before.wires.size());

    // The last unwired input goes: the new one; then none may.
    QVERIFY(chooseInMenu(blockMenu(add), QStringLiteral("actionRemoveLastInput")));
    QCOMPARE(element(add), *before.element(add));
    QVERIFY(!m_editor->removeInput(add));
    QVERIFY2(statusOf(m_window).contains(QLatin1String("every input that may go has a wire")),
             qPrintable(statusOf(m_window)));

    // IN2 taken away from its pin: its wire goes with it; IN3 moves up to
    // be IN2, with FlowC's wire and its route bent to the pin.
    const int steps = undoSteps();
    QVERIFY(chooseInMenu(pinMenu(add, false, 1), QStringLiteral("actionRemoveInput")));
    QCOMPARE(undoSteps(), steps + 1);
    QCOMPARE(element(add).inputs.size(), 2);
    QCOMPARE(element(add).inputs.at(1).name, QStringLiteral("IN2"));
    QCOMPARE(inputAt(add, 1), pins.at(1));
    const CFBDDiagram &now = m_editor->diagram();
    QCOMPARE(now.wires.at(now.wireInto(add, 0)).fromId, qint64(1));
    const CFBDWire &moved = now.wires.at(now.wireInto(add, 1));
    QCOMPARE(moved.fromId, qint64(3));
    QVERIFY(!moved.points.isEmpty());
    QCOMPARE(moved.points.first(), element(add).position + pins.at(1));
    QCOMPARE(now.wires.size(), before.wires.size() - 1);
    // Two inputs are ADD's least.
    QMenu *menu = pinMenu(add, false, 0);
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("actionRemoveInput"))->isEnabled());
    menu->close();

    QTest::keyClick(viewport(), Qt::Key_S, Qt::ControlModifier);
    const CFBDDiagram back = saved("three_input_block");
    QVERIFY(back.element(add));
    QVERIFY(back.element(add)->inputs == element(add).inputs);
    QCOMPARE(back.wires.at(back.wireInto(add, 1)).fromId, qint64(3));

    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(element(add), *before.element(add));
    QCOMPARE(m_editor->diagram().wires.size(), before.wires.size());
    QCOMPARE(m_editor->diagram().wires.at(m_editor->diagram().wireInto(add, 2)).points,
             before.wires.at(before.wireInto(add, 2)).points);
}

void TestPinsAndOrder::clicksInTheExecutionOrderModeNumberTheElementsAndTheEngineFollows()
{
    open("pin_edits");
    QAction *mode = action("actionExecutionOrder");
    QVERIFY(mode && mode->isEnabled() && mode->isCheckable());
    CFBDDiagramScene *scene = sceneOf(m_window);
    auto overlay = [scene]() -> CFBDExecutionOrderOverlay * {
        for (QGraphicsItem *item : scene->items()) {
            if (auto *found = dynamic_cast<CFBDExecutionOrderOverlay *>(item))
                return found;
        }
        return nullptr;
    };
    auto click = [&](qint64 id) {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                          viewPos(scene->itemFor(id)->sceneBody().center()));
    };
    const CFBDDiagram before = m_editor->diagram();
    const int steps = undoSteps();

    // Against data flow and place: Count, then its Counter, then Lamp.
    QVERIFY(!overlay());
    mode->trigger();
    QVERIFY(mode->isChecked());
    // Every element that runs shows its place; none is set yet.
    QVERIFY(overlay());
    QVERIFY2(overlay()->badgeText(lamp).startsWith(QLatin1Char('(')),
             qPrintable(overlay()->badgeText(lamp)));
    for (qint64 id : {count, counter, lamp})
        click(id);
    QCOMPARE(element(count).executionOrderId, qint64(1));
    QCOMPARE(element(counter).executionOrderId, qint64(2));
    QCOMPARE(element(lamp).executionOrderId, qint64(3));
    QCOMPARE(element(andBlock).executionOrderId, qint64(0));
    QCOMPARE(overlay()->badgeText(count), QStringLiteral("1"));
    // One step for the pass; nothing was selected or moved by the clicks.
    QCOMPARE(undoSteps(), steps + 1);
    QVERIFY(scene->selectedElements().isEmpty());
    for (qint64 id : {count, counter, lamp})
        QCOMPARE(element(id).position, before.element(id)->position);
    QTest::keyClick(viewOf(m_window), Qt::Key_Escape);
    QVERIFY(!mode->isChecked());
    QVERIFY(!overlay());

    QTest::keyClick(viewport(), Qt::Key_S, Qt::ControlModifier);
    const CFBDDiagram back = saved("pin_edits");
    QVERIFY(back.element(count));
    QCOMPARE(back.element(count)->executionOrderId, qint64(1));
    QCOMPARE(back.element(lamp)->executionOrderId, qint64(3));
    CFBDEngine engine;
    QString error;
    QVERIFY2(engine.compile(back, &error), qPrintable(error));
    const QVector<qint64> order = engine.executionOrder();
    QVERIFY2(order.indexOf(count) < order.indexOf(counter)
                     && order.indexOf(counter) < order.indexOf(lamp) && order.indexOf(count) >= 0,
             qPrintable(QString::number(order.size())));

    // A second pass: Lamp first, the others keep their order after it.
    mode->trigger();
    click(lamp);
    QCOMPARE(element(lamp).executionOrderId, qint64(1));
    QCOMPARE(element(count).executionOrderId, qint64(2));
    QCOMPARE(element(counter).executionOrderId, qint64(3));
    mode->trigger();
    QVERIFY(!mode->isChecked());
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(element(lamp).executionOrderId, qint64(3));
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(element(count), *before.element(count));
}

QTEST_MAIN(TestPinsAndOrder)
#include "tst_pinsandorder.moc"
