// The canvas without a mouse and without eyes: a screen reader's walk of the
// diagram through QAccessible, the keyboard focus moved with Tab and the
// arrow keys, Enter opening an element, and a wire drawn by keyboard alone,
// all through real key events on the window. (The platform drops the
// interfaces' events unless a screen reader is running, which the offscreen
// platform never says; what a reader would ask on hearing one, the focus
// child and the states, is checked instead.)

#include "canvas/cfbdaccessiblecanvas.h"
#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "canvas/cfbdreadingorder.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "tc6/cfbdtc6reader.h"
#include "windowfixture.h"

#include <QtGui/qaccessible.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtreewidget.h>

namespace {

// ui_project_plant.xml, Main: two networks. Start and Enable feed the
// project's block Gate (G1), which writes Lamp; Level and 10 feed GT, which
// writes High.
const qint64 start = 1, enable = 2, gate = 3, lamp = 4, level = 5, ten = 6, gt = 7, high = 8;
const QVector<qint64> readingOrder {start, enable, gate, lamp, level, ten, gt, high};

} // namespace

class TestFBDAccessibility : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aScreenReaderWalksTheElementsInReadingOrder();
    void aFeedbackLoopIsReadFromWhereItIsFed();
    void anElementsInterfaceGoesWithTheElement();
    void tabWalksAndSelectsTheElementsThenLeavesTheCanvas();
    void arrowKeysGoToTheNearestElementThatWay_data();
    void arrowKeysGoToTheNearestElementThatWay();
    void arrowsStillNudgeASelectionAndCtrlArrowsMoveTheFocusAlone();
    void enterOpensTheFocusedElement_data();
    void enterOpensTheFocusedElement();
    void aWireIsDrawnByKeyboardUnderTheMouseRule_data();
    void aWireIsDrawnByKeyboardUnderTheMouseRule();
    void theMenuKeyOpensTheMenuOfWhatTheKeyboardIsOn_data();
    void theMenuKeyOpensTheMenuOfWhatTheKeyboardIsOn();

private:
    QWidget *view() const { return viewOf(m_window); }
    CFBDKeyboardFocus *keyboard() const { return sceneOf(m_window)->keyboardFocus(); }
    QAccessibleInterface *canvas() const { return QAccessible::queryAccessibleInterface(view()); }
    // Keys by name, each pressed and released on the view, which has the
    // keyboard as it would for a person.
    void press(const QString &keys)
    {
        static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> names {
                {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
                {QStringLiteral("Backtab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
                {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},
                {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
                {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
                {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},
                {QStringLiteral("Ctrl+Right"), {Qt::Key_Right, Qt::ControlModifier}},
                {QStringLiteral("Space"), {Qt::Key_Space, Qt::NoModifier}},
                {QStringLiteral("Ctrl+Space"), {Qt::Key_Space, Qt::ControlModifier}},
                {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier}},
                {QStringLiteral("Escape"), {Qt::Key_Escape, Qt::NoModifier}},
                {QStringLiteral("W"), {Qt::Key_W, Qt::NoModifier}}};
        const QStringList list = keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &key : list) {
            QVERIFY2(names.contains(key), qPrintable(key));
            QTest::keyClick(view(), names.value(key).first, names.value(key).second);
        }
    }
    // Tab from the canvas's edge to the element.
    void tabTo(qint64 id)
    {
        for (int i = 0; i <= readingOrder.indexOf(id); ++i)
            press(QStringLiteral("Tab"));
        QCOMPARE(keyboard()->focusedElement(), id);
    }
};

void TestFBDAccessibility::initTestCase()
{
    useOwnFolder();
}

void TestFBDAccessibility::init()
{
    openWindow("ui_project_plant", CFBDQuestions::Cancel);
    view()->setFocus();
    QVERIFY(view()->hasFocus());
}

void TestFBDAccessibility::cleanup()
{
    closeWindow();
}

void TestFBDAccessibility::aScreenReaderWalksTheElementsInReadingOrder()
{
    // A variable on its own between the networks, made last: it is read
    // where it stands, not by when it was made.
    const qint64 spare = m_editor->placeBlock(QStringLiteral("inVariable"), QPointF(40, 240));
    QVERIFY(spare > high && m_editor->renameElement(spare, QStringLiteral("Spare")));
    QAccessibleInterface *diagram = canvas();
    QVERIFY2(dynamic_cast<CFBDAccessibleCanvas *>(diagram), "the view answers as the canvas");
    QCOMPARE(diagram->role(), QAccessible::Canvas);
    QCOMPARE(diagram->text(QAccessible::Name), QStringLiteral("Diagram ui_project_plant"));
    const QStringList names {
            QStringLiteral("Input variable Start"), QStringLiteral("Input variable Enable"),
            QStringLiteral("Gate block G1"),        QStringLiteral("Output variable Lamp"),
            QStringLiteral("Input variable Spare"), QStringLiteral("Input variable Level"),
            QStringLiteral("Input variable 10"),    QStringLiteral("GT block"),
            QStringLiteral("Output variable High")};
    QCOMPARE(diagram->childCount(), names.size());
    QStringList walked;
    for (int i = 0; i < diagram->childCount(); ++i) {
        QAccessibleInterface *element = diagram->child(i);
        QVERIFY(element && element->isValid());
        walked.append(element->text(QAccessible::Name));
        QCOMPARE(element->role(), QAccessible::Button);
        QCOMPARE(element->parent(), diagram);
        QCOMPARE(diagram->indexOfChild(element), i);
        QVERIFY2(!element->state().selected && !element->state().focused,
                 qPrintable(walked.last()));
        // The same interface each time it is asked for.
        QCOMPARE(diagram->child(i), element);
    }
    QCOMPARE(walked, names);
    QAccessibleInterface *g1 = diagram->child(2);
    QCOMPARE(g1->text(QAccessible::Description),
             QStringLiteral("Inputs: A from Start, B from Enable. Outputs: Q to Lamp."));
    QCOMPARE(diagram->childAt(g1->rect().center().x(), g1->rect().center().y()), g1);

    sceneOf(m_window)->selectElements({gate, high});
    for (int i = 0; i < diagram->childCount(); ++i) {
        const bool selected = i == 2 || i == 8;
        QVERIFY2(diagram->child(i)->state().selected == selected, qPrintable(names.at(i)));
    }

    // Press opens: Gate's body is shown.
    QAccessibleActionInterface *actions = g1->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));
}

