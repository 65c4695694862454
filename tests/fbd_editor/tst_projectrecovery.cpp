// Work on a whole project survives the editor going away unsaved: a rename
// that reached several bodies comes back on Restore in every one of them.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "files/cfbdrecoverycopy.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"
#include "tc6/cfbdtc6reader.h"
#include "window/cfbdrecoverybar.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtWidgets/qlineedit.h>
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

} // namespace

class TestProjectRecovery : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase() { useOwnFolder(); }
    void init() { openWindow("ui_project_names", CFBDQuestions::Discard); }
    void cleanup() { closeWindow(); }
    void restoreBringsBackEveryBodyARenameReached();

private:
    CFBDProject project() const
    {
        CFBDProject project = *m_editor->diagram().project;
        project.setDiagram(m_editor->diagram());
        return project;
    }
    void renameInPanel(const QString &from, const QString &to);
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

void TestProjectRecovery::renameInPanel(const QString &from, const QString &to)
{
    auto *panel = m_window->findChild<CFBDVariablePanel *>();
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(panel)).center());
    QTreeView *tree = panel->tree();
    int row = -1;
    for (int i = 0; i < m_editor->diagram().variables.size(); ++i) {
        if (m_editor->diagram().variables.at(i).name == from)
            row = i;
    }
    QVERIFY2(row >= 0, qPrintable(from));
    const QModelIndex name = tree->model()->index(row, CFBDVariableModel::NameColumn);
    tree->setCurrentIndex(name);
    tree->edit(name);
    auto *line = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "the name opens for typing");
    line->selectAll();
    QTest::keyClicks(line, to);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void TestProjectRecovery::restoreBringsBackEveryBodyARenameReached()
{
    const QPair<QString, QString> before = otherBodies(project());
    renameInPanel(QStringLiteral("Start"), QStringLiteral("Go"));
    const QPair<QString, QString> renamed = otherBodies(project());
    QCOMPARE(renamed.first, QStringLiteral("Go"));
    QVERIFY2(renamed.second.startsWith(QLatin1String("IF Go AND")), qPrintable(renamed.second));
    // Left in another body: Gate's, by a double-click on G1.
    CFBDBlockItem *block = sceneOf(m_window)->itemFor(gateBlock);
    QVERIFY(block);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, viewPos(block->sceneBody().center()));
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));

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

QTEST_MAIN(TestProjectRecovery)
#include "tst_projectrecovery.moc"
