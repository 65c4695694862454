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
#include "windowfixture.h"

#include <QUndoStack>
#include <QtWidgets/qdockwidget.h>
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
    void windowShortcutsWorkFromEveryPanel_data();
    void windowShortcutsWorkFromEveryPanel();
    void problemsFollowEachEditAndUndo();
    void theUnsavedMarkFollowsTheUndoStack();
    void theProjectTabFollowsANewDiagram();
    void aDeclaredTypeIsRefusedWhileWiring();

private:
    QTabWidget *sideTabs() const
    {
        return m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    }
    void activateProjectRow(const QString &name, const QString &kind);
    QWidget *focusOn(Place place);
    CFBDProblemModel *problemModel() const
    {
        return m_window->findChild<CFBDProblemPanel *>(QStringLiteral("problemList"))
                ->problemModel();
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

QWidget *TestAuthoring::focusOn(Place place)
{
    auto *problemDock = m_window->findChild<QDockWidget *>(QStringLiteral("problemDock"));
    auto *problems = m_window->findChild<QWidget *>(QStringLiteral("problemList"));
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
    auto *problemModel = m_window->findChild<CFBDProblemPanel *>(QStringLiteral("problemList"))
                                 ->problemModel();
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
    m_answers.text = QStringLiteral("fresh");
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::New);
    QCOMPARE(m_editor->diagram().name, QStringLiteral("fresh"));
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
    QVERIFY2(findRow(tree->model(), QStringLiteral("fresh"), QStringLiteral("program")).isValid(),
             "the new diagram is listed as its program");
}

void TestAuthoring::aDeclaredTypeIsRefusedWhileWiring()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
    QVector<CFBDVariable> variables = m_editor->diagram().variables;
    CFBDVariable flag;
    flag.name = QStringLiteral("Flag");
    flag.type = QStringLiteral("BOOL");
    variables.append(flag);
    QVERIFY(m_editor->setVariables(variables));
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

QTEST_MAIN(TestAuthoring)
#include "tst_authoring.moc"
