// The editor window as a person and a host use it: every way of changing
// the diagram with and without edit permission, a drag cut short by the
// permission going, and slotInit's diagram names against the folder.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "cfbdmainwindow.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "layout/cfbdblockgeometry.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdwiringrule.h"
#include "window/cfbdquestions.h"

#include <QUndoStack>
#include <QtCore/qdir.h>
#include <QtCore/qmimedata.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qclipboard.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qgraphicsview.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qtreewidget.h>
#include <QtWidgets/qtreewidgetitemiterator.h>

namespace {

// The ways the diagram can be changed, each with the path a person takes.
enum Path {
    // A value here needs a case in run() and an entry in the table of
    // everyChangeGoesThroughThePermission_data() to be tested.
    PlaceByDoubleClick,
    DropFromLibrary,
    DrawWire,
    DragBlock,
    DeleteAction,
    DeleteKey,
    CutAction,
    PasteAction,
    AlignAction,
    RenameInPanel,
    UndoAction,
    RedoAction,
};

// Looking only: these must work either way and never change the diagram.
enum LookPath { SelectByClick, CopyAction, ZoomIn };

// three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
const qint64 flowA = 1, flowB = 2, add = 4, total = 5;
// The MOVE each test places first takes the next free id.
const qint64 spare = 6;

// Delivers the event at once, so its effects can be checked on the next line. The position is in
// viewport pixels; scene points go through viewPos() first.
void mouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Holds the diagram's elements and wires by value together with the state of the undo history, so
// that later edits do not reach it and two moments can be compared.
struct Snapshot
{
    QMap<qint64, CFBDElement> elements;
    QVector<CFBDWire> wires;
    // The number of commands on the undo stack, including undone ones that can still be redone.
    int count;
    // How many of those commands are applied. After two edits count and index are both 2; one undo
    // leaves count at 2 and index at 1.
    int index;

    // Compares the contents only. The history is left out, so tests check count and index
    // separately where they matter.
    bool sameDiagram(const Snapshot &other) const
    {
        return elements == other.elements && wires == other.wires;
    }
};

} // namespace

// Lets the two enums serve as test data columns. The macro has to stand at global scope, outside
// the unnamed namespace that holds the enums.
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(LookPath)

class TestFBDWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyChangeGoesThroughThePermission_data();
    void everyChangeGoesThroughThePermission();
    void refusedWireIsExplainedInTheStatusBar();
    void aDurationIsAddedToATimeOfDayByWiringAnAdd();
    void lookingNeedsNoPermission_data();
    void lookingNeedsNoPermission();
    void withdrawingPermissionEndsADragWithoutAChange();
    void initOpensTheNamedDiagramFromTheFolder();
    void initRefusesNamesThatAreNotPlainNames_data();
    void initRefusesNamesThatAreNotPlainNames();
    void initKeepsTheOpenDiagramWhenTheFileIsBroken();
    void notDrawnElementsAreListedInTheStatusBar();
    void propertyPanelShowsTheSelection();
    void libraryListFollowsTheCategory();

private:
    void open(const QString &fixtureName);
    Snapshot snapshot() const;
    QPoint viewPos(const QPointF &scenePos) const;
    QPointF pinPos(qint64 id, bool output, int index) const;
    QPointF bodyPos(qint64 id) const;
    QAction *action(const char *name) const;
    QString status() const;
    void run(Path path);

    // Holds the diagram folder as a sub folder, which leaves room for a file beside it that a
    // plain name cannot reach. The directory is removed with the test object.
    QTemporaryDir m_root;
    QString m_folder;
    // Owned by the test: made in init() and deleted in cleanup().
    CFBDMainWindow *m_window = nullptr;
    // This pointer and the two below are looked up through the window and belong to its lifetime,
    // so they may be used only between init() and cleanup().
    CFBDDiagramEditor *m_editor = nullptr;
    CFBDDiagramScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
};

