// The panels and the canvas's help while wiring: the Variables tab under
// undo and the permission, completion from the declared names, the
// problems list leading to its element, pins lit and dimmed while a wire is
// drawn, a wire's end moved, new elements on free space, and the layout
// from the smallest window up.

#include "canvas/cfbdblockitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "files/cfbddiagramstore.h"
#include "layout/cfbdblockgeometry.h"
#include "panels/cfbdfindbar.h"
#include "panels/cfbdproblemmodel.h"
#include "panels/cfbdproblempanel.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"
#include "rules/cfbddiagramcheck.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qmimedata.h>
#include <QtGui/qclipboard.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qcompleter.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>
#include <QtWidgets/qtreewidget.h>

#include <memory>

namespace {

// three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
const qint64 flowA = 1, add = 4, total = 5;

// Sends one hand-made mouse event to the viewport. The caller passes in buttons what is held once
// the event has happened: LeftButton for a press or a move of a drag, NoButton for the release. A
// drag is therefore a press, one or more moves and a release, each sent by its own call.
void mouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    // Qt wants NoButton as the cause of a move; the button held during a drag is told by buttons
    // alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the event may live on the stack and callers can
    // check the result on their next line.
    QApplication::sendEvent(viewport, &event);
}

// The two declarations most tests start from: FlowA in row 0, an INT input, and Total in row 1, an
// INT output. Tests compare the whole vector after undo or a refusal and address the rows by
// number, so a change of order, name or type here reaches many of them.
QVector<CFBDVariable> declarations()
{
    CFBDVariable flow;
    flow.name = QStringLiteral("FlowA");
    flow.section = CFBDVariable::Input;
    flow.type = QStringLiteral("INT");
    // A copy, so Total is an INT too, which is why a word address such as %QW* suits it later.
    CFBDVariable sum = flow;
    sum.name = QStringLiteral("Total");
    sum.section = CFBDVariable::Output;
    return {flow, sum};
}

// Reads the display role, the text a user sees in the cell, rather than the value behind it.
QString cell(const QAbstractItemModel *model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// An element carries its position but its size is computed from its contents, so the rectangle has
// to be put together here before two elements can be tested for overlap.
QRectF outline(const CFBDElement &element)
{
    return QRectF(element.position, CFBDBlockGeometry::size(element));
}

} // namespace

// Each test drives a real main window through key, mouse and model calls, then checks the diagram
// in the editor, the undo stack, the status bar and sometimes the saved file. QtTest finds the
// private slots by itself and runs them in the order declared; init() and cleanup() surround each
// test, and each row of a data-driven one, so no selection, permission or undo step passes from
// one to the next.
class TestFBDPanels : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void variablesAreEditedWithUndoBehindThePermission();
    // QtTest pairs this with the slot of the same name without _data: it fills the table first,
    // then that slot runs once for each row.
    void badNamesAreRefusedWithTheReason_data();
    void badNamesAreRefusedWithTheReason();
    void declarationsAreChosenCheckedAndSavedToTheInterface();
    void findWalksTheMatchesOnTheSheetAndShowsEach();
    void findGoesOnIntoTheProjectsOtherBodies();
    void variableExpressionCompletesFromDeclarations();
    void problemLeadsToItsElement();
    void saveWritesAtOnceAndTheCheckFollows();
    void restoredChangesAreCheckedAsTheyComeBack();
    void drawnWireLightsThePinsItFits();
    void wireEndMovesToAnotherPin();
    void newAndPastedElementsLandOnFreeSpace();
    void layoutHoldsAtEverySize_data();
    void layoutHoldsAtEverySize();
    void aLaterWindowMakesItsVariablesPageWhenShownAtTheSameWidth();

private:
    // The open diagram with a copy of the ADD block (local id 9), nameless
    // and with nothing wired to it: three errors for the check.
    CFBDDiagram withUnwiredCopy() const
    {
        // Works on a copy, so the editor's diagram stays as it is until a test hands the result to
        // replaceDiagram() or restoreChanges().
        CFBDDiagram diagram = m_editor->diagram();
        CFBDElement copy = diagram.elements.value(add);
        // The id is kept twice, in the element and as the key of elements, and both must say 9.
        // The file uses 1 to 5, so 9 is free.
        copy.localId = 9;
        copy.name.clear();
        copy.position = QPointF(500, 300);
        diagram.elements.insert(9, copy);
        return diagram;
    }
    // Scene position of a pin, counted from 0 on its own side of the block. The element must
    // already be on the canvas, as the item is used without a check for null; viewPos() then turns
    // the result into viewport coordinates for mouse().
    QPointF pinPos(qint64 id, bool output, int index) const
    {
        return sceneOf(m_window)->itemFor(id)->pinScenePos(output, index);
    }
};

void TestFBDPanels::initTestCase()
{
    // Done once and before the first window opens; tests that save look for their file under
    // m_folder.
    useOwnFolder();
}

void TestFBDPanels::init()
{
    // The name goes without its ending; saving writes three_input_block.xml in m_folder.
    openWindow("three_input_block", CFBDQuestions::Cancel);
}

// QtTest calls this after a failed test as well, so the next one still starts with a window of its
// own.
void TestFBDPanels::cleanup()
{
    closeWindow();
}