void TestFBDAccessibility::aFeedbackLoopIsReadFromWhereItIsFed()
{
    // feedback.xml: Set feeds OR 2, whose output goes into AND 3, whose
    // output comes back into the OR; Reset feeds the AND. MOVE 5, lower
    // down, feeds itself.
    QFile file(QStringLiteral(FBD_FIXTURES "/feedback.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(file.readAll(), &diagram, &error), qPrintable(error));
    QCOMPARE(CFBDReadingOrder::of(diagram), (QVector<qint64> {1, 4, 2, 3, 5}));
}

void TestFBDAccessibility::anElementsInterfaceGoesWithTheElement()
{
    QAccessibleInterface *diagram = canvas();
    const QAccessible::Id lampId = QAccessible::uniqueId(diagram->child(3));
    const QAccessible::Id highId = QAccessible::uniqueId(diagram->child(7));
    QVERIFY(QAccessible::accessibleInterface(lampId));
    QVERIFY(m_editor->remove({lamp}, {}));
    QVERIFY2(!QAccessible::accessibleInterface(lampId), "a removed element's interface is gone");
    QCOMPARE(diagram->childCount(), readingOrder.size() - 1);
    QCOMPARE(diagram->child(3)->text(QAccessible::Name), QStringLiteral("Input variable Level"));
    QVERIFY(QAccessible::accessibleInterface(highId));
    // Another diagram: none of the old interfaces stays.
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("ui_project_plant"));
    QVERIFY2(!QAccessible::accessibleInterface(highId), "a new diagram drops the old interfaces");
}

void TestFBDAccessibility::tabWalksAndSelectsTheElementsThenLeavesTheCanvas()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    QAccessibleInterface *diagram = canvas();
    for (int i = 0; i < readingOrder.size(); ++i) {
        press(QStringLiteral("Tab"));
        const qint64 id = readingOrder.at(i);
        QCOMPARE(keyboard()->focusedElement(), id);
        QCOMPARE(scene->selectedElements(), QList<qint64> {id});
        QVERIFY2(scene->itemFor(id)->hasKeyboardFocus(), "the focused element is framed");
        if (i > 0)
            QVERIFY2(!scene->itemFor(readingOrder.at(i - 1))->hasKeyboardFocus(),
                     "the frame left the element before");
        QAccessibleInterface *element = diagram->child(i);
        QCOMPARE(diagram->focusChild(), element);
        QVERIFY2(element->state().focused && element->state().selected,
                 qPrintable(element->text(QAccessible::Name)));
    }
    press(QStringLiteral("Backtab"));
    QCOMPARE(keyboard()->focusedElement(), gt);
    press(QStringLiteral("Tab Tab"));
    QVERIFY2(!view()->hasFocus(), "Tab after the last element goes on to the next widget");
    QVERIFY2(!scene->itemFor(high)->hasKeyboardFocus(), "no frame without the keyboard");
    QCOMPARE(scene->selectedElements(), QList<qint64> {high});
}

