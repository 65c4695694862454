// The panels' item models without a window: each one watched by Qt's model
// tester while the document changes under it, its rows and data following
// the document with the fewest signals, and the library's search and order.

#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "panels/cfbdlibraryfilter.h"
#include "panels/cfbdlibrarymodel.h"
#include "panels/cfbdproblemmodel.h"
#include "panels/cfbdprojectmodel.h"
#include "panels/cfbdvariablemodel.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbddiagramcheck.h"
#include "tc6/cfbdtc6reader.h"

#include <QUndoStack>
#include <QtCore/qfile.h>
#include <QtCore/qmimedata.h>
#include <QtGui/qfont.h>
#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// What a model told its views, in order: "changed 1-1", "inserted 2-3",
// "removed 0-0", "reset".
class SignalLog : public QStringList
{
public:
    // Connects to the signals that follow a finished change, so the log holds what has already
    // happened, in order. The parent index is dropped: in a tree "inserted 2-3" does not say under
    // which row.
    explicit SignalLog(const QAbstractItemModel *model)
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_guard,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             // Each handler appends to the log itself, which is a QStringList, so
                             // a test can use size(), first() and contains() on it directly.
                             append(range("changed", from.row(), to.row()));
                         });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_guard,
                         [this](const QModelIndex &, int first, int last) {
                             append(range("inserted", first, last));
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_guard,
                         [this](const QModelIndex &, int first, int last) {
                             append(range("removed", first, last));
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_guard,
                         [this] { append(QStringLiteral("reset")); });
    }
    // An empty log gives an empty string, which is how a test states that no signal was sent.
    QString text() const { return join(QStringLiteral(", ")); }

private:
    static QString range(const char *what, int first, int last)
    {
        return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    }
    // The context object of the four connections, since a QStringList is no QObject. Its end cuts
    // them, so a model that outlives the log cannot call into it. It also makes the log
    // uncopyable, as the captured this requires.
    QObject m_guard;
};

// "A B C": the names, in order.
QStringList list(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each variable is an INT and differs from the others by name alone, so two of these lists are
// equal exactly when their names are.
QVector<CFBDVariable> declared(const QStringList &names)
{
    QVector<CFBDVariable> variables;
    for (const QString &name : names) {
        CFBDVariable variable;
        variable.name = name;
        variable.type = QStringLiteral("INT");
        variables.append(variable);
    }
    return variables;
}

// Reads one level only: the rows directly under parent, or the top rows for the default invalid
// index. Children need a call of their own.
QStringList namesIn(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(),
                    int column = 0)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names.append(model->index(row, column, parent).data().toString());
    return names;
}

// A row that gives no font yields a default QFont, which counts as not bold as long as the
// application's own font is not.
bool isBold(const QModelIndex &index)
{
    return index.data(Qt::FontRole).value<QFont>().bold();
}

// ui_project_plant.xml: Main (with the action Reset), Gate, Twice, Steps.
struct Plant
{
    // Filled by read(), which must have succeeded before body() or diagram() is used.
    CFBDProject project;
    QString error;

    // FBD_FIXTURES is a string literal joined to the file name at compile time. The reader runs
    // only if the file could be opened.
    bool read()
    {
        QFile file(QStringLiteral(FBD_FIXTURES "/ui_project_plant.xml"));
        return file.open(QIODevice::ReadOnly)
                && CFBDTc6Reader::readProject(file.readAll(), &project, &error);
    }
    // The index of the first body with this title, the number that BodyRole and currentBody() are
    // compared with; -1 if there is none.
    int body(const QString &title) const
    {
        for (int b = 0; b < project.bodies().size(); ++b) {
            if (project.bodyTitle(b) == title)
                return b;
        }
        return -1;
    }
    // A failure is only printed as a warning, and the diagram is returned as the reader left it,
    // so it is the caller's comparisons that fail.
    CFBDDiagram diagram(const QString &title)
    {
        CFBDDiagram made;
        if (!CFBDTc6Reader::diagram(project, body(title), &made, &error))
            qWarning("%s: %s", qPrintable(title), qPrintable(error));
        return made;
    }
};

} // namespace

