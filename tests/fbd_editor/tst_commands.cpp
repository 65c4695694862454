// The undo commands on a bare model and undo stack, without a scene or a
// window: each kind of edit puts the diagram back exactly, nudges merge
// only within a burst, compound edits are one step, and every command
// tells the model which change it is making.

#include "commands/cfbdaddelementscommand.h"
#include "commands/cfbdblockshape.h"
#include "commands/cfbdblockshapecommand.h"
#include "commands/cfbdconnectcommand.h"
#include "commands/cfbddiagrameditor.h"
#include "commands/cfbddisconnectcommand.h"
#include "commands/cfbdexecutionordercommand.h"
#include "commands/cfbdmoveelementscommand.h"
#include "commands/cfbdreconnectcommand.h"
#include "commands/cfbdremoveelementscommand.h"
#include "commands/cfbdrenamecommand.h"
#include "commands/cfbdreplacediagramcommand.h"
#include "commands/cfbdreshapewirecommand.h"
#include "commands/cfbdvariablescommand.h"
#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdwireroutes.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QUndoStack>
#include <QtTest/qtest.h>

#include <functional>

using CommandMaker = std::function<QUndoCommand *(CFBDDiagramModel *)>;
using EditorEdit = std::function<bool(CFBDDiagramEditor &)>;
// Qt Test keeps each row's cells as values of registered meta types, so a type used in addColumn()
// and QFETCH has to be declared to the meta type system first. The std::function aliases let a row
// carry the edit itself as well as its data.
Q_DECLARE_METATYPE(CommandMaker)
Q_DECLARE_METATYPE(EditorEdit)
Q_DECLARE_METATYPE(CFBDDiagram)

namespace {

// The ids run from 1 to 6. testDiagram() uses 1 to 5, and Or stays free there for the element that
// a command adds. Some tests spell out what follows from these numbers, such as the names "E1" and
// "E3" and the pasted ids 6 and 7, so renumbering breaks them.
enum : qint64 { Ton = 1, Add, And, InVar, OutVar, Or };

// Builds an element from its library entry, so its pins are those that the editor would give it,
// then sets id, position and name to known values.
CFBDElement make(const char *type, qint64 id, const QPointF &at)
{
    const CFBDBlockType *entry = CFBDBlockLibrary::find(QLatin1String(type));
    Q_ASSERT(entry);
    CFBDElement element = CFBDBlockLibrary::instantiate(*entry);
    element.localId = id;
    element.position = at;
    // The name follows from the id, so the AND with id 3 is "E3". The rename rows rely on this for
    // the old name.
    element.name = QStringLiteral("E%1").arg(id);
    return element;
}

// InVar -> TON.IN, TON.Q -> AND.IN1 along a stored route, AND.OUT -> OutVar;
// the ADD stands alone.
CFBDDiagram testDiagram()
{
    // Builds the same content on each call. The data functions derive their expected diagrams from
    // one call and the tests load another, so nothing here may vary between calls.
    CFBDDiagram diagram;
    diagram.name = QStringLiteral("Commands");
    diagram.elements.insert(Ton, make("TON", Ton, QPointF(200, 100)));
    diagram.elements.insert(Add, make("ADD", Add, QPointF(200, 300)));
    diagram.elements.insert(And, make("AND", And, QPointF(400, 120)));
    diagram.elements.insert(InVar, make("inVariable", InVar, QPointF(40, 110)));
    diagram.elements.insert(OutVar, make("outVariable", OutVar, QPointF(600, 130)));
    // A wire lists its source element and output pin, then its target element and input pin, then
    // its route. Empty points mean that no route is stored.
    diagram.insertWire({InVar, 0, Ton, 0, {}});
    // A stored route from pin to pin, input end first.
    const QPointF in = diagram.elements[And].position
            + CFBDBlockGeometry::inputPoint(diagram.elements[And], 0);
    const QPointF out = diagram.elements[Ton].position
            + CFBDBlockGeometry::outputPoint(diagram.elements[Ton], 0);
    // The route runs level from the AND's input to x = 330, up or down to the height of the TON's
    // output, then level into it. It is the only wire with a stored route, so it shows whether a
    // command keeps, moves or restores points.
    diagram.insertWire({Ton, 0, And, 0, {in, QPointF(330, in.y()), QPointF(330, out.y()), out}});
    diagram.insertWire({And, 0, OutVar, 0, {}});
    diagram.variables = {{QStringLiteral("Start"), CFBDVariable::Input, QStringLiteral("BOOL"),
                          QString(), QString(), false, false}};
    return diagram;
}

// Finds a wire by the input it enters, since an output may feed several wires. It returns a copy,
// which stays usable after the diagram it came from has changed.
CFBDWire storedWire(const CFBDDiagram &diagram, qint64 toId, int toPin)
{
    const int index = diagram.wireInto(toId, toPin);
    Q_ASSERT(index >= 0);
    return diagram.wires.at(index);
}

// Empty when the two hold the same, routes and declarations included
// (which sameContent() leaves out); else the first difference.
QString differences(const CFBDDiagram &actual, const CFBDDiagram &expected)
{
    if (actual.name != expected.name)
        return QStringLiteral("name %1, not %2").arg(actual.name, expected.name);
    // The ids are compared before the elements, so that the lookup in the loop below finds an
    // element for each expected id and can be dereferenced.
    if (actual.elements.keys() != expected.elements.keys())
        return QStringLiteral("other element ids");
    for (const CFBDElement &element : expected.elements) {
        if (*actual.element(element.localId) != element)
            return QStringLiteral("element %1 differs").arg(element.localId);
    }
    // The lists are compared in order, so the same wires in another order count as a difference:
    // an undo has to put a removed wire back in its old place, not just back in.
    if (actual.wires != expected.wires)
        return QStringLiteral("other wires");
    // The lists are of equal length by now, so one index fits both. A wire whose route was drawn
    // during an edit must be without points again after undo, or it is reported here.
    for (int i = 0; i < expected.wires.size(); ++i) {
        if (actual.wires.at(i).points != expected.wires.at(i).points)
            return QStringLiteral("wire into %1 has another route").arg(expected.wires.at(i).toId);
    }
    if (actual.variables != expected.variables)
        return QStringLiteral("other variables");
    return QString();
}

// Leaves the undoing flag at its default, which is what the first run of a command is compared
// with. The test sets the flag itself before it checks the undo.
CFBDDiagramChange changeOf(CFBDDiagramChange::Kind kind, const QVector<qint64> &ids,
                           const QVector<CFBDWire> &wires = {})
{
    CFBDDiagramChange change;
    change.kind = kind;
    change.elementIds = ids;
    change.wires = wires;
    return change;
}

// Everything the model says, in order: the begin and end of each change
// and the fine-grained signals between them.
struct Recorder
{
    // The model lives on the same thread as the recorder, so the slots run at once, during the
    // emit, and the log keeps the order in which the model spoke.
    explicit Recorder(CFBDDiagramModel *model)
    {
        // Makes a slot that logs a fixed word. It takes no arguments, which Qt allows for signals
        // that have some, so it fits all the signals below whatever they carry.
        auto note = [this](const char *what) {
            return [this, what] { log.append(QLatin1String(what)); };
        };
        QObject::connect(model, &CFBDDiagramModel::changeAboutToBegin, &context,
                         [this](const CFBDDiagramChange &change) {
                             log.append(QStringLiteral("begin"));
                             begun.append(change);
                         });
        QObject::connect(model, &CFBDDiagramModel::changeEnded, &context,
                         [this](const CFBDDiagramChange &change) {
                             log.append(QStringLiteral("end"));
                             ended.append(change);
                         });
        QObject::connect(model, &CFBDDiagramModel::modelReset, &context, note("reset"));
        // Added, removed and changed share one word, because pairing() asks only whether something
        // was signalled inside a change, not what.
        QObject::connect(model, &CFBDDiagramModel::elementAdded, &context, note("element"));
        QObject::connect(model, &CFBDDiagramModel::elementRemoved, &context, note("element"));
        QObject::connect(model, &CFBDDiagramModel::elementChanged, &context, note("element"));
        QObject::connect(model, &CFBDDiagramModel::wireAdded, &context, note("wire"));
        QObject::connect(model, &CFBDDiagramModel::wireRemoved, &context, note("wire"));
        QObject::connect(model, &CFBDDiagramModel::wireChanged, &context, note("wire"));
        QObject::connect(model, &CFBDDiagramModel::variablesChanged, &context, note("variables"));
    }