void TestFBDWindow::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("diagrams"));
    QVERIFY(QDir().mkpath(m_folder));
    // Set before init() builds the first window, so the folder is in place whenever the
    // application reads the variable. encodeName() gives the path in the encoding the system uses
    // for file names.
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_folder));
    for (const char *name : {"three_input_block", "foreign_elements", "malformed"}) {
        const QString file = QLatin1String(name) + QStringLiteral(".xml");
        // Tests work on copies, so a save never writes to the fixtures themselves. FBD_FIXTURES
        // has to be a string literal, since it is joined to the slash at compile time.
        QVERIFY(QFile::copy(QStringLiteral(FBD_FIXTURES "/") + file,
                            m_folder + QLatin1Char('/') + file));
    }
    // Reachable only by a name that is really a path.
    QVERIFY(QFile::copy(QStringLiteral(FBD_FIXTURES "/feedback.xml"),
                        m_root.filePath(QStringLiteral("outside.xml"))));
}

void TestFBDWindow::init()
{
    // A new window for each test and each data row, so selection, zoom and undo history do not
    // carry over.
    m_window = new CFBDMainWindow;
    // Changes left by one test are kept aside when its window goes; the
    // next opening of the diagram offers them, and these tests start clean.
    auto *questions = m_window->findChild<CFBDQuestions *>(QStringLiteral("questions"));
    // When a check in init() fails, Qt Test skips the test function, so the tests can use the
    // pointers found here without testing them again.
    QVERIFY(questions);
    // Takes the place of asking a person: whatever is asked, the answer is Discard, so no test
    // waits for someone to click.
    questions->choose = [](const QString &, const QString &, const QList<CFBDQuestions::Answer> &) {
        return CFBDQuestions::Discard;
    };
    // A fixed size gives the tests the same room to work in; they press and drop at places mapped
    // into this view.
    m_window->resize(1348, 844);
    m_window->show();
    m_window->activateWindow();
    // Keyboard shortcuts such as the Ctrl+Z in run() reach only an active window, so the tests
    // wait for that.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_editor = m_window->findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
    m_view = m_window->findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    QVERIFY(m_editor && m_view);
    m_scene = qobject_cast<CFBDDiagramScene *>(m_view->scene());
    QVERIFY(m_scene);
}

void TestFBDWindow::cleanup()
{
    // Deleting the window also destroys its child objects, the editor and the view among them.
    delete m_window;
    m_window = nullptr;
}

void TestFBDWindow::open(const QString &fixtureName)
{
    // Laid out first, so that the view does not scroll under the mouse later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    m_window->slotInit(QStringLiteral("Plant"), fixtureName);
    // Work that slotInit() left in the event queue is done before a test maps scene points or
    // sends mouse events.
    QCoreApplication::processEvents();
}

Snapshot TestFBDWindow::snapshot() const
{
    const CFBDDiagram &d = m_editor->diagram();
    // The values are assigned by position, so their order must follow the members of Snapshot.
    // Both count and index are plain ints, and a swap would compile.
    return {d.elements, d.wires, m_editor->undoStack()->count(), m_editor->undoStack()->index()};
}

// The result holds only for the current scroll position and zoom, so it is worked out shortly
// before the mouse events that use it.
QPoint TestFBDWindow::viewPos(const QPointF &scenePos) const
{
    return m_view->mapFromScene(scenePos);
}

// The element must be in the scene, as the item is used without a check. Pin indexes start at 0,
// so pinPos(add, false, 1) is ADD's IN2.
QPointF TestFBDWindow::pinPos(qint64 id, bool output, int index) const
{
    return m_scene->itemFor(id)->pinScenePos(output, index);
}

// A point on the block's own area and not on a pin: half the width across and 5 below the top
// edge. For ADD at (180, 60) and a width of 80 it would be (220, 65).
QPointF TestFBDWindow::bodyPos(qint64 id) const
{
    const CFBDElement &element = m_scene->itemFor(id)->element();
    return element.position + QPointF(CFBDBlockGeometry::size(element).width() / 2, 5);
}

// Looks the action up by object name. An unknown name gives null, and callers trigger the result
// directly, so the names must match those set in the window.
QAction *TestFBDWindow::action(const char *name) const
{
    return m_window->findChild<QAction *>(QLatin1String(name));
}

