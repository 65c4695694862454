// The authoring features tried together, as an engineer meets them in one
// window: every command's key heard once, with the menu bar hidden and from
// every dock, docked or floating; elements added, pasted and shaped by keys
// and menus, wired by keys, then undone and redone exactly and saved valid;
// the execution order mode amid undo, delete, typing and Run; forcing that
// leaves the file alone; and each edit refused, with nothing changed, where
// the diagram may not change (no permission, running, a read-only body).

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "run/cfbdforceeditor.h"
#include "run/cfbdsimulationcontroller.h"
#include "tc6/cfbdschemavalidator.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtTest/qsignalspy.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtreeview.h>

namespace {

// ui_project_plant.xml, Main: Start and Enable feed the project's block
// Gate (G1), which writes Lamp; Level and 10 feed GT, which writes High.
const qint64 start = 1, gate = 3, gt = 7;

// Where the diagram may not change.
enum Barrier { NoPermission, Running, ReadOnlyBody };

// What the body holds that an edit could change.
struct Body
{
    // The tests lean on the diagram's map being ordered by id: after an add they take
    // elements.lastKey() as the new element, which holds as long as a new id is higher than the
    // ones already there.
    QMap<qint64, CFBDElement> elements;
    QVector<CFBDWire> wires;
    QVector<CFBDVariable> variables;

    // Takes the three containers by value. Qt's containers share their data until one side is
    // changed, so the copy is cheap and keeps the old state while the diagram is edited further.
    explicit Body(const CFBDDiagram &diagram)
        : elements(diagram.elements), wires(diagram.wires), variables(diagram.variables)
    {
    }
    // The two vectors are compared in order. An undo that put back the same wires in another
    // sequence would count as a difference, which is what "restored exactly" means in these tests.
    bool operator==(const Body &other) const
    {
        return elements == other.elements && wires == other.wires && variables == other.variables;
    }
};

} // namespace

// Needed for a Barrier to be a column of test data, with addColumn and QFETCH. The macro has to
// stand at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Barrier)

class TestAuthoringTrial : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noTwoCommandsShareAKey();
    void everyKeyWorksWithTheMenuBarHidden_data();
    void everyKeyWorksWithTheMenuBarHidden();
    void windowKeysAreHeardWithFocusInEachDock_data();
    void windowKeysAreHeardWithFocusInEachDock();
    void thePanelsHiddenFromADockComeBackByTheSameKeys();
    void f2InAListRenamesItsRowNotTheCanvasSelection_data();
    void f2InAListRenamesItsRowNotTheCanvasSelection();
    void anElementAddedByKeysIsWiredByKeysUndoneRedoneAndSavedValid();
    void aCommentAddedByKeysIsTypedThenUndoneStepByStep();
    void aPasteAtTheMouseIsWiredByKeysAndUndoneExactly();
    void forcingATypedValueChangesNothingInTheFile();
    void undoingTheStartOfAKeyboardWireEndsTheWire();
    void theExecutionOrderPassMeetsUndoDeleteAndRun();
    void escapeInACommentTypedInTheOrderModeDropsTheTextFirst();
    void eachShapeEditIsUndoneRedoneExactlyAndSavedValid_data();
    void eachShapeEditIsUndoneRedoneExactlyAndSavedValid();
    void everyEditIsRefusedWhereTheDiagramMayNotChange_data();
    void everyEditIsRefusedWhereTheDiagramMayNotChange();

private:
    QWidget *view() const { return viewOf(m_window); }
    CFBDKeyboardFocus *keyboard() const { return sceneOf(m_window)->keyboardFocus(); }
    // Sends the keys to the canvas view, whichever widget has the focus. The view is looked up at
    // each call, so this still works after a test has closed the window and opened another.
    void key(const QKeySequence &keys) { QTest::keySequence(view(), keys); }
    void openTextBody(const QString &name);
    // Saved, and the file checked against the schema.
    void saveValid(const QString &fixture = QStringLiteral("ui_project_plant"));
};

void TestAuthoringTrial::initTestCase()
{
    useOwnFolder();
}

// Runs before each test function and before each row of its data, so a row starts from a newly
// opened window and an edit made by one row is not seen by the next. The canvas gets the focus
// because most keys are sent to it.
void TestAuthoringTrial::init()
{
    openWindow("ui_project_plant", CFBDQuestions::Discard);
    view()->setFocus();
}