    // Empty when the log is parts changes one after another, each opened
    // and closed with the same value and each sending some signal.
    QString pairing(int parts) const
    {
        if (begun.size() != parts || ended.size() != parts)
            return QStringLiteral("%1 begun, %2 ended, not %3")
                    .arg(begun.size())
                    .arg(ended.size())
                    .arg(parts);
        // Compares the two lists position by position, which fits changes that follow one another.
        // Nested changes end inner first and would differ here, so they have a test of their own.
        if (begun != ended)
            return QStringLiteral("an end names another change than its begin");
        bool open = false;
        bool signalled = false;
        // Walks the log with two flags. For two parts, "begin wire end begin element end" passes;
        // "begin end" fails at the end because nothing was signalled, and "wire begin element end"
        // fails at once because the first signal lies outside a change.
        for (const QString &entry : log) {
            if (entry == QLatin1String("begin")) {
                if (open)
                    return QStringLiteral("a change began inside another");
                open = true;
                // Reset for each change, so that a signal from the one before cannot count for
                // this one.
                signalled = false;
            } else if (entry == QLatin1String("end")) {
                if (!open || !signalled)
                    return QStringLiteral("an end without a begin or without a signal");
                open = false;
            } else if (!open) {
                return QStringLiteral("%1 signal outside a change").arg(entry);
            } else {
                signalled = true;
            }
        }
        // No change can still be open here: begins and ends are equal in number, and the loop has
        // matched each end to a begin.
        return QString();
    }

    // Lets one recorder check the edit and then its undo, each with a log that starts empty.
    void clear()
    {
        log.clear();
        begun.clear();
        ended.clear();
    }

    QStringList log;
    QVector<CFBDDiagramChange> begun, ended;
    // Last, so that the connections end first.
    QObject context;
};

} // namespace