// Each test builds its model on the stack around the editor or its document, changes the document
// mostly through the editor, and compares what the model then holds and has signalled. The editor
// and the plant project are members that init() renews, so no test sees another's edits, and the
// editor outlives the models that watch it.
class TestPanelModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one.
    void init();
    void projectModelFollowsTheFileAndTheOpenBody();
    // Qt Test pairs this by name with the function below: it fills the table, and the other then
    // runs once for each row.
    void variableModelFollowsEveryChangeWithTheFewestSignals_data();
    void variableModelFollowsEveryChangeWithTheFewestSignals();
    void variableCellsEditThroughTheEditorsUndo();
    void problemModelHoldsTheLastCheckOfTheOpenDiagram();
    void aLargeDiagramJustOpenedFillsInItsProblemsUnlessAnEditCameFirst();
    void libraryListsCategoriesAndTheProjectsOwnTypes();
    void libraryFilterSearchesNamesAndSortsWithinCategories();

private:
    std::unique_ptr<CFBDDiagramEditor> m_editor;
    Plant m_plant;
};

void TestPanelModels::init()
{
    m_editor.reset(new CFBDDiagramEditor);
    // Editing needs this permission: with it off, the variable model refuses every cell edit tried
    // below.
    m_editor->setReadWrite(true);
    // A failure here keeps Qt Test from running the test function itself.
    QVERIFY2(m_plant.read(), qPrintable(m_plant.error));
}

