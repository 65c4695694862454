// Names kept in step across a project, as a person changes them: a
// variable renamed in the Variables panel is renamed in every body of its
// POU, a global in every POU that declares it external, ST text by its
// words; one Undo takes it all back, and Save writes every body. A block
// deleted with the last use of its instance takes the declaration along.

#include "canvas/cfbdblockitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "layout/cfbdblockgeometry.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"
#include "panels/cfbdwhereusedlist.h"
#include "refactor/cfbdnamescope.h"
#include "routecheck.h"
#include "tc6/cfbdtc6reader.h"
#include "variablepanelfixture.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>

namespace {

// ui_project_names.xml: Main's elements.
const qint64 startVar = 1, alarmVar = 2, gateBlock = 3, comment = 5;

int bodyTitled(const CFBDProject &project, const QString &title)
{
    for (int body = 0; body < project.bodies().size(); ++body) {
        if (project.bodyTitle(body) == title)
            return body;
    }
    return -1;
}

QString sectionOf(const QVector<CFBDVariable> &variables, const QString &name)
{
    for (const CFBDVariable &variable : variables) {
        if (variable.name == name)
            return variable.section == CFBDVariable::External ? QStringLiteral("external")
                                                              : QStringLiteral("local");
    }
    return QString();
}

// What a rename is seen to have done: the open body's element, the FBD
// action's output, both ST texts, Watch's and the configuration's names.
struct Seen
{
    QString element, action, tally, watch, watchDeclares, global;
};

Seen seen(const CFBDProject &project, const CFBDDiagram &main, qint64 element)
{
    Seen s;
    s.element = main.element(element)->name;
    CFBDDiagram reset;
    const int action = bodyTitled(project, QStringLiteral("Main.Reset (action)"));
    for (const CFBDDiagram &edited : project.editedDiagrams()) {
        if (edited.body == action)
            reset = edited;
    }
    if (reset.elements.isEmpty())
        CFBDTc6Reader::diagram(project, action, &reset, nullptr);
    s.action = reset.element(2) ? reset.element(2)->name : QString();
    s.tally = project.bodyText(bodyTitled(project, QStringLiteral("Main.Tally (action)")));
    const int watch = bodyTitled(project, QStringLiteral("Watch"));
    s.watch = project.bodyText(watch);
    for (const CFBDVariable &variable : project.pouVariables(project.bodies().at(watch).pou))
        s.watchDeclares += variable.name + QLatin1Char(' ');
    s.global = project.globals().value(0).name;
    return s;
}

QStringList rowsOf(std::initializer_list<const char *> rows)
{
    QStringList list;
    for (const char *row : rows)
        list.append(QString::fromUtf8(row));
    return list;
}

} // namespace

class TestFBDNames : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void renameReachesEveryBodyOfItsScope_data();
    void renameReachesEveryBodyOfItsScope();
    void renameIsRefusedWhereTheNewNameIsTaken_data();
    void renameIsRefusedWhereTheNewNameIsTaken();
    void replaceAllRenamesANameAndReplacesText_data();
    void replaceAllRenamesANameAndReplacesText();
    void whereUsedListsEveryUseAndShowsIt_data();
    void whereUsedListsEveryUseAndShowsIt();
    void blocksFollowTheirTypesNewInterface();
    void aProgramOffersTheGlobalSectionAndAFunctionBlockDoesNot();
    void undoGoesBackThroughTheBodiesItWasMadeIn();
    void replacingAPouNameRenamesItsTypeEverywhere();
    void deletingTheLastBlockOfAnInstanceTakesItsDeclaration_data();
    void deletingTheLastBlockOfAnInstanceTakesItsDeclaration();

