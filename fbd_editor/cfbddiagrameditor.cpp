/*
 * Turns each editing request into one undoable change on the diagram model. A method first asks
 * for edit permission, then reads the current diagram, fills a change command and hands it to
 * push, which runs it through the undo stack. Nothing here alters elements or wires directly, so
 * every such edit can be undone. Requests turned down for lack of permission or a failed check are
 * explained through the refused signal. Loading a whole diagram goes round the stack and empties
 * it.
 */
#include "cfbddiagrameditor.h"

#include "cfbdblockgeometry.h"
#include "cfbdblocklibrary.h"
#include "cfbdchangecommand.h"
#include "cfbddiagrammodel.h"
#include "cfbdtc6reader.h"
#include "cfbdtc6writer.h"

#include <QUndoStack>
#include <QtCore/qset.h>

#include <memory>

namespace {

// Variables and unnamed blocks are left out, so neither can cause a name clash.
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

// Signals only on a real change, because listeners drop a drag in progress when permission goes.
void CFBDDiagramEditor::setReadWrite(bool readWrite)
{
    if (m_readWrite == readWrite)
        return;
    m_readWrite = readWrite;
    emit readWriteChanged(readWrite);
}

// Emits the reason itself, so callers just return their failure value. Call it before building a
// command.
bool CFBDDiagramEditor::mayEdit()
{
    if (m_readWrite)
        return true;
    emit refused(tr("Not changed: no edit permission"));
    return false;
}

// Takes ownership of the command. An empty one is deleted here and gives false, so no undo step
// without effect appears. Otherwise the stack takes it over and calls its redo at once, which
// means the model has already changed when this returns.
bool CFBDDiagramEditor::push(CFBDChangeCommand *command)
{
    std::unique_ptr<CFBDChangeCommand> owned(command);
    if (owned->isEmpty())
        return false;
    m_undo->push(owned.release());
    return true;
}

// Returns the lowest free number, filling gaps: with TON_1 and TON_3 taken, TON gives TON_2. The
// loop ends because the set of taken names is finite.
QString CFBDDiagramEditor::freeInstanceName(const QString &typeName,
                                            const QSet<QString> &taken) const
{
    for (int n = 1;; ++n) {
        QString name = typeName + QLatin1Char('_') + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

// Returns the new element's local id, or -1 if nothing was placed.
qint64 CFBDDiagramEditor::placeBlock(const QString &typeName, const QPointF &at)
{
    if (!mayEdit())
        return -1;
    const CFBDBlockType *type = CFBDBlockLibrary::find(typeName);
    if (!type) {
        emit refused(tr("Not placed: no block type %1").arg(typeName));
        return -1;
    }
    CFBDElement element = CFBDBlockLibrary::instantiate(*type);
    element.localId = diagram().nextLocalId();
    element.position = CFBDBlockGeometry::snap(at);
    // Function blocks are numbered by type name, variables by local id, so an input variable with
    // id 7 becomes IN_7 before translation. Other kinds keep the name they were instantiated with.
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

// Unknown ids are skipped. The result is also false when every snapped target equals the old
// position, and the caller must then put its dragged items back itself.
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

bool CFBDDiagramEditor::connectPins(const CFBDPinRef &a, const CFBDPinRef &b)
{
    if (!mayEdit())
        return false;
    CFBDWire wire;
    // The check also receives the wire to fill in, and that wire is used only when the result is
    // WireFits.
    const CFBDDiagram::WireCheck check = diagram().checkWire(a, b, &wire);
    if (check != CFBDDiagram::WireFits) {
        emit refused(CFBDDiagram::checkText(check));
        return false;
    }
    auto *command = new CFBDChangeCommand(m_model, tr("Connect"));
    command->addWire(wire);
    return push(command);
}

bool CFBDDiagramEditor::remove(const QList<qint64> &ids, const QVector<CFBDWire> &wires)
{
    if (!mayEdit())
        return false;
    auto *command = new CFBDChangeCommand(m_model, tr("Delete"));
    // Collects the ids that really exist, so that the wires touching them can be found below.
    QSet<qint64> gone;
    for (qint64 id : ids) {
        if (const CFBDElement *element = diagram().element(id)) {
            command->removeElement(*element);
            gone.insert(id);
        }
    }
    // A wire goes if either end goes, even when the caller did not list it: deleting element 3
    // also removes a wire from 3 to 5. Walking the diagram's wires rather than the list records a
    // wire once, even if it matches for several reasons.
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
    // Keeping the current name is no clash, and a block may have an empty name. A variable may
    // not, but it may share its expression with others.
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

// Aligns to the rectangle around all chosen elements, not to the first one. Elements already in
// line add no move, so an aligned group gives false and no undo step.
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
    // A single element is its own bounding rectangle, so there would be nothing to align to.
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
            // Positions are top left corners, hence the half width: in a group spanning x 0 to
            // 100, an element 40 wide goes to x 30.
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

// Returns the elements as a small diagram of their own, with their old ids; paste gives out new
// ones. An empty array means that no id was found.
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
    // Only wires with both ends in the fragment are copied, as any other would point at an element
    // that is not there.
    for (const CFBDWire &wire : diagram().wires) {
        if (fragment.elements.contains(wire.fromId) && fragment.elements.contains(wire.toId))
            fragment.wires.append(wire);
    }
    if (fragment.elements.isEmpty())
        return QByteArray();
    return CFBDTc6Writer::toByteArray(fragment);
}

// Adds the whole fragment as one undo step. The new ids are appended to pasted, if given, without
// clearing it first.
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
    auto *command = new CFBDChangeCommand(m_model, tr("Paste"));
    // Maps the fragment's ids to fresh ones, so that its wires can be redirected after the
    // elements are done.
    QHash<qint64, qint64> newIds;
    // Counted up here because the model does not change until push, so asking it again would give
    // the same id.
    qint64 next = diagram().nextLocalId();
    QSet<QString> taken = blockNames(diagram());
    for (CFBDElement element : qAsConst(fragment.elements)) {
        newIds.insert(element.localId, next);
        element.localId = next++;
        element.position = CFBDBlockGeometry::snap(element.position + offset);
        for (CFBDPin &pin : element.inputs)
            pin.foreignRefId = -1;
        if (element.kind == CFBDElement::Block && !element.name.isEmpty()) {
            if (taken.contains(element.name))
                element.name = freeInstanceName(element.typeName, taken);
            // Names given out in this paste count as taken too, so two pasted blocks cannot end up
            // with the same new name.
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

// Undoing changes the diagram, so it needs permission like any edit. An empty history gives false
// without a message.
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

// Unlike openDiagram, this does not ask for edit permission.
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
