#include "commands/cfbddiagrameditor.h"

#include "commands/cfbdchangecommand.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "layout/cfbdblockgeometry.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdidentifier.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QUndoStack>
#include <QtCore/qset.h>

#include <algorithm>
#include <memory>

namespace {

QSet<QString> blockNames(const CFBDDiagram &diagram)
{
    QSet<QString> names;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == CFBDElement::Block && !element.name.isEmpty())
            names.insert(element.name);
    }
    return names;
}

} // namespace

CFBDDiagramEditor::CFBDDiagramEditor(QObject *parent)
    : QObject(parent), m_model(new CFBDDiagramModel(this)), m_undo(new QUndoStack(this))
{
}

const CFBDDiagram &CFBDDiagramEditor::diagram() const
{
    return m_model->diagram();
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
    emit refused(tr("Not changed: no edit permission"));
    return false;
}

bool CFBDDiagramEditor::push(CFBDChangeCommand *command)
{
    std::unique_ptr<CFBDChangeCommand> owned(command);
    if (owned->isEmpty())
        return false;
    m_undo->push(owned.release());
    return true;
}

QString CFBDDiagramEditor::freeInstanceName(const QString &typeName,
                                            const QSet<QString> &taken) const
{
    for (int n = 1;; ++n) {
        QString name = typeName + QLatin1Char('_') + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

qint64 CFBDDiagramEditor::placeBlock(const QString &typeName, const QPointF &at)
{
    if (!mayEdit())
        return -1;
    const CFBDBlockType *type = CFBDBlockLibrary::find(typeName);
    // The project's own functions and function blocks.
    if (!type && diagram().project)
        type = diagram().project->blockType(typeName);
    if (!type) {
        emit refused(tr("Not placed: no block type %1").arg(typeName));
        return -1;
    }
    CFBDElement element = CFBDBlockLibrary::instantiate(*type);
    element.localId = diagram().nextLocalId();
    element.position = freeSpot(CFBDBlockGeometry::snap(at), CFBDBlockGeometry::bounds(element));
    if (type->kind == CFBDBlockType::FunctionBlock)
        element.name = freeInstanceName(type->typeName, blockNames(diagram()));
    else if (type->kind == CFBDBlockType::Variable)
        element.name = element.kind == CFBDElement::InVariable ? tr("IN_%1").arg(element.localId)
                                                               : tr("OUT_%1").arg(element.localId);
    auto *command = new CFBDChangeCommand(m_model, tr("Place %1").arg(typeName));
    command->addElement(element);
    push(command);
    return element.localId;
}

bool CFBDDiagramEditor::moveElements(const QHash<qint64, QPointF> &positions)
{
    if (!mayEdit())
        return false;
    auto *command = new CFBDChangeCommand(m_model, tr("Move"));
    for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
        if (const CFBDElement *element = diagram().element(it.key()))
            command->move(it.key(), element->position, CFBDBlockGeometry::snap(it.value()));
    }
    return push(command);
}

bool CFBDDiagramEditor::nudge(const QList<qint64> &ids, const QPointF &delta)
{
    if (!mayEdit())
        return false;
    auto *command = new CFBDChangeCommand(m_model, tr("Move"));
    command->setNudge();
    for (qint64 id : ids) {
        if (const CFBDElement *element = diagram().element(id))
            command->move(id, element->position, element->position + delta);
    }
    return push(command);
}

bool CFBDDiagramEditor::moveWireSegment(const CFBDWire &wire, const QVector<QPointF> &points)
{
    if (!mayEdit())
        return false;
    const int index = diagram().wireInto(wire.toId, wire.toPin);
    if (index < 0 || diagram().wires.at(index) != wire)
        return false;
    auto *command = new CFBDChangeCommand(m_model, tr("Move Wire Segment"));
    command->reshapeWire(wire, diagram().wires.at(index).points, points);
    return push(command);
}

QString CFBDDiagramEditor::wireRefusal(const CFBDPinRef &a, const CFBDPinRef &b) const
{
    const CFBDDiagram::WireCheck check = diagram().checkWire(a, b);
    if (check == CFBDDiagram::WireFits)
        return QString();
    const CFBDPin *pinA = diagram().pin(a);
    const CFBDPin *pinB = diagram().pin(b);
    if (check == CFBDDiagram::TypeMismatch && pinA && pinB) {
        const CFBDPin *from = a.output ? pinA : pinB;
        const CFBDPin *to = a.output ? pinB : pinA;
        return tr("Not connected: %1 does not fit %2")
                .arg(CFBDPinType::name(from->type), CFBDPinType::name(to->type));
    }
    return CFBDDiagram::checkText(check);
}

bool CFBDDiagramEditor::connectPins(const CFBDPinRef &a, const CFBDPinRef &b)
{
    if (!mayEdit())
        return false;
    CFBDWire wire;
    if (diagram().checkWire(a, b, &wire) != CFBDDiagram::WireFits) {
        emit refused(wireRefusal(a, b));
        return false;
    }
    auto *command = new CFBDChangeCommand(m_model, tr("Connect"));
    command->addWire(wire);
    return push(command);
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
    const CFBDDiagram::WireCheck check = without.checkWire(fixed, newEnd, &moved);
    if (check != CFBDDiagram::WireFits) {
        emit refused(check == CFBDDiagram::TypeMismatch ? wireRefusal(fixed, newEnd)
                                                        : CFBDDiagram::checkText(check));
        return false;
    }
    if (moved == wire)
        return false;
    auto *command = new CFBDChangeCommand(m_model, tr("Reconnect"));
    command->removeWire(diagram().wires.at(index));
    command->addWire(moved);
    return push(command);
}

bool CFBDDiagramEditor::remove(const QList<qint64> &ids, const QVector<CFBDWire> &wires)
{
    if (!mayEdit())
        return false;
    auto *command = new CFBDChangeCommand(m_model, tr("Delete"));
    QSet<qint64> gone;
    for (qint64 id : ids) {
        if (const CFBDElement *element = diagram().element(id)) {
            command->removeElement(*element);
            gone.insert(id);
        }
    }
    for (const CFBDWire &wire : diagram().wires) {
        if (gone.contains(wire.fromId) || gone.contains(wire.toId) || wires.contains(wire))
            command->removeWire(wire);
    }
    return push(command);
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
    if (element->kind == CFBDElement::Block && !trimmed.isEmpty() && trimmed != element->name
        && blockNames(diagram()).contains(trimmed)) {
        emit refused(tr("Not renamed: another block is called %1").arg(trimmed));
        return false;
    }
    if (element->kind != CFBDElement::Block && trimmed.isEmpty()) {
        emit refused(tr("Not renamed: a variable needs an expression"));
        return false;
    }
    auto *command = new CFBDChangeCommand(m_model, tr("Rename"));
    command->rename(id, element->name, trimmed);
    return push(command);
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
    auto *command = new CFBDChangeCommand(m_model, tr("Align"));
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
        command->move(element->localId, element->position, to);
    }
    return push(command);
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
            ? CFBDBlockGeometry::snap(freeSpot(CFBDBlockGeometry::snap(group.topLeft()),
                                               group.translated(-group.topLeft()))
                                      - group.topLeft())
            : QPointF();
    auto *command = new CFBDChangeCommand(m_model, tr("Paste"));
    QHash<qint64, qint64> newIds;
    qint64 next = diagram().nextLocalId();
    QSet<QString> taken = blockNames(diagram());
    for (CFBDElement element : qAsConst(fragment.elements)) {
        newIds.insert(element.localId, next);
        element.localId = next++;
        element.position += offset + shift;
        for (CFBDPin &pin : element.inputs)
            pin.foreignRefId = -1;
        if (element.kind == CFBDElement::Block && !element.name.isEmpty()) {
            if (taken.contains(element.name))
                element.name = freeInstanceName(element.typeName, taken);
            taken.insert(element.name);
        }
        command->addElement(element);
        if (pasted)
            pasted->append(element.localId);
    }
    for (CFBDWire wire : qAsConst(fragment.wires)) {
        wire.fromId = newIds.value(wire.fromId);
        wire.toId = newIds.value(wire.toId);
        command->addWire(wire);
    }
    return push(command);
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
    auto *command = new CFBDChangeCommand(m_model, tr("Edit Variables"));
    command->setVariables(diagram().variables, variables);
    return push(command);
}

