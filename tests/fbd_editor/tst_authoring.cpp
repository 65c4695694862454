// Editing as a person does it in the window, where every step must leave
// the program consistent: the keyboard acting on the view in front of the
// user, shortcuts from every panel, problems and the unsaved mark following
// each edit and undo, declared types while wiring, and declarations that
// follow placing and renaming.

#include "canvas/cfbdblockitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "panels/cfbdproblemmodel.h"
#include "panels/cfbdproblempanel.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>

namespace {

// Where focus is when a shortcut is pressed.
enum Place {
    Canvas,
    ProjectTree,
    SideTabBar,
    AddVariableButton,
    ProblemList,
    FloatingProblems,
    ClosedProblems
};

} // namespace

Q_DECLARE_METATYPE(Place)

class TestAuthoring : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void aReadOnlyTextBodyKeepsTheDiagramFromTheKeyboard();
    void editingKeysInAPanelLeaveTheDiagramAlone();
    void windowShortcutsWorkFromEveryPanel_data();
    void windowShortcutsWorkFromEveryPanel();
    void problemsFollowEachEditAndUndo();
    void theUnsavedMarkFollowsTheUndoStack();
    void theProjectTabFollowsANewDiagram();
    void aDeclaredTypeIsRefusedWhileWiring();
    void placingAFunctionBlockDeclaresItsInstance();
    void pastedInstancesAreDeclared();
    void renamingAnInstanceRenamesItsDeclarationAndUses();
    void renamingAVariableRenamesEveryUse();

private:
    QTabWidget *sideTabs() const
    {
        return m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    }
    void activateProjectRow(const QString &name, const QString &kind);
    QWidget *focusOn(Place place);
    void declare(const QString &name, const QString &type)
    {
        QVector<CFBDVariable> variables = m_editor->diagram().variables;
        CFBDVariable variable;
        variable.name = name;
        variable.type = type;
        variables.append(variable);
        QVERIFY(m_editor->setVariables(variables));
    }
    // The declaration of that name, or null.
    const CFBDVariable *declared(const QString &name) const
    {
        for (const CFBDVariable &variable : m_editor->diagram().variables) {
            if (variable.name == name)
                return &variable;
        }
        return nullptr;
    }
    // Places a block from the library with the keyboard: search, Enter.
    qint64 placeFromLibrary(const QString &typeName)
    {
        auto *search = m_window->findChild<QLineEdit *>(QStringLiteral("blockSearchField"));
        search->setFocus();
        search->clear();
        QTest::keyClicks(search, typeName);
        QTest::keyClick(search, Qt::Key_Return);
        const CFBDElement &last = m_editor->diagram().elements.last();
        return last.typeName == typeName ? last.localId : -1;
    }
    CFBDProblemModel *problemModel() const
    {
        return m_window->findChild<CFBDProblemModel *>(QStringLiteral("problemModel"));
    }
    // The Problems dock shown, and its list (built when first shown).
    QWidget *shownProblemList() const
    {
        m_window->findChild<QDockWidget *>(QStringLiteral("problemDock"))->show();
        return m_window->findChild<QWidget *>(QStringLiteral("problemList"));
    }
};

void TestAuthoring::initTestCase()
{
    useOwnFolder();
}

void TestAuthoring::cleanup()
{
    m_answers.answer = CFBDQuestions::Discard;
    closeWindow();
}

