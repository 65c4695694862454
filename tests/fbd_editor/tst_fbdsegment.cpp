// A wire's segment dragged with the mouse: the new bend points are one undo
// step, saved in the file, and nothing changes without the edit permission
// or when Escape ends the drag.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "tc6/cfbdtc6reader.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qfile.h>

namespace {

// three_input_block.xml: ADD 4 feeds Total 5 along a straight wire.
const qint64 add = 4, total = 5;

// Hands one synthetic mouse event straight to the viewport. As Qt expects, a move carries no
// button of its own, only the ones held. The buttons argument is the state after the event, so a
// release passes NoButton.
void mouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // The event can live on the stack because sendEvent() delivers it before returning and takes
    // no ownership.
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Gives the stored bend points of the wire into input 0 of the element. The result is empty both
// when no wire arrives there and when the wire has no stored points. It is returned by value, so a
// test can keep it across an undo and compare again.
QVector<QPointF> pointsInto(const CFBDDiagram &diagram, qint64 id)
{
    const int index = diagram.wireInto(id, 0);
    return index < 0 ? QVector<QPointF>() : diagram.wires.at(index).points;
}

} // namespace

class TestFBDSegment : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void draggedSegmentIsOneUndoableEditAndSaved_data();
    void draggedSegmentIsOneUndoableEditAndSaved();
    void nothingChangesWithoutPermissionOrOnEscape_data();
    void nothingChangesWithoutPermissionOrOnEscape();

private:
    // Presses on the wire into Total halfway along, moves down by 40 and,
    // unless told not to, releases there.
    void drag(bool release = true, bool escape = false)
    {
        CFBDDiagramView *view = viewOf(m_window);
        // Worked out afresh from the current route, so a second drag starts on the wire as it is
        // drawn then.
        const QPointF at = midHorizontal();
        const QPoint press = view->mapFromScene(at);
        // The offset is added in scene units before mapping, so the run moves by 40 in the diagram
        // at whatever zoom the view has.
        const QPoint end = view->mapFromScene(at + QPointF(0, 40));
        QWidget *viewport = view->viewport();
        mouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
        // Two moves, about 20 and then 40 units below the press, make the drag pass through an
        // intermediate position.
        mouse(viewport, QEvent::MouseMove, (press + end) / 2, Qt::LeftButton);
        mouse(viewport, QEvent::MouseMove, end, Qt::LeftButton);
        // Escape arrives while the button is still down, before any release.
        if (escape)
            QTest::keyClick(viewport, Qt::Key_Escape);
        if (release)
            mouse(viewport, QEvent::MouseButtonRelease, end, Qt::NoButton);
    }
    // The middle of the wire's longest horizontal run.
    QPointF midHorizontal() const
    {
        const QVector<QPointF> &route = wireItem()->route();
        QPointF best;
        qreal length = 0;
        // Starts at 1 because a run joins a point to the one before it. Without a horizontal run
        // the result stays (0, 0).
        for (int i = 1; i < route.size(); ++i) {
            const QLineF run(route.at(i - 1), route.at(i));
            // Vertical runs are passed over, and of two equally long runs the first wins. With
            // horizontal runs of 30 and 50 the middle of the 50 is returned.
            if (qFuzzyCompare(run.p1().y(), run.p2().y()) && run.length() > length) {
                length = run.length();
                best = run.center();
            }
        }
        return best;
    }
    // Asked of the scene on each call, not kept, so the checks after an undo or a reopening look
    // at the item shown then.
    CFBDWireItem *wireItem() const { return sceneOf(m_window)->wireItemInto(total, 0); }
};

void TestFBDSegment::initTestCase()
{
    useOwnFolder();
}

void TestFBDSegment::init()
{
    // Qt Test calls init() and cleanup() around each data row too, not just around each test
    // function.
    openWindow("three_input_block", CFBDQuestions::Cancel);
}

void TestFBDSegment::cleanup()
{
    closeWindow();
}

void TestFBDSegment::draggedSegmentIsOneUndoableEditAndSaved_data()
{
    QTest::addColumn<bool>("hideMenu");
    QTest::newRow("menu shown") << false;
    QTest::newRow("menu hidden") << true;
}