// Runs after each row, a failed one too. Rows that press Ctrl+Shift+P can leave the panels hidden.
// They are shown again before the window closes; after that there would be no action left to
// trigger.
void TestAuthoringTrial::cleanup()
{
    // The panels' state is kept for the next window.
    if (!action("actionPanels")->isChecked())
        action("actionPanels")->trigger();
    closeWindow();
}

// Brings a text body to the front as a user would: the first side tab, then a click and a double
// click on its row in the project tree. A check failing in here returns from this helper only; the
// calling test is marked failed but runs on.
void TestAuthoringTrial::openTextBody(const QString &name)
{
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QVERIFY(tabs);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
    const QModelIndex row = findRow(tree->model(), name, QStringLiteral("body"));
    QVERIFY2(row.isValid(), qPrintable(name));
    // Has to come before visualRect(): a row scrolled out of sight has its rectangle outside the
    // viewport, and the clicks would land on nothing.
    tree->scrollTo(row);
    const QPoint at = tree->visualRect(row).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    auto *text = m_window->findChild<QPlainTextEdit *>(QStringLiteral("bodyText"));
    QVERIFY2(text && text->isVisible(), "the text body is in front");
}

// Saves whatever document the window holds; the fixture name only picks the file that is read
// back. A test that has opened another fixture must therefore pass its name, or the wrong file is
// checked.
void TestAuthoringTrial::saveValid(const QString &fixture)
{
    key(QKeySequence::Save);
    // The heading ends in a star while there are unsaved changes. Checking it first means that a
    // refused save is reported with the status bar's text, before an old file on disk can pass the
    // schema check in its place.
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), qPrintable(statusOf(m_window)));
    QFile file(m_folder + QLatin1Char('/') + fixture + QStringLiteral(".xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList errors;
    QVERIFY2(CFBDSchemaValidator::validate(file.readAll(), &errors),
             qPrintable(errors.join(QLatin1Char('\n'))));
}

// Builds a map from key to command name and fails on the first key met under a second name.
// Actions without an object name are passed over. A key met again under the same name is accepted.
void TestAuthoringTrial::noTwoCommandsShareAKey()
{
    // Two actions on one key in one window: Qt runs neither.
    QHash<QString, QString> owner;
    const QList<QAction *> all = m_window->findChildren<QAction *>();
    for (const QAction *each : all) {
        if (each->objectName().isEmpty())
            continue;
        // shortcuts() gives a command's alternative keys as well as its main one, so a clash on a
        // second key is found too.
        for (const QKeySequence &keys : each->shortcuts()) {
            const QString text = keys.toString();
            const QString other = owner.value(text);
            QVERIFY2(other.isEmpty() || other == each->objectName(),
                     qPrintable(text + QStringLiteral(": ") + other + QStringLiteral(" and ")
                                + each->objectName()));
            owner.insert(text, each->objectName());
        }
    }
    // Guards against an empty pass: if no named action with a key had been found, the loop would
    // have compared nothing. toString() gives the portable spelling by default, so this text does
    // not depend on the platform.
    QVERIFY(owner.contains(QStringLiteral("Ctrl+Shift+P")));
}

void TestAuthoringTrial::everyKeyWorksWithTheMenuBarHidden_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("name");
    const struct
    {
        const char *keys;
        const char *name;
    } rows[] = {{"Ctrl+Shift+I", "actionAddInVariable"},
                {"Ctrl+Shift+O", "actionAddOutVariable"},
                {"Ctrl+Shift+K", "actionAddComment"},
                {"Ctrl+H", "actionReplace"},
                {"Shift+F12", "actionWhereUsed"},
                {"Ctrl+Shift+P", "actionPanels"},
                {"Ctrl+0", "actionZoomActual"},
                {"F2", "actionRename"},
                {"F7", "actionCheck"}};
    for (const auto &row : rows)
        QTest::newRow(row.keys) << QKeySequence(QLatin1String(row.keys))
                                << QString::fromLatin1(row.name);
}