// Qt Test calls each private slot as a test, except that a slot named after a test with _data
// added fills that test's table and runs before it.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void eachCommandPutsTheDiagramBackExactly_data();
    void eachCommandPutsTheDiagramBackExactly();
    void eachCommandAnnouncesWhatItChanges_data();
    void eachCommandAnnouncesWhatItChanges();
    void nudgesMergeOnlyOnTheSameElementsWithoutAPause_data();
    void nudgesMergeOnlyOnTheSameElementsWithoutAPause();
    void aBurstIsTimedFromItsLatestPress();
    void everyEditIsOneUndoStepWithItsText_data();
    void everyEditIsOneUndoStepWithItsText();
    void editsThatChangeNothingMakeNoStep_data();
    void editsThatChangeNothingMakeNoStep();
    void nestedChangesEndInTheOrderTheyBegan();
    void newElementsTakeFreeIdsOnceTheLargestIsTaken();
    void aFreeSpotIsTheNearestOneFree_data();
    void aFreeSpotIsTheNearestOneFree();
};

// Each row holds a function that makes the command, the diagram expected after it and the change
// it should announce. The commands can't be made here, because they need the model that each test
// creates later. The functions run after this one has returned, so they capture by value.
void TestCommands::eachCommandPutsTheDiagramBackExactly_data()
{
    QTest::addColumn<CommandMaker>("command");
    QTest::addColumn<CFBDDiagram>("after");
    QTest::addColumn<CFBDDiagramChange>("change");

    const CFBDDiagram base = testDiagram();
    const CFBDWire routed = storedWire(base, And, 0);
    const QString text = QStringLiteral("Edit");

    // Reused from row to row. Each row takes a copy when it is streamed in, so starting again from
    // base afterwards leaves earlier rows alone.
    CFBDDiagram after = base;
    const CFBDElement orBlock = make("OR", Or, QPointF(200, 500));
    after.elements.insert(Or, orBlock);
    QTest::newRow("add elements") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDAddElementsCommand(m, {orBlock}, text);
    }) << after << changeOf(CFBDDiagramChange::AddElements, {Or});

    after = base;
    // The ADD has no wires, so it can go without leaving a wire that points at a missing element.
    after.elements.remove(Add);
    QTest::newRow("remove elements") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDRemoveElementsCommand(m, {base.elements.value(Add)}, text);
    }) << after << changeOf(CFBDDiagramChange::RemoveElements, {Add});

    after = base;
    // The TON goes from (200, 100) to (220, 60) and the AND from (400, 120) to (420, 80), both by
    // (20, -40). The two variables stay, so the wires to them have only one end that moves.
    after.elements[Ton].position = QPointF(220, 60);
    after.elements[And].position = QPointF(420, 80);
    // Both its ends moved alike: the stored route moves whole.
    for (QPointF &point : after.wires[after.wireInto(And, 0)].points)
        point += QPointF(20, -40);
    // Those without a route take the one drawn where their ends land.
    for (const CFBDWire &wire :
         CFBDWireRoutes::routed(base, {storedWire(base, Ton, 0), storedWire(base, OutVar, 0)},
                                {after.elements.value(Ton), after.elements.value(And)}))
        after.wires[after.wireInto(wire.toId, wire.toPin)].points = wire.points;
    QTest::newRow("move elements") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDMoveElementsCommand(m,
                                           {{Ton, QPointF(200, 100), QPointF(220, 60)},
                                            {And, QPointF(400, 120), QPointF(420, 80)}},
                                           text);
    }) << after << changeOf(CFBDDiagramChange::MoveElements, {Ton, And});

    after = base;
    after.elements[And].name = QStringLiteral("Gate");
    QTest::newRow("rename") << CommandMaker([=](CFBDDiagramModel *m) {
        // The command is given the old name as well as the new one. "E3" has to match what make()
        // named the AND, or undo would not restore the diagram.
        return new CFBDRenameCommand(m, And, QStringLiteral("E3"), QStringLiteral("Gate"), text);
    }) << after << changeOf(CFBDDiagramChange::RenameElement, {And});

    after = base;
    // Enters the AND's second input, which is still free, from an output that already feeds the
    // TON. The route is given input end first and must arrive in the model just as it stands.
    const CFBDWire second {InVar, 0, And, 1, {QPointF(390, 150), QPointF(80, 150)}};
    after.insertWire(second);
    QTest::newRow("connect") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDConnectCommand(m, {second}, text);
    }) << after << changeOf(CFBDDiagramChange::Connect, {}, {second});

    after = base;
    after.wires.remove(after.wireInto(And, 0));
    // Looked up afresh, because the removal above may have shifted the indexes of the wires after
    // it.
    after.wires.remove(after.wireInto(Ton, 0));
    // Listed in the opposite order to that in which testDiagram() inserted them. Undo must still
    // give the original list, order and stored route included.
    const QVector<CFBDWire> cut {routed, storedWire(base, Ton, 0)};
    QTest::newRow("disconnect wires, one with a route") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDDisconnectCommand(m, cut, text);
    }) << after << changeOf(CFBDDiagramChange::Disconnect, {}, cut);

    after = base;
    after.wires.remove(after.wireInto(And, 0));
    // The new wire has no points, so the old route does not follow it to the other pin. Undo has
    // to bring the route back with the old wire.
    const CFBDWire moved {Ton, 0, And, 1, {}};
    after.insertWire(moved);
    QTest::newRow("reconnect a routed wire") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDReconnectCommand(m, routed, moved, text);
    }) << after << changeOf(CFBDDiagramChange::Reconnect, {}, {routed, moved});

    after = base;
    // Three points in place of four, so the command must replace the whole list and not only shift
    // the points that are there.
    const QVector<QPointF> reshaped {QPointF(390, 130), QPointF(350, 130), QPointF(350, 110)};
    after.wires[after.wireInto(And, 0)].points = reshaped;
    QTest::newRow("reshape a wire") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDReshapeWireCommand(m, routed, routed.points, reshaped, text);
    }) << after << changeOf(CFBDDiagramChange::ReshapeWire, {}, {routed});

    after = base;
    after.variables.append({QStringLiteral("Count"), CFBDVariable::Local, QStringLiteral("INT"),
                            QStringLiteral("3"), QString(), false, true});
    QTest::newRow("edit variables") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDVariablesCommand(m, base.variables, after.variables, text);
    }) << after << changeOf(CFBDDiagramChange::EditVariables, {});

    // AND with EN/ENO: its two wires go and come back one pin down.
    const CFBDBlockShape shape = CFBDBlockShape::withEnEno(base.elements[And], true);
    QVector<CFBDWire> dropped, joined;
    // Fills one list with the wires to take out and the other with those to put in. The wire from
    // the TON then enters the AND at pin 1 instead of 0, and the wire to the variable leaves the
    // AND from pin 1 instead of 0.
    shape.rewire(base, &dropped, &joined);
    after = base;
    after.elements[And] = shape.element;
    // The old wires go first: the wire into the output variable enters the same input pin before
    // and after, and only its source pin differs.
    for (const CFBDWire &wire : qAsConst(dropped))
        after.wires.removeOne(wire);
    for (const CFBDWire &wire : qAsConst(joined))
        after.insertWire(wire);
    QTest::newRow("reshape an element") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDBlockShapeCommand(m, base.elements[And], shape.element, dropped, joined,
                                         text);
    }) << after << changeOf(CFBDDiagramChange::ReshapeElement, {And}, dropped + joined);

    after = base;
    // Both elements start at 0, so each entry in the command below reads id, old number, new
    // number, and undo has to bring both back to 0.
    after.elements[Ton].executionOrderId = 2;
    after.elements[And].executionOrderId = 1;
    QTest::newRow("reorder elements") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDExecutionOrderCommand(m, {{Ton, 0, 2}, {And, 0, 1}}, 1, text);
    }) << after << changeOf(CFBDDiagramChange::ReorderElements, {Ton, And});

    // Starts from an empty diagram, so nothing of base is left but the id of the ADD, which now
    // stands elsewhere. The announced change lists no ids or wires, as the whole content is
    // exchanged.
    after = CFBDDiagram();
    after.name = QStringLiteral("Recovered");
    after.elements.insert(Add, make("ADD", Add, QPointF(20, 20)));
    after.variables = {{QStringLiteral("X"), CFBDVariable::Output, QStringLiteral("INT"), QString(),
                        QString(), false, false}};
    QTest::newRow("replace the whole diagram") << CommandMaker([=](CFBDDiagramModel *m) {
        return new CFBDReplaceDiagramCommand(m, base, after, text);
    }) << after << changeOf(CFBDDiagramChange::ReplaceDiagram, {});
}

