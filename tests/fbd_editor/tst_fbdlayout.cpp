// The window's layout as a person works in it: a dock dragged as wide as
// they like and kept so through a smaller window and in the next window of
// the same host; a small window that leaves the canvas to itself with a
// toggle for the panels; Ctrl+0 on the diagram; pastes that land where they
// can be seen; a rename that the first Enter commits.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "layout/cfbddiagramgrid.h"
#include "windowfixture.h"

#include <QtCore/qsettings.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qcursor.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qcompleter.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qtreewidget.h>

namespace {

// three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
const qint64 flowA = 1, total = 5;

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

QRectF drawnRect(const CFBDDiagramScene *scene)
{
    QRectF drawn;
    for (QGraphicsItem *item : scene->items()) {
        if (item->type() == CFBDBlockItem::Type || item->type() == CFBDWireItem::Type)
            drawn |= item->sceneBoundingRect();
    }
    return drawn;
}

} // namespace

class TestFBDLayout : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aDockIsAsWideAsItIsDraggedAndKeepsItThroughASmallerWindow();
    void theNextWindowOfTheSameHostOpensAsTheLastWasLeft();
    void theProblemsHeightAndTheWhereUsedSideAreKeptForTheNextWindow();
    void aSmallWindowLeavesTheCanvasToItselfWithAToggleForThePanels();
    void ctrl0CentresOnTheDiagram();
    void pasteLandsWhereItCanBeSeen_data();
    void pasteLandsWhereItCanBeSeen();
    void pasteFromTheCanvasMenuLandsOnTheGridWhereTheMenuWasOpened();
    void theFirstEnterCommitsARename();

private:
    QDockWidget *dock(const char *name) const
    {
        return m_window->findChild<QDockWidget *>(QLatin1String(name));
    }
    // Drags the separator right of the left dock by dx, with the mouse.
    void dragLeftSeparator(int dx);
    QRectF visibleScene() const
    {
        CFBDDiagramView *view = viewOf(m_window);
        return view->mapToScene(view->viewport()->rect()).boundingRect();
    }
};

void TestFBDLayout::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Plant Works"));
    QCoreApplication::setApplicationName(QStringLiteral("Layout Host"));
    useOwnFolder();
}

void TestFBDLayout::init()
{
    QSettings().clear();
    openWindow("three_input_block", CFBDQuestions::Discard);
}

void TestFBDLayout::cleanup()
{
    closeWindow();
    QSettings().clear();
}

