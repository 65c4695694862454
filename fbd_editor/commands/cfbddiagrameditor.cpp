#include "commands/cfbddiagrameditor.h"

#include "commands/cfbdaddelementscommand.h"
#include "commands/cfbdblockshape.h"
#include "commands/cfbdblockshapecommand.h"
#include "commands/cfbdconnectcommand.h"
#include "commands/cfbddeclarations.h"
#include "commands/cfbddisconnectcommand.h"
#include "commands/cfbdexecutionordercommand.h"
#include "commands/cfbdmoveelementscommand.h"
#include "commands/cfbdnamedlinks.h"
#include "commands/cfbdnewelement.h"
#include "commands/cfbdreconnectcommand.h"
#include "commands/cfbdremoveelementscommand.h"
#include "commands/cfbdrenamecommand.h"
#include "commands/cfbdreplacediagramcommand.h"
#include "commands/cfbdreshapewirecommand.h"
#include "commands/cfbdresizecommand.h"
#include "commands/cfbdvariablescommand.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbddiagramgrid.h"
#include "layout/cfbdwireroutes.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdidentifier.h"
#include "rules/cfbdwiringrule.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QUndoStack>
#include <QtCore/qset.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QSet<QString> blockNames(const CFBDDiagram &diagram)
{
    QSet<QString> names;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == CFBDElement::Block && !element.name.isEmpty())
            names.insert(element.name.toUpper());
    }
    return names;
}

} // namespace

CFBDDiagramEditor::CFBDDiagramEditor(QObject *parent)
    : QObject(parent), m_model(new CFBDDiagramModel(this)), m_undo(new QUndoStack(this))
{
    m_clock.start();
}

const CFBDDiagram &CFBDDiagramEditor::diagram() const
{
    return m_model->diagram();
}

void CFBDDiagramEditor::watchReadWrite(QObject *receiver, std::function<void(bool)> changed)
{
    connect(this, &CFBDDiagramEditor::readWriteChanged, receiver, std::move(changed));
}

void CFBDDiagramEditor::setReadWrite(bool readWrite)
{
    if (m_readWrite == readWrite)
        return;
    m_readWrite = readWrite;
    emit readWriteChanged(readWrite);
}

bool CFBDDiagramEditor::mayEdit()
{
    if (m_readWrite)
        return true;
    emit refused(m_readOnlyReason.isEmpty() ? tr("Not changed: no edit permission")
                                            : m_readOnlyReason);
    return false;
}

bool CFBDDiagramEditor::push(QUndoCommand *command)
{
    m_bodies.insert(command, diagram().body);
    m_undo->push(command);
    return true;
}

bool CFBDDiagramEditor::reachBodyOf(const QUndoCommand *command)
{
    const int body = m_bodies.value(command, diagram().body);
    if (body == diagram().body)
        return true;
    return m_opener && m_opener(body) && diagram().body == body;
}

void CFBDDiagramEditor::showBody(const CFBDDiagram &diagram)
{
    m_model->reset(diagram);
}

void CFBDDiagramEditor::setBodyOpener(std::function<bool(int)> opener)
{
    m_opener = std::move(opener);
}

bool CFBDDiagramEditor::isFunctionBlock(const QString &typeName) const
{
    const CFBDBlockType *type = CFBDBlockLibrary::find(typeName);
    if (!type && diagram().project)
        type = diagram().project->blockType(typeName);
    return type && type->kind == CFBDBlockType::FunctionBlock;
}

QString CFBDDiagramEditor::freeInstanceName(const QString &typeName,
                                            const QSet<QString> &taken) const
{
    for (int n = 1;; ++n) {
        QString name = typeName + QLatin1Char('_') + QString::number(n);
        if (!taken.contains(name.toUpper()))
            return name;
    }
}

const CFBDBlockType *CFBDDiagramEditor::blockType(const QString &typeName) const
{
    const CFBDBlockType *type = CFBDBlockLibrary::find(typeName);
    // The project's own functions and function blocks.
    if (!type && diagram().project)
        type = diagram().project->blockType(typeName);
    return type;
}

qint64 CFBDDiagramEditor::placeBlock(const QString &typeName, const QPointF &at)
{
    return placeElement(typeName, at, QString());
}