// Checks that the key reaches its command, not what the command then does. The signal must come
// exactly once: a key claimed by two actions triggers neither, giving 0, and one handled in two
// places would give 2.
void TestAuthoringTrial::everyKeyWorksWithTheMenuBarHidden()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, name);
    m_window->slotHideMenu(true);
    QVERIFY(!m_window->menuBar()->isVisible());
    // Start is selected so that commands which work on a selection, such as Rename, have something
    // to work on. The check for an enabled command below then tells a disabled command apart from
    // a key that was not heard.
    keyboard()->focusAndSelect(start);
    auto *command = m_window->findChild<QAction *>(name);
    QVERIFY2(command && command->isEnabled(), qPrintable(name));
    QSignalSpy heard(command, &QAction::triggered);
    view()->setFocus();
    key(keys);
    QCoreApplication::processEvents();
    QVERIFY2(heard.count() == 1,
             qPrintable(keys.toString() + QStringLiteral(" did not reach ") + name));
}

// Four docks, each docked and floating, with three keys: 24 rows. A row is named like "Ctrl+H in
// the floating libraryDock".
void TestAuthoringTrial::windowKeysAreHeardWithFocusInEachDock_data()
{
    QTest::addColumn<QString>("dock");
    QTest::addColumn<bool>("floating");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("name");
    const struct
    {
        const char *keys;
        const char *name;
    } commands[] = {{"Ctrl+Shift+P", "actionPanels"},
                    {"Ctrl+Shift+I", "actionAddInVariable"},
                    {"Ctrl+H", "actionReplace"}};
    for (const char *dock : {"libraryDock", "propertyDock", "problemDock", "whereUsedDock"}) {
        for (const bool floating : {false, true}) {
            for (const auto &command : commands)
                QTest::addRow("%s in the %s%s", command.keys, floating ? "floating " : "", dock)
                        << QString::fromLatin1(dock) << floating
                        << QKeySequence(QLatin1String(command.keys))
                        << QString::fromLatin1(command.name);
        }
    }
}

// Puts the focus on a real widget inside the dock and presses the key there, not on the canvas, so
// the key has to find its way from the dock to the window's command.
void TestAuthoringTrial::windowKeysAreHeardWithFocusInEachDock()
{
    QFETCH(QString, dock);
    QFETCH(bool, floating);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, name);
    // Where Used's dock is made by its first use.
    keyboard()->focusAndSelect(start);
    key(QKeySequence(QStringLiteral("Shift+F12")));
    auto *panel = m_window->findChild<QDockWidget *>(dock);
    QVERIFY2(panel, qPrintable(dock));
    panel->show();
    if (floating) {
        // A floating dock is a window of its own. Until it is the active window, none of its
        // widgets can have the keyboard focus, so the test waits for that before going on.
        panel->setFloating(true);
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
    }
    QWidget *inside = nullptr;
    const QList<QWidget *> widgets
            = QList<QWidget *>({panel->widget()}) + panel->widget()->findChildren<QWidget *>();
    // Picks the first visible widget that Tab can reach, starting with the dock's own content and
    // then its children. Qt::StrongFocus contains the TabFocus bit and is accepted; a widget with
    // only ClickFocus is passed over.
    for (QWidget *each : widgets) {
        if (each->isVisible() && (each->focusPolicy() & Qt::TabFocus)) {
            inside = each;
            break;
        }
    }
    QVERIFY2(inside, "the dock has something to focus");
    inside->setFocus();
    QVERIFY(QTest::qWaitFor([inside] { return inside->hasFocus(); }));
    auto *command = m_window->findChild<QAction *>(name);
    QVERIFY(command);
    QSignalSpy heard(command, &QAction::triggered);
    QTest::keySequence(inside, keys);
    QVERIFY2(heard.count() == 1,
             qPrintable(keys.toString() + QStringLiteral(" unheard from ")
                        + QLatin1String(inside->metaObject()->className())));
}