void TestPanelModels::projectModelFollowsTheFileAndTheOpenBody()
{
    // Built while the editor has no project, so the model starts empty and has to learn of the
    // file from the document's change.
    CFBDProjectModel model(m_editor->model());
    // The tester rechecks the model's structure at each signal and reports a breach as a test
    // failure. Declared after the model, it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);

    m_editor->replaceDiagram(m_plant.diagram(QStringLiteral("Main")));
    QCOMPARE(namesIn(&model), QStringList({QStringLiteral("POUs"), QStringLiteral("Data types")}));
    // A plain index, not a persistent one. It may be used again after the switch to Gate only
    // because that switch must not reset the model.
    const QModelIndex pous = model.index(0, 0);
    QCOMPARE(namesIn(&model, pous),
             QStringList({QStringLiteral("Main"), QStringLiteral("Gate"), QStringLiteral("Twice"),
                          QStringLiteral("Steps")}));
    QCOMPARE(namesIn(&model, pous, CFBDProjectModel::TypeColumn),
             QStringList({QStringLiteral("program"), QStringLiteral("function block"),
                          QStringLiteral("function"), QStringLiteral("program")}));
    QCOMPARE(namesIn(&model, model.index(0, 0, pous), CFBDProjectModel::TypeColumn).size(), 2);
    QCOMPARE(namesIn(&model, model.index(1, 0)), QStringList(QStringLiteral("Mode")));
    // Every body has its row, which names it; a POU's row opens its own body.
    for (int b = 0; b < m_plant.project.bodies().size(); ++b)
        QCOMPARE(model.indexOfBody(b).data(CFBDProjectModel::BodyRole).toInt(), b);
    // Looked up by title, so the test does not depend on the order in which the reader numbers the
    // bodies.
    const int main = m_plant.body(QStringLiteral("Main"));
    const int gate = m_plant.body(QStringLiteral("Gate"));
    QCOMPARE(model.index(0, 0, pous).data(CFBDProjectModel::BodyRole).toInt(), main);
    QVERIFY2(model.indexOfBody(gate)
                     .data(Qt::ToolTipRole)
                     .toString()
                     .contains(QLatin1String("edit")),
             "an FBD body says it opens for editing");
    QCOMPARE(model.currentBody(), main);
    // Two rows are bold for the open body: its own and that of the POU it belongs to.
    QVERIFY(isBold(model.indexOfBody(main)) && isBold(model.index(0, 0, pous)));
    QVERIFY(!isBold(model.indexOfBody(gate)));

    // Another body of the same file: only the bold rows change.
    SignalLog log(&model);
    QSignalSpy current(&model, &CFBDProjectModel::currentBodyChanged);
    m_editor->replaceDiagram(m_plant.diagram(QStringLiteral("Gate")));
    // A reset would make a view lose its expanded rows and selection, though the file is the same.
    // The exact signals are left open; only a reset or silence fails.
    QVERIFY2(!log.contains(QStringLiteral("reset")), qPrintable(log.text()));
    QVERIFY2(!log.isEmpty(), "the bold rows should be repainted");
    QCOMPARE(current.size(), 1);
    // The signal carries the number of the body now open as its first argument.
    QCOMPARE(current.first().first().toInt(), gate);
    QVERIFY(isBold(model.indexOfBody(gate)) && isBold(model.index(1, 0, pous)));
    QVERIFY(!isBold(model.indexOfBody(main)) && !isBold(model.index(0, 0, pous)));

    // A diagram made in code has no project to show.
    log.clear();
    m_editor->replaceDiagram(CFBDDiagram());
    // The whole log is compared: one reset, with no separate row signals around it.
    QCOMPARE(log.text(), QStringLiteral("reset"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.currentBody(), -1);
}

// The expected signals follow from the names the two lists share at their ends. For A B C to A X Y
// C, A and C stay, B becomes X as "changed 1-1", and Y comes as "inserted 2-2".
void TestPanelModels::variableModelFollowsEveryChangeWithTheFewestSignals_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The texts streamed in below as plain literals are stored as QString, the type that QFETCH
    // has to name.
    QTest::addColumn<QString>("signalsSent");
    const QStringList abc = list("A B C");
    QTest::newRow("one renamed") << abc << list("A X C") << "changed 1-1";
    QTest::newRow("one appended") << list("A B") << abc << "inserted 2-2";
    QTest::newRow("one inserted between") << list("A C") << abc << "inserted 1-1";
    // C is shared at the end, so the rows in front of it go in one signal, not in one for each
    // row.
    QTest::newRow("two removed at the front") << abc << list("C") << "removed 0-1";
    QTest::newRow("the first declared") << QStringList() << list("A") << "inserted 0-0";
    QTest::newRow("one renamed, one added")
            << abc << list("A X Y C") << "changed 1-1, inserted 2-2";
    // Only A is shared: C is last before and X last after. Row 1 turns from B into X, then row 2
    // goes.
    QTest::newRow("one renamed, one removed") << abc << list("A X") << "changed 1-1, removed 2-2";
    // Nothing in common at either end.
    QTest::newRow("all renamed") << list("A B") << list("X Y") << "changed 0-1";
    // No name is shared at either end and the count falls from three to two. One reset is expected
    // here, not "changed 0-1, removed 2-2".
    QTest::newRow("two renamed, one removed") << abc << list("X Y") << "reset";
    QTest::newRow("all removed") << abc << QStringList() << "reset";
    QTest::newRow("the same again") << abc << abc << "";
}

void TestPanelModels::variableModelFollowsEveryChangeWithTheFewestSignals()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, signalsSent);
    // Takes the editor, not just its document, because cell edits go back through it.
    CFBDVariableModel model(m_editor.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A list equal to the one declared is no change and no undo step.
    QCOMPARE(m_editor->setVariables(declared(before)), !before.isEmpty());
    QCOMPARE(namesIn(&model, QModelIndex(), CFBDVariableModel::NameColumn), before);
    // Started only now, so that the signals for the first list are not in it.
    SignalLog log(&model);
    // Through the editor, as any change comes: the model hears the document.
    QCOMPARE(m_editor->setVariables(declared(after)), before != after);
    QCOMPARE(log.text(), signalsSent);
    QCOMPARE(namesIn(&model, QModelIndex(), CFBDVariableModel::NameColumn), after);
    // Compares whole variables, so a type or section that went astray would show even where the
    // names agree.
    QCOMPARE(model.rows(), m_editor->diagram().variables);
    log.clear();
    if (before != after) {
        // Undo has to reach the views too, but which signals it sends is not fixed: only the names
        // and that something was sent.
        m_editor->undo();
        QCOMPARE(namesIn(&model, QModelIndex(), CFBDVariableModel::NameColumn), before);
        QVERIFY(!log.isEmpty());
    }
}

