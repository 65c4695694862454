// The stand-in editor window: its look with no diagram open, and what each of
// the three commands and a close request visibly do.

#include "cfbdmainwindow.h"

#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qevent.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtreewidget.h>

namespace {

// Actions that change the diagram, actions that only look at it (opening
// a diagram without permission opens it read-only), and actions whose
// feature is not there yet: disabled, with a tooltip that says why.
const char *const editingActionNames[]
        = {"actionNew",        "actionSave",     "actionSaveAs",      "actionCut",
           "actionPaste",      "actionDelete",   "actionAlignLeft",   "actionAlignCenter",
           "actionAlignRight", "actionAlignTop", "actionAlignMiddle", "actionAlignBottom",
           "actionRename"};
const char *const lookingActionNames[]
        = {"actionOpen",    "actionCopy",    "actionCheck",      "actionZoomIn",
           "actionZoomOut", "actionZoomFit", "actionZoomActual", "actionSelectAll"};
// Disabled until there is something for them: a diagram to run, export or
// print, a parent diagram to go back to.
const char *const comingActionNames[]
        = {"actionRun", "actionExport", "actionPrint", "actionUpLevel"};

QList<QAction *> actionsNamed(const CFBDMainWindow &window, const char *const *first,
                              const char *const *last)
{
    QList<QAction *> found;
    for (; first != last; ++first) {
        QAction *action = window.findChild<QAction *>(QLatin1String(*first));
        if (!action)
            qWarning("no action named %s", *first);
        found.append(action);
    }
    return found;
}

QList<QAction *> editingActions(const CFBDMainWindow &window)
{
    return actionsNamed(window, std::begin(editingActionNames), std::end(editingActionNames));
}

QList<QAction *> lookingActions(const CFBDMainWindow &window)
{
    return actionsNamed(window, std::begin(lookingActionNames), std::end(lookingActionNames));
}

QList<QAction *> comingActions(const CFBDMainWindow &window)
{
    return actionsNamed(window, std::begin(comingActionNames), std::end(comingActionNames));
}

QList<QAction *> historyActions(const CFBDMainWindow &window)
{
    return {window.findChild<QAction *>(QStringLiteral("actionUndo")),
            window.findChild<QAction *>(QStringLiteral("actionRedo"))};
}

// Settles pending layout requests so that size hints are current.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

QList<QGraphicsRectItem *> whiteSheets(const QGraphicsScene *scene)
{
    QList<QGraphicsRectItem *> sheets;
    for (QGraphicsItem *item : scene->items()) {
        auto *rect = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        if (rect && rect->brush().color() == QColor(Qt::white))
            sheets.append(rect);
    }
    return sheets;
}

} // namespace

class TestCFBDMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookWithNoDiagramOpen();
    void everyToolIsClassifiedAsEditingOrLooking();
    void startsWithoutEditPermission();
    void editPermissionSwitchesEditingActionsAndCanvas();
    void hideMenuHidesAndShowsMenuBar();
    void initShowsBusinessTypeAndOpensEmptyDiagram();
    void initAgainReplacesTheDiagram();
    void initWithoutDiagramNameOpensUntitled_data();
    void initWithoutDiagramNameOpensUntitled();
    void hostTextIsShownLiterallyWithoutGrowingWindow_data();
    void hostTextIsShownLiterallyWithoutGrowingWindow();
    void closeIsIgnoredWhileEmbedded();
    void closeIsAcceptedAsTopLevelWindowWithoutDeleting();

private:
    // Diagrams are looked for here, never in the user's own folder.
    QTemporaryDir m_diagrams;
};

void TestCFBDMainWindow::initTestCase()
{
    QVERIFY(m_diagrams.isValid());
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_diagrams.path()));
}