// Runs each command forward, back and forward again. The redo is checked too, since a command may
// have changed what it stores while it was undone.
void TestCommands::eachCommandPutsTheDiagramBackExactly()
{
    QFETCH(CommandMaker, command);
    QFETCH(CFBDDiagram, after);
    const CFBDDiagram before = testDiagram();
    CFBDDiagramModel model;
    model.reset(before);
    // Declared after the model, so it is destroyed first, and its commands go while the model they
    // point to still exists.
    QUndoStack stack;

    // Pushing hands the command to the stack and runs its redo() at once, so the model has changed
    // when this returns.
    stack.push(command(&model));
    QString diff = differences(model.diagram(), after);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after the edit: ") + diff));
    stack.undo();
    diff = differences(model.diagram(), before);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after undo: ") + diff));
    stack.redo();
    diff = differences(model.diagram(), after);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after redo: ") + diff));
}

void TestCommands::eachCommandAnnouncesWhatItChanges_data()
{
    // Shares the table, so a command added there is checked for its announcements as well.
    eachCommandPutsTheDiagramBackExactly_data();
}

void TestCommands::eachCommandAnnouncesWhatItChanges()
{
    QFETCH(CommandMaker, command);
    QFETCH(CFBDDiagramChange, change);
    CFBDDiagramModel model;
    model.reset(testDiagram());
    QUndoStack stack;
    // Created after the reset, so that loading the diagram is not in the log.
    Recorder recorder(&model);

    stack.push(command(&model));
    QString pairing = recorder.pairing(1);
    QVERIFY2(pairing.isEmpty(), qPrintable(pairing));
    // Checking the begin is enough: pairing() has already found the end to carry the same value.
    QVERIFY2(recorder.begun.first() == change, "the change names its kind, elements and wires");

    recorder.clear();
    stack.undo();
    pairing = recorder.pairing(1);
    QVERIFY2(pairing.isEmpty(), qPrintable(pairing));
    // The row's own copy is altered. Apart from this flag, undo must announce the same kind, ids
    // and wires in the same order as the edit did.
    change.undoing = true;
    QVERIFY2(recorder.begun.first() == change, "undo names the same change, undoing");
}

