// The elements that are not blocks, made and shaped from the window with
// real mouse and key events: each kind from the library and from the
// canvas menu, saved and read back; a comment's text typed on the canvas
// and its box dragged larger, both undone; a connector and continuation
// linked by a name they keep together.
#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdcommenteditor.h"
#include "commands/cfbdnewelement.h"
#include "files/cfbddiagramstore.h"
#include "layout/cfbdblockgeometry.h"
#include "rules/cfbddiagramcheck.h"
#include "tc6/cfbdschemavalidator.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qmimedata.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>

#include <memory>

namespace {

// three_input_block.xml: variables 1-3 feed ADD 4, which feeds Total 5.
const qint64 flowA = 1;
// Free sheet, right of and below the fixture's elements.
const QPointF freeSheet(640, 420);

// How a new element is asked for.
enum Path { Listed, Dragged, FromMenu };

} // namespace

class TestElements : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyKindIsPlacedSavedAndReadBack_data();
    void everyKindIsPlacedSavedAndReadBack();
    void aCommentIsTypedOnTheCanvasResizedAndUndone();
    void aCommentBeingTypedKeepsItsTextWhenEditingStops();
    void aConnectorAndItsContinuationKeepOneName();
    void anInOutVariableIsWiredOnBothSides();
    void aNewVariableTakesANameNothingElseHas();
    void nothingIsAddedWithoutEditPermission();
    void theExampleUsesEveryKindAndChecksClean();

private:
    int steps() const { return m_editor->undoStack()->count(); }
    QSet<qint64> ids() const;
    // The one element the last step added.
    qint64 addedSince(const QSet<qint64> &before) const;
    // Double-clicked in the Elements group, or dropped on the free sheet.
    void placeFromLibrary(const QString &typeName, bool drop = false);
    // The canvas menu opened at the scene point, Add Element, and the
    // entry of that type (and the name, for a choice of names).
    void placeFromMenu(const QString &typeName, const QPointF &at, const QString &name = QString());
    void click(QWidget *widget, const QPoint &at);
    void doubleClick(const QPointF &scenePos);
    CFBDCommentEditor *commentEditor() const;
    CFBDDiagram saveAndReload();
};

void TestElements::initTestCase()
{
    useOwnFolder();
}

void TestElements::init()
{
    openWindow("three_input_block", CFBDQuestions::Discard);
}

void TestElements::cleanup()
{
    closeWindow();
}

QSet<qint64> TestElements::ids() const
{
    QSet<qint64> all;
    for (const CFBDElement &element : m_editor->diagram().elements)
        all.insert(element.localId);
    return all;
}

qint64 TestElements::addedSince(const QSet<qint64> &before) const
{
    const QSet<qint64> added = ids() - before;
    return added.size() == 1 ? *added.cbegin() : -1;
}

