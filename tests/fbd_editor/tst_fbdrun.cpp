// Run in the editor window as a person uses it: Run from the toolbar,
// forcing an input by clicking it and seeing the wire it drives change
// colour, Stop and edit again; the edit permission kept aside while it
// runs; breakpoints stopping a scan before their block, stepping on block
// by block or to the end of the scan; a body that cannot run refused.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "panels/cfbdproblemmodel.h"
#include "run/cfbdlivevalueitem.h"
#include "run/cfbdsimulationcontroller.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qtoolbar.h>

namespace {

// ui_project_plant.xml: Start 1 and Enable 2 feed Gate G1 (3), which drives
// Lamp 4; Level 5 and the constant 10 (6) feed GT 7, which drives High 8.
const qint64 startVar = 1, gate = 3, lamp = 4, levelVar = 5, greater = 7, high = 8;

} // namespace

class TestFBDRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runForceStopAndEditAgain_data();
    void runForceStopAndEditAgain();
    void permissionIsKeptAsideWhileRunning_data();
    void permissionIsKeptAsideWhileRunning();
    void breakpointStopsBeforeItsBlockAndSteps();
    void aValueLabelMovesOffAWireThatCrossesItsOwn();
    void everyElementaryTypeIsForcedByTypingALiteral_data();
    void everyElementaryTypeIsForcedByTypingALiteral();
    void anEditWhileRunningSaysToStopTheSimulation();
    void userFunctionRunsOrIsRefusedByItsBodysLanguage_data();
    void userFunctionRunsOrIsRefusedByItsBodysLanguage();
    void aBlockWithoutBodyRunsAsAStubAndTheRunSaysSo();

private:
    QWidget *viewport() const { return viewOf(m_window)->viewport(); }
    QPoint viewPos(const QPointF &scenePos) const
    {
        return viewOf(m_window)->mapFromScene(scenePos);
    }
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }
    void clickRun();
    void clickElement(qint64 id);
    QColor wireColour(qint64 toId) const
    {
        CFBDLiveValueItem *item = m_simulation->wireValueItem(toId, 0);
        return item ? item->colour() : QColor();
    }
    // What a wire carrying that BOOL is drawn in on the window's canvas.
    QColor liveColour(bool value) const
    {
        return sceneOf(m_window)->canvasStyle().colour(value ? CFBDStyle::LiveTrue
                                                             : CFBDStyle::LiveFalse);
    }
    int overlays() const;

    QTemporaryDir m_root;
    QString m_folder;
    Answers m_answers;
    CFBDMainWindow *m_window = nullptr;
    CFBDDiagramEditor *m_editor = nullptr;
    CFBDSimulationController *m_simulation = nullptr;
};

void TestFBDRun::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("diagrams"));
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_folder));
}

void TestFBDRun::init()
{
    QVERIFY(copyFixtures(m_folder, {"ui_project_plant"}));
    m_answers = Answers();
    m_answers.answer = CFBDQuestions::Discard;
    m_window = showWindow(&m_answers);
    m_editor = m_window->findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
    m_simulation = m_window->findChild<CFBDSimulationController *>(QStringLiteral("simulation"));
    QVERIFY(m_simulation);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("ui_project_plant"));
    QCoreApplication::processEvents();
}

void TestFBDRun::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QDir(m_folder).removeRecursively();
}