void TestFBDLayout::dragLeftSeparator(int dx)
{
    QDockWidget *library = dock("libraryDock");
    const int gapLeft = library->geometry().right() + 1;
    const int gapRight = m_window->centralWidget()->geometry().left();
    QVERIFY2(gapRight > gapLeft, "a separator between the dock and the canvas");
    const QPoint from((gapLeft + gapRight) / 2, library->geometry().center().y());
    sendMouse(m_window, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The window lays the docks out as the event loop turns, between moves.
    sendMouse(m_window, QEvent::MouseMove, from + QPoint(dx / 2, 0), Qt::LeftButton);
    QCoreApplication::processEvents();
    sendMouse(m_window, QEvent::MouseMove, from + QPoint(dx, 0), Qt::LeftButton);
    QCoreApplication::processEvents();
    sendMouse(m_window, QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
    settle();
}

void TestFBDLayout::aDockIsAsWideAsItIsDraggedAndKeepsItThroughASmallerWindow()
{
    QDockWidget *library = dock("libraryDock");
    QDockWidget *inspector = dock("propertyDock");
    const int inspectorWidth = inspector->width();
    // Well past a quarter of the window, as wide as the Variables table needs.
    const int wanted = m_window->width() * 2 / 5;
    dragLeftSeparator(wanted - library->width());
    QVERIFY2(qAbs(library->width() - wanted) <= 4,
             qPrintable(QStringLiteral("dragged to %1, is %2").arg(wanted).arg(library->width())));

    const QSize full = m_window->size();
    for (const QSize &size : {QSize(900, 700), QSize(1000, 600), full}) {
        m_window->resize(size);
        settle();
        QVERIFY2(viewOf(m_window)->width() >= 240, "the canvas keeps room as the window shrinks");
    }
    QVERIFY2(qAbs(library->width() - wanted) <= 4,
             qPrintable(QStringLiteral("back to %1, is %2").arg(wanted).arg(library->width())));
    QVERIFY2(qAbs(inspector->width() - inspectorWidth) <= 2,
             qPrintable(QStringLiteral("Inspector %1, was %2")
                                .arg(inspector->width())
                                .arg(inspectorWidth)));
}

void TestFBDLayout::theNextWindowOfTheSameHostOpensAsTheLastWasLeft()
{
    const int wanted = 430;
    dragLeftSeparator(wanted - dock("libraryDock")->width());
    dock("propertyDock")->toggleViewAction()->trigger();
    closeWindow();

    openWindow("three_input_block", CFBDQuestions::Discard);
    QVERIFY2(qAbs(dock("libraryDock")->width() - wanted) <= 4,
             qPrintable(QString::number(dock("libraryDock")->width())));
    QVERIFY2(dock("propertyDock")->isHidden(), "the Inspector stays closed");
    closeWindow();

    // Another host keeps its own layout.
    QCoreApplication::setApplicationName(QStringLiteral("Other Host"));
    openWindow("three_input_block", CFBDQuestions::Discard);
    QCoreApplication::setApplicationName(QStringLiteral("Layout Host"));
    QVERIFY2(dock("libraryDock")->width() < wanted - 50, "another host starts from the defaults");
    QVERIFY(!dock("propertyDock")->isHidden());
    QSettings(QStringLiteral("Plant Works"), QStringLiteral("Other Host")).clear();
}

void TestFBDLayout::theProblemsHeightAndTheWhereUsedSideAreKeptForTheNextWindow()
{
    QDockWidget *problems = dock("problemDock");
    problems->show();
    settle();
    // The separator above the Problems, dragged up with the mouse.
    const int gapTop = m_window->centralWidget()->geometry().bottom() + 1;
    const int gapBottom = problems->geometry().top();
    QVERIFY2(gapBottom > gapTop, "a separator between the canvas and the Problems");
    const int wanted = problems->height() + 120;
    const QPoint from(m_window->centralWidget()->geometry().center().x(), (gapTop + gapBottom) / 2);
    sendMouse(m_window, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(m_window, QEvent::MouseMove, from - QPoint(0, 60), Qt::LeftButton);
    QCoreApplication::processEvents();
    sendMouse(m_window, QEvent::MouseMove, from - QPoint(0, 120), Qt::LeftButton);
    QCoreApplication::processEvents();
    sendMouse(m_window, QEvent::MouseButtonRelease, from - QPoint(0, 120), Qt::NoButton);
    settle();
    QVERIFY2(qAbs(problems->height() - wanted) <= 4,
             qPrintable(QString::number(problems->height())));
    // Where Used, put beside the canvas as a drag of its title puts it.
    sceneOf(m_window)->selectElements({total});
    action("actionWhereUsed")->trigger();
    QDockWidget *uses = dock("whereUsedDock");
    QVERIFY(uses);
    m_window->addDockWidget(Qt::RightDockWidgetArea, uses);
    closeWindow();

    openWindow("three_input_block", CFBDQuestions::Discard);
    dock("problemDock")->show();
    settle();
    QVERIFY2(qAbs(dock("problemDock")->height() - wanted) <= 4,
             qPrintable(QString::number(dock("problemDock")->height())));
    sceneOf(m_window)->selectElements({total});
    action("actionWhereUsed")->trigger();
    settle();
    QCOMPARE(m_window->dockWidgetArea(dock("whereUsedDock")), Qt::RightDockWidgetArea);
}

void TestFBDLayout::aSmallWindowLeavesTheCanvasToItselfWithAToggleForThePanels()
{
    QDockWidget *library = dock("libraryDock");
    QDockWidget *inspector = dock("propertyDock");
    const int libraryWidth = library->width();
    const QSize full = m_window->size();
    m_window->resize(640, 400);
    settle();
    QCOMPARE(m_window->size(), QSize(640, 400));
    CFBDDiagramView *view = viewOf(m_window);
    QVERIFY2(view->isVisible() && m_window->rect().contains(view->geometry()),
             "the canvas lies inside the window");
    QVERIFY2(view->width() >= 600 && view->height() >= 200,
             qPrintable(QStringLiteral("canvas %1x%2").arg(view->width()).arg(view->height())));
    QVERIFY2(!library->isVisible() && !inspector->isVisible(), "the docks step aside");

    // The toggle, from the keyboard: the panels come back in one column.
    QAction *panels = action("actionPanels");
    QVERIFY(panels && !panels->isChecked());
    view->setFocus();
    QTest::keySequence(view->viewport(), panels->shortcut());
    settle();
    QVERIFY(panels->isChecked());
    QVERIFY2(library->isVisible(), "the library is shown");
    QCOMPARE(m_window->dockWidgetArea(inspector), m_window->dockWidgetArea(library));
    QVERIFY2(view->width() >= 240, qPrintable(QString::number(view->width())));
    QVERIFY2(!view->geometry().intersects(
                     library->geometry().translated(-m_window->centralWidget()->pos())),
             "dock and canvas side by side");

    // Full size again: each dock on its side at its width.
    m_window->resize(full);
    settle();
    QVERIFY(library->isVisible() && inspector->isVisible());
    QCOMPARE(m_window->dockWidgetArea(inspector), Qt::RightDockWidgetArea);
    QVERIFY2(qAbs(library->width() - libraryWidth) <= 2,
             qPrintable(QString::number(library->width())));

    // The toggle hides them at full size too, for a whole-window canvas.
    panels->trigger();
    settle();
    QVERIFY(!library->isVisible() && !inspector->isVisible());
}

void TestFBDLayout::ctrl0CentresOnTheDiagram()
{
    CFBDDiagramView *view = viewOf(m_window);
    CFBDDiagramScene *scene = sceneOf(m_window);
    QRectF drawn = drawnRect(scene);
    QVERIFY(drawn.isValid());
    // Zoomed in and scrolled to the far corner of the sheet.
    view->setZoom(3);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QVERIFY(!visibleScene().intersects(drawn));
    view->setFocus();
    QTest::keySequence(view->viewport(), QKeySequence(QStringLiteral("Ctrl+0")));
    QCOMPARE(view->zoom(), 1.0);
    // As near the middle as the sheet's margin lets the view go.
    QVERIFY2(visibleScene().contains(drawn), "the whole diagram is in view");
    view->setZoom(0.5);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QTest::keySequence(view->viewport(), QKeySequence(QStringLiteral("Ctrl+0")));
    QVERIFY2(visibleScene().contains(drawn), "from zoomed out too");

    // Away from the sheet's edges, its middle is the view's middle.
    QHash<qint64, QPointF> moved;
    for (const CFBDElement &element : m_editor->diagram().elements)
        moved.insert(element.localId, element.position + QPointF(500, 400));
    QVERIFY(m_editor->moveElements(moved));
    QTest::keySequence(view->viewport(), QKeySequence(QStringLiteral("Ctrl+0")));
    drawn = drawnRect(scene);
    const QPointF middle = visibleScene().center();
    QVERIFY2(QLineF(middle, drawn.center()).length() <= 2,
             qPrintable(QStringLiteral("view centre %1,%2; diagram centre %3,%4")
                                .arg(middle.x())
                                .arg(middle.y())
                                .arg(drawn.center().x())
                                .arg(drawn.center().y())));
}

void TestFBDLayout::pasteLandsWhereItCanBeSeen_data()
{
    QTest::addColumn<bool>("mouseOnCanvas");
    QTest::newRow("at the mouse") << true;
    QTest::newRow("mouse elsewhere: in view") << false;
}

void TestFBDLayout::pasteLandsWhereItCanBeSeen()
{
    QFETCH(bool, mouseOnCanvas);
    CFBDDiagramView *view = viewOf(m_window);
    sceneOf(m_window)->selectElements({total});
    view->setFocus();
    QTest::keySequence(view->viewport(), QKeySequence::Copy);
    // Far from the copied block, which is out of sight.
    view->setZoom(2);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QVERIFY(!visibleScene().contains(m_editor->diagram().element(total)->position));
    const QPoint mouse(view->viewport()->width() / 3, view->viewport()->height() / 3);
    QCursor::setPos(mouseOnCanvas ? view->viewport()->mapToGlobal(mouse)
                                  : m_window->mapToGlobal(QPoint(-200, -200)));
    QCoreApplication::processEvents();

    const int before = m_editor->diagram().elements.size();
    QTest::keySequence(view->viewport(), QKeySequence::Paste);
    QCOMPARE(m_editor->diagram().elements.size(), before + 1);
    const QList<qint64> pasted = sceneOf(m_window)->selectedElements();
    QCOMPARE(pasted.size(), 1);
    const QRectF placed = sceneOf(m_window)->itemFor(pasted.first())->sceneBoundingRect();
    QVERIFY2(visibleScene().contains(placed), "the pasted block is in view");
    if (mouseOnCanvas) {
        const QPointF at = view->mapToScene(mouse);
        const QPointF position = m_editor->diagram().element(pasted.first())->position;
        QVERIFY2(QLineF(position, at).length() <= 15,
                 qPrintable(QStringLiteral("pasted at %1,%2 for the mouse at %3,%4")
                                    .arg(position.x())
                                    .arg(position.y())
                                    .arg(at.x())
                                    .arg(at.y())));
    }
}

void TestFBDLayout::pasteFromTheCanvasMenuLandsOnTheGridWhereTheMenuWasOpened()
{
    CFBDDiagramView *view = viewOf(m_window);
    sceneOf(m_window)->selectElements({total});
    view->setFocus();
    QTest::keySequence(view->viewport(), QKeySequence::Copy);
    view->setZoom(1.3);
    // Free canvas below the diagram, off the file's 5-unit grid.
    const QPoint opened(view->viewport()->width() / 2 + 3, view->viewport()->height() - 90);
    const QPointF at = view->mapToScene(opened);
    QVERIFY2(!sceneOf(m_window)->blockAt(at) && !sceneOf(m_window)->wireAt(at), "free canvas");
    const QPointF expected = CFBDDiagramGrid::snap(at, m_editor->diagram().grid);
    QVERIFY(expected != at);
    // The mouse goes to the menu's entry, as a hand does to click it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, opened,
                            view->viewport()->mapToGlobal(opened));
    QApplication::sendEvent(view->viewport(), &event);
    auto *menu = m_window->findChild<QMenu *>(QStringLiteral("canvasContextMenu"));
    QVERIFY(menu && QTest::qWaitForWindowExposed(menu));
    QAction *paste = m_window->findChild<QAction *>(QStringLiteral("actionPaste"));
    QVERIFY(menu->actions().contains(paste));
    const QPoint entry = menu->actionGeometry(paste).center();
    QCursor::setPos(menu->mapToGlobal(entry));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, entry);
    const QList<qint64> pasted = sceneOf(m_window)->selectedElements();
    QCOMPARE(pasted.size(), 1);
    QCOMPARE(m_editor->diagram().element(pasted.first())->position, expected);
}

void TestFBDLayout::theFirstEnterCommitsARename()
{
    // An input variable's expression completes from the declarations: the
    // typed text matches one, so the completer's list is open at Enter.
    CFBDDiagram declared = m_editor->diagram();
    CFBDVariable flow;
    flow.name = QStringLiteral("FlowA");
    flow.type = QStringLiteral("INT");
    CFBDVariable faster = flow;
    faster.name = QStringLiteral("FlowAB");
    QVERIFY(m_editor->setVariables({flow, faster}));
    sceneOf(m_window)->selectElements({flowA});
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_F2);
    auto *line = dock("propertyDock")->findChild<QLineEdit *>();
    QVERIFY2(line && line->hasFocus(), "F2 opens the expression for typing");
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("FlowAB"));
    QVERIFY2(line->completer() && line->completer()->popup()->isVisible(),
             "the completions are offered");
    // As the key reaches it: through the completions' list, which is open.
    QWidget *popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_editor->diagram().element(flowA)->name, QStringLiteral("FlowAB"));
}

QTEST_MAIN(TestFBDLayout)
#include "tst_fbdlayout.moc"