private:
    // Find and Replace by the keyboard: Ctrl+H, the two texts, Return.
    void replaceAll(const QString &find, const QString &with)
    {
        viewOf(m_window)->setFocus();
        QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+H")));
        auto *field = m_window->findChild<QLineEdit *>(QStringLiteral("findField"));
        auto *replace = m_window->findChild<QLineEdit *>(QStringLiteral("replaceField"));
        QVERIFY2(field && field->hasFocus(), "Ctrl+H opens the bar on the text to find");
        QVERIFY(replace && replace->isVisible());
        field->clear();
        QTest::keyClicks(field, find);
        QTest::mouseClick(replace, Qt::LeftButton);
        replace->clear();
        QTest::keyClicks(replace, with);
        QTest::keyClick(replace, Qt::Key_Return);
    }
    // Types the new name over the declaration's in the Variables panel.
    void renameInPanel(const QString &from, const QString &to)
    {
        renameInVariablePanel(m_window, m_editor->diagram(), from, to);
    }
    CFBDProject project() const
    {
        CFBDProject project = *m_editor->diagram().project;
        project.setDiagram(m_editor->diagram());
        return project;
    }
};

void TestFBDNames::initTestCase()
{
    useOwnFolder();
}

void TestFBDNames::init()
{
    openWindow("ui_project_names", CFBDQuestions::Discard);
}

void TestFBDNames::cleanup()
{
    closeWindow();
}

void TestFBDNames::renameReachesEveryBodyOfItsScope_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qint64>("element");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("watch");
    QTest::addColumn<QString>("watchDeclares");
    QTest::addColumn<QString>("global");
    // A POU's own variable: its FBD action and ST action follow (any case
    // of the name, not the comment nor the longer name Started); Watch's
    // own Start stays.
    QTest::newRow("a variable of the POU")
            << "Start"
            << "Go" << startVar << "local"
            << "Go"
            << "IF Go AND G1.Q THEN Count := Count + 1; END_IF; (* Start stays *) Alarm := Started;"
            << "IF Alarm THEN Start := TRUE; Busy := FALSE; END_IF;"
            << "Start Busy Alarm "
            << "Alarm";
    // A global: every VAR_EXTERNAL and its uses, the ST program's too.
    QTest::newRow("a global") << "Alarm"
                              << "Fault" << alarmVar << "external"
                              << "START"
                              << "IF start AND G1.Q THEN Count := Count + 1; END_IF; (* Start "
                                 "stays *) Fault := Started;"
                              << "IF Fault THEN Start := TRUE; Busy := FALSE; END_IF;"
                              << "Start Busy Fault "
                              << "Fault";
    // An instance: its member uses in ST go along.
    QTest::newRow("an instance") << "G1"
                                 << "Door" << gateBlock << "local"
                                 << "START"
                                 << "IF start AND Door.Q THEN Count := Count + 1; END_IF; (* Start "
                                    "stays *) Alarm := Started;"
                                 << "IF Alarm THEN Start := TRUE; Busy := FALSE; END_IF;"
                                 << "Start Busy Alarm "
                                 << "Alarm";
}

void TestFBDNames::renameReachesEveryBodyOfItsScope()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(qint64, element);
    QFETCH(QString, section);
    const Seen before = seen(project(), m_editor->diagram(), element);
    const int index = m_editor->undoStack()->index();

    renameInPanel(from, to);
    const CFBDDiagram renamed = m_editor->diagram();
    QCOMPARE(sectionOf(renamed.variables, to), section);
    QVERIFY2(sectionOf(renamed.variables, from).isEmpty(), "the old declaration is gone");
    QCOMPARE(m_editor->undoStack()->index(), index + 1);
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("other bodies")),
             qPrintable(statusOf(m_window)));
    const auto expectAll = [&](const Seen &now, const char *where) {
        QVERIFY2(now.element == to, where);
        QFETCH(QString, action);
        QCOMPARE(now.action, action);
        QFETCH(QString, tally);
        QFETCH(QString, watch);
        QFETCH(QString, watchDeclares);
        QFETCH(QString, global);
        QCOMPARE(now.tally, tally);
        QCOMPARE(now.watch, watch);
        QCOMPARE(now.watchDeclares, watchDeclares);
        QCOMPARE(now.global, global);
    };
    expectAll(seen(project(), renamed, element), "in the editor");

    // One Save writes every body the rename reached.
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Save);
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), qPrintable(statusOf(m_window)));
    QFile file(m_folder + QStringLiteral("/ui_project_names.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDProject saved;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(file.readAll(), &saved, &error), qPrintable(error));
    CFBDDiagram main;
    QVERIFY(CFBDTc6Reader::diagram(saved, bodyTitled(saved, QStringLiteral("Main")), &main,
                                   nullptr));
    expectAll(seen(saved, main, element), "in the saved file");

    // One Undo takes back every body.
    QTest::keySequence(viewport(), QKeySequence::Undo);
    const Seen undone = seen(project(), m_editor->diagram(), element);
    QCOMPARE(undone.element, before.element);
    QCOMPARE(undone.action, before.action);
    QCOMPARE(undone.tally, before.tally);
    QCOMPARE(undone.watch, before.watch);
    QCOMPARE(undone.watchDeclares, before.watchDeclares);
    QCOMPARE(undone.global, before.global);
    QCOMPARE(sectionOf(m_editor->diagram().variables, from), section);
}

void TestFBDNames::renameIsRefusedWhereTheNewNameIsTaken_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("reason");
    QTest::newRow("taken in the POU, in another case") << "Start"
                                                       << "count"
                                                       << "declared";
    QTest::newRow("a global taken in another POU") << "Alarm"
                                                   << "busy"
                                                   << "Watch";
}