void TestFBDAccessibility::arrowKeysGoToTheNearestElementThatWay_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("to");
    QTest::newRow("right to the block fed") << start << "Right" << gate;
    QTest::newRow("down the column") << start << "Down" << enable;
    QTest::newRow("up the column") << enable << "Up" << start;
    QTest::newRow("right to what the block writes") << gate << "Right" << lamp;
    QTest::newRow("left back to the block") << lamp << "Left" << gate;
    QTest::newRow("down into the next network") << gate << "Down" << gt;
    QTest::newRow("up out of it") << level << "Up" << enable;
}

void TestFBDAccessibility::arrowKeysGoToTheNearestElementThatWay()
{
    QFETCH(qint64, from);
    QFETCH(QString, key);
    QFETCH(qint64, to);
    tabTo(from);
    // Nothing to nudge: the arrow moves the focus, and the selection with it.
    sceneOf(m_window)->clearSelection();
    const CFBDDiagram before = m_editor->diagram();
    press(key);
    QCOMPARE(keyboard()->focusedElement(), to);
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64> {to});
    QVERIFY2(m_editor->diagram().sameContent(before), "moving the focus moves no element");
}

void TestFBDAccessibility::arrowsStillNudgeASelectionAndCtrlArrowsMoveTheFocusAlone()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    tabTo(start);
    const QPointF home = m_editor->diagram().element(start)->position;
    press(QStringLiteral("Right"));
    QVERIFY2(m_editor->diagram().element(start)->position.x() > home.x(),
             "the selected element is nudged");
    QCOMPARE(keyboard()->focusedElement(), start);

    press(QStringLiteral("Ctrl+Right"));
    QCOMPARE(keyboard()->focusedElement(), gate);
    QCOMPARE(scene->selectedElements(), QList<qint64> {start});
    press(QStringLiteral("Space"));
    QCOMPARE(scene->selectedElements(), QList<qint64> {gate});
    press(QStringLiteral("Ctrl+Space"));
    QVERIFY(scene->selectedElements().isEmpty());
    press(QStringLiteral("Right"));
    QCOMPARE(keyboard()->focusedElement(), lamp);
}

void TestFBDAccessibility::enterOpensTheFocusedElement_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("opensBody");
    QTest::newRow("a block of the project opens its body") << gate << true;
    QTest::newRow("a variable opens its name") << start << false;
}

void TestFBDAccessibility::enterOpensTheFocusedElement()
{
    QFETCH(qint64, id);
    QFETCH(bool, opensBody);
    tabTo(id);
    press(QStringLiteral("Return"));
    QCoreApplication::processEvents();
    if (opensBody) {
        QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));
        return;
    }
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Main"));
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    auto *line = tree->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "the name should be open for typing");
    QCOMPARE(line->text(), QStringLiteral("Start"));
}