// Edits the declarations in three ways, through a cell's editor, through the model and by the add
// button, and counts on each accepted edit being exactly one undo step. If a refused edit left a
// step behind, the undo calls would no longer end at declarations().
void TestFBDPanels::variablesAreEditedWithUndoBehindThePermission()
{
    auto *panel = m_window->findChild<CFBDVariablePanel *>(QStringLiteral("variablePage"));
    QVERIFY(panel);
    QTreeView *tree = panel->tree();
    QAbstractItemModel *model = tree->model();
    using Column = CFBDVariableModel::Column;
    // Hides the block id of the same name for the rest of this test.
    auto *add = panel->findChild<QToolButton *>(QStringLiteral("addVariableButton"));
    QVERIFY(m_editor->setVariables(declarations()));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(cell(model, 0, Column::SectionColumn), QStringLiteral("Input"));
    QCOMPARE(cell(model, 1, Column::NameColumn), QStringLiteral("Total"));

    // Typed into a cell: one undo step.
    m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"))->setCurrentWidget(panel);
    const QModelIndex type = model->index(0, Column::TypeColumn);
    tree->setCurrentIndex(type);
    // Opening the editor needs the page in front: line->isVisible() is true only if every parent
    // up to the window is shown too.
    tree->edit(type);
    // Item views make their cell editors children of the viewport. The search goes down through
    // all levels, so it also finds a line edit inside a combo box.
    auto *line = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "the cell should open for typing");
    line->setText(QStringLiteral("DINT"));
    QTest::keyClick(line, Qt::Key_Return);
    // Qt's item delegates commit on Return by a queued call, so the model is not written until
    // events have run.
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().variables.first().type, QStringLiteral("DINT"));
    QCOMPARE(m_editor->undoStack()->undoText(), QStringLiteral("Edit Variables"));
    // The section as the panel names it; anything else is put back.
    model->setData(model->index(1, Column::SectionColumn), QStringLiteral("in/out"));
    QCoreApplication::processEvents();
    // Typed in lower case and accepted, so the section's name is matched without regard to case.
    QCOMPARE(m_editor->diagram().variables.at(1).section, CFBDVariable::InOut);
    model->setData(model->index(1, Column::SectionColumn), QStringLiteral("Somewhere"));
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().variables.at(1).section, CFBDVariable::InOut);
    QCOMPARE(cell(model, 1, Column::SectionColumn), QStringLiteral("In/out"));
    // Takes back the step to In/out, the last one made, since "Somewhere" left none. The stack is
    // then at setVariables() and the DINT edit, and adding Var1 makes a third step.
    QVERIFY(m_editor->undo());
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().variables.size(), 3);
    QCOMPARE(m_editor->diagram().variables.last().name, QStringLiteral("Var1"));
    QCOMPARE(model->rowCount(), 3);
    // The first undo removes Var1, the second turns DINT back into INT, which leaves only the step
    // of setVariables().
    QVERIFY(m_editor->undo());
    QVERIFY(m_editor->undo());
    QCOMPARE(m_editor->diagram().variables, declarations());
    QCOMPARE(cell(model, 0, Column::TypeColumn), QStringLiteral("INT"));

    // Without permission: nothing to type into, nothing to add.
    m_window->slotSetEditPermission(false);
    QVERIFY(!(model->index(0, Column::NameColumn).flags() & Qt::ItemIsEditable));
    QVERIFY(!add->isEnabled());
    QVERIFY(add->toolTip().contains(QLatin1String("permission")));
    // Goes past the view straight to the model, so the refusal cannot rest on the cell merely not
    // opening.
    model->setData(model->index(0, Column::NameColumn), QStringLiteral("Other"));
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().variables, declarations());
}

// "where" chooses the path to test, a declared variable or a block's instance name; "name" is what
// must be refused. END_VAR and IF are keywords of the IEC 61131-3 languages. "total" differs from
// the declared Total only in case, so that row also tests that duplicates are found whatever their
// case.
void TestFBDPanels::badNamesAreRefusedWithTheReason_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("name");
    QTest::newRow("variable, space") << "variable"
                                     << "1 bad name";
    QTest::newRow("variable, keyword") << "variable"
                                       << "END_VAR";
    QTest::newRow("variable, twice") << "variable"
                                     << "total";
    QTest::newRow("instance, space") << "instance"
                                     << "1 bad name";
    QTest::newRow("instance, keyword") << "instance"
                                       << "IF";
}