void TestFBDNames::renameIsRefusedWhereTheNewNameIsTaken()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, reason);
    const CFBDProject before = project();
    const int index = m_editor->undoStack()->index();
    renameInPanel(from, to);
    QCOMPARE(m_editor->undoStack()->index(), index);
    QVERIFY2(statusOf(m_window).contains(reason), qPrintable(statusOf(m_window)));
    QVERIFY(!sectionOf(m_editor->diagram().variables, from).isEmpty());
    const Seen now = seen(project(), m_editor->diagram(), startVar);
    const Seen was = seen(before, m_editor->diagram(), startVar);
    QCOMPARE(now.watch, was.watch);
    QCOMPARE(now.tally, was.tally);
    QCOMPARE(now.global, was.global);
}

void TestFBDNames::replaceAllRenamesANameAndReplacesText_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("commentText");
    QTest::addColumn<QString>("tally");
    // A declared name goes through the rename: its uses in other bodies
    // follow, the comment's word stays text.
    QTest::newRow("a declared name") << "start"
                                     << "Go"
                                     << "Go"
                                     << "Start the pump"
                                     << "IF Go AND G1.Q THEN Count := Count + 1; END_IF; (* Start "
                                        "stays *) Alarm := Started;";
    // Any other text is replaced only where it is text.
    QTest::newRow("a word of a comment") << "pump"
                                         << "fan"
                                         << "Start"
                                         << "Start the fan"
                                         << "IF start AND G1.Q THEN Count := Count + 1; END_IF; (* "
                                            "Start stays *) Alarm := Started;";
}

void TestFBDNames::replaceAllRenamesANameAndReplacesText()
{
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, variable);
    QFETCH(QString, commentText);
    QFETCH(QString, tally);
    replaceAll(find, with);

    QCOMPARE(m_editor->diagram().element(startVar)->name, variable);
    QVERIFY(!sectionOf(m_editor->diagram().variables, variable).isEmpty());
    QCOMPARE(m_editor->diagram().element(comment)->name, commentText);
    QCOMPARE(seen(project(), m_editor->diagram(), startVar).tally, tally);
}

void TestFBDNames::replacingAPouNameRenamesItsTypeEverywhere()
{
    const CFBDDiagram before = m_editor->diagram();
    replaceAll(QStringLiteral("gate"), QStringLiteral("Valve"));
    const auto typeOfG1 = [](const CFBDDiagram &diagram) {
        for (const CFBDVariable &variable : diagram.variables) {
            if (variable.name == QLatin1String("G1"))
                return variable.type;
        }
        return QString();
    };
    QCOMPARE(m_editor->diagram().element(gateBlock)->typeName, QStringLiteral("Valve"));
    QCOMPARE(typeOfG1(m_editor->diagram()), QStringLiteral("Valve"));
    QVERIFY2(project().blockType(QStringLiteral("Valve")), "the library offers it by its new name");
    QVERIFY(!project().blockType(QStringLiteral("Gate")));

    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Save);
    QFile file(m_folder + QStringLiteral("/ui_project_names.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDProject saved;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(file.readAll(), &saved, &error), qPrintable(error));
    QVERIFY2(bodyTitled(saved, QStringLiteral("Valve")) >= 0, "the POU is saved by its new name");
    CFBDDiagram main;
    QVERIFY(CFBDTc6Reader::diagram(saved, bodyTitled(saved, QStringLiteral("Main")), &main,
                                   nullptr));
    QCOMPARE(main.element(gateBlock)->typeName, QStringLiteral("Valve"));
    QCOMPARE(typeOfG1(main), QStringLiteral("Valve"));
    QVERIFY(saved.blockType(QStringLiteral("Valve")));

    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().element(gateBlock)->typeName, QStringLiteral("Gate"));
    QCOMPARE(typeOfG1(m_editor->diagram()), typeOfG1(before));
    QVERIFY(project().blockType(QStringLiteral("Gate")));
}

