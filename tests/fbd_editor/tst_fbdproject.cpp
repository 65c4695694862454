// The Project tab as a person uses it: every POU and body of the file
// listed, FBD bodies opened for editing with their changes kept until one
// Save writes them all, ST read as text, SFC refused with the reason; the
// project's own function blocks in the library, and a double-click on one
// going into its body and back up.

#include "canvas/cfbdblockitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "tc6/cfbdtc6reader.h"
#include "windowfixture.h"

#include <QtGui/qfont.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtreeview.h>

namespace {

// ui_project_plant.xml: Main uses Gate (G1, element 3); Start is element 1.
const qint64 startVar = 1, gateBlock = 3;

bool isBold(const QModelIndex &index)
{
    return index.data(Qt::FontRole).value<QFont>().bold();
}

} // namespace

class TestFBDProject : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void projectTabListsEveryPou();
    void bodiesOpenByTheirLanguage();
    void editsOfSeveralBodiesSaveTogether();
    void userBlockIsInTheLibraryAndOpensItsBody_data();
    void userBlockIsInTheLibraryAndOpensItsBody();
    void aProjectWithoutFbdBodyOpensReadOnlyOnItsProjectTab();

private:
    QTreeView *tree() const
    {
        return m_window->findChild<QTreeView *>(QStringLiteral("projectTree"));
    }
    void showProjectTab();
    void activateRow(const QString &name, const QString &kind);
    void nudge(qint64 id);
};

void TestFBDProject::initTestCase()
{
    useOwnFolder();
}

void TestFBDProject::init()
{
    openWindow("ui_project_plant", CFBDQuestions::Cancel);
}

void TestFBDProject::cleanup()
{
    m_answers.answer = CFBDQuestions::Discard;
    closeWindow();
}

void TestFBDProject::showProjectTab()
{
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QVERIFY(tabs);
    QTabBar *bar = tabs->tabBar();
    QVERIFY(bar->isTabEnabled(0));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(tabs->currentWidget()->findChild<QTreeView *>(), tree());
}

void TestFBDProject::activateRow(const QString &name, const QString &kind)
{
    showProjectTab();
    const QModelIndex row = findRow(tree()->model(), name, kind);
    QVERIFY2(row.isValid(), qPrintable(name));
    tree()->scrollTo(row);
    const QPoint at = tree()->visualRect(row).center();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

void TestFBDProject::nudge(qint64 id)
{
    sceneOf(m_window)->selectElements({id});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Right);
}

void TestFBDProject::projectTabListsEveryPou()
{
    showProjectTab();
    // name, type, languages: the file's POU types, never rewritten.
    const struct
    {
        const char *name, *type, *language;
    } rows[] = {{"Main", "program", "FBD"},  {"Gate", "function block", "FBD"},
                {"Twice", "function", "ST"}, {"Steps", "program", "SFC"},
                {"Reset", "action", "FBD"},  {"GoOn", "transition", "ST"},
                {"Mode", "data type", ""}};
    for (const auto &row : rows) {
        const QModelIndex item
                = findRow(tree()->model(), QLatin1String(row.name), QString::fromUtf8(row.type));
        QVERIFY2(item.isValid(), row.name);
        if (*row.language)
            QCOMPARE(item.siblingAtColumn(2).data().toString(), QLatin1String(row.language));
    }
    // The open body is marked.
    const QModelIndex open
            = findRow(tree()->model(), QStringLiteral("Main"), QStringLiteral("body"));
    QVERIFY(open.isValid() && isBold(open));
    QVERIFY(!isBold(findRow(tree()->model(), QStringLiteral("Gate"), QStringLiteral("body"))));
}

void TestFBDProject::bodiesOpenByTheirLanguage()
{
    const int mainElements = m_editor->diagram().elements.size();
    activateRow(QStringLiteral("Twice"), QStringLiteral("body"));
    auto *text = m_window->findChild<QPlainTextEdit *>(QStringLiteral("bodyText"));
    QVERIFY(text && text->isVisible());
    QVERIFY(!viewOf(m_window)->isVisible());
    QVERIFY(text->isReadOnly());
    QVERIFY2(text->toPlainText().contains(QStringLiteral("Twice := X * 2;")),
             qPrintable(text->toPlainText()));

    // SFC is refused with the reason; the text stays, nothing else opens.
    activateRow(QStringLiteral("Steps"), QStringLiteral("body"));
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("not edited here")),
             qPrintable(statusOf(m_window)));
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Main"));

    // An FBD action opens on the canvas, in place of the text.
    activateRow(QStringLiteral("Reset"), QStringLiteral("action"));
    QVERIFY(viewOf(m_window)->isVisible());
    QVERIFY(!text->isVisible());
    QCOMPARE(m_editor->diagram().elements.size(), 2);
    QVERIFY(m_editor->diagram().elements.size() != mainElements);
    QCOMPARE(m_editor->isReadWrite(), true);
}