void TestElements::click(QWidget *widget, const QPoint &at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void TestElements::doubleClick(const QPointF &scenePos)
{
    const QPoint at = viewPos(scenePos);
    sendMouse(viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    sendMouse(viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void TestElements::placeFromLibrary(const QString &typeName, bool drop)
{
    auto *box = m_window->findChild<QComboBox *>(QStringLiteral("blockCategoryBox"));
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
    QVERIFY(box && list);
    // The Elements group is the last.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(box->currentText(), QStringLiteral("Elements"));
    const QString title = CFBDNewElement::title(CFBDNewElement::find(typeName)->elementKind);
    QListWidgetItem *item = list->findItems(title, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(title + QStringLiteral(" is not in the Elements group")));
    if (drop) {
        // What the list drags out, as the view takes it.
        std::unique_ptr<QMimeData> data(
                list->model()->mimeData({list->model()->index(list->row(item), 0)}));
        QVERIFY(data);
        const QPoint at = viewPos(freeSheet);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &enter);
        QVERIFY2(enter.isAccepted(), "the canvas refuses the drag");
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &dropped);
        return;
    }
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    sendMouse(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    sendMouse(list->viewport(), QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    sendMouse(list->viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void TestElements::placeFromMenu(const QString &typeName, const QPointF &at, const QString &name)
{
    QMenu *menu = rightClick(at);
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->property("target").toString(), QStringLiteral("canvas"));
    auto *add = menu->findChild<QMenu *>(QStringLiteral("addElementMenu"));
    QVERIFY(add);
    click(menu, menu->actionGeometry(add->menuAction()).center());
    QTRY_VERIFY(add->isVisible());
    QAction *entry = nullptr;
    for (QAction *each : add->actions()) {
        if (each->objectName() == QStringLiteral("add_") + typeName)
            entry = each;
    }
    QVERIFY2(entry, qPrintable(typeName + QStringLiteral(" is not offered")));
    QVERIFY(entry->isEnabled());
    if (name.isEmpty()) {
        QVERIFY2(!entry->menu(), "a choice of names where none was asked for");
        click(add, add->actionGeometry(entry).center());
        return;
    }
    QMenu *names = entry->menu();
    QVERIFY2(names, "no choice of names");
    click(add, add->actionGeometry(entry).center());
    QTRY_VERIFY(names->isVisible());
    QAction *chosen = nullptr;
    for (QAction *each : names->actions()) {
        if (each->text() == name)
            chosen = each;
    }
    QVERIFY2(chosen, qPrintable(name + QStringLiteral(" is not offered")));
    click(names, names->actionGeometry(chosen).center());
}

CFBDCommentEditor *TestElements::commentEditor() const
{
    const QList<QGraphicsItem *> items = sceneOf(m_window)->items();
    for (QGraphicsItem *item : items) {
        auto *editor = qobject_cast<CFBDCommentEditor *>(item->toGraphicsObject());
        if (editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

CFBDDiagram TestElements::saveAndReload()
{
    action("actionSave")->trigger();
    CFBDDiagram saved;
    QString error;
    const QString path = m_folder + QStringLiteral("/three_input_block.xml");
    if (!CFBDDiagramStore::loadFile(path, &saved, &error))
        qWarning("%s", qPrintable(statusOf(m_window) + error));
    return saved;
}

void TestElements::everyKindIsPlacedSavedAndReadBack_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("path");
    for (const CFBDBlockType &type : CFBDNewElement::types()) {
        const QByteArray name = type.typeName.toUtf8();
        QTest::newRow(name + " by a double-click in the library") << type.typeName << int(Listed);
        QTest::newRow(name + " dragged from the library") << type.typeName << int(Dragged);
        QTest::newRow(name + " from the canvas menu") << type.typeName << int(FromMenu);
    }
}

void TestElements::everyKindIsPlacedSavedAndReadBack()
{
    QFETCH(QString, typeName);
    QFETCH(int, path);
    const CFBDBlockType *type = CFBDNewElement::find(typeName);
    const QSet<qint64> before = ids();
    const int was = steps();
    if (path == FromMenu)
        placeFromMenu(typeName, freeSheet);
    else
        placeFromLibrary(typeName, path == Dragged);
    if (QTest::currentTestFailed())
        return;
    // A new comment opens for its text; Escape leaves it as it came.
    if (commentEditor())
        QTest::keyClick(viewport(), Qt::Key_Escape);
    QVERIFY2(!commentEditor(), "the comment's editor stayed open");

    const qint64 id = addedSince(before);
    QVERIFY2(id >= 0, qPrintable(statusOf(m_window)));
    QCOMPARE(steps(), was + 1);
    const CFBDElement placed = *m_editor->diagram().element(id);
    QCOMPARE(int(placed.kind), int(type->elementKind));
    QCOMPARE(placed.inputs.size(), type->inputs.size());
    QCOMPARE(placed.outputs.size(), type->outputs.size());
    QCOMPARE(placed.name.isEmpty(), type->elementKind == CFBDElement::Return);
    QCOMPARE(sceneOf(m_window)->selectedElements(), QList<qint64>({id}));
    if (path != Listed) {
        QVERIFY2((placed.position - freeSheet).manhattanLength() <= 4 * CFBDBlockGeometry::grid,
                 "not placed where it was dropped or the menu opened");
    }

    const CFBDDiagram saved = saveAndReload();
    const CFBDElement *read = saved.element(id);
    QVERIFY2(read, "the new element was not saved");
    QCOMPARE(int(read->kind), int(placed.kind));
    QCOMPARE(read->name, placed.name);
    QCOMPARE(read->inputs.size(), placed.inputs.size());
    QCOMPARE(read->outputs.size(), placed.outputs.size());
    QCOMPARE(read->position, placed.position);

    QVERIFY(m_editor->undo());
    QVERIFY2(!m_editor->diagram().element(id), "one undo should take the element away");
}

void TestElements::aCommentIsTypedOnTheCanvasResizedAndUndone()
{
    CFBDDiagramScene *scene = sceneOf(m_window);
    const QSet<qint64> before = ids();
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    const qint64 id = addedSince(before);
    QVERIFY2(id >= 0, "Ctrl+Shift+K placed no comment");
    QVERIFY2(commentEditor(), "a new comment should open for its text");
    const int placed = steps();

    // The editing keys are the text's, not the canvas's: Backspace, Delete
    // and the arrows neither delete nor move the comment.
    const QPointF at = m_editor->diagram().element(id)->position;
    QTest::keyClicks(viewport(), QStringLiteral("Pump onx"));
    QTest::keyClick(viewport(), Qt::Key_Backspace);
    QTest::keyClick(viewport(), Qt::Key_Left);
    QTest::keyClick(viewport(), Qt::Key_Right);
    QTest::keyClick(viewport(), Qt::Key_Delete);
    QTest::keyClicks(viewport(), QStringLiteral("e"));
    QVERIFY2(m_editor->diagram().element(id), "a key typed into the text deleted the comment");
    QCOMPARE(m_editor->diagram().element(id)->position, at);
    // Enter starts a line; Ctrl+Enter keeps the text, in one step.
    QTest::keyClick(viewport(), Qt::Key_Return);
    QTest::keyClicks(viewport(), QStringLiteral("runs dry"));
    QTest::keyClick(viewport(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!commentEditor());
    const QString text = QStringLiteral("Pump one\nruns dry");
    QCOMPARE(m_editor->diagram().element(id)->name, text);
    QCOMPARE(steps(), placed + 1);

    // Escape drops what was typed; F2 opens it again.
    QCOMPARE(scene->selectedElements(), QList<qint64>({id}));
    QTest::keyClick(viewport(), Qt::Key_F2);
    QVERIFY2(commentEditor(), "F2 should open the comment's text");
    QTest::keyClicks(viewport(), QStringLiteral("gone"));
    QTest::keyClick(viewport(), Qt::Key_Escape);
    QVERIFY(!commentEditor());
    QCOMPARE(m_editor->diagram().element(id)->name, text);
    QCOMPARE(steps(), placed + 1);

    // A double-click opens it too; a click outside keeps it; undo brings
    // back the text before.
    doubleClick(scene->itemFor(id)->sceneBody().center());
    QVERIFY2(commentEditor(), "a double-click should open the comment's text");
    QTest::keyClicks(viewport(), QStringLiteral("Checked"));
    const QPoint outside = viewPos(QPointF(40, 400));
    sendMouse(viewport(), QEvent::MouseButtonPress, outside, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseButtonRelease, outside, Qt::NoButton);
    QVERIFY(!commentEditor());
    QCOMPARE(m_editor->diagram().element(id)->name, QStringLiteral("Checked"));
    QVERIFY(m_editor->undo());
    QCOMPARE(m_editor->diagram().element(id)->name, text);

    // The grip at the lower right corner of the selected comment.
    scene->selectElements({id});
    const QRectF body = scene->itemFor(id)->sceneBody();
    const QPoint grip = viewPos(body.bottomRight());
    const QPoint dropped = viewPos(body.bottomRight() + QPointF(100, 60));
    sendMouse(viewport(), QEvent::MouseButtonPress, grip, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseMove, (grip + dropped) / 2, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseMove, dropped, Qt::LeftButton);
    sendMouse(viewport(), QEvent::MouseButtonRelease, dropped, Qt::NoButton);
    const QSizeF larger = body.size() + QSizeF(100, 60);
    QCOMPARE(m_editor->diagram().element(id)->size, larger);
    QCOMPARE(scene->itemFor(id)->sceneBody().size(), larger);
    QCOMPARE(m_editor->diagram().element(id)->position, body.topLeft());
    QCOMPARE(m_editor->undoStack()->text(m_editor->undoStack()->index() - 1),
             QStringLiteral("Resize"));
    QVERIFY(m_editor->undo());
    QCOMPARE(scene->itemFor(id)->sceneBody().size(), body.size());
    QVERIFY(m_editor->redo());

    // Both lines and the size are in the file.
    const CFBDDiagram saved = saveAndReload();
    QVERIFY(saved.element(id));
    QCOMPARE(saved.element(id)->name, text);
    QCOMPARE(saved.element(id)->size, larger);
}

void TestElements::aConnectorAndItsContinuationKeepOneName()
{
    QSet<qint64> before = ids();
    placeFromMenu(QStringLiteral("connector"), freeSheet);
    const qint64 connector = addedSince(before);
    QVERIFY(connector >= 0);
    QCOMPARE(m_editor->diagram().element(connector)->name, QStringLiteral("C1"));

    // The continuation is offered the connector's name.
    before = ids();
    placeFromMenu(QStringLiteral("continuation"), freeSheet + QPointF(0, 100),
                  QStringLiteral("C1"));
    const qint64 continuation = addedSince(before);
    QVERIFY(continuation >= 0);
    QCOMPARE(m_editor->diagram().element(continuation)->name, QStringLiteral("C1"));
    // Paired: the check finds only the connector's empty input.
    for (const CFBDProblem &problem : CFBDDiagramCheck::check(m_editor->diagram())) {
        const bool ours = problem.elementId == continuation || problem.elementId == connector;
        QVERIFY2(!ours || problem.text.contains(QLatin1String("nothing wired")),
                 qPrintable(problem.text));
    }

    // A second connector takes a name of its own.
    before = ids();
    placeFromLibrary(QStringLiteral("connector"));
    const qint64 second = addedSince(before);
    QVERIFY(second >= 0);
    QCOMPARE(m_editor->diagram().element(second)->name, QStringLiteral("C2"));

    // Renaming the connector takes its continuation along, in one step.
    const int was = steps();
    QVERIFY(m_editor->renameElement(connector, QStringLiteral("Flow")));
    QCOMPARE(steps(), was + 1);
    QCOMPARE(m_editor->diagram().element(continuation)->name, QStringLiteral("Flow"));
    QVERIFY(m_editor->undo());
    QCOMPARE(m_editor->diagram().element(connector)->name, QStringLiteral("C1"));
    QCOMPARE(m_editor->diagram().element(continuation)->name, QStringLiteral("C1"));
    QVERIFY(m_editor->redo());

    // Two connectors of one name are refused; a continuation may re-link.
    QVERIFY(!m_editor->renameElement(second, QStringLiteral("FLOW")));
    QVERIFY2(statusOf(m_window).contains(QLatin1String("another connector")),
             qPrintable(statusOf(m_window)));
    QVERIFY(!m_editor->renameElement(continuation, QStringLiteral("two words")));
    QVERIFY(m_editor->renameElement(continuation, QStringLiteral("C2")));
    QCOMPARE(m_editor->diagram().element(connector)->name, QStringLiteral("Flow"));

    const CFBDDiagram saved = saveAndReload();
    QVERIFY(saved.element(continuation) && saved.element(second));
    QCOMPARE(saved.element(continuation)->name, QStringLiteral("C2"));
}

void TestElements::anInOutVariableIsWiredOnBothSides()
{
    QSet<qint64> before = ids();
    placeFromMenu(QStringLiteral("inOutVariable"), freeSheet);
    const qint64 inOut = addedSince(before);
    before = ids();
    placeFromMenu(QStringLiteral("outVariable"), freeSheet + QPointF(200, 0));
    const qint64 out = addedSince(before);
    QVERIFY(inOut >= 0 && out >= 0);
    QVERIFY2(m_editor->connectPins({flowA, true, 0}, {inOut, false, 0}),
             qPrintable(statusOf(m_window)));
    QVERIFY2(m_editor->connectPins({inOut, true, 0}, {out, false, 0}),
             qPrintable(statusOf(m_window)));
    const CFBDDiagram saved = saveAndReload();
    QVERIFY2(saved.wireInto(inOut, 0) >= 0, "the in-out variable's input lost its wire");
    const int outWire = saved.wireInto(out, 0);
    QVERIFY2(outWire >= 0 && saved.wires.at(outWire).fromId == inOut,
             "the in-out variable's output lost its wire");
}

void TestElements::aNewVariableTakesANameNothingElseHas()
{
    // The next id is 6: IN_6 would be the name, but FlowA is called so now.
    QVERIFY(m_editor->renameElement(flowA, QStringLiteral("IN_6")));
    const QSet<qint64> before = ids();
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    const qint64 id = addedSince(before);
    QVERIFY2(id == 6, "Ctrl+Shift+I placed no input variable");
    QCOMPARE(m_editor->diagram().element(id)->name, QStringLiteral("IN_7"));
}

// The host may withdraw the permission while a person types: what was
// typed stays, as it would have on Ctrl+Enter a moment before.
void TestElements::aCommentBeingTypedKeepsItsTextWhenEditingStops()
{
    const QSet<qint64> before = ids();
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    const qint64 id = addedSince(before);
    QVERIFY2(id >= 0 && commentEditor(), "Ctrl+Shift+K opens a new comment for its text");
    QTest::keyClicks(viewport(), QStringLiteral("Valve 3 sticks"));
    m_window->slotSetEditPermission(false);
    QVERIFY2(!commentEditor() || !commentEditor()->isVisible(), "the text is no longer edited");
    QCOMPARE(m_editor->diagram().element(id)->name, QStringLiteral("Valve 3 sticks"));
}

void TestElements::nothingIsAddedWithoutEditPermission()
{
    m_window->slotSetEditPermission(false);
    const QSet<qint64> before = ids();
    viewOf(m_window)->setFocus();
    QTest::keyClick(viewport(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ids(), before);
    QMenu *menu = rightClick(freeSheet);
    QVERIFY(menu);
    auto *add = menu->findChild<QMenu *>(QStringLiteral("addElementMenu"));
    QVERIFY2(add && !add->isEnabled(), "Add Element is offered without permission");
    menu->close();
    // Nor does the library place one.
    placeFromLibrary(QStringLiteral("comment"));
    QCOMPARE(ids(), before);
}

void TestElements::theExampleUsesEveryKindAndChecksClean()
{
    const QString path = QStringLiteral(FBD_EXAMPLES "/every_element.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList errors;
    QVERIFY2(CFBDSchemaValidator::validate(file.readAll(), &errors),
             qPrintable(errors.join(QLatin1Char('\n'))));
    CFBDDiagram example;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(path, &example, &error), qPrintable(error));
    QSet<int> kinds;
    for (const CFBDElement &element : example.elements)
        kinds.insert(element.kind);
    for (int kind = CFBDElement::Block; kind <= CFBDElement::Return; ++kind)
        QVERIFY2(kinds.contains(kind),
                 qPrintable(QStringLiteral("no element of kind %1").arg(kind)));
    const QVector<CFBDProblem> problems = CFBDDiagramCheck::check(example);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).text));
}

QTEST_MAIN(TestElements)
#include "tst_elements.moc"
