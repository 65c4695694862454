/*
 * Shows the diagram as graphics items and turns mouse, key and drop events into requests to the
 * editor. The model's signals create, update and delete the items, so a gesture changes the
 * picture for good only once the editor has accepted it. Blocks are found by local id and wires by
 * the input pin they enter; both maps must match the items in the scene. While a wire is being
 * drawn, a temporary dashed line takes over mouse moves and releases.
 */
#include "cfbddiagramscene.h"

#include "cfbdblockgeometry.h"
#include "cfbdblockitem.h"
#include "cfbddiagrameditor.h"
#include "cfbddiagrammodel.h"
#include "cfbdwireitem.h"

#include <QtCore/qmimedata.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicssceneevent.h>

namespace {

// A landscape sheet in scene units; the view starts at one unit per pixel.
const QRectF sheetRect(0, 0, 1188, 840);

} // namespace

// Draws nothing yet: the sheet appears with the model's first modelReset.
CFBDDiagramScene::CFBDDiagramScene(CFBDDiagramEditor *editor, QObject *parent)
    : QGraphicsScene(parent), m_editor(editor)
{
    CFBDDiagramModel *model = editor->model();
    connect(model, &CFBDDiagramModel::modelReset, this, &CFBDDiagramScene::rebuild);
    connect(model, &CFBDDiagramModel::elementAdded, this, &CFBDDiagramScene::addElementItem);
    connect(model, &CFBDDiagramModel::elementRemoved, this, &CFBDDiagramScene::removeElementItem);
    connect(model, &CFBDDiagramModel::elementChanged, this, &CFBDDiagramScene::updateElementItem);
    connect(model, &CFBDDiagramModel::wireAdded, this, &CFBDDiagramScene::addWireItem);
    connect(model, &CFBDDiagramModel::wireRemoved, this, &CFBDDiagramScene::removeWireItem);
    connect(editor, &CFBDDiagramEditor::readWriteChanged, this,
            &CFBDDiagramScene::readWriteChanged);
}

QString CFBDDiagramScene::blockMimeType()
{
    return QStringLiteral("application/x-fbd-block-type");
}

CFBDWireItem *CFBDDiagramScene::wireItemInto(qint64 toId, int toPin) const
{
    // Gives null when no wire enters that pin.
    return m_wires.value(qMakePair(toId, toPin));
}

QList<qint64> CFBDDiagramScene::selectedElements() const
{
    QList<qint64> ids;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        if (item->type() == CFBDBlockItem::Type)
            ids.append(static_cast<CFBDBlockItem *>(item)->localId());
    }
    // The order of selectedItems is not defined, so sorting gives callers a stable one.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QVector<CFBDWire> CFBDDiagramScene::selectedWires() const
{
    QVector<CFBDWire> wires;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        if (item->type() == CFBDWireItem::Type)
            wires.append(static_cast<CFBDWireItem *>(item)->wire());
    }
    return wires;
}

void CFBDDiagramScene::selectElements(const QList<qint64> &ids)
{
    clearSelection();
    for (qint64 id : ids) {
        if (CFBDBlockItem *item = m_blocks.value(id))
            item->setSelected(true);
    }
}

void CFBDDiagramScene::rebuild()
{
    // These pointers are dropped before clear, which deletes the items they refer to. The sheet
    // goes as well and is made anew.
    m_drawnWire = nullptr;
    m_blocks.clear();
    m_wires.clear();
    clear();
    // A pen of width 0 is cosmetic: the outline stays one pixel wide at any zoom.
    m_sheet = addRect(sheetRect, QPen(QColor(0xa3, 0xab, 0xb6), 0), QBrush(Qt::white));
    m_sheet->setZValue(-1);
    setSceneRect(sheetRect.adjusted(-40, -40, 40, 40));

    const CFBDDiagram &diagram = m_editor->diagram();
    QRectF used;
    for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
        auto *item = new CFBDBlockItem(it.value());
        item->setFlag(QGraphicsItem::ItemIsMovable, m_editor->isReadWrite());
        addItem(item);
        m_blocks.insert(it.key(), item);
        used |= item->sceneBoundingRect();
    }
    // Wires come after all the blocks, because addWireItem ignores a wire whose ends have no items
    // yet.
    for (const CFBDWire &wire : diagram.wires)
        addWireItem(wire);
    growSceneRect(used);
}