void TestCFBDMainWindow::lookWithNoDiagramOpen()
{
    CFBDMainWindow window;
    window.resize(1348, 844);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QList<QAction *> menus = window.menuBar()->actions();
    QCOMPARE(menus.size(), 4);
    for (QAction *menu : menus)
        QVERIFY2(menu->menu(), "every menu bar entry should open a menu");

    QToolBar *toolBar = window.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY2(toolBar, "the window should carry its tool bar");
    QCOMPARE(window.toolBarArea(toolBar), Qt::TopToolBarArea);
    QList<int> groupSizes {0};
    for (QAction *action : toolBar->actions()) {
        if (action->isSeparator())
            groupSizes.append(0);
        else {
            QVERIFY2(!action->icon().isNull(), "tool buttons show icons");
            ++groupSizes.last();
        }
    }
    // document, run, clipboard, alignment, two magnifier groups, hierarchy
    QCOMPARE(groupSizes.size(), 7);
    QVERIFY2(!groupSizes.contains(0), "separators should only sit between groups");
    QCOMPARE(groupSizes.last(), 1);

    QDockWidget *library = window.findChild<QDockWidget *>(QStringLiteral("libraryDock"));
    QDockWidget *properties = window.findChild<QDockWidget *>(QStringLiteral("propertyDock"));
    QVERIFY2(library && properties, "both side panels should exist");
    QCOMPARE(window.dockWidgetArea(library), Qt::LeftDockWidgetArea);
    QCOMPARE(window.dockWidgetArea(properties), Qt::RightDockWidgetArea);
    QVERIFY2(library->isVisible() && properties->isVisible(), "side panels start open");

    QTabWidget *tabs = library->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QVERIFY2(tabs, "the left panel should have tabs");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    QCOMPARE(tabs->currentIndex(), 2);
    QComboBox *combo = tabs->currentWidget()->findChild<QComboBox *>();
    QListWidget *list = tabs->currentWidget()->findChild<QListWidget *>();
    QVERIFY2(combo && list, "the selected tab should hold a drop-down box and a list");
    QVERIFY2(combo->geometry().bottom() < list->geometry().top(),
             "the drop-down box should sit over the list");
    QCOMPARE(list->count(), 0);

    QTreeWidget *propertyTree = properties->findChild<QTreeWidget *>();
    QVERIFY2(propertyTree, "the property panel should be a tree");
    QCOMPARE(propertyTree->columnCount(), 1);
    QVERIFY2(!propertyTree->isHeaderHidden(), "the property column has a heading");
    QCOMPARE(propertyTree->topLevelItemCount(), 0);
    QVERIFY2(properties->width() < library->width(), "the property panel is the narrow one");

    QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    QVERIFY2(view && view->scene(), "the canvas should be a graphics view with a scene");
    QVERIFY2(view->isVisible() && view->width() > window.width() / 2,
             "the canvas should fill the middle");
    QVERIFY2(view->scene()->items().isEmpty(), "no diagram is open yet");
    const QColor ground = view->backgroundBrush().color();
    QVERIFY2(ground.lightness() > 200 && ground.blue() > ground.red(),
             "the canvas ground should be pale blue-grey");

    QLabel *heading = window.findChild<QLabel *>(QStringLiteral("diagramNameLabel"));
    QVERIFY2(heading && !heading->isVisible(), "no diagram heading while none is open");
    QLabel *business = window.findChild<QLabel *>(QStringLiteral("businessTypeLabel"));
    QVERIFY2(business && business->text().isEmpty(), "the status bar starts empty");
    QVERIFY2(window.statusBar()->isVisible(), "the status bar runs along the bottom");
}

void TestCFBDMainWindow::everyToolIsClassifiedAsEditingOrLooking()
{
    // An unnamed or unlisted tool would escape the permission check below.
    CFBDMainWindow window;
    QToolBar *toolBar = window.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY(toolBar);
    const QList<QAction *> known = editingActions(window) + lookingActions(window)
            + comingActions(window) + historyActions(window);
    QVERIFY2(!known.contains(nullptr), "every listed action should exist");
    for (QAction *action : toolBar->actions()) {
        if (!action->isSeparator())
            QVERIFY2(known.contains(action), qPrintable(action->objectName()));
    }
}

void TestCFBDMainWindow::startsWithoutEditPermission()
{
    CFBDMainWindow window;
    for (QAction *action : editingActions(window))
        QVERIFY2(action && !action->isEnabled(), qPrintable(action->objectName()));
    for (QAction *action : lookingActions(window))
        QVERIFY2(action && action->isEnabled(), qPrintable(action->objectName()));
    for (QAction *action : comingActions(window))
        QVERIFY2(action && !action->isEnabled() && action->toolTip().contains(QLatin1Char(':')),
                 qPrintable(action->objectName()));
    QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    QVERIFY2(!view->acceptDrops(), "the canvas should not accept blocks yet");
    for (const char *name : {"actionUndo", "actionRedo"})
        QVERIFY2(!window.findChild<QAction *>(QLatin1String(name))->isEnabled(), name);
}