// Each row is two moves, given by their elements and the time in milliseconds passed to
// setNudgedAt(), and whether they should end up as one step.
void TestCommands::nudgesMergeOnlyOnTheSameElementsWithoutAPause_data()
{
    QTest::addColumn<QVector<qint64>>("firstIds");
    QTest::addColumn<qint64>("firstAt");
    QTest::addColumn<QVector<qint64>>("secondIds");
    QTest::addColumn<qint64>("secondAt");
    QTest::addColumn<bool>("merges");

    // -1: a drag, not a nudge.
    const qint64 pause = CFBDMoveElementsCommand::nudgePause;
    const QVector<qint64> both {Ton, And};
    // The times are written as 0LL and 200LL because a cell must have exactly its column's type; a
    // plain int would be refused at run time. The 200 has to stay within nudgePause, or the rows
    // that expect a merge would fail.
    QTest::newRow("same elements, soon after") << both << 0LL << both << 200LL << true;
    QTest::newRow("same elements, other order")
            << both << 0LL << QVector<qint64> {And, Ton} << 200LL << true;
    // The limit itself still merges; the next row, one past it, does not.
    QTest::newRow("a pause just as long as the burst") << both << 0LL << both << pause << true;
    QTest::newRow("a longer pause") << both << 0LL << both << pause + 1 << false;
    QTest::newRow("other elements")
            << QVector<qint64> {Ton} << 0LL << QVector<qint64> {And} << 200LL << false;
    QTest::newRow("fewer elements") << both << 0LL << QVector<qint64> {Ton} << 200LL << false;
    QTest::newRow("more elements") << QVector<qint64> {Ton} << 0LL << both << 200LL << false;
    QTest::newRow("a drag after a nudge") << both << 0LL << both << -1LL << false;
    QTest::newRow("a nudge after a drag") << both << -1LL << both << 0LL << false;
    QTest::newRow("two drags") << both << -1LL << both << -1LL << false;
}

void TestCommands::nudgesMergeOnlyOnTheSameElementsWithoutAPause()
{
    QFETCH(QVector<qint64>, firstIds);
    QFETCH(qint64, firstAt);
    QFETCH(QVector<qint64>, secondIds);
    QFETCH(qint64, secondAt);
    QFETCH(bool, merges);
    const CFBDDiagram before = testDiagram();
    CFBDDiagramModel model;
    model.reset(before);
    QUndoStack stack;
    // Moves each element 10 to the right of where it is now, so a second push builds on the first
    // as a second key press would.
    auto push = [&](const QVector<qint64> &ids, qint64 at) {
        QVector<CFBDMoveElementsCommand::Move> moves;
        for (qint64 id : ids) {
            const QPointF from = model.diagram().element(id)->position;
            moves.append({id, from, from + QPointF(10, 0)});
        }
        auto *command = new CFBDMoveElementsCommand(&model, moves, QStringLiteral("Move"));
        // The time must be set before the push, since the stack tries to merge during the push.
        // After that the command must not be touched: the stack deletes it if it was merged into
        // the one before.
        if (at >= 0)
            command->setNudgedAt(at);
        stack.push(command);
    };

    push(firstIds, firstAt);
    // A copy taken between the moves, to compare with when the second is undone on its own.
    const CFBDDiagram afterFirst = model.diagram();
    push(secondIds, secondAt);
    QCOMPARE(stack.count(), merges ? 1 : 2);
    // Holds whether or not the two merged. An element in both moves has gone 20: in "more
    // elements" the TON does. One that is only in the second has gone 10, like the AND in "other
    // elements".
    QCOMPARE(model.diagram().element(secondIds.first())->position,
             before.element(secondIds.first())->position
                     + QPointF(firstIds.contains(secondIds.first()) ? 20 : 10, 0));

    stack.undo();
    // A merged step must go back past both moves, to the routes as they were before the first;
    // separate steps must stop at the state between them.
    const QString diff = differences(model.diagram(), merges ? before : afterFirst);
    QVERIFY2(diff.isEmpty(),
             qPrintable(QStringLiteral("one undo should take back %1: %2")
                                .arg(merges ? QStringLiteral("both") : QStringLiteral("the second"),
                                     diff)));
}