qint64 CFBDDiagramEditor::placeElement(const QString &typeName, const QPointF &at,
                                       const QString &name)
{
    if (!mayEdit())
        return -1;
    // The elements that are not blocks: variables, links, comments...
    const CFBDBlockType *other = CFBDNewElement::find(typeName);
    const CFBDBlockType *type = other ? other : blockType(typeName);
    if (!type) {
        emit refused(tr("Not placed: no block type %1").arg(typeName));
        return -1;
    }
    const qint64 localId = diagram().nextLocalId();
    if (localId < 0) {
        emit refused(tr("Not placed: every local id is taken"));
        return -1;
    }
    CFBDElement element = other ? CFBDNewElement::make(*other, diagram(), localId)
                                : CFBDBlockLibrary::instantiate(*type);
    element.localId = localId;
    if (other && !name.isEmpty())
        element.name = name;
    element.position = freeSpot(CFBDDiagramGrid::snap(at, diagram().grid),
                                CFBDBlockGeometry::bounds(element));
    if (type->kind != CFBDBlockType::FunctionBlock) {
        const QString what = other ? CFBDNewElement::title(other->elementKind) : typeName;
        push(new CFBDAddElementsCommand(m_model, {element}, tr("Place %1").arg(what)));
        return element.localId;
    }
    // An instance is a local variable of the POU, declared with the block
    // in the same step, under a name nothing else in the body has.
    element.name = freeInstanceName(type->typeName, CFBDDeclarations::takenNames(diagram()));
    CFBDVariable instance;
    instance.name = element.name;
    instance.section = CFBDVariable::Local;
    instance.type = type->typeName;
    QVector<CFBDVariable> declared = diagram().variables;
    declared.append(instance);
    auto *step = new QUndoCommand(tr("Place %1").arg(typeName));
    new CFBDAddElementsCommand(m_model, {element}, step->text(), step);
    new CFBDVariablesCommand(m_model, diagram().variables, declared, step->text(), step);
    push(step);
    return element.localId;
}

qint64 CFBDDiagramEditor::placeWired(const QString &typeName, const QPointF &at,
                                     const CFBDWireInsertion::Target &target)
{
    if (!mayEdit())
        return -1;
    const CFBDBlockType *type = blockType(typeName);
    if (!type)
        return placeBlock(typeName, at);
    // Wired as the block will be, under the id it will have.
    CFBDElement element = CFBDBlockLibrary::instantiate(*type);
    element.localId = diagram().nextLocalId();
    qint64 placed = -1;
    wireIn(element, target, tr("Insert %1").arg(typeName), [&] {
        placed = placeBlock(typeName, at);
        return placed == element.localId;
    });
    return placed;
}

bool CFBDDiagramEditor::moveWired(qint64 id, const QPointF &to,
                                  const CFBDWireInsertion::Target &target)
{
    if (!mayEdit())
        return false;
    const CFBDElement *element = diagram().element(id);
    if (!element)
        return false;
    bool moved = false;
    CFBDElement there = *element;
    there.position = to;
    wireIn(there, target,
           tr("Insert %1").arg(element->name.isEmpty() ? element->typeName : element->name), [&] {
               return moved = moveElements({{id, to}});
           });
    return moved;
}

bool CFBDDiagramEditor::wireIn(const CFBDElement &element, const CFBDWireInsertion::Target &target,
                               const QString &text, const std::function<bool()> &change)
{
    CFBDDiagram trial = diagram();
    trial.elements.insert(element.localId, element);
    QString why;
    const QVector<CFBDWire> wires = CFBDWireInsertion::wires(trial, element.localId, target, &why);
    if (wires.isEmpty()) {
        const bool done = change();
        if (done && !why.isEmpty())
            emit refused(tr("Not wired: %1").arg(why));
        return done;
    }
    m_undo->beginMacro(text);
    const bool done = change();
    if (done) {
        if (target.isWire()) {
            const int index = diagram().wireInto(target.wire.toId, target.wire.toPin);
            if (index >= 0)
                push(new CFBDDisconnectCommand(m_model, {diagram().wires.at(index)}, text));
        }
        // Routed where the element landed.
        push(new CFBDConnectCommand(m_model, CFBDWireRoutes::routed(diagram(), wires), text));
    }
    m_undo->endMacro();
    // Nothing changed: no empty step in the history.
    if (!done && m_undo->count() > 0 && m_undo->command(m_undo->index() - 1)->childCount() == 0)
        m_undo->undo();
    return done;
}

