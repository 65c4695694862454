// Work on a whole project: a rename that reached several bodies comes back
// on Restore in every one of them after the editor went away unsaved; the
// library offers a project type's pins as its interface now is; a POU is
// renamed on the Project tab.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "files/cfbdrecoverycopy.h"
#include "panels/cfbdlibrarymodel.h"
#include "panels/cfbdlibrarypanel.h"
#include "panels/cfbdprojectmodel.h"
#include "panels/cfbdprojectpanel.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"
#include "tc6/cfbdtc6reader.h"
#include "variablepanelfixture.h"
#include "window/cfbdrecoverybar.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtGui/qevent.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtreeview.h>

namespace {

// ui_project_names.xml: Main's Start variable, and the bodies that use it.
const qint64 startVar = 1, gateBlock = 3;

int bodyTitled(const CFBDProject &project, const QString &title)
{
    for (int body = 0; body < project.bodies().size(); ++body) {
        if (project.bodyTitle(body) == title)
            return body;
    }
    return -1;
}

// The name the FBD action Main.Reset gives its element 2 and the text of
// the ST action Main.Tally, as the project holds them.
QPair<QString, QString> otherBodies(const CFBDProject &project)
{
    const int action = bodyTitled(project, QStringLiteral("Main.Reset (action)"));
    CFBDDiagram reset;
    for (const CFBDDiagram &edited : project.editedDiagrams()) {
        if (edited.body == action)
            reset = edited;
    }
    if (reset.elements.isEmpty())
        CFBDTc6Reader::diagram(project, action, &reset, nullptr);
    return qMakePair(reset.element(2) ? reset.element(2)->name : QString(),
                     project.bodyText(bodyTitled(project, QStringLiteral("Main.Tally (action)"))));
}

enum Opening { ByF2, ByContextMenu };

} // namespace

Q_DECLARE_METATYPE(Opening)

class TestProjectRecovery : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase() { useOwnFolder(); }
    void init() { openWindow("ui_project_names", CFBDQuestions::Discard); }
    void cleanup() { closeWindow(); }
    void restoreBringsBackEveryBodyARenameReached();
    void libraryOffersThePinsOfTheInterfaceAsEdited();
    void pouIsRenamedOnTheProjectTab_data();
    void pouIsRenamedOnTheProjectTab();

private:
    CFBDProject project() const
    {
        CFBDProject project = *m_editor->diagram().project;
        project.setDiagram(m_editor->diagram());
        return project;
    }
    void renameInPanel(const QString &from, const QString &to)
    {
        renameInVariablePanel(m_window, m_editor->diagram(), from, to);
    }
    void showTab(QWidget *page)
    {
        auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    }
    // Into Gate's body, by a double-click on G1.
    void openGate()
    {
        CFBDBlockItem *block = sceneOf(m_window)->itemFor(gateBlock);
        QVERIFY(block);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, viewPos(block->sceneBody().center()));
        QCoreApplication::processEvents();
        QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));
    }
    void reopen()
    {
        // As a killed host leaves it: no save, no question.
        delete m_window;
        m_answers = Answers();
        m_window = showWindow(&m_answers);
        m_editor = m_window->findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
        m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("ui_project_names"));
        m_window->slotSetEditPermission(true);
        QCoreApplication::processEvents();
    }
};

void TestProjectRecovery::restoreBringsBackEveryBodyARenameReached()
{
    const QPair<QString, QString> before = otherBodies(project());
    renameInPanel(QStringLiteral("Start"), QStringLiteral("Go"));
    const QPair<QString, QString> renamed = otherBodies(project());
    QCOMPARE(renamed.first, QStringLiteral("Go"));
    QVERIFY2(renamed.second.startsWith(QLatin1String("IF Go AND")), qPrintable(renamed.second));
    // Left in another body.
    openGate();

    reopen();
    QCOMPARE(m_editor->diagram().element(startVar)->name, QStringLiteral("Start"));
    QCOMPARE(otherBodies(project()), before);
    auto *bar = m_window->findChild<CFBDRecoveryBar *>();
    QVERIFY2(bar && bar->isVisible(), "the kept changes are offered");
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("recoveryShowDifferences")),
                      Qt::LeftButton);
    const QString differences
            = bar->findChild<QLabel *>(QStringLiteral("recoveryDifferences"))->text();
    QVERIFY2(differences.contains(QLatin1String("Main.Reset"))
                     && differences.contains(QLatin1String("Main.Tally")),
             qPrintable(differences));

    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("recoveryRestore")),
                      Qt::LeftButton);
    QCOMPARE(m_editor->diagram().element(startVar)->name, QStringLiteral("Go"));
    QCOMPARE(otherBodies(project()), renamed);
    QVERIFY(headingOf(m_window).endsWith(QLatin1Char('*')));

    // One step on top of the file: Undo takes back every body.
    QVERIFY(m_editor->undo());
    QCOMPARE(m_editor->diagram().element(startVar)->name, QStringLiteral("Start"));
    QCOMPARE(otherBodies(project()), before);
    QVERIFY(m_editor->redo());

    // Saved as the rename itself would have been: every body, no record.
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Save);
    QFile file(m_folder + QStringLiteral("/ui_project_names.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(!bytes.contains("fbd-recovery-copy"), "the copy's record stays out of the file");
    CFBDProject saved;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(bytes, &saved, &error), qPrintable(error));
    QCOMPARE(otherBodies(saved), renamed);
    QVERIFY(!CFBDRecoveryCopy(file.fileName()).exists());
}