// A refusal must show in four places: the call returns false, the diagram is unchanged, no undo
// step is added, and the status bar gives the reason.
void TestFBDPanels::badNamesAreRefusedWithTheReason()
{
    QFETCH(QString, where);
    QFETCH(QString, name);
    QVERIFY(m_editor->setVariables(declarations()));
    // Counted after setVariables(), whose own step must not be taken for one left by the refused
    // name.
    const int steps = m_editor->undoStack()->count();
    if (where == QLatin1String("variable")) {
        auto *panel = m_window->findChild<CFBDVariablePanel *>(QStringLiteral("variablePage"));
        QAbstractItemModel *model = panel->tree()->model();
        // Always renames row 0, FlowA, so for "total" the clash is with row 1.
        QVERIFY(!model->setData(model->index(0, CFBDVariableModel::NameColumn), name));
        QCoreApplication::processEvents();
        QCOMPARE(m_editor->diagram().variables, declarations());
        // The panel shows what is declared, not what was refused.
        QCOMPARE(cell(model, 0, CFBDVariableModel::NameColumn), QStringLiteral("FlowA"));
    } else {
        // Copied by value; a pointer into the diagram would be compared with itself after the call
        // and could never differ.
        const CFBDElement before = *m_editor->diagram().element(add);
        QVERIFY(!m_editor->renameElement(add, name));
        QCOMPARE(*m_editor->diagram().element(add), before);
    }
    QCOMPARE(m_editor->undoStack()->count(), steps);
    const QString said = statusOf(m_window);
    // "Not " is four characters, so a length above 16 asks for at least 13 more: the message has
    // to go on to a reason, whatever its wording.
    QVERIFY2(said.startsWith(QLatin1String("Not ")) && said.size() > 16, qPrintable(said));
}

