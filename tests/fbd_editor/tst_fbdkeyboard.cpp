// The editor window at the keyboard and the wheel: every shortcut wherever
// focus is in the window, with the menu bar shown and hidden by the host;
// nudging with the arrow keys; placing from the library with Enter; zoom and
// sideways scrolling; the context menus of canvas, block, pin and wire.

#include "canvas/cfbdblockitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "layout/cfbdblockgeometry.h"
#include "panels/cfbdlibrarymodel.h"
#include "panels/cfbdproblemmodel.h"
#include "panels/cfbdproblempanel.h"
#include "rules/cfbdblocklibrary.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qmimedata.h>
#include <QtGui/qclipboard.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreewidget.h>

namespace {

// three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
const qint64 flowA = 1, add = 4, total = 5;

enum Effect {
    Undone,
    Redone,
    CutToClipboard,
    CopiedToClipboard,
    Pasted,
    Deleted,
    AllSelected,
    RenameOpened,
    Saved,
    SavedAs,
    NewAsked,
    OpenAsked,
    ZoomedIn,
    ZoomedOut,
    ActualSize,
    FittedSheet,
    Checked
};

} // namespace

Q_DECLARE_METATYPE(Effect)

class TestFBDKeyboard : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyShortcutWorksFromTheCanvas_data();
    void everyShortcutWorksFromTheCanvas();
    void undoButtonsNameTheStep();
    void arrowKeysNudgeInOneUndoStep();
    void selectAllThenDeleteThenUndoRestoresEverything();
    void libraryPlacesWithEnterAndFiltersAsYouType();
    void wheelZoomsAboutTheCursorAndScrollsSideways();
    void savingKeepsTheView();
    void contextMenusOfferWhatApplies_data();
    void contextMenusOfferWhatApplies();

private:
};

void TestFBDKeyboard::initTestCase()
{
    useOwnFolder();
}

void TestFBDKeyboard::init()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
}

void TestFBDKeyboard::cleanup()
{
    closeWindow();
}

void TestFBDKeyboard::everyShortcutWorksFromTheCanvas_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<Effect>("effect");
    QTest::addColumn<bool>("menuHidden");
    const struct
    {
        const char *keys;
        Effect effect;
    } rows[] = {{"Ctrl+Z", Undone},
                {"Ctrl+Shift+Z", Redone},
                {"Ctrl+Y", Redone},
                {"Ctrl+X", CutToClipboard},
                {"Ctrl+C", CopiedToClipboard},
                {"Ctrl+V", Pasted},
                {"Del", Deleted},
                {"Ctrl+A", AllSelected},
                {"F2", RenameOpened},
                {"Ctrl+S", Saved},
                {"Ctrl+Shift+S", SavedAs},
                {"Ctrl+N", NewAsked},
                {"Ctrl+O", OpenAsked},
                {"Ctrl++", ZoomedIn},
                {"Ctrl+=", ZoomedIn},
                {"Ctrl+-", ZoomedOut},
                {"Ctrl+0", ActualSize},
                {"Ctrl+9", FittedSheet},
                {"F7", Checked}};
    for (const auto &row : rows) {
        for (bool hidden : {false, true}) {
            QTest::addRow("%s, menu %s", row.keys, hidden ? "hidden" : "shown")
                    << QKeySequence(QLatin1String(row.keys)) << row.effect << hidden;
        }
    }
}