bool CFBDDiagramEditor::undo()
{
    if (!mayEdit() || !m_undo->canUndo())
        return false;
    m_undo->undo();
    return true;
}

bool CFBDDiagramEditor::redo()
{
    if (!mayEdit() || !m_undo->canRedo())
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
    m_model->reset(diagram);
}

void CFBDDiagramEditor::markSaved()
{
    m_undo->setClean();
}

void CFBDDiagramEditor::restoreChanges(const CFBDDiagram &changed)
{
    auto *command = new CFBDChangeCommand(m_model, tr("Restore Unsaved Changes"));
    command->replace(diagram(), changed);
    push(command);
}

QPointF CFBDDiagramEditor::freeSpot(const QPointF &at, const QRectF &extent,
                                    const QSet<qint64> &ignore) const
{
    const qreal margin = CFBDBlockGeometry::grid;
    QVector<QRectF> taken;
    for (const CFBDElement &element : diagram().elements) {
        if (!ignore.contains(element.localId))
            taken.append(CFBDBlockGeometry::bounds(element)
                                 .translated(element.position)
                                 .adjusted(-margin, -margin, margin, margin));
    }
    auto free = [&](const QPointF &point) {
        const QRectF rect = extent.translated(point);
        return std::none_of(taken.cbegin(), taken.cend(),
                            [&rect](const QRectF &other) { return other.intersects(rect); });
    };
    // Rings of grid points around the wanted one, nearest first; the sheet
    // has room, so the search ends long before the limit.
    const qreal step = CFBDBlockGeometry::grid;
    for (int ring = 0; ring < 200; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (qMax(qAbs(dx), qAbs(dy)) != ring)
                    continue;
                const QPointF point = at + QPointF(dx * step, dy * step);
                if (point.x() >= 0 && point.y() >= 0 && free(point))
                    return point;
            }
        }
    }
    return at;
}