void TestFBDAccessibility::aWireIsDrawnByKeyboardUnderTheMouseRule_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("newWires");
    // What feeds G1's inputs A and B afterwards; -1: nothing.
    QTest::addColumn<qint64>("intoA");
    QTest::addColumn<qint64>("intoB");
    QTest::addColumn<QString>("status");
    // G1's input A is freed first; B keeps Enable's wire.
    QTest::newRow("BOOL into a free BOOL input")
            << "Tab W Right Return" << 1 << start << enable << QString();
    QTest::newRow("Down chooses the next pin, already wired")
            << "Tab W Right Down Return" << 0 << qint64(-1) << enable
            << "Not connected: the input already has a wire";
    QTest::newRow("INT into a BOOL input")
            << "Tab Tab Tab Tab Tab W Backtab Backtab Return" << 0 << qint64(-1) << enable
            << "Not connected: INT output into BOOL input";
    QTest::newRow("from a wired input its wire moves, as dragged")
            << "Tab Tab Tab W Up Return Return" << 0 << enable << qint64(-1) << QString();
    QTest::newRow("Esc ends it without a wire")
            << "Tab W Right Escape" << 0 << qint64(-1) << enable << QString();
}

void TestFBDAccessibility::aWireIsDrawnByKeyboardUnderTheMouseRule()
{
    QFETCH(QString, keys);
    QFETCH(int, newWires);
    QFETCH(qint64, intoA);
    QFETCH(qint64, intoB);
    QFETCH(QString, status);
    const int taken = m_editor->diagram().wireInto(gate, 0);
    QVERIFY(taken >= 0);
    QVERIFY(m_editor->remove({}, {m_editor->diagram().wires.at(taken)}));
    const int wires = m_editor->diagram().wires.size();
    CFBDKeyboardWiring *wiring = keyboard()->wiring();

    QStringList steps = keys.split(QLatin1Char(' '));
    const QString last = steps.takeLast();
    press(steps.join(QLatin1Char(' ')));
    QVERIFY2(wiring->isChoosingEnd(), "the other end is being chosen");
    QCOMPARE(wiring->end().elementId, gate);
    CFBDBlockItem *g1 = sceneOf(m_window)->itemFor(gate);
    QCOMPARE(g1->pinHint(wiring->end().output, wiring->end().index), CFBDBlockItem::Chosen);
    QVERIFY2(canvas()->focusChild()->text(QAccessible::Description).startsWith(wiring->prompt()),
             "a screen reader hears where the wire would go");
    QCOMPARE(statusOf(m_window), wiring->prompt());
    press(last);

    QVERIFY2(!wiring->isActive(), "Enter or Esc ends the wiring");
    QCOMPARE(g1->pinHint(false, 0), CFBDBlockItem::NoHint);
    const CFBDDiagram &diagram = m_editor->diagram();
    QCOMPARE(diagram.wires.size(), wires + newWires);
    const int a = diagram.wireInto(gate, 0), b = diagram.wireInto(gate, 1);
    QCOMPARE(a >= 0 ? diagram.wires.at(a).fromId : -1, intoA);
    QCOMPARE(b >= 0 ? diagram.wires.at(b).fromId : -1, intoB);
    QCOMPARE(statusOf(m_window), status);
}

void TestFBDAccessibility::theMenuKeyOpensTheMenuOfWhatTheKeyboardIsOn_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("the focused element's") << "Tab Tab Tab"
                                           << "block" << false;
    QTest::newRow("the pin a wire is chosen from") << "Tab Tab Tab W"
                                                   << "pin" << false;
    QTest::newRow("Shift+F10, the focused element's") << "Tab Tab Tab"
                                                      << "block" << true;
}

void TestFBDAccessibility::theMenuKeyOpensTheMenuOfWhatTheKeyboardIsOn()
{
    QFETCH(QString, keys);
    QFETCH(QString, target);
    QFETCH(bool, shiftF10);
    press(keys);
    if (shiftF10) {
        QTest::keyClick(view(), Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // Where the platform puts a menu asked for by key: a corner of the view.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                view()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view(), &event);
    }
    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("canvasContextMenu"));
    QVERIFY(menu);
    QCOMPARE(menu->property("target").toString(), target);
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64> {gate});
    if (target == QLatin1String("pin")) {
        // G1's only output, the wire's first choice, wired to Lamp.
        const int wires = m_editor->diagram().wires.size();
        action("actionDisconnectPin")->trigger();
        QCOMPARE(m_editor->diagram().wires.size(), wires - 1);
        QVERIFY(m_editor->diagram().wiresOf(lamp).isEmpty());
    }
    menu->close();
}

QTEST_MAIN(TestFBDAccessibility)
#include "tst_fbdaccessibility.moc"