void TestFBDKeyboard::everyShortcutWorksFromTheCanvas()
{
    QFETCH(QKeySequence, keys);
    QFETCH(Effect, effect);
    QFETCH(bool, menuHidden);
    m_window->slotHideMenu(menuHidden);
    CFBDDiagramScene *scene = sceneOf(m_window);
    CFBDDiagramView *view = viewOf(m_window);
    const QUndoStack *undo = m_editor->undoStack();

    // Something to undo, redo, cut, copy and paste.
    QVERIFY(m_editor->renameElement(total, QStringLiteral("Sum")));
    if (effect == Redone)
        QVERIFY(m_editor->undo());
    scene->selectElements({add});
    if (effect == Pasted) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("application/x-fbd-fragment"), m_editor->copy({add}));
        QApplication::clipboard()->setMimeData(data);
    } else {
        QApplication::clipboard()->clear();
    }
    if (effect == ActualSize)
        view->zoomBy(2);
    if (effect == Checked) {
        // A problem that the check on loading did not see.
        const CFBDWire wire = m_editor->diagram().wires.at(m_editor->diagram().wireInto(add, 0));
        QVERIFY(m_editor->remove({}, {wire}));
    }
    auto *problems = m_window->findChild<CFBDProblemModel *>(QStringLiteral("problemModel"));
    QVERIFY(problems);
    QVERIFY(problems->problems().isEmpty());
    m_answers.text = QStringLiteral("renamed_copy");
    const int index = undo->index();
    const int elements = m_editor->diagram().elements.size();
    const qreal zoom = view->zoom();
    view->setFocus();
    QVERIFY(view->hasFocus());
    QVERIFY(QApplication::activeWindow() == m_window);

    QTest::keySequence(viewport(), keys);
    QCoreApplication::processEvents();

    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool clipHoldsAdd = clip && clip->text().contains(QLatin1String("typeName=\"ADD\""));
    switch (effect) {
    case Undone:
        QCOMPARE(undo->index(), index - 1);
        QCOMPARE(m_editor->diagram().element(total)->name, QStringLiteral("Total"));
        break;
    case Redone:
        QCOMPARE(undo->index(), index + 1);
        QCOMPARE(m_editor->diagram().element(total)->name, QStringLiteral("Sum"));
        break;
    case CutToClipboard:
        QVERIFY2(clipHoldsAdd, "the cut block should be on the clipboard");
        QVERIFY(!m_editor->diagram().element(add));
        break;
    case CopiedToClipboard:
        QVERIFY2(clipHoldsAdd, "the block should be on the clipboard");
        QCOMPARE(m_editor->diagram().elements.size(), elements);
        break;
    case Pasted:
        QCOMPARE(m_editor->diagram().elements.size(), elements + 1);
        break;
    case Deleted:
        QVERIFY(!m_editor->diagram().element(add));
        break;
    case AllSelected:
        QCOMPARE(scene->selectedElements().size(), elements);
        QCOMPARE(scene->selectedWires().size(), m_editor->diagram().wires.size());
        break;
    case RenameOpened: {
        auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
        QVERIFY2(tree->findChild<QLineEdit *>(), "the name should be open for typing");
        QVERIFY(tree->findChild<QLineEdit *>()->isVisible());
        break;
    }
    case Saved:
        QVERIFY2(undo->isClean(), qPrintable(statusOf(m_window)));
        QVERIFY(QFileInfo(m_folder + QStringLiteral("/three_input_block.xml")).size() > 0);
        break;
    case SavedAs:
        QVERIFY2(QFileInfo::exists(m_folder + QStringLiteral("/renamed_copy.xml")),
                 qPrintable(statusOf(m_window)));
        QCOMPARE(m_editor->diagram().name, QStringLiteral("renamed_copy"));
        break;
    case NewAsked:
        // Unsaved changes first (discarded here), then the new name.
        QCOMPARE(m_answers.asked.size(), 2);
        QCOMPARE(m_editor->diagram().name, QStringLiteral("renamed_copy"));
        QVERIFY(m_editor->diagram().elements.isEmpty());
        break;
    case OpenAsked:
        QVERIFY2(m_answers.asked.contains(QStringLiteral("Open Diagram")),
                 qPrintable(m_answers.asked.join(QLatin1Char('|'))));
        break;
    case ZoomedIn:
        QVERIFY(view->zoom() > zoom);
        break;
    case ZoomedOut:
        QVERIFY(view->zoom() < zoom);
        break;
    case ActualSize:
        QCOMPARE(view->zoom(), qreal(1));
        break;
    case FittedSheet:
        QVERIFY(!qFuzzyCompare(view->zoom(), zoom));
        break;
    case Checked: {
        auto *dock = m_window->findChild<QDockWidget *>(QStringLiteral("problemDock"));
        QVERIFY2(dock->isVisible(), "the problems should be on show");
        QCOMPARE(problems->problems().size(), 1);
        QCOMPARE(problems->problems().first().elementId, add);
        QVERIFY2(problems->problems().first().text.contains(QLatin1String("IN1")),
                 qPrintable(problems->problems().first().text));
        break;
    }
    }
    if (effect == ZoomedIn || effect == ZoomedOut || effect == ActualSize || effect == FittedSheet)
        QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("zoomLabel"))->text(),
                 QStringLiteral("%1%").arg(qRound(view->zoom() * 100)));
}

void TestFBDKeyboard::undoButtonsNameTheStep()
{
    auto *toolBar = m_window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY(toolBar->actions().contains(action("actionUndo")));
    auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action("actionUndo")));
    QVERIFY(button);
    QVERIFY(!button->isEnabled());
    sceneOf(m_window)->selectElements({add});
    QTest::keyClick(viewport(), Qt::Key_Right);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("Undo Move"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(toolBar->widgetForAction(action("actionRedo"))->toolTip(),
             QStringLiteral("Redo Move"));
}