void TestPanelModels::variableCellsEditThroughTheEditorsUndo()
{
    CFBDVariableModel model(m_editor.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(m_editor->setVariables(declared({QStringLiteral("Flow"), QStringLiteral("Total")})));
    const QUndoStack *undo = m_editor->undoStack();
    // Declaring the two variables was a step already, so later counts are measured from here and
    // not from zero.
    const int steps = undo->count();
    SignalLog log(&model);

    // The blanks around the text are not part of the type: the document must hold "DINT".
    QVERIFY(model.setData(model.index(1, CFBDVariableModel::TypeColumn), QStringLiteral(" DINT ")));
    QCOMPARE(m_editor->diagram().variables.at(1).type, QStringLiteral("DINT"));
    QCOMPARE(undo->count(), steps + 1);
    QCOMPARE(log.text(), QStringLiteral("changed 1-1"));
    // A section is recognised whatever its case, and the cell then shows the standard spelling.
    QVERIFY(model.setData(model.index(0, CFBDVariableModel::SectionColumn),
                          QStringLiteral("output")));
    QCOMPARE(model.index(0, CFBDVariableModel::SectionColumn).data().toString(),
             QStringLiteral("Output"));
    // A cell closed as it was is no undo step.
    QVERIFY(model.setData(model.index(0, CFBDVariableModel::NameColumn), QStringLiteral("Flow")));
    // The two steps are the type and the section. Setting "Flow" to "Flow" reports success but
    // adds none.
    QCOMPARE(undo->count(), steps + 2);
    // Refused: the document, and so the row, stay as they were.
    for (const auto &[column, text] :
         {std::pair(CFBDVariableModel::NameColumn, QStringLiteral("1 bad")),
          std::pair(CFBDVariableModel::NameColumn, QStringLiteral("total")),
          std::pair(CFBDVariableModel::SectionColumn, QStringLiteral("Somewhere"))}) {
        // One refusal of each kind: a name that is no identifier, a name that differs from "Total"
        // only in case, and a section that does not exist.
        QVERIFY2(!model.setData(model.index(0, column), text), qPrintable(text));
        QCOMPARE(undo->count(), steps + 2);
    }
    QCOMPARE(model.index(0, CFBDVariableModel::NameColumn).data().toString(),
             QStringLiteral("Flow"));

    log.clear();
    // The new variable goes to the end, row 2 after Flow and Total, with a name the model makes up
    // and the section it was given.
    QVERIFY(model.addVariable(CFBDVariable::Temp));
    QCOMPARE(log.text(), QStringLiteral("inserted 2-2"));
    QCOMPARE(m_editor->diagram().variables.last().name, QStringLiteral("Var1"));
    QCOMPARE(m_editor->diagram().variables.last().section, CFBDVariable::Temp);
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(namesIn(&model, QModelIndex(), CFBDVariableModel::NameColumn),
             QStringList({QStringLiteral("Total"), QStringLiteral("Var1")}));
    // Takes back the removal and then the addition, leaving Flow and Total. The second undo runs
    // only if the first succeeded.
    QVERIFY(m_editor->undo() && m_editor->undo());
    QCOMPARE(model.rowCount(), 2);

    // Without permission nothing is editable; a new diagram starts afresh.
    QSignalSpy editable(&model, &CFBDVariableModel::editableChanged);
    m_editor->setReadWrite(false);
    QCOMPARE(editable.size(), 1);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    // setData() has to refuse by itself, since code can call it without asking for the flags
    // first.
    QVERIFY(!model.setData(model.index(0, CFBDVariableModel::NameColumn), QStringLiteral("Other")));
    log.clear();
    // Loading a diagram is not an edit: it goes through although editing is off.
    m_editor->replaceDiagram(CFBDDiagram());
    QCOMPARE(log.text(), QStringLiteral("reset"));
    QCOMPARE(model.rowCount(), 0);
}

void TestPanelModels::problemModelHoldsTheLastCheckOfTheOpenDiagram()
{
    CFBDProblemModel model(m_editor->model());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &CFBDProblemModel::problemsChanged);
    m_editor->replaceDiagram(CFBDDiagram());
    // Unwired blocks, each with open inputs for the check to report. A positive id means the block
    // was placed.
    const qint64 first = m_editor->placeBlock(QStringLiteral("ADD"), QPointF(100, 100));
    const qint64 second = m_editor->placeBlock(QStringLiteral("ADD"), QPointF(300, 100));
    const qint64 third = m_editor->placeBlock(QStringLiteral("ADD"), QPointF(500, 100));
    QVERIFY(first > 0 && second > 0 && third > 0);
    QCOMPARE(model.rowCount(), 0); // not checked yet

    changed.clear();
    // Runs the check at once, so the rows can be compared without waiting for the event loop.
    model.check();
    QCOMPARE(changed.size(), 1);
    // The model must hold just what the check itself returns, in the same order; the rows tested
    // below are a sample of it.
    QCOMPARE(model.problems(), CFBDDiagramCheck::check(m_editor->diagram()));
    QVERIFY(model.rowCount() >= 4); // two open inputs each
    const QModelIndex top = model.index(0, CFBDProblemModel::SeverityColumn);
    QCOMPARE(top.data().toString(), QStringLiteral("Error"));
    QCOMPARE(top.data(CFBDProblemModel::ElementIdRole).toLongLong(), first);
    QCOMPARE(model.index(0, CFBDProblemModel::ElementColumn).data().toString(),
             QString::number(first));
    QVERIFY(model.index(0, CFBDProblemModel::TextColumn)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QLatin1String("IN1")));
    QCOMPARE(model.elementsInError(), QSet<qint64>({first, second, third}));
    QVERIFY2(model.summary().startsWith(QLatin1String("Check: ")), qPrintable(model.summary()));

    // A removed element's rows go at once, and only they, those of all the
    // elements one Del removes together; the check that follows the edit
    // finds nothing else to change.
    const int rows = model.rowCount();
    // The rows of both removed blocks must go in a single signal, so they have to stand next to
    // each other in the list.
    SignalLog log(&model);
    QVERIFY(m_editor->remove({second, third}));
    QVERIFY(model.rowCount() < rows);
    QCOMPARE(model.elementsInError(), QSet<qint64>({first}));
    QVERIFY2(log.size() == 1 && log.first().startsWith(QLatin1String("removed ")),
             qPrintable(log.text()));
    // Runs the event loop while it waits, which gives the check that follows the edit its chance
    // to run. The log must still have one entry afterwards.
    QTRY_COMPARE(model.problems(), CFBDDiagramCheck::check(m_editor->diagram()));
    QCOMPARE(log.size(), 1);

    // A new diagram: the rows were about the one that went.
    changed.clear();
    m_editor->replaceDiagram(CFBDDiagram());
    QCOMPARE(model.rowCount(), 0);
    // Emptying the list is one change to those who listen, however many rows it had.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.summary(), QStringLiteral("Check: no problems"));
}