bool CFBDDiagramEditor::moveElements(const QHash<qint64, QPointF> &positions)
{
    if (!mayEdit())
        return false;
    QVector<CFBDMoveElementsCommand::Move> moves;
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        const CFBDElement *element = diagram().element(it.key());
        const QPointF to = CFBDDiagramGrid::snap(it.value(), diagram().grid);
        if (element && element->position != to)
            moves.append({it.key(), element->position, to});
    }
    return !moves.isEmpty() && push(new CFBDMoveElementsCommand(m_model, moves, tr("Move")));
}

bool CFBDDiagramEditor::nudge(const QList<qint64> &ids, const QPointF &delta)
{
    if (!mayEdit())
        return false;
    QVector<CFBDMoveElementsCommand::Move> moves;
    for (qint64 id : ids) {
        if (const CFBDElement *element = diagram().element(id))
            moves.append({id, element->position, element->position + delta});
    }
    if (moves.isEmpty() || delta.isNull())
        return false;
    auto *command = new CFBDMoveElementsCommand(m_model, moves, tr("Move"));
    command->setNudgedAt(m_clock.elapsed());
    return push(command);
}

bool CFBDDiagramEditor::moveWireSegment(const CFBDWire &wire, const QVector<QPointF> &points)
{
    if (!mayEdit())
        return false;
    const int index = diagram().wireInto(wire.toId, wire.toPin);
    if (index < 0 || diagram().wires.at(index) != wire)
        return false;
    const QVector<QPointF> &from = diagram().wires.at(index).points;
    return from != points
            && push(new CFBDReshapeWireCommand(m_model, wire, from, points,
                                               tr("Move Wire Segment")));
}

QString CFBDDiagramEditor::wireRefusal(const CFBDPinRef &a, const CFBDPinRef &b) const
{
    return CFBDWiringRule::refusal(diagram(), a, b);
}

bool CFBDDiagramEditor::connectPins(const CFBDPinRef &a, const CFBDPinRef &b)
{
    if (!mayEdit())
        return false;
    CFBDWire wire;
    if (CFBDWiringRule::check(diagram(), a, b, &wire) != CFBDWiringRule::WireFits) {
        emit refused(wireRefusal(a, b));
        return false;
    }
    return push(new CFBDConnectCommand(m_model, CFBDWireRoutes::routed(diagram(), {wire}),
                                       tr("Connect")));
}

bool CFBDDiagramEditor::reconnect(const CFBDWire &wire, const CFBDPinRef &newEnd)
{
    if (!mayEdit())
        return false;
    const int index = diagram().wireInto(wire.toId, wire.toPin);
    if (index < 0)
        return false;
    // Checked against the diagram without the old wire, whose input the new
    // end may be the same as.
    CFBDDiagram without = diagram();
    without.wires.remove(index);
    const CFBDPinRef fixed = newEnd.output ? CFBDPinRef {wire.toId, false, wire.toPin}
                                           : CFBDPinRef {wire.fromId, true, wire.fromPin};
    CFBDWire moved;
    if (CFBDWiringRule::check(without, fixed, newEnd, &moved) != CFBDWiringRule::WireFits) {
        emit refused(CFBDWiringRule::refusal(without, fixed, newEnd));
        return false;
    }
    if (moved == wire)
        return false;
    // A wire given a new end is routed anew, as the canvas showed it.
    moved = CFBDWireRoutes::routed(without, {moved}).first();
    return push(
            new CFBDReconnectCommand(m_model, diagram().wires.at(index), moved, tr("Reconnect")));
}