void TestFBDNames::whereUsedListsEveryUseAndShowsIt_data()
{
    QTest::addColumn<bool>("fromPanel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("activate");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<qint64>("selected");
    const QString tallyRow = QStringLiteral("Main.Tally (action)|line 1: ")
            + QStringLiteral("IF start AND G1.Q THEN Count := Count + 1; END_IF; (* Start stays *) "
                             "Alarm := Started;");
    QTest::newRow("a variable, from the Variables panel")
            << true << "Start"
            << rowsOf({"Main|Start : BOOL (declaration)", "Main|Start",
                       "Main.Reset (action)|START"})
                    + QStringList {tallyRow}
            << 2 << "Main.Reset (action)" << qint64(2);
    QTest::newRow("a global, from the canvas")
            << false << "Alarm"
            << rowsOf({"Configuration|Alarm : BOOL (global)", "Main|Alarm : BOOL (declaration)",
                       "Main|Alarm"})
                    + QStringList {tallyRow}
                    + rowsOf({"Watch|Alarm : BOOL (declaration)",
                              "Watch|line 1: IF Alarm THEN Start := TRUE; Busy := FALSE; END_IF;"})
            << 2 << "Main" << alarmVar;
    // A function has no instance: its type's blocks in every body.
    QTest::newRow("a function's type, from the canvas")
            << false << "ADD" << rowsOf({"Main|ADD"}) << 0 << "Main" << qint64(-1);
}

void TestFBDNames::whereUsedListsEveryUseAndShowsIt()
{
    QFETCH(bool, fromPanel);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(int, activate);
    QFETCH(QString, opens);
    QFETCH(qint64, selected);
    if (fromPanel) {
        auto *panel = m_window->findChild<CFBDVariablePanel *>();
        auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(panel)).center());
        QTreeView *tree = panel->tree();
        const QModelIndex first = tree->model()->index(0, CFBDVariableModel::NameColumn);
        QCOMPARE(first.data().toString(), name);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(first).center());
        QVERIFY(tree->hasFocus());
        QTest::keySequence(tree, QKeySequence(QStringLiteral("Shift+F12")));
    } else {
        if (selected < 0)
            selected = m_editor->placeBlock(name, QPointF(400, 400));
        sceneOf(m_window)->selectElements({selected});
        viewOf(m_window)->setFocus();
        QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Shift+F12")));
    }
    auto *list = m_window->findChild<CFBDWhereUsedList *>(QStringLiteral("whereUsedList"));
    QVERIFY2(list && list->isVisible(), qPrintable(statusOf(m_window)));
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
    QCOMPARE(shown, rows);

    QTreeWidgetItem *row = list->topLevelItem(activate);
    const QPoint at = list->visualItemRect(row).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().project->bodyTitle(m_editor->diagram().body), opens);
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64> {selected});
}