// Hiding the dock takes away the widget that had the focus. The second press goes to whatever
// widget has it afterwards, without assuming which, because a user left with no focused widget
// could not bring the panels back by keys.
void TestAuthoringTrial::thePanelsHiddenFromADockComeBackByTheSameKeys()
{
    auto *library = m_window->findChild<QDockWidget *>(QStringLiteral("libraryDock"));
    auto *list = m_window->findChild<QWidget *>(QStringLiteral("blockList"));
    QVERIFY(library && list && list->isVisible());
    list->setFocus();
    QTest::keySequence(list, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QVERIFY(library->isHidden());
    QCoreApplication::processEvents();
    QWidget *now = QApplication::focusWidget();
    QVERIFY2(now && now->isVisible(), "the keyboard is left somewhere to press the keys again");
    QTest::keySequence(now, QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QVERIFY2(library->isVisible(), qPrintable(QLatin1String(now->metaObject()->className())));
}

void TestAuthoringTrial::f2InAListRenamesItsRowNotTheCanvasSelection_data()
{
    // The list with focus, and the one F2 opens a name in.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("opened");
    QTest::newRow("Variables: the variable's") << "variableTree"
                                               << "variableTree";
    // Its rows have no name to type: F2 still means the canvas selection.
    QTest::newRow("project tree: the block's, in the Inspector") << "projectTree"
                                                                 << "propertyTree";
}

// GT stays selected on the canvas while the list has the focus, so F2 has two possible targets.
// The test then looks at where the name editor opened.
void TestAuthoringTrial::f2InAListRenamesItsRowNotTheCanvasSelection()
{
    QFETCH(QString, list);
    QFETCH(QString, opened);
    keyboard()->focusAndSelect(gt);
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QVERIFY(tabs);
    // A side tab's panel is made when first shown.
    QAbstractItemView *focused = nullptr;
    // Shows one side tab after another until the wanted list is visible. The list is looked up
    // again after each switch, since the lookup can give null until its tab has been shown. The
    // loop stops with the right tab still in front.
    for (int i = 0; i < tabs->count() && !(focused && focused->isVisible()); ++i) {
        tabs->setCurrentIndex(i);
        focused = m_window->findChild<QAbstractItemView *>(list);
    }
    QVERIFY2(focused && focused->isVisible() && focused->model()->rowCount() > 0, qPrintable(list));
    focused->setFocus();
    focused->setCurrentIndex(focused->model()->index(0, 0));
    QTest::keyClick(focused, Qt::Key_F2);
    QCoreApplication::processEvents();
    QWidget *now = QApplication::focusWidget();
    auto *editing = m_window->findChild<QAbstractItemView *>(opened);
    // An item view's editor is a child inside that view. Finding the focus on a line edit below
    // the expected view therefore shows both that typing has begun and in which list.
    QVERIFY2(now && editing && editing->isAncestorOf(now) && qobject_cast<QLineEdit *>(now),
             qPrintable(QStringLiteral("the keyboard went to ")
                        + (now ? QLatin1String(now->metaObject()->className()) : QString())));
}

// Adding the element and wiring it are two steps on the undo stack. The body is captured before
// both and after both, and each direction is compared with its own snapshot; the file is saved in
// the redone state, so the new element and wire are checked against the schema.
void TestAuthoringTrial::anElementAddedByKeysIsWiredByKeysUndoneRedoneAndSavedValid()
{
    const Body before(m_editor->diagram());
    QTest::mouseMove(viewport(), viewPos(QPointF(700, 420)));
    key(QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    QVERIFY2(m_editor->diagram().elements.size() == before.elements.size() + 1,
             qPrintable(statusOf(m_window)));
    const qint64 added = m_editor->diagram().elements.lastKey();
    QVERIFY2(keyboard()->focusedElement() == added,
             "the keyboard is on the element just added, so that W wires it");

    // From its input to GT's output.
    QTest::keyClick(view(), Qt::Key_W);
    CFBDKeyboardWiring *wiring = keyboard()->wiring();
    QVERIFY2(wiring->isActive(), qPrintable(statusOf(m_window)));
    // Tab walks through the possible ends. The loop stops as soon as an end on GT is offered, and
    // 12 presses is the bound that keeps a failing walk from going on for ever. end() is read only
    // once an end is being chosen.
    for (int i = 0; i < 12 && (!wiring->isChoosingEnd() || wiring->end().elementId != gt); ++i)
        QTest::keyClick(view(), Qt::Key_Tab);
    QCOMPARE(wiring->end().elementId, gt);
    // GT has inputs too, so the right element is not enough: the new variable's input needs an
    // output at the other end.
    QVERIFY(wiring->end().output);
    QTest::keyClick(view(), Qt::Key_Return);
    const Body wired(m_editor->diagram());
    QCOMPARE(wired.wires.size(), before.wires.size() + 1);

    key(QKeySequence::Undo);
    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "two undos restore the diagram exactly");
    key(QKeySequence::Redo);
    key(QKeySequence::Redo);
    QVERIFY2(Body(m_editor->diagram()) == wired, "two redos bring back the element and its wire");
    saveValid();
}

// Follows three states: before, placed with no text typed yet, and typed. Placing and typing must
// be separate undo steps, so the first undo has to land on the middle state and not on the first.
void TestAuthoringTrial::aCommentAddedByKeysIsTypedThenUndoneStepByStep()
{
    const Body before(m_editor->diagram());
    key(QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    const qint64 added = m_editor->diagram().elements.lastKey();
    QCOMPARE(m_editor->diagram().element(added)->kind, CFBDElement::Comment);
    const Body placed(m_editor->diagram());
    // The keys go to the view directly after the add, with no click or Enter between. This checks
    // that the new comment is already open for typing. Ctrl+Enter then finishes the text.
    QTest::keyClicks(view(), QStringLiteral("Pump"));
    QTest::keyClick(view(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(m_editor->diagram().element(added)->name, QStringLiteral("Pump"));
    const Body typed(m_editor->diagram());

    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == placed, "the first undo takes the text back");
    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "the second the comment");
    key(QKeySequence::Redo);
    key(QKeySequence::Redo);
    QVERIFY2(Body(m_editor->diagram()) == typed, qPrintable(statusOf(m_window)));
    saveValid();
}

// GT is copied and pasted with the mouse over a chosen point of the canvas. A selection of exactly
// one afterwards means that the paste replaced the old selection and was not added to it.
void TestAuthoringTrial::aPasteAtTheMouseIsWiredByKeysAndUndoneExactly()
{
    const Body before(m_editor->diagram());
    keyboard()->focusAndSelect(gt);
    key(QKeySequence::Copy);
    QTest::mouseMove(viewport(), viewPos(QPointF(700, 420)));
    key(QKeySequence::Paste);
    const QList<qint64> pasted = sceneOf(m_window)->selectedElements();
    QCOMPARE(pasted.size(), 1);
    QVERIFY2(keyboard()->focusedElement() == pasted.first(),
             "the keyboard is on the pasted block, which is selected");
    QTest::keyClick(view(), Qt::Key_W);
    QVERIFY2(keyboard()->wiring()->start().elementId == pasted.first(),
             qPrintable(statusOf(m_window)));
    // Drops the wire that W began before undoing. A wire given up this way leaves no undo step, so
    // the single undo that follows must take back the paste itself.
    QTest::keyClick(view(), Qt::Key_Escape);
    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "one undo takes the paste back");
}

void TestAuthoringTrial::forcingATypedValueChangesNothingInTheFile()
{
    // Level is an INT input variable.
    const qint64 level = 5;
    const Body before(m_editor->diagram());
    // count() includes steps that have been undone. An edit made while forcing and then taken back
    // would still show here, although the diagram itself would compare equal.
    const int steps = m_editor->undoStack()->count();
    auto *simulation
            = m_window->findChild<CFBDSimulationController *>(QStringLiteral("simulation"));
    QTest::keyClick(view(), Qt::Key_F5);
    QVERIFY(simulation->isRunning());
    sceneOf(m_window)->selectElements({level});
    QTest::keyClick(view(), Qt::Key_Return);
    QLineEdit *line = simulation->valueEditor();
    QVERIFY2(line && line->isVisible(), qPrintable(statusOf(m_window)));
    // The editor may open with a value in it. Selecting it all makes 42 replace that text instead
    // of being added to it.
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("42"));
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY2(simulation->engine().isForced(QStringLiteral("Level")),
             qPrintable(statusOf(m_window)));
    QTest::keyClick(view(), Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(!simulation->isRunning());
    QVERIFY2(Body(m_editor->diagram()) == before, "forcing is no edit of the diagram");
    QCOMPARE(m_editor->undoStack()->count(), steps);
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), "nor marks it unsaved");
}