// The scene only grows here; rebuild sets it back. It starts 40 units beyond the sheet, with its
// right edge at 1228, so a block reaching 1220 changes nothing while one reaching 1300 moves the
// edge to 1340. An empty diagram passes an invalid rectangle, which is ignored.
void CFBDDiagramScene::growSceneRect(const QRectF &rect)
{
    if (rect.isValid() && !sceneRect().contains(rect))
        setSceneRect(sceneRect().united(rect.adjusted(-40, -40, 40, 40)));
}

void CFBDDiagramScene::addElementItem(qint64 id)
{
    const CFBDElement *element = m_editor->diagram().element(id);
    // A second item for the same id would replace the first in the map and leave it stranded in
    // the scene.
    if (!element || m_blocks.contains(id))
        return;
    auto *item = new CFBDBlockItem(*element);
    item->setFlag(QGraphicsItem::ItemIsMovable, m_editor->isReadWrite());
    addItem(item);
    m_blocks.insert(id, item);
    growSceneRect(item->sceneBoundingRect());
}

void CFBDDiagramScene::removeElementItem(qint64 id)
{
    // Its wires went first: the model removes an element only without them.
    delete m_blocks.take(id);
}

void CFBDDiagramScene::updateElementItem(qint64 id)
{
    const CFBDElement *element = m_editor->diagram().element(id);
    CFBDBlockItem *item = m_blocks.value(id);
    if (!element || !item)
        return;
    item->setElement(*element);
    growSceneRect(item->sceneBoundingRect());
}

void CFBDDiagramScene::addWireItem(const CFBDWire &wire)
{
    CFBDBlockItem *from = m_blocks.value(wire.fromId);
    CFBDBlockItem *to = m_blocks.value(wire.toId);
    // The key is the input end, so a pin has at most one wire item, while an output may feed
    // several.
    const auto key = qMakePair(wire.toId, wire.toPin);
    if (!from || !to || m_wires.contains(key))
        return;
    auto *item = new CFBDWireItem(wire, from, to);
    addItem(item);
    from->attach(item);
    // A wire from a block back to itself is attached once, or the block would list it twice.
    if (to != from)
        to->attach(item);
    m_wires.insert(key, item);
}

void CFBDDiagramScene::removeWireItem(const CFBDWire &wire)
{
    CFBDWireItem *item = m_wires.take(qMakePair(wire.toId, wire.toPin));
    if (!item)
        return;
    // Both blocks must forget the wire before it is deleted, since they hold plain pointers and
    // use them when they move. For a wire looping back to one block the second call finds nothing
    // to remove.
    item->fromItem()->detach(item);
    item->toItem()->detach(item);
    delete item;
}

void CFBDDiagramScene::readWriteChanged(bool readWrite)
{
    // A drag under way is dropped first, so its release cannot ask for an edit that is no longer
    // permitted.
    if (!readWrite)
        cancelInteraction();
    for (CFBDBlockItem *item : qAsConst(m_blocks))
        item->setFlag(QGraphicsItem::ItemIsMovable, readWrite);
}

// Ends either gesture, a wire being drawn or blocks being dragged. The grab is released before the
// positions are restored, so that later mouse moves do not drag the blocks away again.
void CFBDDiagramScene::cancelInteraction()
{
    delete m_drawnWire;
    m_drawnWire = nullptr;
    if (QGraphicsItem *grabber = mouseGrabberItem())
        grabber->ungrabMouse();
    restorePositions();
}

// Dragging moves only the items, not the model, so the model still has the positions to return to.
// Looking at the selection is enough, as Qt drags the selected items together.
void CFBDDiagramScene::restorePositions()
{
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        if (item->type() != CFBDBlockItem::Type)
            continue;
        auto *block = static_cast<CFBDBlockItem *>(item);
        if (const CFBDElement *element = m_editor->diagram().element(block->localId()))
            block->setPos(element->position);
    }
}

CFBDBlockItem *CFBDDiagramScene::blockAt(const QPointF &scenePos) const
{
    // Pins stick out of the outline, so look a little around the point.
    const QList<QGraphicsItem *> found = items(QRectF(scenePos - QPointF(2, 2), QSizeF(4, 4)));
    // Items come topmost first, so the block seen in front wins where several overlap.
    for (QGraphicsItem *item : found) {
        if (item->type() == CFBDBlockItem::Type)
            return static_cast<CFBDBlockItem *>(item);
    }
    return nullptr;
}