// Follows one set of declarations from cell to file. Each accepted value adds one undo step and
// each refused one adds none, so the count is checked against steps along the way; the edits build
// on each other and cannot be reordered freely.
void TestFBDPanels::declarationsAreChosenCheckedAndSavedToTheInterface()
{
    auto *panel = m_window->findChild<CFBDVariablePanel *>(QStringLiteral("variablePage"));
    m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"))->setCurrentWidget(panel);
    QTreeView *tree = panel->tree();
    QAbstractItemModel *model = tree->model();
    using Column = CFBDVariableModel::Column;
    QVERIFY(m_editor->setVariables(declarations()));
    const QUndoStack *undo = m_editor->undoStack();
    const int steps = undo->count();
    // Types a cell's editor: a line edit, or the type box's own.
    const auto type = [&](int row, int column, const QString &text) {
        // The editor closed last is gone before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Looked up anew on each call, because a model index must not be kept across changes to
        // the model.
        const QModelIndex index = model->index(row, column);
        tree->setCurrentIndex(index);
        tree->edit(index);
        // findChild() takes the first match, so an old editor still waiting to be deleted could be
        // picked up and typed into by mistake.
        auto *line = tree->viewport()->findChild<QLineEdit *>();
        QVERIFY2(line && line->isVisible(), "the cell should open for typing");
        // The editor opens with the cell's present text; selecting it makes the typing replace it
        // instead of adding to it.
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // The type box offers elementary, the library's block types; no generic.
    const QModelIndex typeCell = model->index(0, Column::TypeColumn);
    tree->setCurrentIndex(typeCell);
    tree->edit(typeCell);
    auto *box = tree->viewport()->findChild<QComboBox *>(QStringLiteral("variableTypeBox"));
    QVERIFY2(box && box->isVisible(), "the type cell should open a type box");
    // findText() gives -1 for an entry that is not there, so "< 0" is how the generic types are
    // shown to be absent.
    QVERIFY2(box->findText(QStringLiteral("LREAL")) >= 0
                     && box->findText(QStringLiteral("TON")) >= 0
                     && box->findText(QStringLiteral("ANY_NUM")) < 0,
             "elementary and function block types, no generic ones");
    // Checks order as well as presence: LTIME must stand directly after TIME, not just somewhere
    // in the list.
    QVERIFY2(box->findText(QStringLiteral("LTIME")) == box->findText(QStringLiteral("TIME")) + 1
                     && box->findText(QStringLiteral("WSTRING")) >= 0
                     && box->findText(QStringLiteral("WCHAR")) >= 0
                     && box->findText(QStringLiteral("ANY_CHAR")) < 0,
             "the long times follow their short ones, the wide text types are offered");
    // Chosen from the list: one step down from INT, at once.
    const QString next = box->itemText(box->findText(QStringLiteral("INT")) + 1);
    // The box starts at INT, FlowA's declared type, and Down on a closed combo box picks the next
    // entry.
    QTest::keyClick(box, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().variables.at(0).type, next);
    QCOMPARE(undo->count(), steps + 1);
    type(0, Column::TypeColumn, QStringLiteral("foo"));
    QVERIFY2(statusOf(m_window).contains(QLatin1String("foo is not a type")),
             qPrintable(statusOf(m_window)));
    type(0, Column::TypeColumn, QStringLiteral("lint"));
    // Typed as "lint" and kept as "LINT": a known type is stored in its own spelling.
    QCOMPARE(m_editor->diagram().variables.at(0).type, QStringLiteral("LINT"));
    QCOMPARE(undo->count(), steps + 2);

    // Direct addresses: refused with the reason, or kept in upper case.
    for (const QString &bad : {QStringLiteral("%IX0."), QStringLiteral("IX0.0"),
                               QStringLiteral("%KW3"), QStringLiteral("%QW*3")}) {
        // Each of the four breaks the form in one way: no bit number after the dot, no leading
        // percent sign, an area other than I, Q or M, and digits after the star that stands for an
        // address still open.
        type(0, Column::LocationColumn, bad);
        QVERIFY2(statusOf(m_window).contains(QLatin1String("not a direct address")),
                 qPrintable(bad + QLatin1Char(' ') + statusOf(m_window)));
        QCOMPARE(m_editor->diagram().variables.at(0).location, QString());
    }
    // A bit cannot hold FlowA, a LINT; a long word can.
    type(0, Column::LocationColumn, QStringLiteral("%IX0.7"));
    // FlowA has been a LINT since the step above, so 64 bits are needed and the X of %IX0.7 offers
    // one. The L in the next address means 64 bits and fits.
    QVERIFY2(statusOf(m_window).contains(QLatin1String("needs 64")),
             qPrintable(statusOf(m_window)));
    type(0, Column::LocationColumn, QStringLiteral("%il8"));
    QCOMPARE(m_editor->diagram().variables.at(0).location, QStringLiteral("%IL8"));
    type(1, Column::LocationColumn, QStringLiteral("%QW*"));
    // The star leaves the address open but the size is still given: W is 16 bits, which matches
    // Total's INT.
    QCOMPARE(m_editor->diagram().variables.at(1).location, QStringLiteral("%QW*"));

    // Initial values as literals of the declared type.
    type(0, Column::InitialColumn, QStringLiteral("TRUE"));
    // TRUE is a Boolean literal and so none for a LINT. The message names the variable, so the
    // test looks for FlowA in it.
    QVERIFY2(statusOf(m_window).contains(QLatin1String("no initial value for FlowA")),
             qPrintable(statusOf(m_window)));
    // Hexadecimal for 32767, well inside a LINT. The text is kept as typed and not turned into
    // decimal, which the saved file is checked for further down.
    type(0, Column::InitialColumn, QStringLiteral("16#7FFF"));
    QCOMPARE(m_editor->diagram().variables.at(0).initialValue, QStringLiteral("16#7FFF"));
    // A type that cannot hold the value is refused with it.
    type(0, Column::TypeColumn, QStringLiteral("BOOL"));
    QCOMPARE(m_editor->diagram().variables.at(0).type, QStringLiteral("LINT"));
    // The five are the type picked from the list, LINT, %IL8, %QW* and 16#7FFF. The refused foo,
    // the four bad addresses, %IX0.7, TRUE and BOOL added nothing.
    QCOMPARE(undo->count(), steps + 5);

    // RETAIN where the section takes it; an input is never CONSTANT.
    QVERIFY(model->index(0, Column::RetainColumn).flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(model->index(0, Column::ConstantColumn).flags() & Qt::ItemIsUserCheckable));
    // The missing check box only keeps the view from offering it; the model has to turn the value
    // down by itself too.
    QVERIFY(!model->setData(model->index(0, Column::ConstantColumn), Qt::Checked,
                            Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(0, Column::RetainColumn), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model->index(0, Column::RetainColumn).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QCOMPARE(undo->count(), steps + 6);
    QVERIFY(m_editor->undo());
    QVERIFY(!m_editor->diagram().variables.at(0).retain);
    // Redone so that the file saved next holds RETAIN, which the check of its text relies on.
    QVERIFY(m_editor->redo());

    // Saved into the interface, and read back as edited.
    const QVector<CFBDVariable> edited = m_editor->diagram().variables;
    action("actionSave")->trigger();
    const QString path = m_folder + QStringLiteral("/three_input_block.xml");
    CFBDDiagram saved;
    QString error;
    // Loads the file into a diagram of its own, so what is compared comes from the disk and not
    // from the editor's memory.
    QVERIFY2(CFBDDiagramStore::loadFile(path, &saved, &error),
             qPrintable(statusOf(m_window) + error));
    QCOMPARE(saved.variables, edited);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw text is looked at as well: a loader that matches the writer would read back even a
    // form that other programs do not expect.
    const QByteArray xml = file.readAll();
    // FlowA is RETAIN: an input list of its own beside Total's outputs.
    QVERIFY2(xml.contains("<inputVars retain=\"true\">") && xml.contains("address=\"%IL8\"")
                     && xml.contains("address=\"%QW*\"")
                     && xml.contains("<simpleValue value=\"16#7FFF\""),
             xml.constData());
}

// The selection on the canvas serves as the sign of the current match. The search runs while
// typing and stays on FlowA from the first letter to "flow", and stepping goes by position on the
// sheet, 1, 2, 3, and round.
void TestFBDPanels::findWalksTheMatchesOnTheSheetAndShowsEach()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    // The bar does not exist until it is first asked for, so it can be looked up only after
    // Ctrl+F.
    QVERIFY(!m_window->findChild<CFBDFindBar *>(QStringLiteral("findBar")));
    QTest::keyClick(viewport(), Qt::Key_F, Qt::ControlModifier);
    auto *bar = m_window->findChild<CFBDFindBar *>(QStringLiteral("findBar"));
    QVERIFY2(bar && bar->isVisible(), "Ctrl+F should open the find bar");
    auto *field = bar->findChild<QLineEdit *>(QStringLiteral("findField"));
    auto *count = bar->findChild<QLabel *>(QStringLiteral("findCount"));
    QVERIFY2(field->hasFocus(), "the find text should take the typing");
    // Asks the scene anew at each use, as the selection changes with every step.
    const auto selected = [scene] { return scene->selectedElements(); };

    // Found as typed, in any case: FlowA, FlowB, FlowC from the top down.
    QTest::keyClicks(field, QStringLiteral("flow"));
    QCOMPARE(selected(), QList<qint64>({flowA}));
    QCOMPARE(count->text(), QStringLiteral("1 of 3"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(selected(), QList<qint64>({2}));
    // F3 and Shift+F3 from the canvas too, round the ends.
    viewport()->setFocus();
    // From element 2: F3 goes to 3, F3 again passes the end to 1, and Shift+F3 passes the start
    // back to 3.
    QTest::keyClick(viewport(), Qt::Key_F3);
    QCOMPARE(selected(), QList<qint64>({3}));
    QTest::keyClick(viewport(), Qt::Key_F3);
    QCOMPARE(selected(), QList<qint64>({flowA}));
    QTest::keyClick(viewport(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selected(), QList<qint64>({3}));

    // A block by its type; nothing found leaves the selection be.
    QTest::keyClick(viewport(), Qt::Key_F, Qt::ControlModifier);
    // Opening the bar again must leave the old text to be typed over. Added to it, the text would
    // be "flowAdd" and find nothing.
    QTest::keyClicks(field, QStringLiteral("Add"));
    QCOMPARE(selected(), QList<qint64>({add}));
    // Typed on behind "Add", so the text is now "Addxyz" and the former match is lost.
    QTest::keyClicks(field, QStringLiteral("xyz"));
    QCOMPARE(count->text(), QStringLiteral("No match"));
    QCOMPARE(selected(), QList<qint64>({add}));
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY2(!bar->isVisible(), "Escape should close the find bar");
}

// Starts in Main with element 4 as the only match there. The next F3 has to open the body of Reset
// and select its element 2; the one after passes Gate by and ends at 4 in Main again.
void TestFBDPanels::findGoesOnIntoTheProjectsOtherBodies()
{
    // ui_project_plant.xml: Lamp is written in Main (4) and in its action
    // Reset (2); Gate's body has no Lamp.
    closeWindow();
    // Replaces the window that init() opened; cleanup() closes this one in its place.
    openWindow("ui_project_plant", CFBDQuestions::Cancel);
    // Built once from the open diagram and used only to turn a body's number into its title, so
    // the checks do not depend on the order of bodies in the file.
    const CFBDProject project = CFBDProject::of(m_editor->diagram());
    const int main = m_editor->diagram().body;
    QCOMPARE(project.bodyTitle(main), QStringLiteral("Main"));
    action("actionFind")->trigger();
    auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("findField"));
    QTest::keyClicks(field, QStringLiteral("LAMP"));
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64>({4}));
    QTest::keyClick(field, Qt::Key_F3);
    QCoreApplication::processEvents();
    QCOMPARE(project.bodyTitle(m_editor->diagram().body), QStringLiteral("Main.Reset (action)"));
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64>({2}));
    // An id is looked up in the body now shown, so 2 alone could be some other element; the name
    // settles that the right body is open.
    QCOMPARE(m_editor->diagram().element(2)->name, QStringLiteral("Lamp"));
    // Round the end, back into Main.
    QTest::keyClick(field, Qt::Key_F3);
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().body, main);
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64>({4}));
}