// The wire starts at the variable just added, so undoing the add removes the element under a wire
// still being drawn. The wiring must end with it; the Enter that follows checks that no half of it
// is left to be completed.
void TestAuthoringTrial::undoingTheStartOfAKeyboardWireEndsTheWire()
{
    const Body before(m_editor->diagram());
    key(QKeySequence(QStringLiteral("Ctrl+Shift+I")));
    QTest::keyClick(view(), Qt::Key_W);
    QTest::keyClick(view(), Qt::Key_Tab);
    CFBDKeyboardWiring *wiring = keyboard()->wiring();
    QVERIFY2(wiring->isChoosingEnd(), qPrintable(statusOf(m_window)));
    key(QKeySequence::Undo);
    QVERIFY2(!wiring->isActive(), "the wire's start went with the undo");
    QTest::keyClick(view(), Qt::Key_Return);
    QVERIFY2(Body(m_editor->diagram()) == before, qPrintable(statusOf(m_window)));
    // After the undo the stack stands at index 0. A wire made by Enter would have been a new step
    // and put it at 1.
    QVERIFY2(!m_editor->undoStack()->canUndo() || m_editor->undoStack()->index() == 0,
             "Enter made no wire");
}

// One window goes through the whole sequence, each part starting from what the last one left. A
// pass of clicks numbers elements 1, 2 and so on, and is a single undo step: GT gets 1, Gate gets
// 2, and one undo clears both.
void TestAuthoringTrial::theExecutionOrderPassMeetsUndoDeleteAndRun()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    auto click = [&](qint64 id) {
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                          viewPos(scene->itemFor(id)->sceneBody().center()));
    };
    // Reads through the element without testing for null, so it may be called only for an element
    // still in the diagram; once GT is deleted it is asked for Gate alone.
    auto order = [this](qint64 id) { return m_editor->diagram().element(id)->executionOrderId; };
    QAction *mode = action("actionExecutionOrder");
    const Body before(m_editor->diagram());
    mode->trigger();
    QVERIFY(mode->isChecked());
    click(gt);
    click(gate);
    QCOMPARE(order(gt), qint64(1));
    QCOMPARE(order(gate), qint64(2));

    // Undone amid the pass, then clicked on: a new pass from 1.
    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "the pass is undone whole");
    click(gate);
    QCOMPARE(order(gate), qint64(1));
    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "and the new pass too");

    // An element numbered and then deleted, by keys, while the mode is on.
    click(gt);
    keyboard()->focusAndSelect(gt);
    QTest::keyClick(view(), Qt::Key_Delete);
    QVERIFY2(!m_editor->diagram().element(gt), qPrintable(statusOf(m_window)));
    click(gate);
    // Only asks that Gate has a number. Whether the pass goes on from 1 or from 2 after the delete
    // is left open.
    QVERIFY2(order(gate) >= 1, "the pass goes on after the delete");

    // Run ends the mode; nothing is numbered by a click while running.
    QTest::keyClick(view(), Qt::Key_F5);
    QVERIFY2(!mode->isChecked() && !mode->isEnabled(), qPrintable(statusOf(m_window)));
    // A new snapshot is needed: GT is gone and Gate is numbered by now, so the diagram no longer
    // equals the first one.
    const Body running(m_editor->diagram());
    click(start);
    QVERIFY2(Body(m_editor->diagram()) == running, qPrintable(statusOf(m_window)));
    QTest::keyClick(view(), Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY2(mode->isEnabled() && !mode->isChecked(), "Stop leaves the mode off");
    // The number of steps made above is not assumed. Undo is pressed until the stack has nothing
    // left, and the result must be the diagram as it was opened.
    while (m_editor->undoStack()->canUndo())
        key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "every step undone restores the file's diagram");
    saveValid();
}