bool CFBDDiagramEditor::remove(const QList<qint64> &ids, const QVector<CFBDWire> &wires)
{
    if (!mayEdit())
        return false;
    QVector<CFBDElement> elements;
    QSet<qint64> gone;
    for (qint64 id : ids) {
        const CFBDElement *element = diagram().element(id);
        if (element && !gone.contains(id)) {
            elements.append(*element);
            gone.insert(id);
        }
    }
    // By input, so that thousands of wires asked for are no search each.
    QMultiHash<QPair<qint64, int>, CFBDWire> asked;
    for (const CFBDWire &wire : wires)
        asked.insert(qMakePair(wire.toId, wire.toPin), wire);
    auto isAsked = [&asked](const CFBDWire &wire) {
        const QPair<qint64, int> input(wire.toId, wire.toPin);
        for (auto it = asked.constFind(input); it != asked.cend() && it.key() == input; ++it) {
            if (it.value() == wire)
                return true;
        }
        return false;
    };
    // As stored, with their routes, so that undo draws them as they were.
    QVector<CFBDWire> cut;
    for (const CFBDWire &wire : diagram().wires) {
        if (gone.contains(wire.fromId) || gone.contains(wire.toId) || isAsked(wire))
            cut.append(wire);
    }
    if (elements.isEmpty() && cut.isEmpty())
        return false;
    // The wires go first: an element leaves no wire hanging.
    auto *step = new QUndoCommand(tr("Delete"));
    if (!cut.isEmpty())
        new CFBDDisconnectCommand(m_model, cut, step->text(), step);
    if (!elements.isEmpty())
        new CFBDRemoveElementsCommand(m_model, elements, step->text(), step);
    // An instance whose last block goes, and that nothing else names, goes
    // with it: placing declared it in the same step, and Undo brings both.
    const QVector<CFBDVariable> unused = CFBDDeclarations::unusedAfterDelete(diagram(), gone);
    if (!unused.isEmpty()) {
        QVector<CFBDVariable> kept;
        for (const CFBDVariable &variable : diagram().variables) {
            if (!unused.contains(variable))
                kept.append(variable);
        }
        new CFBDVariablesCommand(m_model, diagram().variables, kept, step->text(), step);
    }
    if (!push(step))
        return false;
    if (!unused.isEmpty()) {
        QStringList names;
        for (const CFBDVariable &variable : unused)
            names.append(variable.name);
        emit told(tr("Deleted with the declaration it alone used: %1 (Undo brings both back)")
                          .arg(names.join(QStringLiteral(", "))));
    }
    return true;
}

bool CFBDDiagramEditor::renameElement(qint64 id, const QString &name)
{
    if (!mayEdit())
        return false;
    const CFBDElement *element = diagram().element(id);
    if (!element)
        return false;
    const QString trimmed = name.trimmed();
    if (element->kind == CFBDElement::Block && !trimmed.isEmpty()
        && !CFBDIdentifier::isValid(trimmed)) {
        emit refused(tr("Not renamed: %1").arg(CFBDIdentifier::check(trimmed)));
        return false;
    }
    if (element->kind == CFBDElement::Block && !trimmed.isEmpty()
        && trimmed.compare(element->name, Qt::CaseInsensitive) != 0
        && blockNames(diagram()).contains(trimmed.toUpper())) {
        emit refused(tr("Not renamed: another block is called %1").arg(trimmed));
        return false;
    }
    // A comment may be emptied; it stays on the sheet to be written in.
    if (element->kind != CFBDElement::Block && element->kind != CFBDElement::Comment
        && !CFBDNamedLinks::isLink(element->kind) && trimmed.isEmpty()) {
        emit refused(tr("Not renamed: a variable needs an expression"));
        return false;
    }
    const QString linkRefusal = CFBDNamedLinks::refusal(diagram(), id, trimmed);
    if (!linkRefusal.isEmpty()) {
        emit refused(tr("Not renamed: %1").arg(linkRefusal));
        return false;
    }
    if (trimmed == element->name)
        return false;
    // A connector's continuations and a label's jumps keep their link.
    const QVector<qint64> followers = CFBDNamedLinks::followers(diagram(), id);
    if (!followers.isEmpty()) {
        auto *step = new QUndoCommand(tr("Rename"));
        new CFBDRenameCommand(m_model, id, element->name, trimmed, step->text(), step);
        for (qint64 follower : followers)
            new CFBDRenameCommand(m_model, follower, diagram().element(follower)->name, trimmed,
                                  step->text(), step);
        return push(step);
    }
    const QVector<CFBDVariable> &variables = diagram().variables;
    const int declaration = element->kind == CFBDElement::Block && !element->name.isEmpty()
            ? CFBDDeclarations::indexOf(variables, element->name)
            : -1;
    if (declaration < 0)
        return push(new CFBDRenameCommand(m_model, id, element->name, trimmed, tr("Rename")));
    // A declared instance: its declaration and every use of it, in every
    // body it reaches, go along.
    const int other = CFBDDeclarations::indexOf(variables, trimmed);
    if (other >= 0 && other != declaration) {
        emit refused(tr("Not renamed: a variable is called %1").arg(trimmed));
        return false;
    }
    auto *step = new QUndoCommand(tr("Rename"));
    QString why, note;
    if (!CFBDDeclarations::renameEverywhere(m_model, element->name, trimmed, true, step, &why,
                                            &note)) {
        delete step;
        emit refused(tr("Not renamed: %1").arg(why));
        return false;
    }
    push(step);
    if (!note.isEmpty())
        emit told(note);
    return true;
}