void TestCommands::aBurstIsTimedFromItsLatestPress()
{
    // Presses closer together than the pause stay one step however long
    // the burst lasts; the first pause ends it.
    CFBDDiagramModel model;
    model.reset(testDiagram());
    QUndoStack stack;
    const qint64 pause = CFBDMoveElementsCommand::nudgePause;
    qint64 at = 0;
    // The presses come at 0, pause - 100, 2 * pause - 200, 3 * pause - 300 and 4 * pause - 299.
    // The fourth is more than a pause after the first once the pause is over 150, and must still
    // join, so the merged command has to take over the time of the later press.
    for (qint64 gap : {0LL, pause - 100, pause - 100, pause - 100, pause + 1}) {
        at += gap;
        const QPointF from = model.diagram().element(Ton)->position;
        auto *command = new CFBDMoveElementsCommand(&model, {{Ton, from, from + QPointF(0, 10)}},
                                                    QStringLiteral("Move"));
        command->setNudgedAt(at);
        stack.push(command);
    }
    QVERIFY2(stack.count() == 2, "four presses without a pause, then one after a pause");
    stack.undo();
    stack.undo();
    QCOMPARE(model.diagram().element(Ton)->position, testDiagram().element(Ton)->position);
}

// These rows go through the editor, which builds the commands itself. Each edit returns whether it
// was taken, and the text is what the undo menu entry would show.
void TestCommands::everyEditIsOneUndoStepWithItsText_data()
{
    QTest::addColumn<EditorEdit>("edit");
    QTest::addColumn<QString>("text");
    // How many changes the step announces: more than one for a compound edit.
    QTest::addColumn<int>("parts");

    const CFBDDiagram base = testDiagram();
    const CFBDWire routed = storedWire(base, And, 0);
    QTest::newRow("place") << EditorEdit([](CFBDDiagramEditor &e) {
        // placeBlock() returns the new element's id, so a value above 0 means that the block was
        // placed.
        return e.placeBlock(QStringLiteral("NOT"), QPointF(600, 400)) > 0;
    }) << QStringLiteral("Place NOT")
                           << 1;
    QTest::newRow("place a function block and declare its instance")
            << EditorEdit([](CFBDDiagramEditor &e) {
                   return e.placeBlock(QStringLiteral("CTU"), QPointF(600, 400)) > 0;
               })
            << QStringLiteral("Place CTU") << 2;
    QTest::newRow("drag") << EditorEdit([](CFBDDiagramEditor &e) {
        // Takes the new positions themselves, while nudge() below takes an offset. Both give a
        // step with the text "Move".
        return e.moveElements({{Ton, QPointF(240, 160)}, {Add, QPointF(260, 360)}});
    }) << QStringLiteral("Move")
                          << 1;
    QTest::newRow("nudge") << EditorEdit([](CFBDDiagramEditor &e) {
        return e.nudge({Ton, And}, QPointF(10, 0));
    }) << QStringLiteral("Move")
                           << 1;
    QTest::newRow("move a wire segment") << EditorEdit([=](CFBDDiagramEditor &e) {
        return e.moveWireSegment(routed, {QPointF(390, 130), QPointF(360, 130), QPointF(360, 110)});
    }) << QStringLiteral("Move Wire Segment")
                                         << 1;
    QTest::newRow("connect") << EditorEdit([](CFBDDiagramEditor &e) {
        // A pin is named by its element, whether it is an output, and its index. This joins the
        // variable's output to the AND's free second input.
        return e.connectPins({InVar, true, 0}, {And, false, 1});
    }) << QStringLiteral("Connect")
                             << 1;
    QTest::newRow("reconnect") << EditorEdit([=](CFBDDiagramEditor &e) {
        return e.reconnect(routed, {And, false, 1});
    }) << QStringLiteral("Reconnect")
                               << 1;
    QTest::newRow("rename") << EditorEdit(
            [](CFBDDiagramEditor &e) { return e.renameElement(Add, QStringLiteral("Sum")); })
                            << QStringLiteral("Rename") << 1;
    QTest::newRow("edit variables") << EditorEdit([](CFBDDiagramEditor &e) {
        QVector<CFBDVariable> variables = e.diagram().variables;
        variables.first().type = QStringLiteral("INT");
        return e.setVariables(variables);
    }) << QStringLiteral("Edit Variables")
                                    << 1;
    QTest::newRow("restore unsaved changes") << EditorEdit([](CFBDDiagramEditor &e) {
        CFBDDiagram changed = e.diagram();
        changed.elements.remove(Add);
        // Gives no result to pass on, so the lambda returns true; that something happened is left
        // to the comparison in the test.
        e.restoreChanges(changed);
        return true;
    }) << QStringLiteral("Restore Unsaved Changes")
                                             << 1;
    QTest::newRow("delete wires alone")
            << EditorEdit([=](CFBDDiagramEditor &e) { return e.remove({}, {routed}); })
            << QStringLiteral("Delete") << 1;
    QTest::newRow("delete an element with its wires")
            << EditorEdit([](CFBDDiagramEditor &e) { return e.remove({Ton}); })
            << QStringLiteral("Delete") << 2;
    // The TON is the top already and stays out of the step.
    QTest::newRow("align: a move for each that moves") << EditorEdit([](CFBDDiagramEditor &e) {
        // The ADD at y = 300 and the AND at y = 120 go up to the TON at 100, each in its own
        // change, and still one undo takes both back.
        return e.align(CFBDDiagramEditor::AlignTop, {Ton, Add, And});
    }) << QStringLiteral("Align") << 2;
    // The copy of the TON is another instance, declared with it.
    QTest::newRow("paste elements, the wire between them, the instance's declaration")
            << EditorEdit([](CFBDDiagramEditor &e) {
                   return e.paste(e.copy({Ton, And}), QPointF(0, 400));
               })
            << QStringLiteral("Paste") << 3;
}