// Goes the way of a user: select the variable, press F2 on the canvas, and the expression opens in
// the property tree.
void TestFBDPanels::variableExpressionCompletesFromDeclarations()
{
    QVERIFY(m_editor->setVariables(declarations()));
    sceneOf(m_window)->selectElements({flowA});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewOf(m_window)->viewport(), Qt::Key_F2);
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    auto *line = tree->findChild<QLineEdit *>();
    QVERIFY2(line, "the expression should be open for typing");
    QVERIFY2(line->completer(), "a variable's expression completes");
    QStringList offered;
    // model() is the completer's full source. The list narrowed to the typed text would be
    // completionModel(), and that would hide Total while the line reads FlowA.
    QAbstractItemModel *model = line->completer()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        offered.append(model->index(row, 0).data().toString());
    QCOMPARE(offered, QStringList({QStringLiteral("FlowA"), QStringLiteral("Total")}));
}

// Goes from a check to its list, from the list through a save that must not be stopped by errors,
// and from a row of the list back to the element on the canvas.
void TestFBDPanels::problemLeadsToItsElement()
{
    // A block whose inputs are all left open.
    m_editor->replaceDiagram(withUnwiredCopy());
    m_window->findChild<QAction *>(QStringLiteral("actionCheck"))->trigger();
    // Looked up only after the check has been triggered, because the list is made when the
    // problems are first shown.
    auto *panel = m_window->findChild<CFBDProblemPanel *>(QStringLiteral("problemList"));
    QVERIFY(panel->isVisible());
    QAbstractItemModel *model = panel->model();
    // Neither the empty name nor the open output of the copy adds a row, and the rest of the file
    // adds none either.
    QCOMPARE(model->rowCount(), 3); // its three inputs
    QCOMPARE(cell(model, 0, CFBDProblemModel::SeverityColumn), QStringLiteral("Error"));
    QVERIFY2(cell(model, 0, CFBDProblemModel::TextColumn).contains(QLatin1String("IN1")),
             qPrintable(cell(model, 0, CFBDProblemModel::TextColumn)));
    QCOMPARE(cell(model, 0, CFBDProblemModel::ElementColumn), QStringLiteral("9"));
    // The canvas marks the element in error, not those with warnings only.
    QCOMPARE(sceneOf(m_window)->markedElements(), QSet<qint64>({9}));

    // The edit is checked again after the save, which says what it found,
    // but saves all the same.
    QVERIFY(m_editor->renameElement(total, QStringLiteral("Sum")));
    m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    QVERIFY(m_editor->undoStack()->isClean());
    // The check runs from the event loop after the save, so the full message comes later;
    // QTRY_COMPARE runs events until it matches or the time is up.
    QTRY_COMPARE(statusOf(m_window),
                 QStringLiteral("Saved %1; Check: 3 error(s), 0 warning(s)")
                         .arg(QDir(m_folder).filePath(QStringLiteral("three_input_block.xml"))));

    // The check after saving filled the list afresh.
    QCOMPARE(model->rowCount(), 3);
    // Cleared first, so that element 9 can be selected only as the result of the click.
    sceneOf(m_window)->clearSelection();
    // visualRect() answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the panel.
    const QRect row = panel->visualRect(model->index(0, CFBDProblemModel::TextColumn));
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64>({9}));
    // Asks only that part of the block is in view. mapFromScene() gives a polygon for a rectangle,
    // hence the bounding rectangle before the comparison.
    QVERIFY(viewOf(m_window)->viewport()->rect().intersects(
            viewOf(m_window)
                    ->mapFromScene(sceneOf(m_window)->itemFor(9)->sceneBoundingRect())
                    .boundingRect()));
}