bool CFBDDiagramEditor::renamePou(const QString &from, const QString &to)
{
    if (!mayEdit())
        return false;
    auto *step = new QUndoCommand(tr("Rename"));
    QString why;
    if (!CFBDDeclarations::renamePou(m_model, from, to.trimmed(), step, &why)) {
        delete step;
        emit refused(tr("Not renamed: %1").arg(why));
        return false;
    }
    return push(step);
}

bool CFBDDiagramEditor::resizeElement(qint64 id, const QSizeF &size)
{
    if (!mayEdit())
        return false;
    const CFBDElement *element = diagram().element(id);
    if (!element || element->kind != CFBDElement::Comment)
        return false;
    // Whole grid steps, and never smaller than a line of text.
    const qreal grid = CFBDBlockGeometry::grid;
    const QSizeF to(std::max(4 * grid, std::round(size.width() / grid) * grid),
                    std::max(2 * grid, std::round(size.height() / grid) * grid));
    const QSizeF from = element->size;
    if (to == CFBDBlockGeometry::size(*element))
        return false;
    return push(new CFBDResizeCommand(m_model, id, from, to, tr("Resize")));
}

bool CFBDDiagramEditor::align(Alignment alignment, const QList<qint64> &ids)
{
    if (!mayEdit())
        return false;
    QVector<const CFBDElement *> chosen;
    QRectF all;
    for (qint64 id : ids) {
        if (const CFBDElement *element = diagram().element(id)) {
            chosen.append(element);
            all |= QRectF(element->position, CFBDBlockGeometry::size(*element));
        }
    }
    if (chosen.size() < 2)
        return false;
    auto *step = new QUndoCommand(tr("Align"));
    for (const CFBDElement *element : qAsConst(chosen)) {
        const QSizeF size = CFBDBlockGeometry::size(*element);
        QPointF to = element->position;
        switch (alignment) {
        case AlignLeft:
            to.setX(all.left());
            break;
        case AlignCentre:
            to.setX(all.center().x() - size.width() / 2);
            break;
        case AlignRight:
            to.setX(all.right() - size.width());
            break;
        case AlignTop:
            to.setY(all.top());
            break;
        case AlignMiddle:
            to.setY(all.center().y() - size.height() / 2);
            break;
        case AlignBottom:
            to.setY(all.bottom() - size.height());
            break;
        }
        if (to != element->position)
            new CFBDMoveElementsCommand(m_model, {{element->localId, element->position, to}},
                                        step->text(), step);
    }
    if (step->childCount() == 0) {
        delete step;
        return false;
    }
    return push(step);
}

QByteArray CFBDDiagramEditor::copy(const QList<qint64> &ids) const
{
    CFBDDiagram fragment;
    for (qint64 id : ids) {
        if (const CFBDElement *element = diagram().element(id)) {
            CFBDElement copied = *element;
            for (CFBDPin &pin : copied.inputs)
                pin.foreignRefId = -1;
            fragment.elements.insert(id, copied);
        }
    }
    for (const CFBDWire &wire : diagram().wires) {
        if (fragment.elements.contains(wire.fromId) && fragment.elements.contains(wire.toId))
            fragment.wires.append(wire);
    }
    if (fragment.elements.isEmpty())
        return QByteArray();
    return CFBDTc6Writer::toByteArray(fragment);
}