// Esc has two meanings here, and the inner one must win: the text being typed is dropped first,
// while the comment stays and the mode stays on. The name is compared with the one it had when
// placed, whatever that was.
void TestAuthoringTrial::escapeInACommentTypedInTheOrderModeDropsTheTextFirst()
{
    QAction *mode = action("actionExecutionOrder");
    mode->trigger();
    key(QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    const qint64 added = m_editor->diagram().elements.lastKey();
    const QString placed = m_editor->diagram().element(added)->name;
    QTest::keyClicks(view(), QStringLiteral("Note"));
    QTest::keyClick(view(), Qt::Key_Escape);
    QCOMPARE(m_editor->diagram().element(added)->name, placed);
    QVERIFY2(mode->isChecked(), "the first Esc belongs to the text being typed");
    QTest::keyClick(view(), Qt::Key_Escape);
    QVERIFY2(!mode->isChecked(), "the second ends the mode");
}

void TestAuthoringTrial::eachShapeEditIsUndoneRedoneExactlyAndSavedValid_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<qint64>("id");
    // The menu of that pin (output, index), or of the body for index -1.
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("index");
    // three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
    QTest::newRow("Show EN/ENO") << "actionShowEnEno"
                                 << "three_input_block" << qint64(4) << false << -1;
    QTest::newRow("Add Input") << "actionAddInput"
                               << "three_input_block" << qint64(4) << false << -1;
    QTest::newRow("Negated output") << "actionPinNegated"
                                    << "ui_project_plant" << gt << true << 0;
    QTest::newRow("Rising edge input") << "actionPinRisingEdge"
                                       << "ui_project_plant" << gate << false << 0;
}