void TestCommands::everyEditIsOneUndoStepWithItsText()
{
    QFETCH(EditorEdit, edit);
    QFETCH(QString, text);
    QFETCH(int, parts);
    CFBDDiagramEditor editor;
    // Loading must leave the undo stack empty, since the count of 1 expected below is for the edit
    // alone.
    editor.replaceDiagram(testDiagram());
    editor.setReadWrite(true);
    const QUndoStack *stack = editor.undoStack();
    const CFBDDiagram before = editor.diagram();
    Recorder recorder(editor.model());

    QVERIFY2(edit(editor), "the edit should be taken");
    const CFBDDiagram after = editor.diagram();
    // Without this, an edit that did nothing would pass the undo comparison below for the wrong
    // reason.
    QVERIFY2(!differences(after, before).isEmpty(), "the edit should change the diagram");
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), text);
    const QString pairing = recorder.pairing(parts);
    QVERIFY2(pairing.isEmpty(), qPrintable(pairing));

    QVERIFY(editor.undo());
    QString diff = differences(editor.diagram(), before);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("one undo takes it all back: ") + diff));
    QVERIFY(editor.redo());
    diff = differences(editor.diagram(), after);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("one redo makes it all again: ") + diff));
}

// Each edit here is a valid call whose result equals what is already there. The user should not
// have to undo steps in which nothing happened.
void TestCommands::editsThatChangeNothingMakeNoStep_data()
{
    QTest::addColumn<EditorEdit>("edit");

    const CFBDDiagram base = testDiagram();
    const CFBDWire routed = storedWire(base, And, 0);
    QTest::newRow("drag back to the same spot") << EditorEdit([](CFBDDiagramEditor &e) {
        return e.moveElements({{Ton, e.diagram().element(Ton)->position}});
    });
    QTest::newRow("nudge by nothing")
            << EditorEdit([](CFBDDiagramEditor &e) { return e.nudge({Ton}, QPointF()); });
    QTest::newRow("nudge nothing")
            << EditorEdit([](CFBDDiagramEditor &e) { return e.nudge({}, QPointF(10, 0)); });
    QTest::newRow("rename to the same name") << EditorEdit(
            [](CFBDDiagramEditor &e) { return e.renameElement(Ton, QStringLiteral(" E1 ")); });
    QTest::newRow("the same variables") << EditorEdit(
            [](CFBDDiagramEditor &e) { return e.setVariables(e.diagram().variables); });
    QTest::newRow("a wire segment to where it was") << EditorEdit(
            [=](CFBDDiagramEditor &e) { return e.moveWireSegment(routed, routed.points); });
    QTest::newRow("align what is aligned") << EditorEdit([](CFBDDiagramEditor &e) {
        // Both elements stand at x = 200 already.
        return e.align(CFBDDiagramEditor::AlignLeft, {Ton, Add});
    });
    QTest::newRow("delete what is not there") << EditorEdit([](CFBDDiagramEditor &e) {
        // No element has the id 99. The wire is a near miss: the input it names is taken, but by
        // the wire from the AND, so a lookup by input pin alone would delete the wrong one.
        return e.remove({99}, {{Add, 0, OutVar, 0, {}}});
    });
}

void TestCommands::editsThatChangeNothingMakeNoStep()
{
    QFETCH(EditorEdit, edit);
    CFBDDiagramEditor editor;
    editor.replaceDiagram(testDiagram());
    editor.setReadWrite(true);
    Recorder recorder(editor.model());

    QVERIFY2(!edit(editor), "an edit that changes nothing reports so");
    QCOMPARE(editor.undoStack()->count(), 0);
    // Views listening to the model must not be woken either, so not even an empty begin and end
    // pair may appear.
    QVERIFY2(recorder.log.isEmpty(), "and announces nothing");
}

void TestCommands::nestedChangesEndInTheOrderTheyBegan()
{
    CFBDDiagramModel model;
    Recorder recorder(&model);
    // The model stays empty: beginning and ending a change only announces it, so the elements and
    // wires named here need not exist.
    const CFBDDiagramChange outer = changeOf(CFBDDiagramChange::RemoveElements, {Ton});
    const CFBDDiagramChange inner
            = changeOf(CFBDDiagramChange::Disconnect, {}, {{Ton, 0, And, 0, {}}});

    model.beginChange(outer);
    model.beginChange(inner);
    // endChange() takes no argument, so the model has to remember the open changes itself. The
    // first call closes the inner change and the second the outer one.
    model.endChange();
    model.endChange();
    // The parentheses around the list keep the macro from taking the comma between the braces as
    // one between its own arguments.
    QVERIFY2(recorder.begun == (QVector<CFBDDiagramChange> {outer, inner}),
             "each begin names its own change");
    QVERIFY2(recorder.ended == (QVector<CFBDDiagramChange> {inner, outer}),
             "each end names the latest change still open");
}