bool CFBDDiagramEditor::paste(const QByteArray &data, const QPointF &offset, QList<qint64> *pasted)
{
    if (!mayEdit())
        return false;
    CFBDDiagram fragment;
    QString error;
    if (data.isEmpty() || !CFBDTc6Reader::read(data, &fragment, &error)) {
        emit refused(tr("Nothing to paste"));
        return false;
    }
    // The pasted group as a whole moves on to free space, on the grid, and
    // keeps its own layout.
    QRectF group;
    for (const CFBDElement &element : qAsConst(fragment.elements))
        group |= CFBDBlockGeometry::bounds(element).translated(element.position + offset);
    // A whole number of grid steps, so that what was on the grid stays there.
    const QPointF shift = group.isValid()
            ? CFBDDiagramGrid::snap(freeSpot(CFBDDiagramGrid::snap(group.topLeft(), diagram().grid),
                                             group.translated(-group.topLeft()))
                                            - group.topLeft(),
                                    diagram().grid)
            : QPointF();
    QVector<CFBDElement> elements;
    QHash<qint64, qint64> newIds;
    const QVector<qint64> fresh = diagram().freeLocalIds(int(fragment.elements.size()));
    if (fresh.size() < fragment.elements.size()) {
        emit refused(tr("Not pasted: every local id is taken"));
        return false;
    }
    auto next = fresh.cbegin();
    QSet<QString> blocks;
    for (const QString &name : blockNames(diagram()))
        blocks.insert(name.toUpper());
    // Pasted instances are declared as placed ones are; one whose
    // declaration is still there (cut, then pasted) keeps it.
    QVector<CFBDVariable> declared = diagram().variables;
    for (CFBDElement element : qAsConst(fragment.elements)) {
        newIds.insert(element.localId, *next);
        element.localId = *next++;
        element.position += offset + shift;
        for (CFBDPin &pin : element.inputs)
            pin.foreignRefId = -1;
        if (element.kind == CFBDElement::Block && !element.name.isEmpty()) {
            const int at = CFBDDeclarations::indexOf(declared, element.name);
            if (blocks.contains(element.name.toUpper())
                || (at >= 0
                    && declared.at(at).type.compare(element.typeName, Qt::CaseInsensitive) != 0)) {
                QSet<QString> taken = blocks;
                for (const CFBDVariable &variable : qAsConst(declared))
                    taken.insert(variable.name.toUpper());
                element.name = freeInstanceName(element.typeName, taken);
            }
            blocks.insert(element.name.toUpper());
            if (isFunctionBlock(element.typeName)
                && CFBDDeclarations::indexOf(declared, element.name) < 0) {
                CFBDVariable instance;
                instance.name = element.name;
                instance.type = element.typeName;
                declared.append(instance);
            }
        }
        elements.append(element);
        if (pasted)
            pasted->append(element.localId);
    }
    QVector<CFBDWire> wires;
    for (CFBDWire wire : qAsConst(fragment.wires)) {
        wire.fromId = newIds.value(wire.fromId);
        wire.toId = newIds.value(wire.toId);
        // The route goes along with its elements.
        for (QPointF &point : wire.points)
            point += offset + shift;
        wires.append(wire);
    }
    if (elements.isEmpty())
        return false;
    // A copied wire without a route gets the one it is drawn with here.
    wires = CFBDWireRoutes::routed(diagram(), wires, elements);
    // The elements first, so that the wires find their pins.
    auto *step = new QUndoCommand(tr("Paste"));
    new CFBDAddElementsCommand(m_model, elements, step->text(), step);
    if (!wires.isEmpty())
        new CFBDConnectCommand(m_model, wires, step->text(), step);
    if (declared != diagram().variables)
        new CFBDVariablesCommand(m_model, diagram().variables, declared, step->text(), step);
    return push(step);
}

bool CFBDDiagramEditor::setVariables(const QVector<CFBDVariable> &variables)
{
    if (!mayEdit())
        return false;
    QSet<QString> names;
    for (const CFBDVariable &variable : variables) {
        const QString reason = CFBDIdentifier::check(variable.name);
        if (!reason.isEmpty()) {
            emit refused(tr("Not changed: %1").arg(reason));
            return false;
        }
        if (names.contains(variable.name.toUpper())) {
            emit refused(tr("Not changed: %1 is declared twice").arg(variable.name));
            return false;
        }
        names.insert(variable.name.toUpper());
        CFBDPinType::Type type;
        if (!CFBDPinType::fromName(variable.type, &type)
            && !CFBDIdentifier::isValid(variable.type)) {
            emit refused(tr("Not changed: %1 is not a type").arg(variable.type));
            return false;
        }
    }
    const QVector<CFBDVariable> &was = diagram().variables;
    if (was == variables)
        return false;
    auto *step = new QUndoCommand(tr("Edit Variables"));
    new CFBDVariablesCommand(m_model, was, variables, step->text(), step);
    QString note;
    // A declaration renamed in place takes its uses in every body it
    // reaches along.
    if (was.size() == variables.size()) {
        for (int index = 0; index < was.size(); ++index) {
            const QString &from = was.at(index).name;
            const QString &to = variables.at(index).name;
            QString why;
            if (from != to && CFBDDeclarations::indexOf(variables, from) < 0
                && !CFBDDeclarations::renameEverywhere(m_model, from, to, false, step, &why,
                                                       &note)) {
                delete step;
                emit refused(tr("Not changed: %1").arg(why));
                return false;
            }
        }
    }
    // A function block's or function's new interface: its blocks follow.
    QStringList lost;
    const bool followed = CFBDDeclarations::followInterface(m_model, was, variables, step, &lost);
    push(step);
    if (followed && !lost.isEmpty())
        note = tr("Blocks follow the new interface; wires no pin keeps are gone: %1")
                       .arg(lost.join(QStringLiteral(", ")));
    if (!note.isEmpty())
        emit told(note);
    return true;
}