void TestFBDNames::blocksFollowTheirTypesNewInterface()
{
    // Into Gate's body, by a double-click on G1.
    CFBDBlockItem *block = sceneOf(m_window)->itemFor(gateBlock);
    QVERIFY(block);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, viewPos(block->sceneBody().center()));
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));
    const int main = bodyTitled(project(), QStringLiteral("Main"));
    const auto mainNow = [this, main] {
        CFBDDiagram diagram;
        CFBDNameScope::bodyDiagram(project(), m_editor->diagram(), main, &diagram);
        return diagram;
    };
    const CFBDDiagram before = mainNow();
    const int start = int(m_editor->undoStack()->index());

    // A renamed input keeps its wire; a removed one loses it, and says so.
    renameInPanel(QStringLiteral("A"), QStringLiteral("Enable"));
    auto *panel = m_window->findChild<CFBDVariablePanel *>();
    QTreeView *tree = panel->tree();
    const QModelIndex b = tree->model()->index(1, CFBDVariableModel::NameColumn);
    QCOMPARE(b.data().toString(), QStringLiteral("B"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(b).center());
    QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("removeVariableButton")),
                      Qt::LeftButton);
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("Main: G1.B")),
             qPrintable(statusOf(m_window)));

    const CFBDDiagram after = mainNow();
    const CFBDElement &g1 = *after.element(gateBlock);
    QCOMPARE(g1.inputs.size(), 1);
    QCOMPARE(g1.inputs.first().name, QStringLiteral("Enable"));
    QCOMPARE(g1.outputs.first().name, QStringLiteral("Q"));
    QVERIFY2(after.wireInto(gateBlock, 0) >= 0
                     && after.wires.at(after.wireInto(gateBlock, 0)).fromId == startVar,
             "Start still feeds the renamed input");
    QVERIFY2(after.wiresOf(alarmVar).isEmpty(), "the wire into B is gone");
    QCOMPARE(after.wiresOf(gateBlock).size(), 2);
    // What the library offers from now on.
    QCOMPARE(project().blockType(QStringLiteral("Gate"))->inputs.size(), 1);

    // Saved so: the file's G1 has the new pins and keeps its wire.
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Save);
    QFile file(m_folder + QStringLiteral("/ui_project_names.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDProject saved;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(file.readAll(), &saved, &error), qPrintable(error));
    CFBDDiagram savedMain;
    QVERIFY(CFBDTc6Reader::diagram(saved, main, &savedMain, nullptr));
    QCOMPARE(savedMain.element(gateBlock)->inputs.size(), 1);
    QCOMPARE(savedMain.element(gateBlock)->inputs.first().name, QStringLiteral("Enable"));
    QVERIFY(savedMain.wireInto(gateBlock, 0) >= 0);
    // Its pin moved as G1 was laid out anew: the wire is saved bent to it,
    // as it will be drawn, not as a line another tool draws slanted.
    const CFBDWire &kept = savedMain.wires.at(savedMain.wireInto(gateBlock, 0));
    const QVector<QPointF> route(kept.points.crbegin(), kept.points.crend());
    const CFBDElement &savedGate = *savedMain.element(gateBlock);
    const CFBDElement &feeder = *savedMain.element(startVar);
    QVERIFY2(route.size() > 1 && orthogonal(route)
                     && route.first() == feeder.position + CFBDBlockGeometry::outputPoint(feeder, 0)
                     && route.last()
                             == savedGate.position + CFBDBlockGeometry::inputPoint(savedGate, 0),
             qPrintable(routeText(route)));
    QCOMPARE(saved.blockType(QStringLiteral("Gate"))->inputs.size(), 1);

    // Undo, a step at a time, brings the pins and wires back.
    while (m_editor->undoStack()->index() > start)
        QTest::keySequence(viewport(), QKeySequence::Undo);
    const CFBDDiagram undone = mainNow();
    QCOMPARE(undone.element(gateBlock)->inputs, before.element(gateBlock)->inputs);
    QCOMPARE(undone.wires, before.wires);
}

void TestFBDNames::aProgramOffersTheGlobalSectionAndAFunctionBlockDoesNot()
{
    auto *panel = m_window->findChild<CFBDVariablePanel *>();
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                      tabs->tabBar()->tabRect(tabs->indexOf(panel)).center());
    auto *box = panel->findChild<QComboBox *>(QStringLiteral("variableSectionBox"));
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Main"));
    const int global = box->findData(int(CFBDVariable::Global));
    QVERIFY2(global >= 0, "Main is a program");
    // Chosen with the keyboard, added with the button.
    box->setFocus();
    while (box->currentIndex() != global) {
        const int was = box->currentIndex();
        QTest::keyClick(box, was < global ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(box->currentIndex() != was);
    }
    const int count = int(m_editor->diagram().variables.size());
    QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("addVariableButton")),
                      Qt::LeftButton);
    QCOMPARE(int(m_editor->diagram().variables.size()), count + 1);
    const CFBDVariable added = m_editor->diagram().variables.last();
    QCOMPARE(added.section, CFBDVariable::Global);
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Save);
    const CFBDDiagram written = saved("ui_project_names");
    const auto found = std::find_if(written.variables.cbegin(), written.variables.cend(),
                                    [&](const CFBDVariable &v) { return v.name == added.name; });
    QVERIFY2(found != written.variables.cend() && found->section == CFBDVariable::Global,
             "saved as one of Main's globals");

    // Gate is a function block: no globals of its own.
    CFBDBlockItem *block = sceneOf(m_window)->itemFor(gateBlock);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, viewPos(block->sceneBody().center()));
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));
    QCOMPARE(box->findData(int(CFBDVariable::Global)), -1);
    QCOMPARE(box->currentData().toInt(), int(CFBDVariable::Local));
}