void TestFBDRun::clickRun()
{
    auto *bar = m_window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QWidget *button = bar->widgetForAction(action("actionRun"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void TestFBDRun::clickElement(qint64 id)
{
    CFBDBlockItem *item = sceneOf(m_window)->itemFor(id);
    QVERIFY(item);
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, viewPos(item->sceneBody().center()));
    QCoreApplication::processEvents();
}

int TestFBDRun::overlays() const
{
    int count = 0;
    for (QGraphicsItem *item : sceneOf(m_window)->items())
        count += item->type() == CFBDLiveValueItem::Type;
    return count;
}

void TestFBDRun::runForceStopAndEditAgain_data()
{
    QTest::addColumn<bool>("menuHidden");
    QTest::newRow("menu shown") << false;
    QTest::newRow("menu hidden") << true;
}

void TestFBDRun::runForceStopAndEditAgain()
{
    QFETCH(bool, menuHidden);
    m_window->slotHideMenu(menuHidden);
    m_window->slotSetEditPermission(true);
    clickRun();
    QVERIFY(m_simulation->isRunning());
    QVERIFY(!m_editor->isReadWrite());
    QVERIFY(!action("actionDelete")->isEnabled());
    QVERIFY(!action("actionRun")->isEnabled());
    QVERIFY(m_window->findChild<QToolBar *>(QStringLiteral("runToolBar"))->isVisible());
    QTRY_VERIFY(m_simulation->engine().scanCount() > 0);

    // Start is FALSE, so Gate's AND gives FALSE; 3 > 10 is FALSE.
    QCOMPARE(wireColour(lamp), liveColour(false));
    QCOMPARE(wireColour(high), liveColour(false));
    QCOMPARE(m_simulation->pinValueItem(levelVar, 0)->text(), QStringLiteral("3"));

    // Clicking the BOOL input forces it TRUE; the next scans carry it.
    clickElement(startVar);
    QVERIFY(m_simulation->pinValueItem(startVar, 0)->isForced());
    QCOMPARE(m_simulation->pinValueItem(startVar, 0)->text(), QStringLiteral("F TRUE"));
    QTRY_COMPARE(wireColour(lamp), liveColour(true));
    QCOMPARE(wireColour(gate), liveColour(true));
    // A second click forces it back to FALSE.
    clickElement(startVar);
    QTRY_COMPARE(wireColour(lamp), liveColour(false));

    // A number is typed beside it, over its value.
    clickElement(levelVar);
    QLineEdit *typed = m_simulation->valueEditor();
    QVERIFY2(typed && typed->isVisible() && typed->hasFocus(), "the value opens for typing");
    QCOMPARE(typed->text(), QStringLiteral("3"));
    QTest::keyClicks(typed, QStringLiteral("42"));
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(!typed->isVisible());
    QVERIFY2(m_answers.asked.isEmpty(), "no dialog stops the run");
    QCOMPARE(m_simulation->pinValueItem(levelVar, 0)->text(), QStringLiteral("F 42"));
    QTRY_COMPARE(wireColour(high), liveColour(true));
    // Not a literal of the type: refused with the reason, nothing forced,
    // the line still open for another try.
    clickElement(levelVar);
    QTest::keyClicks(typed, QStringLiteral("lots"));
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("not forced")),
             qPrintable(statusOf(m_window)));
    QVERIFY(typed->isVisible());
    QTest::keyClick(typed, Qt::Key_Escape);
    QVERIFY(!typed->isVisible());
    QCOMPARE(m_simulation->engine().variable(QStringLiteral("Level")).toInt(), 42);

    // Stop: the marks go and the diagram can be edited again.
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Shift+F5")));
    QVERIFY(!m_simulation->isRunning());
    QCOMPARE(overlays(), 0);
    QVERIFY(m_editor->isReadWrite());
    QVERIFY(action("actionRun")->isEnabled());
    const QPointF home = m_editor->diagram().element(startVar)->position;
    sceneOf(m_window)->selectElements({startVar});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Right);
    QCOMPARE(m_editor->diagram().element(startVar)->position, home + QPointF(10, 0));
}

void TestFBDRun::permissionIsKeptAsideWhileRunning_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("during");
    QTest::newRow("none, granted while running") << false << true;
    QTest::newRow("granted, kept") << true << true;
    QTest::newRow("granted, withdrawn while running") << true << false;
    QTest::newRow("none throughout") << false << false;
}