void TestAuthoring::activateProjectRow(const QString &name, const QString &kind)
{
    QTabBar *bar = sideTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
    const QModelIndex row = findRow(tree->model(), name, kind);
    QVERIFY2(row.isValid(), qPrintable(name));
    tree->scrollTo(row);
    const QPoint at = tree->visualRect(row).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

void TestAuthoring::aReadOnlyTextBodyKeepsTheDiagramFromTheKeyboard()
{
    openWindow("ui_project_plant", CFBDQuestions::Cancel);
    const int elements = m_editor->diagram().elements.size();
    QVERIFY(elements > 0);
    activateProjectRow(QStringLiteral("Twice"), QStringLiteral("body"));
    auto *text = m_window->findChild<QPlainTextEdit *>(QStringLiteral("bodyText"));
    QVERIFY(text && text->isVisible());

    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(text->hasFocus());
    const int index = m_editor->undoStack()->index();
    QTest::keySequence(text->viewport(), QKeySequence::SelectAll);
    QTest::keyClick(text->viewport(), Qt::Key_Delete);
    QTest::keySequence(text->viewport(), QKeySequence::Paste);
    QTest::keySequence(text->viewport(), QKeySequence::Cut);
    QCoreApplication::processEvents();
    QVERIFY2(m_editor->diagram().elements.size() == elements,
             "keys in the read-only text must not edit the diagram behind it");
    QCOMPARE(m_editor->undoStack()->index(), index);
    QVERIFY2(text->textCursor().selectedText().contains(QStringLiteral("Twice := X * 2;")),
             "Ctrl+A selects the text on show");

    for (const char *name : {"actionDelete", "actionPaste", "actionCut", "actionSelectAll",
                             "actionUndo", "actionRename", "actionAlignLeft"})
        QVERIFY2(!action(name)->isEnabled(), name);
    auto *title = m_window->findChild<QLabel *>(QStringLiteral("bodyTextTitle"));
    QVERIFY2(title->text().contains(QStringLiteral("read-only")), qPrintable(title->text()));
    QVERIFY2(m_window->findChild<QLabel *>(QStringLiteral("readOnlyLabel"))->isVisible(),
             "the status bar says read-only");

    // Back on the canvas, the diagram's commands work again.
    m_window->findChild<QToolButton *>(QStringLiteral("bodyTextBack"))->click();
    QVERIFY(action("actionDelete")->isEnabled());
    QVERIFY(action("actionSelectAll")->isEnabled());
    QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("readOnlyLabel"))->isVisible());
}

void TestAuthoring::editingKeysInAPanelLeaveTheDiagramAlone()
{
    // three_input_block.xml: ADD is element 4.
    const qint64 add = 4;
    openWindow("three_input_block", CFBDQuestions::Discard);
    CFBDDiagramScene *scene = sceneOf(m_window);
    scene->selectElements({add});
    auto *problems = qobject_cast<QTreeView *>(shownProblemList());
    QVERIFY(problems);
    problems->setFocus();
    QTest::keyClick(problems->viewport(), Qt::Key_Delete);
    QTest::keySequence(problems->viewport(), QKeySequence::Cut);
    QVERIFY2(m_editor->diagram().element(add), "Del in the Problems list deletes no block");
    QTest::keySequence(problems->viewport(), QKeySequence::SelectAll);
    QCOMPARE(scene->selectedElements(), QList<qint64>({add}));

    // From the canvas the same keys mean the diagram.
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Delete);
    QVERIFY(!m_editor->diagram().element(add));
}