void TestFBDKeyboard::arrowKeysNudgeInOneUndoStep()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    const QUndoStack *undo = m_editor->undoStack();
    const QPointF home = m_editor->diagram().element(add)->position;
    const QPointF flowHome = m_editor->diagram().element(flowA)->position;
    scene->selectElements({add, flowA});
    viewOf(m_window)->setFocus();
    const int index = undo->index();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right})
        QTest::keyClick(viewport(), key);
    // A step of the file's grid: its positions share 10 across, 5 down.
    QCOMPARE(m_editor->diagram().grid, QSizeF(10, 5));
    QCOMPARE(m_editor->diagram().element(add)->position, home + QPointF(30, 5));
    QCOMPARE(m_editor->diagram().element(flowA)->position, flowHome + QPointF(30, 5));
    QCOMPARE(undo->index(), index + 1);

    // A pause ends the burst.
    QTest::qWait(1100);
    QTest::keyClick(viewport(), Qt::Key_Left);
    QCOMPARE(undo->index(), index + 2);
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(m_editor->diagram().element(add)->position, home);
    QCOMPARE(m_editor->diagram().element(flowA)->position, flowHome);

    // Without permission the arrows scroll and change nothing.
    m_window->slotSetEditPermission(false);
    QTest::keyClick(viewport(), Qt::Key_Right);
    QCOMPARE(m_editor->diagram().element(add)->position, home);
}