void TestFBDProject::editsOfSeveralBodiesSaveTogether()
{
    const QPointF mainHome = m_editor->diagram().element(startVar)->position;
    nudge(startVar);
    QCOMPARE(m_editor->diagram().element(startVar)->position, mainHome + QPointF(10, 0));

    activateRow(QStringLiteral("Reset"), QStringLiteral("action"));
    const QPointF actionHome = m_editor->diagram().element(1)->position;
    nudge(1);
    // Main's change is still unsaved after switching: the heading says so,
    // and opening another diagram asks.
    QVERIFY2(headingOf(m_window).endsWith(QLatin1Char('*')), qPrintable(headingOf(m_window)));
    activateRow(QStringLiteral("Gate"), QStringLiteral("body"));
    QVERIFY(headingOf(m_window).endsWith(QLatin1Char('*')));
    m_answers.item = QStringLiteral("ui_project_plant");
    action("actionOpen")->trigger();
    QCOMPARE(m_answers.asked.size(), 1);
    QVERIFY(m_answers.asked.first().contains(QStringLiteral("unsaved")));

    // Back in Main, the change is there; one Save writes both bodies.
    activateRow(QStringLiteral("Main"), QStringLiteral("body"));
    QCOMPARE(m_editor->diagram().element(startVar)->position, mainHome + QPointF(10, 0));
    QTest::keySequence(viewport(), QKeySequence::Save);
    QVERIFY2(!headingOf(m_window).endsWith(QLatin1Char('*')), qPrintable(statusOf(m_window)));

    QFile file(m_folder + QStringLiteral("/ui_project_plant.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDProject saved;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(file.readAll(), &saved, &error), qPrintable(error));
    QMap<QString, QPointF> firstElement;
    for (int body = 0; body < saved.bodies().size(); ++body) {
        CFBDDiagram diagram;
        if (saved.isFbd(body) && CFBDTc6Reader::diagram(saved, body, &diagram, nullptr))
            firstElement.insert(saved.bodyTitle(body), diagram.element(1)->position);
    }
    QCOMPARE(firstElement.size(), 3);
    for (auto it = firstElement.cbegin(); it != firstElement.cend(); ++it) {
        if (it.key() == QLatin1String("Main"))
            QCOMPARE(*it, mainHome + QPointF(10, 0));
        else if (it.key().contains(QStringLiteral("Reset")))
            QCOMPARE(*it, actionHome + QPointF(10, 0));
        else
            QCOMPARE(*it, QPointF(20, 40)); // Gate, not touched
    }
    QCOMPARE(saved.pous().at(1).pouType, QStringLiteral("functionBlock"));
}

void TestFBDProject::userBlockIsInTheLibraryAndOpensItsBody_data()
{
    QTest::addColumn<bool>("menuHidden");
    QTest::newRow("menu shown") << false;
    QTest::newRow("menu hidden") << true;
}

void TestFBDProject::userBlockIsInTheLibraryAndOpensItsBody()
{
    QFETCH(bool, menuHidden);
    m_window->slotHideMenu(menuHidden);
    QAction *up = action("actionUpLevel");
    QVERIFY(!up->isEnabled());

    // The library offers Gate with its interface as pins; placing it works.
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
    QListWidgetItem *gate = nullptr;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(QStringLiteral("Gate")))
            gate = list->item(i);
    }
    QVERIFY(gate);
    const int before = m_editor->diagram().elements.size();
    emit list->itemDoubleClicked(gate);
    QCOMPARE(m_editor->diagram().elements.size(), before + 1);
    const CFBDElement placed = m_editor->diagram().elements.last();
    QCOMPARE(placed.typeName, QStringLiteral("Gate"));
    QCOMPARE(placed.inputs.size(), 2);
    QCOMPARE(placed.outputs.size(), 1);
    QCOMPARE(placed.outputs.first().name, QStringLiteral("Q"));

    // Double-clicking G1 goes into Gate's body; Up comes back to Main.
    CFBDBlockItem *block = sceneOf(m_window)->itemFor(gateBlock);
    QVERIFY(block);
    // Known, so drawn without the unknown-type warning.
    QVERIFY(!block->isUnknownType());
    QVERIFY(!sceneOf(m_window)->itemFor(placed.localId)->isUnknownType());
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, viewPos(block->sceneBody().center()));
    QCoreApplication::processEvents();
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Gate"));
    QVERIFY(up->isEnabled());
    QVERIFY2(up->toolTip().contains(QStringLiteral("Main")), qPrintable(up->toolTip()));
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Alt+Up")));
    QCOMPARE(m_editor->diagram().pouName, QStringLiteral("Main"));
    QVERIFY(!up->isEnabled());
    // The placed block came back too: the change was kept, not dropped.
    QCOMPARE(m_editor->diagram().elements.size(), before + 1);
    QVERIFY(headingOf(m_window).endsWith(QLatin1Char('*')));
}

void TestFBDProject::aProjectWithoutFbdBodyOpensReadOnlyOnItsProjectTab()
{
    closeWindow();
    openWindow("ui_text_only", CFBDQuestions::Cancel);
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("has no FBD body")),
             qPrintable(statusOf(m_window)));
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QCOMPARE(tabs->currentWidget()->findChild<QTreeView *>(), tree());
    // Empty and read-only, though the host gave edit permission.
    QVERIFY(m_editor->diagram().elements.isEmpty());
    QVERIFY2(!m_editor->isReadWrite(), "nothing drawn here could be saved");
    QCOMPARE(m_editor->placeBlock(QStringLiteral("AND"), QPointF(40, 40)), qint64(-1));

    activateRow(QStringLiteral("Blink"), QStringLiteral("body"));
    auto *text = m_window->findChild<QPlainTextEdit *>(QStringLiteral("bodyText"));
    QVERIFY(text && text->isVisible() && text->isReadOnly());
    QVERIFY2(text->toPlainText().contains(QStringLiteral("Count := Count + 1;")),
             qPrintable(text->toPlainText()));
    activateRow(QStringLiteral("Both"), QStringLiteral("body"));
    QVERIFY2(text->toPlainText().contains(QStringLiteral("AND B")),
             qPrintable(text->toPlainText()));
}

QTEST_MAIN(TestFBDProject)
#include "tst_fbdproject.moc"