// Makes one edit from a context menu, then checks it three ways: undone against the snapshot
// before, redone against the one after, and read back from the saved file.
void TestAuthoringTrial::eachShapeEditIsUndoneRedoneExactlyAndSavedValid()
{
    QFETCH(QString, entry);
    QFETCH(QString, fixture);
    QFETCH(qint64, id);
    QFETCH(bool, output);
    QFETCH(int, index);
    // init() has already opened ui_project_plant. That window is closed and the row's own fixture
    // opened, even where it is the same one, and cleanup() later closes this second window.
    closeWindow();
    openWindow(qPrintable(fixture), CFBDQuestions::Discard);
    const Body before(m_editor->diagram());
    CFBDBlockItem *block = sceneOf(m_window)->itemFor(id);
    QVERIFY(block);
    // A pin's menu is asked for at the pin, the block's own menu at the middle of its body. With
    // index -1 the output column is not read.
    const QPointF at = index >= 0 ? block->pinScenePos(output, index) : block->sceneBody().center();
    QVERIFY2(chooseAt(at, entry), qPrintable(entry));
    const Body after(m_editor->diagram());
    // Without this, an entry that did nothing would pass the checks below, as undo and redo would
    // be comparing equal states.
    QVERIFY2(!(after == before), "the entry changed the block");

    viewOf(m_window)->setFocus();
    key(QKeySequence::Undo);
    QVERIFY2(Body(m_editor->diagram()) == before, "one undo restores it exactly");
    key(QKeySequence::Redo);
    QVERIFY2(Body(m_editor->diagram()) == after, "redo brings it back exactly");
    saveValid(fixture);
    CFBDDiagram back;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(
                     m_folder + QLatin1Char('/') + fixture + QStringLiteral(".xml"), &back, &error),
             qPrintable(error));
    QVERIFY2(back.elements == after.elements, "read back as saved");
    QVERIFY2(back.wires == after.wires, "its wires read back as saved");
}

// Three barriers with seven edits: 21 rows. Each edit must leave the diagram and the undo stack
// alone; some must also say why in the status bar.
void TestAuthoringTrial::everyEditIsRefusedWhereTheDiagramMayNotChange_data()
{
    QTest::addColumn<Barrier>("barrier");
    QTest::addColumn<QString>("edit");
    // What the status bar says when a command still heard refuses.
    QTest::addColumn<QString>("why");
    const struct
    {
        Barrier barrier;
        const char *name;
    } barriers[] = {{NoPermission, "without permission"},
                    {Running, "while running"},
                    {ReadOnlyBody, "behind a read-only text body"}};
    // Indexed by the Barrier value, so the order must follow the enum: NoPermission is 0, Running
    // 1 and ReadOnlyBody 2. A new barrier needs its reason at the same place.
    const char *reasons[] = {"no edit permission", "while the diagram runs", "read-only"};
    for (const auto &barrier : barriers) {
        for (const char *edit :
             {"Ctrl+Shift+I", "Ctrl+Shift+K", "Del", "Ctrl+V", "W", "Replace All", "Rename"}) {
            // Replace All has to give its reason behind all three barriers, Del only while the
            // canvas is in front. The other rows carry an empty text, which contains() finds in
            // anything, so they check only that nothing changed.
            const bool heard = (qstrcmp(edit, "Del") == 0 && barrier.barrier != ReadOnlyBody)
                    || qstrcmp(edit, "Replace All") == 0;
            QTest::addRow("%s %s", edit, barrier.name)
                    << barrier.barrier << QString::fromLatin1(edit)
                    << (heard ? QString::fromLatin1(reasons[barrier.barrier]) : QString());
        }
    }
}