void TestFBDRun::permissionIsKeptAsideWhileRunning()
{
    QFETCH(bool, before);
    QFETCH(bool, during);
    m_window->slotSetEditPermission(before);
    // Running changes nothing in the file: allowed without permission.
    QVERIFY(action("actionRun")->isEnabled());
    QTest::keyClick(viewport(), Qt::Key_F5);
    QVERIFY(m_simulation->isRunning());
    m_window->slotSetEditPermission(during);
    QVERIFY(!m_editor->isReadWrite());
    QVERIFY(!action("actionPaste")->isEnabled());
    // Clicking does not start a drag or an edit; the click forces.
    const int undoIndex = m_editor->undoStack()->index();

    // Speeds: one scan per cycle, ten, as many as fit.
    auto *speed = m_window->findChild<QComboBox *>(QStringLiteral("runSpeedBox"));
    auto *timer = m_simulation->findChild<QTimer *>(QStringLiteral("simulationTimer"));
    const int intervals[] = {100, 10, 0};
    for (int i = 2; i >= 0; --i) {
        speed->setCurrentIndex(i);
        QCOMPARE(timer->interval(), intervals[i]);
    }
    QCOMPARE(m_editor->undoStack()->index(), undoIndex);

    action("actionStop")->trigger();
    QCOMPARE(m_editor->isReadWrite(), during);
    QCOMPARE(action("actionDelete")->isEnabled(), during);
}

void TestFBDRun::breakpointStopsBeforeItsBlockAndSteps()
{
    // Set before running, from the keyboard, on the selected block.
    sceneOf(m_window)->selectElements({greater});
    QTest::keyClick(viewport(), Qt::Key_F9);
    QVERIFY(m_simulation->hasBreakpoint(greater));
    clickRun();
    QTRY_VERIFY(m_simulation->isPaused());
    QVERIFY(m_simulation->isInScan());
    QCOMPARE(m_simulation->engine().nextElement(), greater);
    QCOMPARE(m_simulation->stoppedHereItem()->parentItem(),
             static_cast<QGraphicsItem *>(sceneOf(m_window)->itemFor(greater)));
    QVERIFY(statusOf(m_window).contains(QStringLiteral("Breakpoint")));
    const qint64 scans = m_simulation->engine().scanCount();
    // Values so far: GT's inputs were read before it.
    QCOMPARE(m_simulation->pinValueItem(levelVar, 0)->text(), QStringLiteral("3"));

    // One block: GT runs, the next element is up.
    const QVector<qint64> order = m_simulation->engine().executionOrder();
    const int at = order.indexOf(greater);
    QTest::keyClick(viewport(), Qt::Key_F11);
    if (at + 1 < order.size())
        QCOMPARE(m_simulation->engine().nextElement(), order.at(at + 1));
    QVERIFY(m_simulation->stoppedHereItem()->parentItem()
            != static_cast<QGraphicsItem *>(sceneOf(m_window)->itemFor(greater)));
    // To the end of the scan: the clock moves on by one scan, still paused.
    QTest::keyClick(viewport(), Qt::Key_F10);
    QVERIFY(!m_simulation->isInScan());
    QCOMPARE(m_simulation->engine().scanCount(), scans + 1);
    QVERIFY(m_simulation->isPaused());
    QVERIFY(!m_simulation->stoppedHereItem());
    // Resumed, the next scan stops at the same block again.
    QTest::keyClick(viewport(), Qt::Key_F6);
    QTRY_VERIFY(m_simulation->isPaused());
    QCOMPARE(m_simulation->engine().nextElement(), greater);
    QCOMPARE(m_simulation->engine().scanCount(), scans + 1);

    // Off again from the block's context menu, while it runs.
    const QPoint pos = viewPos(sceneOf(m_window)->itemFor(greater)->sceneBody().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport()->mapToGlobal(pos));
    QApplication::sendEvent(viewport(), &event);
    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("canvasContextMenu"));
    QVERIFY(menu && menu->actions().contains(action("actionToggleBreakpoint")));
    action("actionToggleBreakpoint")->trigger();
    menu->close();
    QVERIFY(!m_simulation->hasBreakpoint(greater));
    QTest::keyClick(viewport(), Qt::Key_F6);
    QTest::qWait(350);
    QVERIFY(!m_simulation->isPaused());
    QVERIFY(m_simulation->engine().scanCount() > scans + 1);
}