// Past the size a check follows each edit at once, the check of a diagram
// just opened runs beside the window; the list stays empty (never the last
// diagram's) until it reports, and an edit before then leaves its findings
// unheard: they were about a diagram that is no longer so.
void TestPanelModels::aLargeDiagramJustOpenedFillsInItsProblemsUnlessAnEditCameFirst()
{
    CFBDDiagram large;
    // Points at the library's own entry; instantiate() makes a separate element from it for each
    // place in the grid.
    const CFBDBlockType *add = CFBDBlockLibrary::find(QStringLiteral("ADD"));
    for (int i = 1; i <= 600; ++i) {
        CFBDElement element = CFBDBlockLibrary::instantiate(*add);
        // The id is also the key in the map, and the two must agree. Ids start at 1.
        element.localId = i;
        // Thirty to a row, so that no two blocks overlap: block 1 is at (140, 0), block 30 at (0,
        // 100), block 600 at (0, 2000).
        element.position = QPointF(QPoint((i % 30) * 140, (i / 30) * 100));
        large.elements.insert(element.localId, element);
    }
    CFBDProblemModel model(m_editor->model());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_editor->replaceDiagram(CFBDDiagram());
    m_editor->placeBlock(QStringLiteral("ADD"), QPointF(100, 100));
    // Gives the list rows from a small diagram first; without them, the empty list expected after
    // the large one is opened would prove nothing.
    model.check();
    QVERIFY(model.rowCount() > 0);

    m_editor->replaceDiagram(large);
    model.checkOpened();
    // Read before the event loop runs again, while the check is still pending.
    QVERIFY2(model.rowCount() == 0, "the list showed the last diagram's problems");
    QVERIFY(model.isCheckPending());
    QTRY_VERIFY2(!model.isCheckPending(), "the check of the opened diagram never reported");
    QCOMPARE(model.problems(), CFBDDiagramCheck::check(m_editor->diagram()));
    // None of the blocks is wired, so each one must appear among the errors.
    QCOMPARE(model.elementsInError().size(), 600);

    // Opened again, then one block removed before the check reports: the
    // list never names it, and what follows is the edit's own check.
    m_editor->replaceDiagram(large);
    model.checkOpened();
    // Done before control returns to the event loop, so the edit comes ahead of any report from
    // the check just started.
    QVERIFY(m_editor->remove({1}));
    // Stays true once set. A stale report could name block 1 for a moment and be replaced by the
    // edit's own check, which a look at the final list would miss.
    bool named = false;
    connect(&model, &CFBDProblemModel::problemsChanged, this,
            [&] { named = named || model.elementsInError().contains(1); });
    QTRY_VERIFY2(!model.isCheckPending(), "the edit's check never ran");
    QCOMPARE(model.problems(), CFBDDiagramCheck::check(m_editor->diagram()));
    QVERIFY2(!named, "a stale check named the removed block");
}