void TestAuthoringTrial::everyEditIsRefusedWhereTheDiagramMayNotChange()
{
    QFETCH(Barrier, barrier);
    QFETCH(QString, edit);
    QFETCH(QString, why);
    keyboard()->focusAndSelect(start);
    // Fills the clipboard before the barrier goes up. Without it, Ctrl+V could leave the diagram
    // unchanged simply because there was nothing to paste.
    key(QKeySequence::Copy);
    const Body before(m_editor->diagram());
    const int steps = m_editor->undoStack()->count();
    switch (barrier) {
    case NoPermission:
        m_window->slotSetEditPermission(false);
        break;
    case Running:
        QTest::keyClick(view(), Qt::Key_F5);
        QVERIFY2(m_window->findChild<CFBDSimulationController *>(QStringLiteral("simulation"))
                         ->isRunning(),
                 qPrintable(statusOf(m_window)));
        break;
    case ReadOnlyBody:
        openTextBody(QStringLiteral("Twice"));
        break;
    }
    // With a text body in front the canvas is not where a user's keys go, so they are sent to the
    // widget that has the focus. In the other cases Start is selected again, to give Del and
    // Rename a target.
    QWidget *target = barrier == ReadOnlyBody ? QApplication::focusWidget() : view();
    QVERIFY(target);
    if (barrier != ReadOnlyBody) {
        view()->setFocus();
        keyboard()->focusAndSelect(start);
    }

    if (edit == QLatin1String("Replace All")) {
        key(QKeySequence(QStringLiteral("Ctrl+H")));
        auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("findField"));
        auto *with = m_window->findChild<QLineEdit *>(QStringLiteral("replaceField"));
        QVERIFY(field && with);
        // A replace field that does not appear is one form of refusal. If it does appear, the
        // replacement is carried through to the button, and the checks at the end decide whether
        // anything changed.
        if (with->isVisible()) {
            field->setText(QStringLiteral("Start"));
            with->setText(QStringLiteral("Begin"));
            if (QWidget *all = m_window->findChild<QWidget *>(QStringLiteral("replaceAllButton")))
                QTest::mouseClick(all, Qt::LeftButton);
        }
    } else if (edit == QLatin1String("Rename")) {
        m_answers.text = QStringLiteral("Begin");
        QTest::keyClick(target, Qt::Key_F2);
        // A name editor need not open at all. If one does, a new name is typed and entered, so
        // that the refusal is tested at the last moment too.
        if (auto *line = view()->findChild<QLineEdit *>(); line && line->isVisible()) {
            line->setText(QStringLiteral("Begin"));
            QTest::keyClick(line, Qt::Key_Return);
        }
    } else if (edit == QLatin1String("W")) {
        // The whole key sequence of a wire is sent, start, end and Enter, because W alone would
        // change nothing even where wiring is allowed.
        QTest::keyClick(target, Qt::Key_W);
        QTest::keyClick(target, Qt::Key_Tab);
        QTest::keyClick(target, Qt::Key_Return);
    } else {
        QTest::keySequence(target, QKeySequence(edit));
    }
    QCoreApplication::processEvents();

    QVERIFY2(Body(m_editor->diagram()) == before, qPrintable(statusOf(m_window)));
    QVERIFY2(m_editor->undoStack()->count() == steps, qPrintable(statusOf(m_window)));
    QVERIFY2(statusOf(m_window).contains(why), qPrintable(statusOf(m_window)));
}

// Makes a main() that runs the slots of the class, with a QApplication for the widgets. The moc
// file has to be included here because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_MAIN(TestAuthoringTrial)
#include "tst_authoringtrial.moc"