void TestFBDSegment::draggedSegmentIsOneUndoableEditAndSaved()
{
    QFETCH(bool, hideMenu);
    m_window->slotHideMenu(hideMenu);
    // Lets the layout settle after the menu change, since drag() maps scene points to the viewport
    // as it is now.
    QCoreApplication::processEvents();
    QVERIFY(pointsInto(m_editor->diagram(), total).isEmpty());
    const QVector<QPointF> before = wireItem()->route();
    const int steps = m_editor->undoStack()->count();
    // Must be taken before the drag: midHorizontal() reads the route, which has moved afterwards.
    const qreal y = midHorizontal().y() + 40;
    drag();

    // Drawn and stored through the new run, 40 below, the pins kept.
    const QVector<QPointF> stored = pointsInto(m_editor->diagram(), total);
    QVERIFY2(!stored.isEmpty(), qPrintable(statusOf(m_window)));
    // The stored order runs against the drawn one: the first stored point is where the old route
    // ended, at Total, and the last is where it began, at ADD.
    QCOMPARE(stored.first(), before.last());
    QCOMPARE(stored.last(), before.first());
    QVERIFY(std::any_of(stored.cbegin(), stored.cend(),
                        [y](const QPointF &point) { return qFuzzyCompare(point.y(), y); }));
    QCOMPARE(wireItem()->route(), CFBDWireItem::storedPoints(stored));
    QVERIFY(wireItem()->preview().isEmpty());
    // Two moves and a release together add a single step to the stack.
    QCOMPARE(m_editor->undoStack()->count(), steps + 1);
    QCOMPARE(m_editor->undoStack()->undoText(), QStringLiteral("Move Wire Segment"));

    QVERIFY(m_editor->undo());
    QVERIFY(pointsInto(m_editor->diagram(), total).isEmpty());
    QCOMPARE(wireItem()->route(), before);
    QVERIFY(m_editor->redo());
    QCOMPARE(pointsInto(m_editor->diagram(), total), stored);
    QCOMPARE(wireItem()->route(), CFBDWireItem::storedPoints(stored));

    // The file carries the bend points; opened again, the wire keeps them.
    m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    // The file is read into a separate diagram, so this check does not rest on what the open
    // editor still holds in memory.
    QFile file(m_folder + QStringLiteral("/three_input_block.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    CFBDDiagram saved;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(&file, &saved, &error), qPrintable(error));
    QCOMPARE(pointsInto(saved, total), stored);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QCoreApplication::processEvents();
    QCOMPARE(wireItem()->route(), CFBDWireItem::storedPoints(stored));
}

void TestFBDSegment::nothingChangesWithoutPermissionOrOnEscape_data()
{
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("escape");
    // Each row has one reason for the drag to fail: a full drag without permission, or a permitted
    // one that Escape ends.
    QTest::newRow("no permission") << false << false;
    QTest::newRow("escape before release") << true << true;
}

void TestFBDSegment::nothingChangesWithoutPermissionOrOnEscape()
{
    QFETCH(bool, permitted);
    QFETCH(bool, escape);
    m_window->slotSetEditPermission(permitted);
    QCoreApplication::processEvents();
    const QVector<QPointF> before = wireItem()->route();
    const int steps = m_editor->undoStack()->count();
    // Without permission this is a whole drag with its release. In the escape row it stops after
    // the key, so the preview can be checked before the button comes up.
    drag(!escape, escape);
    if (escape) {
        // The drag is over: the preview gone, releasing changes nothing.
        QVERIFY(wireItem()->preview().isEmpty());
        drag(false);
        // Shows that a drag under way does have a preview; otherwise the checks for an empty one
        // would pass for nothing.
        QVERIFY(!wireItem()->preview().isEmpty());
        QTest::keyClick(viewOf(m_window)->viewport(), Qt::Key_Escape);
        // The release comes after Escape, at the place where it would have finished the move.
        mouse(viewOf(m_window)->viewport(), QEvent::MouseButtonRelease,
              viewOf(m_window)->mapFromScene(midHorizontal() + QPointF(0, 40)), Qt::NoButton);
    }
    QVERIFY(wireItem()->preview().isEmpty());
    QVERIFY(pointsInto(m_editor->diagram(), total).isEmpty());
    QCOMPARE(wireItem()->route(), before);
    QCOMPARE(m_editor->undoStack()->count(), steps);
    if (!permitted) {
        // Asked directly, the editor refuses too.
        const CFBDDiagram &diagram = m_editor->diagram();
        // Goes past the mouse handling to the editor itself. The index is valid because the
        // fixture has a wire into Total.
        QVERIFY(!m_editor->moveWireSegment(diagram.wires.at(diagram.wireInto(total, 0)),
                                           {QPointF(0, 0)}));
        QVERIFY(pointsInto(m_editor->diagram(), total).isEmpty());
    }
}

// The moc output is included below because the class with Q_OBJECT is declared in this source
// file, not in a header.
QTEST_MAIN(TestFBDSegment)
#include "tst_fbdsegment.moc"