bool CFBDDiagramEditor::setPinQualifier(const CFBDPinRef &ref,
                                        CFBDPinQualifiers::Qualifier qualifier, bool on)
{
    if (!mayEdit())
        return false;
    const CFBDElement *element = diagram().element(ref.elementId);
    const CFBDPin *pin = diagram().pin(ref);
    if (!element || !pin)
        return false;
    if (on && !CFBDPinQualifiers::offered(diagram(), ref).contains(qualifier)) {
        emit refused(tr("Not changed: pin %1 takes no such qualifier").arg(pin->name));
        return false;
    }
    CFBDElement changed = *element;
    (ref.output ? changed.outputs : changed.inputs)[ref.index]
            = CFBDPinQualifiers::with(*pin, qualifier, on);
    if (changed == *element)
        return false;
    return push(new CFBDBlockShapeCommand(m_model, *element, changed, {}, {},
                                          tr("Change Pin %1").arg(pin->name)));
}

bool CFBDDiagramEditor::reshape(const CFBDBlockShape &shape, const QString &text)
{
    if (!shape.isValid()) {
        emit refused(tr("Not changed: %1").arg(shape.refusal));
        return false;
    }
    const CFBDElement *element = diagram().element(shape.element.localId);
    if (!element || *element == shape.element)
        return false;
    QVector<CFBDWire> cut, joined;
    shape.rewire(diagram(), &cut, &joined);
    return push(new CFBDBlockShapeCommand(m_model, *element, shape.element, cut, joined, text));
}

bool CFBDDiagramEditor::showEnEno(qint64 id, bool shown)
{
    const CFBDElement *element = diagram().element(id);
    if (!mayEdit() || !element)
        return false;
    return reshape(CFBDBlockShape::withEnEno(*element, shown),
                   shown ? tr("Show EN/ENO") : tr("Hide EN/ENO"));
}

bool CFBDDiagramEditor::addInput(qint64 id)
{
    const CFBDElement *element = diagram().element(id);
    if (!mayEdit() || !element)
        return false;
    return reshape(CFBDBlockShape::withInputAdded(*element), tr("Add Input"));
}

bool CFBDDiagramEditor::removeInput(qint64 id, int index)
{
    const CFBDElement *element = diagram().element(id);
    if (!mayEdit() || !element)
        return false;
    if (index < 0) {
        const QVector<int> inputs = CFBDBlockShape::variadicInputs(*element);
        for (auto it = inputs.crbegin(); it != inputs.crend() && index < 0; ++it) {
            if (diagram().wireInto(id, *it) < 0 && element->inputs.at(*it).foreignRefId < 0
                && CFBDBlockShape::canRemoveInput(*element, *it))
                index = *it;
        }
        if (index < 0) {
            emit refused(CFBDBlockShape::canRemoveInput(*element, inputs.value(0, -1))
                                 ? tr("Not changed: every input that may go has a wire")
                                 : tr("Not changed: %1 keeps at least this many inputs")
                                           .arg(element->typeName));
            return false;
        }
    }
    return reshape(CFBDBlockShape::withInputRemoved(*element, index), tr("Remove Input"));
}