// Depends on no events being run between placing the block and reading the status bar. A
// processEvents() in between would let the pending check finish early, and the test could no
// longer tell the save from the check that follows.
void TestFBDPanels::saveWritesAtOnceAndTheCheckFollows()
{
    // An edit's check waits for the event loop; Ctrl+S right after it
    // writes without running it, and the problems it finds follow.
    auto *problems = m_window->findChild<CFBDProblemModel *>(QStringLiteral("problemModel"));
    // Taken before the edit and used twice: the count must still be this right after the save and
    // must rise once the check has run.
    const int before = problems->rowCount();
    const qint64 added = m_editor->placeBlock(QStringLiteral("ADD"), QPointF(500, 300));
    QVERIFY(added > 0);
    QVERIFY2(problems->isCheckPending(), "the edit's check waits for the event loop");
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewOf(m_window)->viewport(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(m_editor->undoStack()->isClean(), "the save was made");
    const QString path = QDir(m_folder).filePath(QStringLiteral("three_input_block.xml"));
    CFBDDiagram onDisk;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(path, &onDisk, &error), qPrintable(error));
    // The new id is looked for in the file as loaded, so a clean undo stack alone does not pass
    // for a save.
    QVERIFY2(onDisk.elements.contains(added), "the file holds the new block");
    QCOMPARE(problems->rowCount(), before);
    QCOMPARE(statusOf(m_window), QStringLiteral("Saved %1").arg(path));
    // This is the first place where the event loop may run, so the waiting check is done here.
    QTRY_VERIFY2(problems->rowCount() > before, "the check of the open inputs follows the save");
    QVERIFY2(sceneOf(m_window)->markedElements().contains(added), "and marks the new block");
    QCOMPARE(statusOf(m_window), QStringLiteral("Saved %1; %2").arg(path, problems->summary()));
}

void TestFBDPanels::restoredChangesAreCheckedAsTheyComeBack()
{
    // Unsaved changes come back from a recovery copy as one step on top of
    // the file: the Problems panel and the canvas marks must speak of what
    // is now shown, and of the file again when the step is undone.
    const CFBDDiagram changed = withUnwiredCopy();
    // The expected numbers come from the check called directly, so the panel's model is measured
    // against the rules and not against itself.
    const int onFile = CFBDDiagramCheck::check(m_editor->diagram()).size();
    const int restored = CFBDDiagramCheck::check(changed).size();
    // With equal numbers the comparisons below would pass even if the list were never refreshed.
    QVERIFY(restored > onFile);
    auto *problems = m_window->findChild<CFBDProblemModel *>(QStringLiteral("problemModel"));
    QVERIFY2(!m_window->findChild<CFBDProblemPanel *>(QStringLiteral("problemList")),
             "the list is made when the problems are first shown; the check runs without it");
    m_editor->restoreChanges(changed);
    // No events are run after restoreChanges(), or after the undo below: in both cases the list
    // must be right at once, unlike after a single edit, whose check may wait.
    QCOMPARE(problems->rowCount(), restored);
    QVERIFY2(sceneOf(m_window)->markedElements().contains(9), "the restored error is marked");
    QVERIFY(m_editor->undo());
    QCOMPARE(problems->rowCount(), onFile);
    QVERIFY(!sceneOf(m_window)->markedElements().contains(9));
}