CFBDPinRef CFBDDiagramScene::pinAt(const QPointF &scenePos) const
{
    const QList<QGraphicsItem *> found = items(QRectF(scenePos - QPointF(2, 2), QSizeF(4, 4)));
    for (QGraphicsItem *item : found) {
        // A block without a pin at this point does not end the search, as one below it may have
        // its stub here.
        if (item->type() != CFBDBlockItem::Type)
            continue;
        auto *block = static_cast<CFBDBlockItem *>(item);
        const CFBDPinRef pin = block->pinAt(block->mapFromScene(scenePos));
        if (pin.isValid())
            return pin;
    }
    return CFBDPinRef();
}

// A press on a pin starts a wire and is kept from the base class, which would otherwise select or
// drag the block. Without edit permission the pins are not looked at.
void CFBDDiagramScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_editor->isReadWrite()) {
        const CFBDPinRef pin = pinAt(event->scenePos());
        if (pin.isValid()) {
            CFBDBlockItem *block = m_blocks.value(pin.elementId);
            // The line starts at the pin itself, not at the point pressed nearby.
            const QPointF start = block->pinScenePos(pin.output, pin.index);
            m_wireStart = pin;
            delete m_drawnWire;
            m_drawnWire = addLine(QLineF(start, event->scenePos()),
                                  QPen(QColor(0x1f, 0x6f, 0xd1), 1, Qt::DashLine));
            m_drawnWire->setZValue(2);
            event->accept();
            return;
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void CFBDDiagramScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_drawnWire) {
        QLineF line = m_drawnWire->line();
        line.setP2(event->scenePos());
        m_drawnWire->setLine(line);
        event->accept();
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void CFBDDiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_drawnWire) {
        delete m_drawnWire;
        // Cleared before the editor is called, so whatever that sets off finds no wire being
        // drawn.
        m_drawnWire = nullptr;
        const CFBDPinRef target = pinAt(event->scenePos());
        // Letting go on the starting pin or on empty space just gives up the wire, without a
        // message.
        if (target.isValid() && !(target == m_wireStart))
            m_editor->connectPins(m_wireStart, target);
        event->accept();
        return;
    }
    // The base class ends its drag first; the items' final positions are then compared with the
    // model's.
    QGraphicsScene::mouseReleaseEvent(event);

    QHash<qint64, QPointF> moved;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        if (item->type() != CFBDBlockItem::Type)
            continue;
        auto *block = static_cast<CFBDBlockItem *>(item);
        const CFBDElement *element = m_editor->diagram().element(block->localId());
        // A plain click moves nothing, so the hash stays empty and no command is made.
        if (element && element->position != block->pos())
            moved.insert(block->localId(), block->pos());
    }
    // False means refused, or a drag so short that every block snapped back to its old position.
    // Either way the model sent no change, so the items must be put back here.
    if (!moved.isEmpty() && !m_editor->moveElements(moved))
        restorePositions();
}

void CFBDDiagramScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (CFBDBlockItem *block = blockAt(event->scenePos())) {
        // The scene only asks for the rename; the receiver of the signal has to carry it out.
        emit renameRequested(block->localId());
        event->accept();
        return;
    }
    QGraphicsScene::mouseDoubleClickEvent(event);
}

void CFBDDiagramScene::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the window's Delete action did not take the key,
    // as when editing is not permitted; the editor says why.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && !selectedItems().isEmpty()) {
        // The result is not needed, as the editor has already signalled any lack of permission.
        m_editor->remove(selectedElements(), selectedWires());
        event->accept();
        return;
    }
    QGraphicsScene::keyPressEvent(event);
}

void CFBDDiagramScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // The sheet exists only once a diagram has been loaded, so its pointer also tells whether
    // there is anything to drop on.
    const bool wanted
            = m_sheet && event->mimeData()->hasFormat(blockMimeType()) && m_editor->isReadWrite();
    event->setAccepted(wanted);
    if (wanted)
        event->acceptProposedAction();
}

void CFBDDiagramScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    // Moves are judged like the entry, because the base class would ignore them when no item under
    // the cursor takes the drop.
    dragEnterEvent(event);
}

void CFBDDiagramScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_sheet || !event->mimeData()->hasFormat(blockMimeType())) {
        event->ignore();
        return;
    }
    const QString typeName = QString::fromUtf8(event->mimeData()->data(blockMimeType()));
    // Permission is left to the editor, which returns -1 and gives the reason.
    const qint64 id = m_editor->placeBlock(typeName, event->scenePos());
    event->setAccepted(id >= 0);
    if (id >= 0) {
        event->acceptProposedAction();
        // The item already exists here, as placing the block runs the command and the model's
        // signals before returning.
        selectElements({id});
    }
}