void TestCFBDMainWindow::editPermissionSwitchesEditingActionsAndCanvas()
{
    CFBDMainWindow window;
    window.slotInit(QStringLiteral("type"), QStringLiteral("diagram"));
    QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));

    for (bool enable : {true, false, true, false}) {
        window.slotSetEditPermission(enable);
        for (QAction *action : editingActions(window))
            QVERIFY2(action->isEnabled() == enable, qPrintable(action->objectName()));
        for (QAction *action : lookingActions(window))
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        // Running, exporting and printing change nothing in the file:
        // allowed either way once a diagram is open; there is no parent
        // diagram to go up to.
        for (const char *name : {"actionRun", "actionExport", "actionPrint"})
            QVERIFY2(window.findChild<QAction *>(QLatin1String(name))->isEnabled(), name);
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("actionUpLevel"))->isEnabled());
        QVERIFY2(view->acceptDrops() == enable, "canvas editing should follow the permission");
        // Selecting and scrolling are looking, so the canvas stays live.
        QVERIFY(view->isInteractive());
    }

    // Re-initialising opens a new diagram; it must not hand back permission.
    window.slotInit(QStringLiteral("type"), QStringLiteral("other"));
    QVERIFY2(!view->acceptDrops(), "a new diagram keeps the withheld permission");
    QVERIFY2(!window.findChild<QAction *>(QStringLiteral("actionCut"))->isEnabled(),
             "a new diagram keeps the withheld permission");
}

void TestCFBDMainWindow::hideMenuHidesAndShowsMenuBar()
{
    CFBDMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.menuBar()->isVisible());

    window.slotHideMenu(true);
    QVERIFY2(!window.menuBar()->isVisible(), "true should hide the menu bar");
    window.slotHideMenu(true);
    QVERIFY2(!window.menuBar()->isVisible(), "hiding twice keeps it hidden");
    window.slotHideMenu(false);
    QVERIFY2(window.menuBar()->isVisible(), "false should show the menu bar again");
    QCOMPARE(window.menuBar()->actions().size(), 4);
}

void TestCFBDMainWindow::initShowsBusinessTypeAndOpensEmptyDiagram()
{
    CFBDMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.slotInit(QStringLiteral("Boiler control"), QStringLiteral("Feed pump"));

    QLabel *business = window.findChild<QLabel *>(QStringLiteral("businessTypeLabel"));
    QLabel *heading = window.findChild<QLabel *>(QStringLiteral("diagramNameLabel"));
    QCOMPARE(business->text(), QStringLiteral("Boiler control"));
    QVERIFY2(business->isVisible(), "the business type should be on show");
    QCOMPARE(heading->text(), QStringLiteral("Feed pump"));
    QVERIFY2(heading->isVisible(), "the open diagram's name should be on show");

    QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    const QList<QGraphicsItem *> items = view->scene()->items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(whiteSheets(view->scene()).size(), 1);
    // With a diagram to place into, the library lists its blocks.
    QVERIFY(window.findChild<QListWidget *>(QStringLiteral("blockList"))->count() > 0);
}

void TestCFBDMainWindow::initAgainReplacesTheDiagram()
{
    CFBDMainWindow window;
    window.slotInit(QStringLiteral("first type"), QStringLiteral("first"));
    QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    // Something placed on the first diagram must not survive into the next.
    view->scene()->addEllipse(10, 10, 50, 50);
    view->scale(3, 3);

    window.slotInit(QStringLiteral("second type"), QStringLiteral("second"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("businessTypeLabel"))->text(),
             QStringLiteral("second type"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("diagramNameLabel"))->text(),
             QStringLiteral("second"));
    QCOMPARE(view->scene()->items().size(), 1);
    QCOMPARE(whiteSheets(view->scene()).size(), 1);
    QVERIFY2(view->transform().isIdentity(), "a new diagram opens at actual size");
}

void TestCFBDMainWindow::initWithoutDiagramNameOpensUntitled_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("null") << QString();
    QTest::newRow("empty") << QStringLiteral("");
}