// Draws from ADD's output and reads the lit pins while the button is still held, then lets go over
// a pin of the wrong type. The two new blocks give one input that fits and one that does not.
void TestFBDPanels::drawnWireLightsThePinsItFits()
{
    const qint64 ton = m_editor->placeBlock(QStringLiteral("TON"), QPointF(500, 60));
    const qint64 move = m_editor->placeBlock(QStringLiteral("MOVE"), QPointF(500, 250));
    QVERIFY(ton > 0 && move > 0);
    CFBDDiagramScene *scene = sceneOf(m_window);
    QWidget *viewport = viewOf(m_window)->viewport();
    const QPoint from = viewPos(pinPos(add, true, 0));
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, from + QPoint(20, 20), Qt::LeftButton);
    // The reference names element, side and pin number: false is an input, true an output, as with
    // pinPos().
    const QList<CFBDPinRef> lit = scene->highlightedPins();
    QVERIFY2(lit.contains(CFBDPinRef {move, false, 0}), "ANY_NUM fits MOVE's ANY input");
    QVERIFY2(!lit.contains(CFBDPinRef {ton, false, 0}), "ANY_NUM does not fit BOOL");
    // The wire from ADD to Total in the file already occupies it.
    QVERIFY2(!lit.contains(CFBDPinRef {total, false, 0}), "a taken input is no target");
    QVERIFY2(!lit.contains(CFBDPinRef {ton, true, 0}), "an output is no target");

    // Ending on a pin that does not fit says which types clash.
    const QPoint onTon = viewPos(pinPos(ton, false, 0));
    mouse(viewport, QEvent::MouseMove, onTon, Qt::LeftButton);
    // Released where the last move ended, so the drop is on TON's input itself.
    mouse(viewport, QEvent::MouseButtonRelease, onTon, Qt::NoButton);
    QCOMPARE(statusOf(m_window), QStringLiteral("Not connected: ANY_NUM output into BOOL input"));
    QVERIFY(scene->highlightedPins().isEmpty());
}

// Dragging from a connected input picks up that end of its wire, while the end at ADD must stay
// where it is.
void TestFBDPanels::wireEndMovesToAnotherPin()
{
    const qint64 move = m_editor->placeBlock(QStringLiteral("MOVE"), QPointF(500, 250));
    QWidget *viewport = viewOf(m_window)->viewport();
    // Counted after MOVE is placed, so that the difference at the end belongs to the wire alone.
    const int steps = m_editor->undoStack()->count();
    // Total's input end of the wire from ADD, onto MOVE's input.
    const QPoint from = viewPos(pinPos(total, false, 0));
    const QPoint to = viewPos(pinPos(move, false, 0));
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Moved by way of the middle, so the drag passes over free canvas before it reaches the new
    // pin.
    mouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
    const CFBDDiagram &diagram = m_editor->diagram();
    // wireInto() gives the wire's place in wires, or -1 if nothing feeds that input.
    QCOMPARE(diagram.wireInto(total, 0), -1);
    const int moved = diagram.wireInto(move, 0);
    QVERIFY2(moved >= 0, qPrintable(statusOf(m_window)));
    QCOMPARE(diagram.wires.at(moved).fromId, add);
    // Leaving Total and joining MOVE are one step, so a single undo brings back the old connection
    // and removes the new one.
    QCOMPARE(m_editor->undoStack()->count(), steps + 1);
    QVERIFY(m_editor->undo());
    QVERIFY(m_editor->diagram().wireInto(total, 0) >= 0);
    QCOMPARE(m_editor->diagram().wireInto(move, 0), -1);
}

// Adds three elements, the OR and a pasted copy of ADD and Total, and measures the outline of each
// against the rest of the sheet.
void TestFBDPanels::newAndPastedElementsLandOnFreeSpace()
{
    const CFBDElement &adder = *m_editor->diagram().element(add);
    // Dropped right on the ADD, placed beside it.
    const qint64 placed = m_editor->placeBlock(QStringLiteral("OR"), adder.position);
    QVERIFY(placed > 0);
    QList<qint64> pasted;
    QVERIFY(m_editor->paste(m_editor->copy({add, total}), QPointF(0, 0), &pasted));
    QCOMPARE(pasted.size(), 2);
    const CFBDDiagram &diagram = m_editor->diagram();
    // On the OR's turn the pasted pair is skipped, but on the pair's turns the OR is not, so those
    // overlaps are still tested. Only the two pasted elements are never compared with each other,
    // as they keep the distance they were copied with.
    for (qint64 id : QList<qint64>({placed}) + pasted) {
        for (const CFBDElement &other : diagram.elements) {
            if (other.localId != id && !pasted.contains(other.localId))
                QVERIFY2(!outline(*diagram.element(id)).intersects(outline(other)),
                         qPrintable(QStringLiteral("%1 covers %2").arg(id).arg(other.localId)));
        }
    }
    // The pasted pair keeps its own layout.
    QCOMPARE(diagram.element(pasted.at(1))->position - diagram.element(pasted.at(0))->position,
             diagram.element(total)->position - diagram.element(add)->position);
}

// One size on each side of the limits in the test: 640 wide takes the branch for windows under
// 700, 1600 the one where the library keeps its width.
void TestFBDPanels::layoutHoldsAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("640x400") << QSize(640, 400);
    QTest::newRow("1600x1000") << QSize(1600, 1000);
}