QWidget *TestAuthoring::focusOn(Place place)
{
    auto *problemDock = m_window->findChild<QDockWidget *>(QStringLiteral("problemDock"));
    QWidget *problems = nullptr;
    if (place == ProblemList || place == FloatingProblems || place == ClosedProblems)
        problems = shownProblemList();
    QTabBar *bar = sideTabs()->tabBar();
    switch (place) {
    case Canvas:
        viewOf(m_window)->setFocus();
        return viewport();
    case ProjectTree: {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        return tree->viewport();
    }
    case SideTabBar:
        // Nothing had focus yet: a click on a tab takes none either.
        if (QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCoreApplication::processEvents();
        return bar;
    case AddVariableButton: {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        auto *add = m_window->findChild<QToolButton *>(QStringLiteral("addVariableButton"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCoreApplication::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget() : add;
    }
    case ProblemList:
        problemDock->show();
        problems->setFocus();
        return problems;
    case FloatingProblems:
        problemDock->show();
        problemDock->setFloating(true);
        problemDock->activateWindow();
        if (!QTest::qWaitForWindowActive(problemDock))
            qWarning("the floating dock did not become active");
        problems->setFocus();
        if (!QTest::qWaitFor([problems] { return problems->hasFocus(); }))
            qWarning("the floating dock's list did not take focus");
        return problems;
    case ClosedProblems:
        problemDock->show();
        problems->setFocus();
        problemDock->close();
        QCoreApplication::processEvents();
        return QApplication::focusWidget() ? QApplication::focusWidget() : m_window;
    }
    return nullptr;
}

void TestAuthoring::windowShortcutsWorkFromEveryPanel_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Place>("place");
    const struct
    {
        Place place;
        const char *name;
    } places[] = {{Canvas, "canvas"},
                  {ProjectTree, "project tree"},
                  {SideTabBar, "side tab bar"},
                  {AddVariableButton, "Add variable button"},
                  {ProblemList, "problem list"},
                  {FloatingProblems, "floating Problems dock"},
                  {ClosedProblems, "closed Problems dock"}};
    for (const char *keys : {"F5", "F7", "Ctrl+Z", "Ctrl+9"}) {
        for (const auto &place : places)
            QTest::addRow("%s from the %s", keys, place.name)
                    << QKeySequence(QLatin1String(keys)) << place.place;
    }
}

void TestAuthoring::windowShortcutsWorkFromEveryPanel()
{
    QFETCH(QKeySequence, keys);
    QFETCH(Place, place);
    openWindow("three_input_block", CFBDQuestions::Discard);
    QVERIFY(m_editor->nudge({5}, QPointF(10, 0)));
    auto *problemModel = this->problemModel();
    CFBDDiagramView *view = viewOf(m_window);
    view->setZoom(3);
    QAction *stop = action("actionStop");
    QWidget *target = focusOn(place);
    QVERIFY(target);
    const int index = m_editor->undoStack()->index();
    QVERIFY(index > 0);
    const QString wasFocus = QApplication::focusWidget()
            ? QApplication::focusWidget()->objectName() + QLatin1Char(' ')
                    + QLatin1String(QApplication::focusWidget()->metaObject()->className())
            : QStringLiteral("nothing");
    bool checked = false;
    connect(problemModel, &CFBDProblemModel::problemsChanged, this, [&checked] { checked = true; });

    QTest::keySequence(target, keys);
    QCoreApplication::processEvents();

    const QString where = QStringLiteral("focus was on ") + wasFocus;
    if (keys == QKeySequence(Qt::Key_F5)) {
        // This diagram does not run; the refusal shows F5 was heard.
        QVERIFY2(statusOf(m_window).startsWith(QStringLiteral("Cannot run")),
                 qPrintable(where + QLatin1Char(' ') + statusOf(m_window)));
        QVERIFY(!stop->isEnabled());
    } else if (keys == QKeySequence(Qt::Key_F7)) {
        QVERIFY2(checked, qPrintable(where));
    } else if (keys == QKeySequence::Undo) {
        QVERIFY2(m_editor->undoStack()->index() == index - 1, qPrintable(where));
    } else {
        QVERIFY2(!qFuzzyCompare(view->zoom(), 3.0), qPrintable(where));
    }
}

void TestAuthoring::problemsFollowEachEditAndUndo()
{
    // three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
    const qint64 add = 4;
    openWindow("three_input_block", CFBDQuestions::Discard);
    QVERIFY(problemModel()->problems().isEmpty());
    const CFBDWire wire = m_editor->diagram().wires.at(m_editor->diagram().wireInto(add, 0));
    QVERIFY(m_editor->remove({}, {wire}));
    QTRY_VERIFY2(problemModel()->elementsInError().contains(add),
                 "the open input is listed without asking for a check");
    auto *block = sceneOf(m_window)->itemFor(add);
    QVERIFY(block);

    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QTRY_VERIFY2(problemModel()->problems().isEmpty(), "the undo mended it");

    // A removed element's problems go at once, before any check runs.
    QVERIFY(m_editor->remove({}, {wire}));
    QTRY_VERIFY(problemModel()->elementsInError().contains(add));
    QVERIFY(m_editor->remove({add}));
    for (const CFBDProblem &problem : problemModel()->problems())
        QVERIFY2(problem.elementId != add, qPrintable(problem.text));
}

void TestAuthoring::theUnsavedMarkFollowsTheUndoStack()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    QVERIFY(m_editor->nudge({5}, QPointF(10, 0)));
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Save);
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), qPrintable(statusOf(m_window)));
    QVERIFY(m_editor->nudge({5}, QPointF(10, 0)));
    QVERIFY(headingOf(m_window).endsWith(QLatin1Char('*')));
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), "back at the saved state");
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY2(headingOf(m_window).endsWith(QLatin1Char('*')), "before the saved state");
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), "redone to the saved state");

    // A declaration added in the Variables tab and undone.
    QTabBar *bar = sideTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("addVariableButton")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(headingOf(m_window).endsWith(QLatin1Char('*')));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Undo);
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')),
             qPrintable(headingOf(m_window) + QLatin1Char(' ')
                        + QString::number(m_editor->undoStack()->index())));
}