void TestCFBDMainWindow::initWithoutDiagramNameOpensUntitled()
{
    QFETCH(QString, name);
    CFBDMainWindow window;
    window.slotInit(QStringLiteral("type"), name);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("diagramNameLabel"))->text(),
             QStringLiteral("untitled"));
    QGraphicsView *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    QCOMPARE(whiteSheets(view->scene()).size(), 1);
}

void TestCFBDMainWindow::hostTextIsShownLiterallyWithoutGrowingWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QStringLiteral("<b>bold</b> <img src=\"x.png\"> &amp;");
    QTest::newRow("ampersand mnemonic") << QStringLiteral("Pumps && &Valves &");
    QTest::newRow("control characters")
            << QString::fromUtf16(u"tab\there\nnew line\rcr\x01\x1f\x7f end");
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
    const QChar high(ushort(0xd800)), low(ushort(0xdc00));
    QTest::newRow("lone high surrogate")
            << QStringLiteral("before ") + high + QStringLiteral(" after");
    QTest::newRow("lone low surrogate") << QString(low) + QStringLiteral("tail");
    QTest::newRow("surrogates reversed") << QString(low) + high;
    QTest::newRow("embedded NUL") << QStringLiteral("a") + QChar(ushort(0)) + QStringLiteral("b");
    QTest::newRow("one megabyte") << QString(1 << 20, QLatin1Char('W'));
    QTest::newRow("one megabyte of lines")
            << QStringLiteral("line\n").repeated(200000) + QStringLiteral("<i>end</i>");
}

void TestCFBDMainWindow::hostTextIsShownLiterallyWithoutGrowingWindow()
{
    QFETCH(QString, text);
    CFBDMainWindow window;
    window.resize(800, 600);
    // Ordinary names give the baseline: the heading appears once a diagram
    // is open, so only odd text growing the window would be a fault.
    window.slotInit(QStringLiteral("type"), QStringLiteral("name"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    settle();
    const QSize hint = window.sizeHint();
    const QSize minimum = window.minimumSizeHint();

    window.slotInit(text, text);
    settle();

    for (const char *name : {"businessTypeLabel", "diagramNameLabel"}) {
        QLabel *label = window.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        QVERIFY2(label->text() == text, "the label should keep the host's text unchanged");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY2(label->width() <= window.width(), "the label should not stick out");
        QVERIFY2(label->height() < 3 * label->fontMetrics().height(),
                 "the label should stay one line high");
    }
    QCOMPARE(window.sizeHint(), hint);
    QCOMPARE(window.minimumSizeHint(), minimum);
    QCOMPARE(window.size(), QSize(800, 600));

    // Painting the text must work too, not only storing it.
    const QImage shot = window.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 600));
}

void TestCFBDMainWindow::closeIsIgnoredWhileEmbedded()
{
    QWidget host;
    QVBoxLayout *layout = new QVBoxLayout(&host);
    // Made apart and then laid out, as the plug-in's widget does: the layout
    // reparents it, which turns the main window into a child widget.
    QPointer<CFBDMainWindow> window = new CFBDMainWindow;
    layout->addWidget(window);
    QVERIFY(!window->isWindow());
    host.resize(900, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QVERIFY2(!window->close(), "an embedded window should refuse to close");
    QVERIFY2(window->isVisible(), "an embedded window should stay in the host's frame");

    QCloseEvent event;
    QCoreApplication::sendEvent(window, &event);
    QVERIFY2(!event.isAccepted(), "a close request should be ignored while embedded");

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(window, "the host, not a close, decides when the window goes");
    QCOMPARE(window->parentWidget(), &host);
}

void TestCFBDMainWindow::closeIsAcceptedAsTopLevelWindowWithoutDeleting()
{
    QPointer<CFBDMainWindow> window = new CFBDMainWindow;
    QVERIFY2(!window->testAttribute(Qt::WA_DeleteOnClose), "the window must not delete itself");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QVERIFY2(window->close(), "a top-level window should accept a close request");
    QVERIFY2(!window->isVisible(), "a closed top-level window should be hidden");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(window, "closing should hide the window, not delete it");

    // It can come back, and still answers commands.
    window->show();
    window->slotInit(QStringLiteral("type"), QStringLiteral("again"));
    QVERIFY(window->isVisible());
    delete window;
    QVERIFY(!window);
}

QTEST_MAIN(TestCFBDMainWindow)
#include "tst_cfbdmainwindow.moc"