bool CFBDDiagramEditor::setExecutionOrder(const QHash<qint64, qint64> &orders, int pass)
{
    if (!mayEdit())
        return false;
    QVector<CFBDExecutionOrderCommand::Order> changes;
    for (auto it = orders.cbegin(); it != orders.cend(); ++it) {
        const CFBDElement *element = diagram().element(it.key());
        if (element && element->executionOrderId != it.value())
            changes.append({it.key(), element->executionOrderId, it.value()});
    }
    // By id, so that the step lists them the same way whatever the hash did.
    std::sort(changes.begin(), changes.end(),
              [](const CFBDExecutionOrderCommand::Order &a,
                 const CFBDExecutionOrderCommand::Order &b) { return a.id < b.id; });
    return !changes.isEmpty()
            && push(new CFBDExecutionOrderCommand(m_model, changes, pass,
                                                  tr("Set Execution Order")));
}

bool CFBDDiagramEditor::undo()
{
    if (!mayEdit() || !m_undo->canUndo() || !reachBodyOf(m_undo->command(m_undo->index() - 1)))
        return false;
    m_undo->undo();
    return true;
}

bool CFBDDiagramEditor::redo()
{
    if (!mayEdit() || !m_undo->canRedo() || !reachBodyOf(m_undo->command(m_undo->index())))
        return false;
    m_undo->redo();
    return true;
}

bool CFBDDiagramEditor::openDiagram(const CFBDDiagram &diagram)
{
    if (!mayEdit())
        return false;
    replaceDiagram(diagram);
    return true;
}

void CFBDDiagramEditor::replaceDiagram(const CFBDDiagram &diagram)
{
    // The history belongs to the diagram it was made on.
    m_undo->clear();
    m_bodies.clear();
    m_model->reset(diagram);
}

void CFBDDiagramEditor::markSaved()
{
    m_undo->setClean();
}

void CFBDDiagramEditor::restoreChanges(const CFBDDiagram &changed)
{
    push(new CFBDReplaceDiagramCommand(m_model, diagram(), changed, tr("Restore Unsaved Changes")));
}

QPointF CFBDDiagramEditor::freeSpot(const QPointF &at, const QRectF &extent,
                                    const QSet<qint64> &ignore) const
{
    const qreal margin = CFBDBlockGeometry::grid;
    // The taken places by cell, so that a spot is tried against the
    // elements near it rather than all of them: a paste of thousands tries
    // many spots.
    const qreal cell = 256;
    QVector<QRectF> taken;
    QHash<QPair<int, int>, QVector<int>> cells;
    auto cellsOf
            = [cell](const QRectF &rect, const std::function<bool(const QPair<int, int> &)> &each) {
                  const int left = int(std::floor(rect.left() / cell));
                  const int right = int(std::floor(rect.right() / cell));
                  const int top = int(std::floor(rect.top() / cell));
                  const int bottom = int(std::floor(rect.bottom() / cell));
                  for (int y = top; y <= bottom; ++y) {
                      for (int x = left; x <= right; ++x) {
                          if (!each(qMakePair(x, y)))
                              return;
                      }
                  }
              };
    for (const CFBDElement &element : diagram().elements) {
        if (ignore.contains(element.localId))
            continue;
        const QRectF rect = CFBDBlockGeometry::bounds(element)
                                    .translated(element.position)
                                    .adjusted(-margin, -margin, margin, margin);
        const int index = int(taken.size());
        taken.append(rect);
        cellsOf(rect, [&cells, index](const QPair<int, int> &key) {
            cells[key].append(index);
            return true;
        });
    }
    auto free = [&](const QPointF &point) {
        const QRectF rect = extent.translated(point);
        bool clear = true;
        cellsOf(rect, [&](const QPair<int, int> &key) {
            const auto found = cells.constFind(key);
            if (found == cells.cend())
                return true;
            for (int index : found.value()) {
                if (taken.at(index).intersects(rect)) {
                    clear = false;
                    return false;
                }
            }
            return true;
        });
        return clear;
    };
    // Rings of grid points around the wanted one, nearest first; the sheet
    // has room, so the search ends long before the limit.
    const QSizeF step = CFBDDiagramGrid::nudge(diagram().grid);
    for (int ring = 0; ring < 200; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            // Only the ring itself: its top and bottom rows whole, the
            // other rows at their two ends.
            const bool edge = qAbs(dy) == ring;
            for (int dx = -ring; dx <= ring; dx += edge || dx == ring ? 1 : 2 * ring) {
                const QPointF point = at + QPointF(dx * step.width(), dy * step.height());
                if (point.x() >= 0 && point.y() >= 0 && free(point))
                    return point;
            }
        }
    }
    return at;
}