void TestFBDNames::undoGoesBackThroughTheBodiesItWasMadeIn()
{
    renameInPanel(QStringLiteral("Start"), QStringLiteral("Go"));
    // Into the FBD action, which the rename reached, and an edit there.
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    auto *tree = m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
    const QModelIndex row
            = findRow(tree->model(), QStringLiteral("Reset"), QStringLiteral("action"));
    QVERIFY(row.isValid());
    tree->scrollTo(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    QCOMPARE(m_editor->diagram().element(2)->name, QStringLiteral("Go"));
    const QPointF home = m_editor->diagram().element(1)->position;
    sceneOf(m_window)->selectElements({1});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Right);
    QVERIFY(m_editor->diagram().element(1)->position != home);

    // The first Undo stays in the action; the second goes back to Main and
    // takes the rename back there and in the action.
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().element(1)->position, home);
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Main"));
    QVERIFY(m_editor->diagram().body != bodyTitled(project(), QStringLiteral("Main")));
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().body, bodyTitled(project(), QStringLiteral("Main")));
    QCOMPARE(m_editor->diagram().element(startVar)->name, QStringLiteral("Start"));
    QCOMPARE(seen(project(), m_editor->diagram(), startVar).action, QStringLiteral("START"));
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')),
             "back where the file is: nothing unsaved");
    // And Redo walks forward again, into the action.
    QTest::keySequence(viewport(), QKeySequence::Redo);
    QTest::keySequence(viewport(), QKeySequence::Redo);
    QVERIFY(m_editor->diagram().body != bodyTitled(project(), QStringLiteral("Main")));
    QVERIFY(m_editor->diagram().element(1)->position != home);
    QCOMPARE(m_editor->diagram().element(2)->name, QStringLiteral("Go"));
}

void TestFBDNames::deletingTheLastBlockOfAnInstanceTakesItsDeclaration_data()
{
    QTest::addColumn<bool>("placed");
    QTest::addColumn<bool>("declarationGoes");
    QTest::newRow("a placed TON nothing else names") << true << true;
    // The ST action Tally reads G1.Q.
    QTest::newRow("G1, still named by another body") << false << false;
}

void TestFBDNames::deletingTheLastBlockOfAnInstanceTakesItsDeclaration()
{
    QFETCH(bool, placed);
    QFETCH(bool, declarationGoes);
    const qint64 block
            = placed ? m_editor->placeBlock(QStringLiteral("TON"), QPointF(300, 400)) : gateBlock;
    QVERIFY(block > 0);
    const QString instance = m_editor->diagram().element(block)->name;
    const QVector<CFBDVariable> declared = m_editor->diagram().variables;
    QVERIFY(!sectionOf(declared, instance).isEmpty());

    sceneOf(m_window)->selectElements({block});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Delete);
    QVERIFY(!m_editor->diagram().element(block));
    QCOMPARE(sectionOf(m_editor->diagram().variables, instance).isEmpty(), declarationGoes);
    // Said, so that the person knows what else went, and how to have it back.
    QCOMPARE(statusOf(m_window).contains(instance), declarationGoes);

    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY2(m_editor->diagram().element(block), "one undo brings the block back");
    QVERIFY2(m_editor->diagram().variables == declared, "and its declaration");
}

QTEST_MAIN(TestFBDNames)
#include "tst_fbdnames.moc"