void TestFBDRun::aValueLabelMovesOffAWireThatCrossesItsOwn()
{
    // crossing_wires.xml: Level 1 feeds Copy 2; Speed 3's wire to Rate 4
    // turns down at x 110, across Level's wire just right of its pin.
    const qint64 level = 1, rate = 4;
    QVERIFY(copyFixtures(m_folder, {"crossing_wires"}));
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("crossing_wires"));
    QCoreApplication::processEvents();
    clickRun();
    QVERIFY(m_simulation->isRunning());
    CFBDLiveValueItem *label = m_simulation->pinValueItem(level, 0);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("1234"));
    const QGraphicsItem *crossing = m_simulation->wireValueItem(rate, 0)->parentItem();
    const QRectF rect = label->sceneBoundingRect();
    QVERIFY2(!crossing->mapToScene(crossing->shape()).intersects(rect),
             "the label is clear of the wire that crosses its own");
    const QPointF pin = sceneOf(m_window)->itemFor(level)->pinScenePos(true, 0);
    QVERIFY2(qAbs(rect.center().y() - pin.y()) < 2 * rect.height() && rect.left() >= pin.x(),
             "the label stays beside the wire it belongs to");
}

void TestFBDRun::userFunctionRunsOrIsRefusedByItsBodysLanguage_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("runs");
    QTest::newRow("ST runs") << QString() << true;
    QTest::newRow("IL is refused") << QStringLiteral("<IL><xhtml:p>LD X</xhtml:p></IL>") << false;
}

void TestFBDRun::userFunctionRunsOrIsRefusedByItsBodysLanguage()
{
    QFETCH(QString, body);
    QFETCH(bool, runs);
    if (!body.isEmpty()) {
        // The same project with Twice written in another language.
        QFile file(QDir(m_folder).filePath(QStringLiteral("ui_project_plant.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QString st = QStringLiteral("<ST><xhtml:p>Twice := X * 2;</xhtml:p></ST>");
        QVERIFY(text.contains(st));
        text.replace(st, body);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("ui_project_plant"));
        QCoreApplication::processEvents();
    }
    m_window->slotSetEditPermission(true);
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(QStringLiteral("Twice")))
            emit list->itemDoubleClicked(list->item(i));
    }
    QCOMPARE(m_editor->diagram().elements.last().typeName, QStringLiteral("Twice"));
    clickRun();
    QVERIFY2(m_simulation->isRunning() == runs, qPrintable(statusOf(m_window)));
    if (runs)
        return;
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("Twice"))
                     && statusOf(m_window).contains(QStringLiteral("IL")),
             qPrintable(statusOf(m_window)));
    QVERIFY(m_editor->isReadWrite());
    QCOMPARE(overlays(), 0);
}

void TestFBDRun::everyElementaryTypeIsForcedByTypingALiteral_data()
{
    // engine_timer.xml: Start 1 (BOOL) and Preset 2 (TIME) feed TON T1,
    // whose outputs go to Done and Elapsed 5 (TIME); CTU C1 counts into
    // Count 8 (INT), converted into Ratio 10 (REAL).
    QTest::addColumn<qint64>("element");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<bool>("once");
    QTest::newRow("TIME input, clicked") << qint64(2) << "T#2s500ms" << true << false;
    QTest::newRow("INT output, Enter") << qint64(8) << "-7" << false << false;
    QTest::newRow("REAL output, Enter") << qint64(10) << "2.5" << false << false;
    QTest::newRow("BOOL input, F2") << qint64(1) << "TRUE" << false << false;
    QTest::newRow("TIME output, Enter") << qint64(5) << "T#4s" << false << false;
    QTest::newRow("TIME input written once") << qint64(2) << "T#1s" << false << true;
}