void TestAuthoring::theProjectTabFollowsANewDiagram()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    // The Project tab is up before the new diagram comes.
    QTabBar *bar = sideTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
    QVERIFY2(tree, "the Project tab shows its tree");
    m_answers.text = QStringLiteral("fresh");
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::New);
    QCOMPARE(m_editor->diagram().name, QStringLiteral("fresh"));
    QVERIFY2(findRow(tree->model(), QStringLiteral("fresh"), QStringLiteral("program")).isValid(),
             "the new diagram is listed as its program");
}

void TestAuthoring::aDeclaredTypeIsRefusedWhileWiring()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    declare(QStringLiteral("Flag"), QStringLiteral("BOOL"));
    const qint64 variable = m_editor->placeBlock(QStringLiteral("inVariable"), QPointF(40, 500));
    const qint64 ctu = m_editor->placeBlock(QStringLiteral("CTU"), QPointF(400, 500));
    QVERIFY(variable > 0 && ctu > 0);
    QVERIFY(m_editor->renameElement(variable, QStringLiteral("flag")));
    CFBDDiagramScene *scene = sceneOf(m_window);
    auto at = [this, scene](qint64 id, bool output, int index) {
        return viewPos(scene->itemFor(id)->pinScenePos(output, index));
    };
    auto mouse = [this](QEvent::Type type, const QPoint &where, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(where), QPointF(viewport()->mapToGlobal(where)), button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    };
    const int wires = m_editor->diagram().wires.size();
    const QPoint from = at(variable, true, 0);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, from + QPoint(20, 20), Qt::LeftButton);
    const QList<CFBDPinRef> lit = scene->highlightedPins();
    QVERIFY2(lit.contains(CFBDPinRef {ctu, false, 0}), "BOOL fits CU");
    QVERIFY2(!lit.contains(CFBDPinRef {ctu, false, 2}), "a BOOL variable does not fit PV : INT");
    const QPoint onPv = at(ctu, false, 2);
    mouse(QEvent::MouseMove, onPv, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, onPv, Qt::NoButton);
    QCOMPARE(statusOf(m_window), QStringLiteral("Not connected: BOOL output into INT input"));
    QCOMPARE(m_editor->diagram().wires.size(), wires);
}

void TestAuthoring::placingAFunctionBlockDeclaresItsInstance()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    const int declarations = m_editor->diagram().variables.size();
    const int index = m_editor->undoStack()->index();
    const qint64 first = placeFromLibrary(QStringLiteral("TON"));
    QVERIFY(first > 0);
    QCOMPARE(m_editor->diagram().element(first)->name, QStringLiteral("TON_1"));
    const CFBDVariable *instance = declared(QStringLiteral("TON_1"));
    QVERIFY2(instance, "placing a TON declares TON_1 : TON");
    QCOMPARE(instance->type, QStringLiteral("TON"));
    QCOMPARE(instance->section, CFBDVariable::Local);
    QCOMPARE(m_editor->undoStack()->index(), index + 1);

    // A name a variable has already is not taken again.
    declare(QStringLiteral("ton_2"), QStringLiteral("INT"));
    const qint64 second = placeFromLibrary(QStringLiteral("TON"));
    QCOMPARE(m_editor->diagram().element(second)->name, QStringLiteral("TON_3"));
    QVERIFY(declared(QStringLiteral("TON_3")));

    // One undo takes the block and its declaration.
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY(!m_editor->diagram().element(second));
    QVERIFY2(!declared(QStringLiteral("TON_3")), "the declaration goes with its block");
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY(!m_editor->diagram().element(first));
    QCOMPARE(m_editor->diagram().variables.size(), declarations);
}