void TestPanelModels::libraryListsCategoriesAndTheProjectsOwnTypes()
{
    CFBDLibraryModel model(m_editor->model());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(namesIn(&model),
             QStringList(QStringLiteral("All Blocks")) + CFBDBlockLibrary::categories()
                     + QStringList(QStringLiteral("Elements")));
    const QModelIndex all = model.index(0, 0);
    // The number of library blocks, and so the row under All Blocks where a project's own types
    // begin.
    const int standard = CFBDBlockLibrary::blocks().size();
    QCOMPARE(model.rowCount(all), standard);
    // One is added because All Blocks is row 0 and the categories come after it.
    const QModelIndex timers = model.index(
            int(CFBDBlockLibrary::categories().indexOf(QStringLiteral("Timers"))) + 1, 0);
    QCOMPARE(namesIn(&model, timers),
             QStringList({QStringLiteral("TP"), QStringLiteral("TON"), QStringLiteral("TOF"),
                          QStringLiteral("TP_TIME"), QStringLiteral("TON_TIME"),
                          QStringLiteral("TOF_TIME"), QStringLiteral("TP_LTIME"),
                          QStringLiteral("TON_LTIME"), QStringLiteral("TOF_LTIME")}));
    // Row 1 of the timers, in the library's order: TP, TON, TOF.
    const QModelIndex ton = model.index(1, 0, timers);
    QCOMPARE(ton.data(CFBDLibraryModel::TypeNameRole).toString(), QStringLiteral("TON"));
    QVERIFY2(ton.data(Qt::ToolTipRole).toString().contains(QLatin1String("in: IN BOOL")),
             qPrintable(ton.data(Qt::ToolTipRole).toString()));
    QVERIFY(model.flags(ton) & Qt::ItemIsDragEnabled);
    // A category is only a heading and cannot be dragged; mimeData() gives null for it below.
    QVERIFY(!(model.flags(timers) & Qt::ItemIsDragEnabled));
    // Dragged out as the canvas takes a drop.
    const std::unique_ptr<QMimeData> drag(model.mimeData({ton}));
    QVERIFY(drag);
    // The data is the bare type name, under the format that the diagram scene defines for blocks.
    QCOMPARE(drag->data(CFBDDiagramScene::blockMimeType()), QByteArray("TON"));
    QVERIFY(!std::unique_ptr<QMimeData>(model.mimeData({timers})));

    // The project's functions and function blocks follow, under All Blocks.
    SignalLog log(&model);
    m_editor->replaceDiagram(m_plant.diagram(QStringLiteral("Main")));
    const int own = m_plant.project.blockTypes().size();
    // With 100 library blocks and 2 project types this would be "inserted 100-101". One signal
    // covers them all, and no other category may report a change.
    QCOMPARE(log.text(), QStringLiteral("inserted %1-%2").arg(standard).arg(standard + own - 1));
    QCOMPARE(model.rowCount(all), standard + own);
    QVERIFY(namesIn(&model, all).contains(QStringLiteral("Gate (project)")));
    // The role gives the bare type name, whereas the text shown has " (project)" after it.
    QCOMPARE(model.index(standard, 0, all).data(CFBDLibraryModel::TypeNameRole).toString(),
             m_plant.project.blockTypes().first().typeName);
    QCOMPARE(model.rowCount(timers), 9);
    log.clear();
    m_editor->replaceDiagram(m_plant.diagram(QStringLiteral("Gate")));
    QVERIFY2(log.isEmpty(), "the same file offers the same types");
    m_editor->replaceDiagram(CFBDDiagram());
    // The same rows that came in go out again, without a reset, so the library's own rows stay as
    // they are in a view.
    QCOMPARE(log.text(), QStringLiteral("removed %1-%2").arg(standard).arg(standard + own - 1));
}