void TestFBDRun::everyElementaryTypeIsForcedByTypingALiteral()
{
    QFETCH(qint64, element);
    QFETCH(QString, typed);
    QFETCH(bool, byClick);
    QFETCH(bool, once);
    QVERIFY(copyFixtures(m_folder, {"engine_timer"}));
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("engine_timer"));
    const QString name = m_editor->diagram().element(element)->name;
    QTest::keyClick(viewport(), Qt::Key_F5);
    QVERIFY(m_simulation->isRunning());
    // Held between scans, so that the diagram writes nothing meanwhile.
    QTest::keyClick(viewport(), Qt::Key_F6);
    QVERIFY(m_simulation->isPaused());
    if (byClick) {
        clickElement(element);
    } else {
        sceneOf(m_window)->selectElements({element});
        viewOf(m_window)->setFocus();
        QTest::keyClick(viewport(), typed == QLatin1String("TRUE") ? Qt::Key_F2 : Qt::Key_Return);
    }
    QLineEdit *line = m_simulation->valueEditor();
    QVERIFY2(line && line->hasFocus(), "the value opens for typing");
    QCOMPARE(line->text(), m_simulation->engine().variable(name).toLiteral());
    QTest::keyClicks(line, typed);
    QTest::keyClick(line, Qt::Key_Return, once ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY2(!line->isVisible(), qPrintable(statusOf(m_window)));

    const CFBDValue now = m_simulation->engine().variable(name);
    CFBDValue wanted;
    QVERIFY(CFBDValue::fromLiteral(typed, now.type(), &wanted));
    QCOMPARE(now.toLiteral(), wanted.toLiteral());
    QCOMPARE(m_simulation->engine().isForced(name), !once);
    QVERIFY2(statusOf(m_window).contains(once ? QStringLiteral("set to")
                                              : QStringLiteral("forced to")),
             qPrintable(statusOf(m_window)));
    if (!once) {
        // The next scan keeps it, and the canvas says so.
        QTest::keyClick(viewport(), Qt::Key_F10);
        QCOMPARE(m_simulation->engine().variable(name).toLiteral(), wanted.toLiteral());
        bool shown = false;
        for (QGraphicsItem *child : sceneOf(m_window)->itemFor(element)->childItems()) {
            if (child->type() == CFBDLiveValueItem::Type) {
                const auto *value = static_cast<const CFBDLiveValueItem *>(child);
                shown = shown || (value->isForced() && value->text().contains(wanted.toLiteral()));
            }
        }
        QVERIFY2(shown, "the forced value is marked beside the variable");
    }
}

void TestFBDRun::anEditWhileRunningSaysToStopTheSimulation()
{
    m_window->slotSetEditPermission(true);
    QTest::keyClick(viewport(), Qt::Key_F5);
    QVERIFY(m_simulation->isRunning());
    const int blocks = m_editor->diagram().elements.size();
    sceneOf(m_window)->selectElements({gate});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Delete);
    QCOMPARE(m_editor->diagram().elements.size(), blocks);
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("stop the simulation")),
             qPrintable(statusOf(m_window)));
    QVERIFY(!statusOf(m_window).contains(QStringLiteral("permission")));
    // Stopped, the same key deletes.
    QTest::keyClick(viewport(), Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(viewport(), Qt::Key_Delete);
    QCOMPARE(m_editor->diagram().elements.size(), blocks - 1);
}

// A project that lost the body of Gate still runs: G1 is a stub, and the
// status bar and the Problems panel say so, the latter on G1 itself.
void TestFBDRun::aBlockWithoutBodyRunsAsAStubAndTheRunSaysSo()
{
    QFile file(QDir(m_folder).filePath(QStringLiteral("ui_project_plant.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString gatePou = QStringLiteral("<pou name=\"Gate\" pouType=\"functionBlock\">");
    QVERIFY(text.contains(gatePou));
    text.replace(gatePou, QStringLiteral("<pou name=\"OldGate\" pouType=\"functionBlock\">"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("ui_project_plant"));
    QCoreApplication::processEvents();

    clickRun();
    QVERIFY2(m_simulation->isRunning(), qPrintable(statusOf(m_window)));
    QVERIFY2(statusOf(m_window).contains(QStringLiteral("warnings"))
                     && statusOf(m_window).contains(QStringLiteral("Gate")),
             qPrintable(statusOf(m_window)));
    auto *problems = m_window->findChild<CFBDProblemModel *>(QStringLiteral("problemModel"));
    QVERIFY(problems);
    bool onGate = false;
    for (const CFBDProblem &problem : problems->problems())
        onGate = onGate
                || (problem.elementId == gate && problem.severity == CFBDProblem::Warning
                    && problem.text.contains(QStringLiteral("stub")));
    QVERIFY2(onGate, qPrintable(problems->summary()));
    // Run again: the warning is listed once.
    action("actionStop")->trigger();
    QVERIFY(!m_simulation->isRunning());
    clickRun();
    int rows = 0;
    for (const CFBDProblem &problem : problems->problems())
        rows += problem.elementId == gate && problem.text.contains(QStringLiteral("stub"));
    QCOMPARE(rows, 1);
}

QTEST_MAIN(TestFBDRun)
#include "tst_fbdrun.moc"