void TestAuthoring::pastedInstancesAreDeclared()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    const qint64 ton = placeFromLibrary(QStringLiteral("TON"));
    QVERIFY(ton > 0);
    const int declarations = m_editor->diagram().variables.size();
    CFBDDiagramScene *scene = sceneOf(m_window);
    scene->selectElements({ton});
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Copy);
    QTest::keySequence(viewport(), QKeySequence::Paste);
    const CFBDElement &copy = m_editor->diagram().elements.last();
    QCOMPARE(copy.name, QStringLiteral("TON_2"));
    QVERIFY2(declared(QStringLiteral("TON_2")), "the pasted instance is declared");
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().variables.size(), declarations);

    // Cut and pasted back, it keeps its name and its one declaration.
    scene->selectElements({ton});
    QTest::keySequence(viewport(), QKeySequence::Cut);
    QVERIFY(!m_editor->diagram().element(ton));
    QTest::keySequence(viewport(), QKeySequence::Paste);
    QCOMPARE(m_editor->diagram().elements.last().name, QStringLiteral("TON_1"));
    QCOMPARE(m_editor->diagram().variables.size(), declarations);
}

void TestAuthoring::renamingAnInstanceRenamesItsDeclarationAndUses()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    const qint64 ton = placeFromLibrary(QStringLiteral("TON"));
    const qint64 use = m_editor->placeBlock(QStringLiteral("inVariable"), QPointF(40, 600));
    QVERIFY(ton > 0 && use > 0);
    QVERIFY(m_editor->renameElement(use, QStringLiteral("TON_1.ET")));
    const CFBDDiagram before = m_editor->diagram();
    const int index = m_editor->undoStack()->index();

    sceneOf(m_window)->selectElements({ton});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_F2);
    auto *line = m_window->findChild<QWidget *>(QStringLiteral("propertyTree"))
                         ->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "F2 opens the name for typing");
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Delay"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(m_editor->diagram().element(ton)->name, QStringLiteral("Delay"));
    QVERIFY2(declared(QStringLiteral("Delay")) && !declared(QStringLiteral("TON_1")),
             "the declaration follows the instance");
    QCOMPARE(m_editor->diagram().element(use)->name, QStringLiteral("Delay.ET"));
    QCOMPARE(m_editor->undoStack()->index(), index + 1);

    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY2(m_editor->diagram().variables == before.variables, "one undo step");
    QCOMPARE(m_editor->diagram().element(use)->name, QStringLiteral("TON_1.ET"));
    QCOMPARE(m_editor->diagram().element(ton)->name, QStringLiteral("TON_1"));
}

void TestAuthoring::renamingAVariableRenamesEveryUse()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    // three_input_block.xml: FlowA is used by element 1.
    declare(QStringLiteral("FlowA"), QStringLiteral("INT"));
    const qint64 second = m_editor->placeBlock(QStringLiteral("inVariable"), QPointF(40, 600));
    QVERIFY(m_editor->renameElement(second, QStringLiteral("flowa")));
    const int index = m_editor->undoStack()->index();

    auto *panel = m_window->findChild<CFBDVariablePanel *>();
    sideTabs()->setCurrentWidget(panel);
    QTreeView *tree = panel->tree();
    const int row = m_editor->diagram().variables.size() - 1;
    const QModelIndex name = tree->model()->index(row, CFBDVariableModel::NameColumn);
    QCOMPARE(name.data().toString(), QStringLiteral("FlowA"));
    tree->setCurrentIndex(name);
    tree->edit(name);
    auto *line = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "the name opens for typing");
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Inflow"));
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(declared(QStringLiteral("Inflow")));
    QCOMPARE(m_editor->diagram().element(1)->name, QStringLiteral("Inflow"));
    QCOMPARE(m_editor->diagram().element(second)->name, QStringLiteral("Inflow"));
    QCOMPARE(m_editor->undoStack()->index(), index + 1);

    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().element(1)->name, QStringLiteral("FlowA"));
    QVERIFY(declared(QStringLiteral("FlowA")));
}

QTEST_MAIN(TestAuthoring)
#include "tst_authoring.moc"