void TestCommands::newElementsTakeFreeIdsOnceTheLargestIsTaken()
{
    // With the largest id taken, new ids can no longer be found by adding one to the highest in
    // use; the gaps have to be searched.
    CFBDDiagram diagram = testDiagram();
    diagram.elements.insert(CFBDDiagram::MaxLocalId,
                            make("OR", CFBDDiagram::MaxLocalId, QPointF(600, 300)));
    CFBDDiagramEditor editor;
    editor.replaceDiagram(diagram);
    editor.setReadWrite(true);
    // One past the largest id would be beyond what a file may say.
    QCOMPARE(editor.placeBlock(QStringLiteral("AND"), QPointF(40, 400)), qint64(0));
    QList<qint64> pasted;
    QVERIFY(editor.paste(editor.copy({Ton, And}), QPointF(0, 200), &pasted));
    // Ids 1 to 5 and the largest are in use, so the copies get the lowest free ones. The TON comes
    // first and becomes 6, the AND becomes 7, which is why the wire is looked for at input 0 of
    // element 7.
    QCOMPARE(pasted, (QList<qint64> {6, 7}));
    QVERIFY2(editor.diagram().wireInto(7, 0) >= 0, "the pasted wire joins the pasted elements");

    QString error;
    CFBDDiagram back;
    // Writes the diagram out and reads it back, which shows that the reader accepts the ids, the
    // largest included, and that none is lost or changed on the way.
    QVERIFY2(CFBDTc6Reader::read(CFBDTc6Writer::toByteArray(editor.diagram()), &back, &error),
             qPrintable(error));
    QCOMPARE(back.elements.keys(), editor.diagram().elements.keys());
}

void TestCommands::aFreeSpotIsTheNearestOneFree_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QSizeF>("extent");
    QTest::newRow("a block, in the middle of the field") << QPointF(300, 260) << QSizeF(70, 60);
    // Lies beyond the field, whose last ADD is at (770, 770). The spot asked for is free, so it
    // should come back unchanged.
    QTest::newRow("a block, on a free corner") << QPointF(2000, 2000) << QSizeF(70, 60);
    // Too large for the hole in the field, so it has to end up clear of all the blocks.
    QTest::newRow("a group wider than many cells") << QPointF(250, 250) << QSizeF(900, 700);
    // The corner is taken, and a spot may not have a negative coordinate, so the search can only
    // go right and down.
    QTest::newRow("a group on the field's top left") << QPointF(0, 0) << QSizeF(300, 200);
}

void TestCommands::aFreeSpotIsTheNearestOneFree()
{
    QFETCH(QPointF, at);
    QFETCH(QSizeF, extent);
    // A field of ADDs 110 apart, with one hole, across several of the
    // search's cells.
    CFBDDiagram field;
    const CFBDBlockType *add = CFBDBlockLibrary::find(QStringLiteral("ADD"));
    qint64 id = 1;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Leaves the hole at (440, 330). It is skipped before an id is taken, so the 63 ADDs
            // are numbered without a gap.
            if (row == 3 && column == 4)
                continue;
            CFBDElement element = CFBDBlockLibrary::instantiate(*add);
            element.localId = id++;
            element.position = QPointF(column * 110, row * 110);
            field.elements.insert(element.localId, element);
        }
    }
    CFBDDiagramEditor editor;
    editor.replaceDiagram(field);
    // The extent is given relative to the spot asked for, here with its top left corner on it.
    const QRectF shape(QPointF(0, 0), extent);
    const QPointF found = editor.freeSpot(at, shape);
    const qreal margin = CFBDBlockGeometry::grid;
    // Works out the rule anew by testing against each element, without the cells of the editor's
    // search, so a mistake there does not repeat itself here.
    auto isFree = [&](const QPointF &point) {
        const QRectF rect = shape.translated(point);
        for (const CFBDElement &element : field.elements) {
            // Bounds are relative to the element, hence the shift to its position. They are then
            // grown by one grid step on each side. Rectangles that only touch do not intersect, so
            // a gap of exactly one step counts as free.
            if (CFBDBlockGeometry::bounds(element)
                        .translated(element.position)
                        .adjusted(-margin, -margin, margin, margin)
                        .intersects(rect))
                return false;
        }
        return point.x() >= 0 && point.y() >= 0;
    };
    QVERIFY2(isFree(found),
             qPrintable(QStringLiteral("(%1, %2) is taken").arg(found.x()).arg(found.y())));
    // No grid point on a nearer ring is free.
    const QPointF steps = (found - at) / margin;
    // Distance is counted in square rings of grid steps: a spot 3 steps right and 2 up lies on
    // ring 3. Rounding takes out the floating-point error of the division.
    const int ring = qRound(qMax(qAbs(steps.x()), qAbs(steps.y())));
    // Covers the square inside the found ring: for ring 3, dx and dy run from -2 to 2, and all 25
    // points must be taken. Other free points on the same ring are allowed. For ring 0 the loop
    // does not run, as nothing can be nearer.
    for (int dy = -ring + 1; dy < ring; ++dy) {
        for (int dx = -ring + 1; dx < ring; ++dx)
            QVERIFY2(!isFree(at + QPointF(dx, dy) * margin),
                     qPrintable(QStringLiteral("(%1, %2) is nearer and free").arg(dx).arg(dy)));
    }
}

// Supplies main() and runs the class above. As that class has Q_OBJECT in a .cpp file, its moc
// output is included after it, where the class is already defined.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