void TestPanelModels::libraryFilterSearchesNamesAndSortsWithinCategories()
{
    CFBDLibraryModel model(m_editor->model());
    CFBDLibraryFilter filter;
    filter.setSourceModel(&model);
    QAbstractItemModelTester tester(&filter,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Counted in the source model, to compare with what the filter leaves.
    const int categories = model.rowCount();
    const QModelIndex all = filter.index(0, 0);

    // Blanks around the text and its case must not matter: " to " has to find TON.
    filter.setSearch(QStringLiteral(" to "));
    const QStringList found = namesIn(&filter, all);
    QCOMPARE(found.mid(0, 2), QStringList({QStringLiteral("TON"), QStringLiteral("TOF")}));
    QVERIFY2(found.size() > 2, qPrintable(found.join(QLatin1Char(' '))));
    for (const QString &name : found)
        QVERIFY2(name.contains(QLatin1String("TO"), Qt::CaseInsensitive), qPrintable(name));
    QCOMPARE(filter.rowCount(), categories); // every category stays, if empty
    // The type name counts as well as the name shown.
    filter.setSearch(QStringLiteral("invariable"));
    // "Input variable" does not contain "invariable", so this match can only come from the type
    // name.
    QCOMPARE(namesIn(&filter, all), QStringList(QStringLiteral("Input variable")));
    filter.setSearch(QString());
    QCOMPARE(filter.rowCount(all), model.rowCount(model.index(0, 0)));

    // Sorted: by name within a category; the categories keep their order.
    filter.sort(0);
    // The filter sorts inside a category only. Its top rows must still match the source model's,
    // All Blocks first and Elements last.
    QCOMPARE(namesIn(&filter), namesIn(&model));
    QStringList sorted = namesIn(&model, model.index(0, 0));
    // QString's own order, by character code and with case counting, is the order the filter is
    // held to.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(namesIn(&filter, filter.index(0, 0)), sorted);
    // A project opened while sorted and searched lands in its place.
    filter.setSearch(QStringLiteral("gate"));
    // The search is set before the project's types exist, so the filter has to test and place rows
    // as the source model inserts them.
    m_editor->replaceDiagram(m_plant.diagram(QStringLiteral("Main")));
    QCOMPARE(namesIn(&filter, filter.index(0, 0)), QStringList(QStringLiteral("Gate (project)")));
}

// Supplies main(), which creates the application object and runs the private slots. The moc output
// is included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestPanelModels)
#include "tst_panelmodels.moc"