void TestFBDKeyboard::selectAllThenDeleteThenUndoRestoresEverything()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    auto *tree = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    // One wire with a stored route, so that undo must bring back its shape.
    const int routed = m_editor->diagram().wireInto(total, 0);
    QVERIFY(routed >= 0);
    const CFBDWire wire = m_editor->diagram().wires.at(routed);
    QVERIFY(m_editor->moveWireSegment(wire, {QPointF(400, 300), QPointF(380, 300)}));
    const CFBDDiagram before = m_editor->diagram();
    const int items = scene->items().size();
    QVERIFY(before.wires.size() > 1);
    scene->selectElements({add});
    QVERIFY2(tree->topLevelItemCount() > 0, "one block selected should be on show");
    viewOf(m_window)->setFocus();

    QTest::keySequence(viewport(), QKeySequence::SelectAll);
    QCOMPARE(scene->selectedElements().size(), before.elements.size());
    QCOMPARE(scene->selectedWires().size(), before.wires.size());
    QVERIFY2(tree->topLevelItemCount() == 0, "a selection of many shows nothing");

    QTest::keySequence(viewport(), QKeySequence::Delete);
    QVERIFY2(m_editor->diagram().elements.isEmpty() && m_editor->diagram().wires.isEmpty(),
             "Del on everything should leave nothing");
    QVERIFY(scene->selectedItems().isEmpty());
    QVERIFY2(tree->topLevelItemCount() == 0, "nothing left to show");

    QTest::keySequence(viewport(), QKeySequence::Undo);
    QVERIFY2(m_editor->diagram().sameContent(before), "undo should bring back every element");
    for (int i = 0; i < before.wires.size(); ++i)
        QVERIFY2(m_editor->diagram().wires.at(i).points == before.wires.at(i).points,
                 "each wire comes back in its place with its route");
    QCOMPARE(scene->items().size(), items);
    QVERIFY(scene->wireItemInto(wire.toId, wire.toPin));

    QTest::keySequence(viewport(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY2(m_editor->diagram().elements.isEmpty(), "redo deletes it all again");
    QCOMPARE(scene->items().size(), 1); // the sheet
}

void TestFBDKeyboard::libraryPlacesWithEnterAndFiltersAsYouType()
{
    auto *search = m_window->findChild<QLineEdit *>(QStringLiteral("blockSearchField"));
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
    QVERIFY(search && list);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("to"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    // The timers first, then the conversions (X_TO_Y) that also match.
    QVERIFY2(shown.size() > 2, qPrintable(shown.join(QLatin1Char(' '))));
    QCOMPARE(shown.mid(0, 2), QStringList({QStringLiteral("TON"), QStringLiteral("TOF")}));
    for (const QString &name : qAsConst(shown))
        QVERIFY2(name.contains(QLatin1String("TO")), qPrintable(name));

    // Enter places the match; again, it lands beside the first, not on it.
    const int before = m_editor->diagram().elements.size();
    QTest::keyClick(search, Qt::Key_Return);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(m_editor->diagram().elements.size(), before + 2);
    const CFBDElement &first = *std::prev(m_editor->diagram().elements.cend(), 2);
    const CFBDElement &second = m_editor->diagram().elements.last();
    QCOMPARE(first.typeName, QStringLiteral("TON"));
    QCOMPARE(second.typeName, QStringLiteral("TOF"));
    QRectF all;
    for (const CFBDElement &element : m_editor->diagram().elements) {
        const QRectF rect(element.position, CFBDBlockGeometry::size(element));
        if (element.localId != second.localId)
            QVERIFY2(!rect.intersects(QRectF(second.position, CFBDBlockGeometry::size(second))),
                     "a placed block must not cover another");
    }
    // Cleared, the list is the whole library again, in the library's order.
    search->clear();
    const QVector<const CFBDBlockType *> library = CFBDBlockLibrary::blocks();
    QCOMPARE(list->count(), library.size());
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->data(CFBDLibraryModel::TypeNameRole).toString(),
                 library.at(i)->typeName);
}

void TestFBDKeyboard::savingKeepsTheView()
{
    // Ctrl+S after zooming in and scrolling: the user stays where they were.
    CFBDDiagramView *view = viewOf(m_window);
    QTest::keyClick(viewport(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(viewport(), Qt::Key_Right);
    QVERIFY(!m_editor->undoStack()->isClean());
    QTest::keySequence(viewport(), QKeySequence::ZoomIn);
    QTest::keySequence(viewport(), QKeySequence::ZoomIn);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
    const qreal zoom = view->zoom();
    const int scrolled = view->horizontalScrollBar()->value();
    QVERIFY(zoom > 1);
    QVERIFY(scrolled > 0);
    QTest::keySequence(viewport(), QKeySequence::Save);
    QVERIFY(m_editor->undoStack()->isClean());
    QCOMPARE(view->zoom(), zoom);
    QCOMPARE(view->horizontalScrollBar()->value(), scrolled);
}

void TestFBDKeyboard::wheelZoomsAboutTheCursorAndScrollsSideways()
{
    CFBDDiagramView *view = viewOf(m_window);
    const QPoint at = viewPos(QPointF(300, 200));
    const QPointF under = view->mapToScene(at);
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(at), QPointF(viewport()->mapToGlobal(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    QVERIFY(view->zoom() > 1.2);
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("zoomLabel"))->text(),
             QStringLiteral("125%"));
    const QPointF after = view->mapToScene(at);
    QVERIFY2(QLineF(under, after).length() < 2, "the point under the mouse stays put");

    const int x = view->horizontalScrollBar()->value();
    const int y = view->verticalScrollBar()->value();
    wheel(-120, Qt::ShiftModifier);
    QVERIFY(view->horizontalScrollBar()->value() > x);
    QCOMPARE(view->verticalScrollBar()->value(), y);
}

void TestFBDKeyboard::contextMenusOfferWhatApplies_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("canvas") << "canvas"
                            << QStringList({QStringLiteral("actionPaste"),
                                            QStringLiteral("actionSelectAll"),
                                            QStringLiteral("actionZoomIn")});
    QTest::newRow("block") << "block"
                           << QStringList({QStringLiteral("actionRename"),
                                           QStringLiteral("actionCut"),
                                           QStringLiteral("actionCopy"),
                                           QStringLiteral("actionDelete")});
    QTest::newRow("pin") << "pin" << QStringList({QStringLiteral("actionDisconnectPin")});
    QTest::newRow("wire") << "wire" << QStringList({QStringLiteral("actionDelete")});
}

void TestFBDKeyboard::contextMenusOfferWhatApplies()
{
    QFETCH(QString, target);
    QFETCH(QStringList, offered);
    CFBDDiagramScene *scene = sceneOf(m_window);
    CFBDBlockItem *block = scene->itemFor(add);
    QPointF at(900, 600);
    if (target == QLatin1String("block"))
        at = block->sceneBoundingRect().center();
    else if (target == QLatin1String("pin"))
        at = block->pinScenePos(false, 0);
    else if (target == QLatin1String("wire"))
        at = (scene->itemFor(add)->pinScenePos(true, 0)
              + scene->itemFor(total)->pinScenePos(false, 0))
                / 2;
    QMenu *menu = rightClick(at);
    QVERIFY(menu);
    QCOMPARE(menu->property("target").toString(), target);
    QStringList names;
    for (QAction *action : menu->actions())
        names.append(action->objectName());
    for (const QString &name : offered)
        QVERIFY2(names.contains(name), qPrintable(names.join(QLatin1Char(' '))));

    if (target == QLatin1String("pin")) {
        // ADD.IN1 is wired from FlowA: the menu's action unwires it.
        const int wires = m_editor->diagram().wires.size();
        action("actionDisconnectPin")->trigger();
        QCOMPARE(m_editor->diagram().wires.size(), wires - 1);
        QCOMPARE(m_editor->diagram().wireInto(add, 0), -1);
    }
    if (target == QLatin1String("wire")) {
        QCOMPARE(scene->selectedWires().size(), 1);
        QCOMPARE(scene->selectedWires().first().toId, total);
    }
    menu->close();
}

QTEST_MAIN(TestFBDKeyboard)
#include "tst_fbdkeyboard.moc"