void TestFBDPanels::layoutHoldsAtEverySize()
{
    QFETCH(QSize, size);
    auto *library = m_window->findChild<QDockWidget *>(QStringLiteral("libraryDock"));
    auto *properties = m_window->findChild<QDockWidget *>(QStringLiteral("propertyDock"));
    // Measured before any resizing, as the width the dock has to return to after it has been
    // squeezed.
    const int libraryWidth = library->width();
    // Down to the smallest and back: the docks give way, then come back.
    for (const QSize &step : {QSize(640, 400), size}) {
        m_window->resize(step);
        // Handles the waiting layout requests of all widgets first, so the sizes read below are
        // the settled ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // A window cannot be resized below its minimum, so at 640x400 this also shows that no panel
    // forces it to be larger.
    QCOMPARE(m_window->size(), size);
    QWidget *canvas = viewOf(m_window);
    // Half the window less 10 pixels: at least 310 of 640, or 790 of 1600.
    QVERIFY2(canvas->width() >= size.width() / 2 - 10,
             qPrintable(QStringLiteral("canvas %1 of %2").arg(canvas->width()).arg(size.width())));
    QVERIFY(canvas->height() > 100);
    if (size.width() >= 1348)
        QCOMPARE(library->width(), libraryWidth);
    // Too small for docks beside the canvas: they step aside, and the
    // panels' toggle brings them back, tabbed into one column.
    auto *panels = m_window->findChild<QAction *>(QStringLiteral("actionPanels"));
    if (size.width() < 700) {
        QVERIFY(!library->isVisible() && !properties->isVisible());
        // Here the toggle brings the docks back. The canvas must then still have a third of the
        // width, 213 of 640.
        panels->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QVERIFY2(canvas->width() >= size.width() / 3, qPrintable(QString::number(canvas->width())));
    }
    // Nothing overlaps: docks, tool bar, canvas and status bar side by side.
    QList<QWidget *> parts = {library, properties, m_window->centralWidget(),
                              m_window->findChild<QToolBar *>(QStringLiteral("mainToolBar")),
                              m_window->statusBar()};
    // The Inspector waits behind the library's tab.
    if (size.width() < 700)
        parts.removeOne(properties);
    // Takes each pair once by starting j behind i. All parts are children of the main window
    // itself, so their geometries share one coordinate system and can be compared directly.
    for (int i = 0; i < parts.size(); ++i) {
        QVERIFY(parts.at(i)->isVisible());
        QVERIFY2(m_window->rect().contains(parts.at(i)->geometry()),
                 parts.at(i)->metaObject()->className());
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts.at(i)->geometry().intersects(parts.at(j)->geometry()),
                     qPrintable(parts.at(i)->objectName() + QLatin1Char('/')
                                + parts.at(j)->objectName()));
    }
    // The block library stays reachable.
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QVERIFY(tabs->currentWidget()->isVisible());
    QVERIFY(tabs->isTabEnabled(0));
}

// Opens a second window beside the first and holds it to the sizes of the first, whose Variables
// page is already built. The page not yet made must ask for the same room, or the dock would
// change its width when the tab is first opened.
void TestFBDPanels::aLaterWindowMakesItsVariablesPageWhenShownAtTheSameWidth()
{
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    auto *page = m_window->findChild<CFBDVariablePanel *>();
    tabs->setCurrentWidget(page);
    QCoreApplication::processEvents();
    // Measured with the page shown and events run, so these are the sizes of a finished page.
    const QSize least = tabs->minimumSizeHint();
    const int width = m_window->findChild<QDockWidget *>(QStringLiteral("libraryDock"))->width();

    // Owned here, so the second window is gone at the end of the test, or at a failed check,
    // before cleanup() closes the first.
    std::unique_ptr<CFBDMainWindow> later(showWindow(&m_answers));
    later->slotInit(QStringLiteral("Plant"), QStringLiteral("another"));
    later->slotSetEditPermission(true);
    // Looked up in the later window; m_editor still belongs to the first one.
    auto *laterEditor = later->findChild<CFBDDiagramEditor *>();
    QVERIFY(laterEditor->setVariables(declarations()));
    QCoreApplication::processEvents();
    auto *laterTabs = later->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    auto *laterPage = later->findChild<CFBDVariablePanel *>();
    // Must stand before the tab is chosen, as the page is made at that moment.
    QVERIFY2(!laterPage->treeIfMade(), "the later window's page waits for its tab");
    QCOMPARE(laterTabs->minimumSizeHint(), least);
    QCOMPARE(later->findChild<QDockWidget *>(QStringLiteral("libraryDock"))->width(), width);

    // Its tab shows the whole page at once: buttons, and the list laid out
    // with the declarations.
    laterTabs->setCurrentWidget(laterPage);
    // No events are run after the tab changes: the list has to be made and laid out within
    // setCurrentWidget() itself, without a first empty picture.
    QTreeView *tree = laterPage->treeIfMade();
    QVERIFY2(tree && tree->isVisible() && tree->height() > 40,
             "the list is made, shown and laid out");
    // The declarations were set before the list existed, so it has to fetch them when it is made
    // and not wait for a change.
    QCOMPARE(tree->model()->rowCount(), 2);
    for (const char *name : {"addVariableButton", "removeVariableButton", "variableSectionBox"})
        QVERIFY2(laterPage->findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
    // The same minimum as before the page was made, so opening the tab leaves the dock's width
    // alone.
    QCOMPARE(laterTabs->minimumSizeHint(), least);
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(TestFBDPanels)
#include "tst_fbdpanels.moc"