QString TestFBDWindow::status() const
{
    return m_window->findChild<QLabel *>(QStringLiteral("statusMessageLabel"))->text();
}

// Carries out one way of changing the diagram, with the selection or clipboard it needs, and
// judges nothing about the outcome. A failed check in here leaves only this function; the failure
// is recorded, but the calling test goes on.
void TestFBDWindow::run(Path path)
{
    QWidget *viewport = m_view->viewport();
    switch (path) {
    case PlaceByDoubleClick: {
        auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
        // value(0) gives null when the list has no such entry, where first() would not be allowed
        // on an empty list.
        QListWidgetItem *item = list->findItems(QStringLiteral("NOT"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        // The item has to be in view first: visualItemRect() gives its place in the viewport as
        // scrolled now, and that is where the clicks go.
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        mouse(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        // Qt reports the second press of a double-click as its own event type, so the order is
        // press, release, double-click, release.
        mouse(list->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        mouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        break;
    }
    case DropFromLibrary: {
        // Both events only point to this object, so it has to outlive them. The enter event comes
        // first, as in a real drag, where a target gets the drop only after taking the enter.
        QMimeData data;
        data.setData(CFBDDiagramScene::blockMimeType(), "OR");
        const QPoint at = viewPos(QPointF(600, 400));
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        break;
    }
    case DrawWire: {
        // ADD's output feeds Total already; an output may feed many.
        const QPoint from = viewPos(pinPos(add, true, 0));
        // Needs the spare MOVE that the test placed beforehand, whose input is still free.
        const QPoint to = viewPos(pinPos(spare, false, 0));
        mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
        break;
    }
    case DragBlock: {
        const QPoint from = viewPos(bodyPos(add));
        mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The offsets are viewport pixels, not scene units. The first step already covers 40
        // pixels in all, 30 across and 10 down, so it counts as a drag and not as an unsteady
        // click.
        mouse(viewport, QEvent::MouseMove, from + QPoint(30, 10), Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, from + QPoint(60, 40), Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, from + QPoint(60, 40), Qt::NoButton);
        break;
    }
    case DeleteAction:
        m_scene->selectElements({add});
        action("actionDelete")->trigger();
        break;
    case DeleteKey:
        m_scene->selectElements({add});
        // Takes the keyboard's way to the same deletion that the case above reaches through the
        // action.
        QTest::keyClick(m_view, Qt::Key_Delete);
        break;
    case CutAction:
        m_scene->selectElements({add});
        action("actionCut")->trigger();
        break;
    case PasteAction:
        // Copying is allowed without permission, so the clipboard is filled in both rows. If
        // nothing is pasted, that is due to the permission and not to an empty clipboard.
        m_scene->selectElements({flowA, add});
        action("actionCopy")->trigger();
        action("actionPaste")->trigger();
        break;
    case AlignAction:
        // The change shows only because the tops of these three differ in the fixture; a row
        // already aligned would leave the diagram as it was.
        m_scene->selectElements({flowA, add, total});
        action("actionAlignTop")->trigger();
        break;
    case RenameInPanel: {
        m_scene->selectElements({add});
        auto *panel = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
        // Without the recursive flag only top-level rows are searched, which are the headings of
        // the panel.
        const QList<QTreeWidgetItem *> rows
                = panel->findItems(QStringLiteral("Instance name"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        // The value sits in the child below its heading. Setting the text makes the tree report a
        // changed item, as typing into the row does.
        rows.first()->child(0)->setText(0, QStringLiteral("Summer"));
        QCoreApplication::processEvents();
        break;
    }
    case UndoAction:
        // The test made two edits beforehand, so after this undo takes back the rename there is
        // still the placed MOVE for the shortcut to undo.
        action("actionUndo")->trigger();
        // The shortcut too, as a person would press it.
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        break;
    case RedoAction:
        // Works only because the test undid its last edit first; otherwise there would be nothing
        // to redo.
        action("actionRedo")->trigger();
        break;
    }
    QCoreApplication::processEvents();
}

void TestFBDWindow::everyChangeGoesThroughThePermission_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("permitted");
    const struct
    {
        const char *name;
        Path path;
    } paths[] = {{"place by double-click", PlaceByDoubleClick},
                 {"drop from library", DropFromLibrary},
                 {"draw wire", DrawWire},
                 {"drag block", DragBlock},
                 {"delete action", DeleteAction},
                 {"delete key", DeleteKey},
                 {"cut", CutAction},
                 {"paste", PasteAction},
                 {"align", AlignAction},
                 {"rename in panel", RenameInPanel},
                 {"undo", UndoAction},
                 {"redo", RedoAction}};
    for (const auto &entry : paths) {
        // The granted row proves that the path really changes the diagram, so the withdrawn row
        // cannot pass merely because the clicks missed. Twelve paths give 24 rows.
        for (bool permitted : {true, false}) {
            QTest::addRow("%s, %s", entry.name, permitted ? "granted" : "withdrawn")
                    << entry.path << permitted;
        }
    }
}

void TestFBDWindow::everyChangeGoesThroughThePermission()
{
    QFETCH(Path, path);
    QFETCH(bool, permitted);
    open(QStringLiteral("three_input_block"));
    // Something to wire into and something to undo and redo.
    m_window->slotSetEditPermission(true);
    // The fixture uses ids 1 to 5, so the first placed block gets 6. The tests that name the spare
    // block rely on that.
    QCOMPARE(m_editor->placeBlock(QStringLiteral("MOVE"), QPointF(480, 300)), spare);
    QVERIFY(m_editor->renameElement(total, QStringLiteral("Sum")));
    if (path == RedoAction)
        QVERIFY(m_editor->undo());
    // The keys sent in run() are meant for the view, so it takes the focus as it would after a
    // click.
    m_view->setFocus();
    // Withdrawn only now, because the edits above need the permission themselves. The snapshot
    // comes after them, so it compares just what run() does.
    m_window->slotSetEditPermission(permitted);
    const Snapshot before = snapshot();

    run(path);

    const Snapshot after = snapshot();
    // Checks both directions at once: the diagram must differ when permitted and must be equal
    // when not.
    QCOMPARE(!after.sameDiagram(before), permitted);
    // Either number may show the movement. Undo and redo shift the index and leave the count
    // alone, while a new edit adds a command.
    const bool historyMoved = after.count != before.count || after.index != before.index;
    QCOMPARE(historyMoved, permitted);
    // An ordinary edit must add a step of its own. Deleting with two steps on the stack gives at
    // least three, while undoing leaves two, so undo and redo are left out here.
    if (path != UndoAction && path != RedoAction)
        QCOMPARE(after.count > before.count, permitted);
}

void TestFBDWindow::refusedWireIsExplainedInTheStatusBar()
{
    open(QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    QWidget *viewport = m_view->viewport();
    const Snapshot before = snapshot();
    // FlowA's output onto ADD.IN2, which FlowB feeds already.
    const QPoint from = viewPos(pinPos(flowA, true, 0));
    // Input pin 1 is IN2, as pins count from 0. The permission is granted, so the wiring rule is
    // what stops this wire.
    const QPoint to = viewPos(pinPos(add, false, 1));
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
    // Compared with the rule's own text, so the wording can change without changing this test.
    QCOMPARE(status(), CFBDWiringRule::text(CFBDWiringRule::InputTaken));
    QVERIFY(snapshot().sameDiagram(before));
    // A refused wire leaves no empty step behind that a person would have to undo.
    QCOMPARE(snapshot().count, before.count);
}

// ADD of a TOD and a TIME gives a TOD (the time functions overload ADD):
// drawn with the mouse, the TOD goes into IN1; with that bound, a second
// TOD into IN2 is refused by both types' names.
void TestFBDWindow::aDurationIsAddedToATimeOfDayByWiringAnAdd()
{
    open(QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    // The list is passed whole to setVariables() at each change. Its order matters below, where
    // declared[1] stands for FlowB.
    QVector<CFBDVariable> declared;
    for (const char *name : {"FlowA", "FlowB", "FlowC", "Total"}) {
        CFBDVariable v;
        v.name = QLatin1String(name);
        // Only FlowA is a time of day at first; FlowB, FlowC and Total are durations.
        v.type = QLatin1String(v.name == QLatin1String("FlowA") ? "TOD" : "TIME");
        declared.append(v);
    }
    QVERIFY(m_editor->setVariables(declared));
    QVector<CFBDWire> feeds;
    for (const CFBDWire &w : m_editor->diagram().wires) {
        // Pins 0 and 1 are IN1 and IN2; the wire into IN3 stays. The wires are collected first and
        // removed in one call, as removing inside the loop would change the list being walked.
        if (w.toId == add && w.toPin < 2)
            feeds.append(w);
    }
    QCOMPARE(feeds.size(), 2);
    QVERIFY(m_editor->remove({}, feeds));
    QWidget *viewport = m_view->viewport();
    // Draws from an element's first output to the given input of ADD. The pins are mapped on each
    // call, so they are right for the view at that moment.
    const auto drag = [&](qint64 from, int toPin) {
        const QPoint start = viewPos(pinPos(from, true, 0));
        const QPoint end = viewPos(pinPos(add, false, toPin));
        mouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, end, Qt::LeftButton);
        mouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);
    };
    drag(flowA, 0);
    // wireInto() gives a negative number when nothing feeds the pin. On failure the status bar's
    // text is printed, which holds the reason for a refusal.
    QVERIFY2(m_editor->diagram().wireInto(add, 0) >= 0, qPrintable(status()));
    declared[1].type = QStringLiteral("TOD");
    QVERIFY(m_editor->setVariables(declared));
    drag(flowB, 1);
    // IN1 already carries a TOD, so IN2 takes only a duration, and FlowB is a TOD just now.
    QVERIFY(m_editor->diagram().wireInto(add, 1) < 0);
    QVERIFY2(status().contains(QLatin1String("TOD output into TIME input")), qPrintable(status()));
    declared[1].type = QStringLiteral("TIME");
    QVERIFY(m_editor->setVariables(declared));
    // The same drag as the refused one, with only FlowB's type put back. That it works now shows
    // the type was the cause, not the place of the mouse.
    drag(flowB, 1);
    QVERIFY2(m_editor->diagram().wireInto(add, 1) >= 0, qPrintable(status()));
}

void TestFBDWindow::lookingNeedsNoPermission_data()
{
    QTest::addColumn<LookPath>("path");
    QTest::addColumn<bool>("permitted");
    // Both states are tested, since looking must neither need the permission nor behave
    // differently with it.
    for (bool permitted : {true, false}) {
        const char *state = permitted ? "granted" : "withdrawn";
        QTest::addRow("select by click, %s", state) << SelectByClick << permitted;
        QTest::addRow("copy, %s", state) << CopyAction << permitted;
        QTest::addRow("zoom in, %s", state) << ZoomIn << permitted;
    }
}

void TestFBDWindow::lookingNeedsNoPermission()
{
    QFETCH(LookPath, path);
    QFETCH(bool, permitted);
    open(QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(permitted);
    const Snapshot before = snapshot();
    // Emptied first, so the text found after copying cannot come from an earlier row.
    QApplication::clipboard()->clear();

    switch (path) {
    case SelectByClick: {
        const QPoint at = viewPos(bodyPos(add));
        // Press and release at the same point, with no move between them, so this stays a click
        // and does not become a drag.
        mouse(m_view->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(m_view->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
        QCOMPARE(m_scene->selectedElements(), QList<qint64> {add});
        break;
    }
    case CopyAction:
        m_scene->selectElements({add});
        // Asked separately because a greyed-out entry would keep a person from copying, whatever
        // the trigger below does.
        QVERIFY(action("actionCopy")->isEnabled());
        action("actionCopy")->trigger();
        QVERIFY(QApplication::clipboard()->mimeData()->text().contains(QLatin1String("ADD")));
        break;
    case ZoomIn:
        action("actionZoomIn")->trigger();
        // m11() is the horizontal scale, so a value above 1 means the diagram is drawn larger than
        // its own units.
        QVERIFY(m_view->transform().m11() > 1);
        break;
    }
    const Snapshot after = snapshot();
    QVERIFY(after.sameDiagram(before));
    // The history is checked as well, since a step that changed nothing would still show up in the
    // undo list.
    QCOMPARE(after.count, before.count);
}

void TestFBDWindow::withdrawingPermissionEndsADragWithoutAChange()
{
    open(QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    QWidget *viewport = m_view->viewport();
    const Snapshot before = snapshot();
    // Where the item must return to. Positions are compared on the item, because a drag in
    // progress moves that and not yet the stored diagram.
    const QPointF home = m_scene->itemFor(add)->pos();

    // A block halfway through a move.
    const QPoint from = viewPos(bodyPos(add));
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, from + QPoint(40, 40), Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, from + QPoint(80, 60), Qt::LeftButton);
    // Makes sure the drag is really under way; a press that missed would let the checks below pass
    // for nothing.
    QVERIFY2(m_scene->itemFor(add)->pos() != home, "the block should follow the mouse");
    m_window->slotSetEditPermission(false);
    // Checked before any further mouse event: the withdrawal itself must put the block back, not
    // the next move or the release.
    QCOMPARE(m_scene->itemFor(add)->pos(), home);
    // The button is still down for the person, so moves and a release keep coming. They must not
    // pick the ended drag up again.
    mouse(viewport, QEvent::MouseMove, from + QPoint(120, 80), Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, from + QPoint(120, 80), Qt::NoButton);
    QCOMPARE(m_scene->itemFor(add)->pos(), home);

    // A wire halfway drawn, from FlowB's output towards the free MOVE below.
    m_window->slotSetEditPermission(true);
    const qint64 move = m_editor->placeBlock(QStringLiteral("MOVE"), QPointF(480, 300));
    QCOMPARE(move, spare);
    // A second snapshot, since placing the MOVE is a permitted change of its own. The interrupted
    // wire is measured against this one.
    const Snapshot placed = snapshot();
    const QPoint start = viewPos(pinPos(flowB, true, 0));
    const QPoint end = viewPos(pinPos(move, false, 0));
    // The count of scene items before the press. The wire being drawn and the pin marks are items
    // too, so a higher count shows them and the same count shows they are gone.
    const int idle = m_scene->items().size();
    mouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, end, Qt::LeftButton);
    QVERIFY2(m_scene->items().size() > idle, "the wire and the pin marks should be drawn");
    m_window->slotSetEditPermission(false);
    QCOMPARE(m_scene->items().size(), idle);
    // Released right over a free input, where a drag still alive would have made a wire.
    mouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);

    QVERIFY(snapshot().sameDiagram(placed));
    QCOMPARE(snapshot().count, placed.count);
    // One step more than at the start, from placing the MOVE; neither interrupted drag added any.
    QCOMPARE(placed.count, before.count + 1);
}

void TestFBDWindow::initOpensTheNamedDiagramFromTheFolder()
{
    open(QStringLiteral("three_input_block"));
    QCOMPARE(m_editor->diagram().elements.size(), 5);
    QCOMPARE(m_editor->diagram().wires.size(), 4);
    QVERIFY(m_scene->itemFor(add));
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("businessTypeLabel"))->text(),
             QStringLiteral("Plant"));

    // A name without a file starts empty; saving stores it in the folder,
    // with the business type as the POU's name, and it opens again.
    m_window->slotInit(QStringLiteral("Boiler <b>control</b>"), QStringLiteral("fresh"));
    QVERIFY(m_editor->diagram().elements.isEmpty());
    m_window->slotSetEditPermission(true);
    // Saving needs something to save, and a positive id says that the block was placed.
    QVERIFY(m_editor->placeBlock(QStringLiteral("TON"), QPointF(100, 100)) > 0);
    action("actionSave")->trigger();
    CFBDDiagram saved;
    QString error;
    // Read back apart from the window, so the file itself is checked. On failure both the window's
    // message and the reader's error are printed.
    QVERIFY2(CFBDDiagramStore::loadFile(m_folder + QStringLiteral("/fresh.xml"), &saved, &error),
             qPrintable(status() + error));
    // The angle brackets have a meaning in XML, so this also shows that they are escaped on
    // writing and come back unchanged.
    QCOMPARE(saved.businessType, QStringLiteral("Boiler <b>control</b>"));
    QCOMPARE(saved.elements.size(), 1);
    // The stack counts as clean at the step that was saved, so clean here means no unsaved
    // changes.
    QVERIFY(m_editor->undoStack()->isClean());

    // Another diagram is opened in between, so the next line has to read the file and cannot just
    // show what was open already.
    open(QStringLiteral("three_input_block"));
    open(QStringLiteral("fresh"));
    QCOMPARE(m_editor->diagram().elements.size(), 1);
    QCOMPARE(m_editor->diagram().elements.first().typeName, QStringLiteral("TON"));
    QCOMPARE(m_editor->diagram().name, QStringLiteral("fresh"));
    // Leaves the folder as initTestCase() filled it.
    QFile::remove(m_folder + QStringLiteral("/fresh.xml"));
}

void TestFBDWindow::initRefusesNamesThatAreNotPlainNames_data()
{
    QTest::addColumn<QString>("name");
    // From the diagram folder this leads to outside.xml, which exists, so a name let through would
    // find a real file and show up in the test.
    QTest::newRow("parent folder") << "../outside";
    QTest::newRow("absolute path") << QDir(m_root.path()).filePath(QStringLiteral("outside"));
    QTest::newRow("backslash") << "..\\outside";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("leading dot") << ".three_input_block";
    // Added as a character of its own, because a literal passed as a C string would end at it. Cut
    // off there, the name would be that of an existing diagram.
    QTest::newRow("NUL") << QStringLiteral("three_input_block") + QChar(ushort(0));
    QTest::newRow("sub folder") << "sub/three_input_block";
}

void TestFBDWindow::initRefusesNamesThatAreNotPlainNames()
{
    QFETCH(QString, name);
    // Hidden entries are listed too, so a leftover whose name starts with a dot is noticed as
    // well.
    const QStringList rootBefore = QDir(m_root.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList folderBefore = QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden);
    // The contents before the attempt, for comparison at the end. The listings would not reveal a
    // file that was overwritten under the same name.
    const QByteArray outside = [this] {
        QFile file(m_root.filePath(QStringLiteral("outside.xml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    open(name);
    QVERIFY2(status().contains(QLatin1String("refused")), qPrintable(status()));
    QVERIFY2(m_editor->diagram().elements.isEmpty(), "nothing may be read from outside the folder");
    // The refused name is still shown, so a person can see what was asked for.
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("diagramNameLabel"))->text(), name);

    // Nor written: a save is refused too.
    m_window->slotSetEditPermission(true);
    // Editing in memory goes on after a refused name; only the way to a file is closed.
    QVERIFY(m_editor->placeBlock(QStringLiteral("AND"), QPointF(50, 50)) > 0);
    action("actionSave")->trigger();
    QVERIFY2(status().contains(QLatin1String("Not saved")), qPrintable(status()));
    // Three checks cover writing: both listings show created or removed entries, and the contents
    // below show a changed file.
    QCOMPARE(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
    QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden), folderBefore);
    QFile file(m_root.filePath(QStringLiteral("outside.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), outside);
}

void TestFBDWindow::initKeepsTheOpenDiagramWhenTheFileIsBroken()
{
    open(QStringLiteral("three_input_block"));
    const Snapshot before = snapshot();
    open(QStringLiteral("malformed"));
    // The message has to name the file and the line where reading stopped.
    QVERIFY2(status().contains(QLatin1String("malformed.xml: Line 10")), qPrintable(status()));
    QVERIFY(snapshot().sameDiagram(before));
    // Unlike a refused name, which leaves an empty diagram under that name, a broken file changes
    // neither the diagram nor the name shown.
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("diagramNameLabel"))->text(),
             QStringLiteral("three_input_block"));
    QVERIFY(m_scene->itemFor(add));
}

void TestFBDWindow::notDrawnElementsAreListedInTheStatusBar()
{
    // Comments and off-page links are drawn now; the status bar lists none.
    open(QStringLiteral("foreign_elements"));
    // A look at the status bar alone would pass if the elements were dropped silently, so the loop
    // after this one also asks for their items.
    for (const char *what : {"comment 20", "connector 22", "continuation 23"})
        QVERIFY2(!status().contains(QLatin1String(what)), qPrintable(status()));
    for (qint64 id : {20, 22, 23, 24})
        QVERIFY2(m_scene->itemFor(id), qPrintable(QString::number(id)));
}

void TestFBDWindow::propertyPanelShowsTheSelection()
{
    open(QStringLiteral("three_input_block"));
    auto *panel = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    QCOMPARE(panel->topLevelItemCount(), 0);
    m_scene->selectElements({add});
    QStringList shown;
    // The iterator visits a heading and then its children, so the list comes out flat, with each
    // heading followed by its values.
    for (QTreeWidgetItemIterator it(panel); *it; ++it)
        shown.append((*it)->text(0));
    // What the block does, under its type.
    QCOMPARE(shown.mid(2, 2),
             (QStringList {QStringLiteral("Description"),
                           QStringLiteral("Addition: OUT is the sum of all inputs")}));
    // Takes out the two entries just checked, at positions 2 and 3, as the end of the range is not
    // included. What remains is compared as a whole.
    shown.erase(shown.begin() + 2, shown.begin() + 4);
    // The empty string is the instance name, which ADD does not have in the fixture; its row is
    // shown all the same.
    const QStringList expected = {QStringLiteral("Type"),
                                  QStringLiteral("ADD (Arithmetic)"),
                                  QStringLiteral("Instance name"),
                                  QString(),
                                  QStringLiteral("Position"),
                                  QStringLiteral("x 180, y 60"),
                                  QStringLiteral("Execution order"),
                                  QStringLiteral("by data flow"),
                                  QStringLiteral("Inputs"),
                                  QStringLiteral("IN1 : ANY_NUM"),
                                  QStringLiteral("IN2 : ANY_NUM"),
                                  QStringLiteral("IN3 : ANY_NUM"),
                                  QStringLiteral("Outputs"),
                                  QStringLiteral("OUT : ANY_NUM")};
    QCOMPARE(shown, expected);
    m_scene->clearSelection();
    // No stale rows may stay behind, as they would describe a block that is no longer selected.
    QCOMPARE(panel->topLevelItemCount(), 0);
}

void TestFBDWindow::libraryListFollowsTheCategory()
{
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
    auto *box = m_window->findChild<QComboBox *>(QStringLiteral("blockCategoryBox"));
    // Before a diagram is opened the library offers nothing.
    QCOMPARE(list->count(), 0);
    open(QStringLiteral("three_input_block"));
    const int all = list->count();
    QCOMPARE(all, CFBDBlockLibrary::blocks().size()); // the standard blocks and the two variables
    box->setCurrentText(QStringLiteral("Timers"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    // The order counts here as well as the names.
    QCOMPARE(shown,
             QStringList({QStringLiteral("TP"), QStringLiteral("TON"), QStringLiteral("TOF"),
                          QStringLiteral("TP_TIME"), QStringLiteral("TON_TIME"),
                          QStringLiteral("TOF_TIME"), QStringLiteral("TP_LTIME"),
                          QStringLiteral("TON_LTIME"), QStringLiteral("TOF_LTIME")}));
    // The first entry of the box lifts the filter, so the full number from before must return.
    box->setCurrentIndex(0);
    QCOMPARE(list->count(), all);
}

QTEST_MAIN(TestFBDWindow)
#include "tst_fbdwindow.moc"