void TestProjectRecovery::libraryOffersThePinsOfTheInterfaceAsEdited()
{
    auto *library = m_window->findChild<CFBDLibraryPanel *>();
    const QAbstractItemModel *model = library->libraryModel();
    const auto gateTip = [model] {
        const QModelIndex all = model->index(0, 0);
        for (int row = 0; row < model->rowCount(all); ++row) {
            const QModelIndex index = model->index(row, 0, all);
            if (index.data(CFBDLibraryModel::TypeNameRole).toString() == QLatin1String("Gate"))
                return index.data(Qt::ToolTipRole).toString();
        }
        return QString();
    };
    QVERIFY2(gateTip().contains(QLatin1String("in: A BOOL, B BOOL")), qPrintable(gateTip()));
    openGate();
    renameInPanel(QStringLiteral("A"), QStringLiteral("Enable"));
    showTab(library);
    QVERIFY2(gateTip().contains(QLatin1String("in: Enable BOOL, B BOOL")), qPrintable(gateTip()));
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY2(gateTip().contains(QLatin1String("in: A BOOL, B BOOL")), qPrintable(gateTip()));
}

void TestProjectRecovery::pouIsRenamedOnTheProjectTab_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("F2") << ByF2 << "Door" << QString();
    QTest::newRow("context menu") << ByContextMenu << "Door" << QString();
    QTest::newRow("a name taken") << ByF2 << "watch"
                                  << "Watch";
    QTest::newRow("not a name") << ByContextMenu << "2 doors"
                                << "not renamed";
}

void TestProjectRecovery::pouIsRenamedOnTheProjectTab()
{
    QFETCH(Opening, opening);
    QFETCH(QString, to);
    QFETCH(QString, refusal);
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    showTab(tabs->widget(0));
    auto *panel = m_window->findChild<CFBDProjectPanel *>();
    QVERIFY(panel);
    QTreeView *tree = panel->tree();
    const QModelIndex gate = findRow(tree->model(), QStringLiteral("Gate"),
                                     CFBDProjectModel::tr("function block"));
    QVERIFY(gate.isValid());
    const int index = m_editor->undoStack()->index();
    if (opening == ByF2) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(gate).center());
        QTest::keyClick(tree, Qt::Key_F2);
    } else {
        const QPoint at = tree->visualRect(gate).center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &menuEvent);
        auto *menu = panel->findChild<QMenu *>(QStringLiteral("projectMenu"));
        QVERIFY2(menu && menu->isVisible(), "a POU's row offers Rename");
        QTest::keyClick(menu, Qt::Key_R);
    }
    auto *line = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "the POU's name opens for typing");
    QCOMPARE(line->text(), QStringLiteral("Gate"));
    line->selectAll();
    QTest::keyClicks(line, to);
    QTest::keyClick(line, Qt::Key_Return);
    // The edit closes, then the rename is asked for.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const QString typeOfG1 = m_editor->diagram().element(gateBlock)->typeName;
    if (!refusal.isEmpty()) {
        QCOMPARE(m_editor->undoStack()->index(), index);
        QCOMPARE(typeOfG1, QStringLiteral("Gate"));
        const QString said = statusOf(m_window);
        QVERIFY2(said.startsWith(QLatin1String("Not renamed"))
                         && said.contains(refusal, Qt::CaseInsensitive),
                 qPrintable(said));
        return;
    }
    QCOMPARE(m_editor->undoStack()->index(), index + 1);
    QCOMPARE(typeOfG1, to);
    QVERIFY2(findRow(tree->model(), to, CFBDProjectModel::tr("function block")).isValid(),
             "the tree shows the new name");
    QCOMPARE(project().pous().at(1).name, to);
    // The closed menu leaves the offscreen window inactive, as no desktop
    // would: the window is made active again for the shortcut.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!panel->findChild<QMenu *>(), "the menu goes once it is used");
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    viewOf(m_window)->setFocus();
    QTest::keySequence(viewport(), QKeySequence::Undo);
    QCOMPARE(m_editor->diagram().element(gateBlock)->typeName, QStringLiteral("Gate"));
    QVERIFY(findRow(tree->model(), QStringLiteral("Gate"), CFBDProjectModel::tr("function block"))
                    .isValid());
}

QTEST_MAIN(TestProjectRecovery)
#include "tst_projectrecovery.moc"
