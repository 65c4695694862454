#include "canvas/cfbddiagramscene.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdcanvasediting.h"
#include "canvas/cfbditemgrid.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdwireitem.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbddiagramgrid.h"
#include "rules/cfbdwiringrule.h"

#include <QtCore/qmimedata.h>
#include <QtCore/qobject.h>
#include <QtGui/qevent.h>
#include <QtGui/qpalette.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicssceneevent.h>

namespace {

// A landscape sheet in scene units; the view starts at one unit per pixel.
const QRectF sheetRect(0, 0, 1188, 840);

} // namespace

CFBDDiagramScene::CFBDDiagramScene(CFBDCanvasEditing *editor, QObject *parent)
    : QGraphicsScene(parent), m_editor(editor), m_style(CFBDStyle::fromPalette(palette(), font())),
      m_dropTarget(this, editor)
{
    const CFBDDiagramModel *model = editor->canvasModel();
    connect(model, &CFBDDiagramModel::modelReset, this, &CFBDDiagramScene::rebuild);
    connect(model, &CFBDDiagramModel::elementAdded, this, &CFBDDiagramScene::addElementItem);
    connect(model, &CFBDDiagramModel::elementRemoved, this, &CFBDDiagramScene::removeElementItem);
    connect(model, &CFBDDiagramModel::elementChanged, this, &CFBDDiagramScene::updateElementItem);
    connect(model, &CFBDDiagramModel::wireAdded, this, &CFBDDiagramScene::addWireItem);
    connect(model, &CFBDDiagramModel::wireRemoved, this, &CFBDDiagramScene::removeWireItem);
    connect(model, &CFBDDiagramModel::wireChanged, this, &CFBDDiagramScene::updateWireItem);
    editor->watchReadWrite(this, [this](bool readWrite) { readWriteChanged(readWrite); });
    m_keyboard = new CFBDKeyboardFocus(this, editor);
}

QString CFBDDiagramScene::blockMimeType()
{
    return QStringLiteral("application/x-fbd-block-type");
}

CFBDWireItem *CFBDDiagramScene::wireItemInto(qint64 toId, int toPin) const
{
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
    selectQuietly([this, &ids] {
        for (qint64 id : ids) {
            if (CFBDBlockItem *item = m_blocks.value(id))
                item->setSelected(true);
        }
    });
    // What a command selects (placed, pasted, found) has the keyboard next.
    if (!ids.isEmpty() && !ids.contains(m_keyboard->focusedElement()))
        m_keyboard->setFocusedElement(ids.first(), false);
}

void CFBDDiagramScene::selectAll()
{
    selectQuietly([this] {
        for (CFBDBlockItem *item : qAsConst(m_blocks))
            item->setSelected(true);
        for (CFBDWireItem *item : qAsConst(m_wires))
            item->setSelected(true);
    });
}

void CFBDDiagramScene::selectWire(const CFBDWire &wire)
{
    selectQuietly([this, &wire] {
        if (CFBDWireItem *item = wireItemInto(wire.toId, wire.toPin))
            item->setSelected(true);
    });
}

void CFBDDiagramScene::selectQuietly(const std::function<void()> &select)
{
    // Qt says selectionChanged for each item; whoever shows the selection
    // would look at all of it each time, so it hears once, at the end.
    bool changed = false;
    {
        const QSignalBlocker quiet(this);
        const QList<QGraphicsItem *> before = selectedItems();
        clearSelection();
        select();
        const QList<QGraphicsItem *> after = selectedItems();
        changed = before.size() != after.size()
                || QSet<QGraphicsItem *>(before.cbegin(), before.cend())
                        != QSet<QGraphicsItem *>(after.cbegin(), after.cend());
    }
    if (changed)
        emit selectionChanged();
}

CFBDWireItem *CFBDDiagramScene::wireAt(const QPointF &scenePos) const
{
    const QList<QGraphicsItem *> found = items(QRectF(scenePos - QPointF(3, 3), QSizeF(6, 6)));
    for (QGraphicsItem *item : found) {
        if (item->type() == CFBDWireItem::Type)
            return static_cast<CFBDWireItem *>(item);
    }
    return nullptr;
}

void CFBDDiagramScene::startWire(const CFBDPinRef &from, const QPointF &at)
{
    CFBDBlockItem *block = m_blocks.value(from.elementId);
    const QPointF start = block->pinScenePos(from.output, from.index);
    m_wireStart = from;
    delete m_drawnWire;
    m_drawnWire = addLine(QLineF(start, at), m_style.pen(CFBDStyle::DrawnWirePen));
    m_drawnWire->setZValue(2);
    showTargets();
}

void CFBDDiagramScene::showTargets()
{
    clearTargets();
    CFBDDiagram diagram = m_editor->canvasModel()->diagram();
    if (m_rewiring) {
        const int index = diagram.wireInto(m_rewired.toId, m_rewired.toPin);
        if (index >= 0)
            diagram.wires.remove(index);
    }
    for (CFBDBlockItem *block : qAsConst(m_blocks)) {
        const CFBDElement &element = block->element();
        for (int side = 0; side < 2; ++side) {
            const int count = side ? element.outputs.size() : element.inputs.size();
            for (int i = 0; i < count; ++i) {
                const CFBDPinRef pin {element.localId, side == 1, i};
                if (pin == m_wireStart)
                    continue;
                const bool fits = CFBDWiringRule::check(diagram, m_wireStart, pin)
                        == CFBDWiringRule::WireFits;
                const QPointF at = block->pinScenePos(pin.output, i);
                const qreal r = fits ? 5 : 4;
                QGraphicsEllipseItem *mark
                        = addEllipse(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r)),
                                     fits ? m_style.pen(CFBDStyle::TargetPen) : QPen(Qt::NoPen),
                                     m_style.brush(fits ? CFBDStyle::TargetFitsFill
                                                        : CFBDStyle::TargetRefusedFill));
                mark->setZValue(3);
                mark->setAcceptedMouseButtons(Qt::NoButton);
                mark->setToolTip(fits ? tr("Fits") : m_editor->wireRefusal(m_wireStart, pin));
                m_targets.append(mark);
                if (fits)
                    m_fitting.append(pin);
            }
        }
    }
}

void CFBDDiagramScene::clearTargets()
{
    qDeleteAll(m_targets);
    m_targets.clear();
    m_fitting.clear();
}

void CFBDDiagramScene::markProblems(const QSet<qint64> &ids)
{
    for (qint64 id : qAsConst(m_marked)) {
        if (CFBDBlockItem *block = m_blocks.value(id))
            block->setMarked(ids.contains(id));
    }
    m_marked.clear();
    for (qint64 id : ids) {
        if (CFBDBlockItem *block = m_blocks.value(id)) {
            block->setMarked(true);
            m_marked.insert(id);
        }
    }
}

QSet<qint64> CFBDDiagramScene::markedElements() const
{
    return m_marked;
}

CFBDDiagramScene::~CFBDDiagramScene()
{
    // Each selected item that goes would report the selection changed:
    // thousands of reports, each answered by reading the whole selection.
    blockSignals(true);
}

void CFBDDiagramScene::rebuild()
{
    m_marked.clear();
    m_targets.clear();
    m_fitting.clear();
    m_rewiring = false;
    m_drawnWire = nullptr;
    m_segmentWire = nullptr;
    m_segment = -1;
    m_blocks.clear();
    m_wires.clear();
    CFBDItemGrid::forget(this);
    m_dropTarget.forget();
    // Emptied at once and said once, not item by item as they go.
    const bool hadSelection = !selectedItems().isEmpty();
    {
        const QSignalBlocker quiet(this);
        clearSelection();
    }
    clear();
    m_sheet = addRect(sheetRect, m_style.pen(CFBDStyle::SheetPen), m_style.brush(CFBDStyle::Sheet));
    m_sheet->setZValue(-1);
    setSceneRect(sheetRect.adjusted(-40, -40, 40, 40));

    const CFBDDiagramModel *model = m_editor->canvasModel();
    const CFBDDiagram &diagram = model->diagram();
    QRectF used;
    for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
        auto *item = new CFBDBlockItem(model, it.key(), m_style);
        if (diagram.project && diagram.project->blockType(it->typeName))
            item->setProjectType(true);
        item->setFlag(QGraphicsItem::ItemIsMovable, m_editor->isReadWrite());
        addItem(item);
        m_blocks.insert(it.key(), item);
        used |= item->sceneBoundingRect();
    }
    for (const CFBDWire &wire : diagram.wires)
        addWireItem(wire);
    growSceneRect(used);
    if (hadSelection)
        emit selectionChanged();
}

void CFBDDiagramScene::growSceneRect(const QRectF &rect)
{
    if (rect.isValid() && !sceneRect().contains(rect))
        setSceneRect(sceneRect().united(rect.adjusted(-40, -40, 40, 40)));
}

void CFBDDiagramScene::addElementItem(qint64 id)
{
    const CFBDElement *element = m_editor->canvasModel()->diagram().element(id);
    if (!element || m_blocks.contains(id))
        return;
    auto *item = new CFBDBlockItem(m_editor->canvasModel(), id, m_style);
    const QSharedPointer<const CFBDProject> &project = m_editor->canvasModel()->diagram().project;
    if (project && project->blockType(element->typeName))
        item->setProjectType(true);
    item->setFlag(QGraphicsItem::ItemIsMovable, m_editor->isReadWrite());
    addItem(item);
    m_blocks.insert(id, item);
    growSceneRect(item->sceneBoundingRect());
}

void CFBDDiagramScene::removeElementItem(qint64 id)
{
    m_marked.remove(id);
    CFBDBlockItem *item = m_blocks.take(id);
    if (!item)
        return;
    // The commands remove an element's wires first; should one still hang
    // on, it goes with the element rather than be left pointing at it.
    const QVector<CFBDWireItem *> wires = item->wires();
    for (CFBDWireItem *wire : wires)
        removeWireItem(CFBDWire(wire->wire()));
    delete item;
}

void CFBDDiagramScene::updateElementItem(qint64 id)
{
    CFBDBlockItem *item = m_blocks.value(id);
    if (!item || !m_editor->canvasModel()->diagram().element(id))
        return;
    item->refresh();
    growSceneRect(item->sceneBoundingRect());
}

void CFBDDiagramScene::addWireItem(const CFBDWire &wire)
{
    CFBDBlockItem *from = m_blocks.value(wire.fromId);
    CFBDBlockItem *to = m_blocks.value(wire.toId);
    const auto key = qMakePair(wire.toId, wire.toPin);
    if (!from || !to || m_wires.contains(key))
        return;
    auto *item = new CFBDWireItem(wire, from, to);
    addItem(item);
    from->attach(item);
    if (to != from)
        to->attach(item);
    m_wires.insert(key, item);
}

void CFBDDiagramScene::removeWireItem(const CFBDWire &wire)
{
    CFBDWireItem *item = m_wires.take(qMakePair(wire.toId, wire.toPin));
    if (!item)
        return;
    if (item == m_segmentWire)
        endSegmentDrag();
    item->fromItem()->detach(item);
    item->toItem()->detach(item);
    delete item;
}

void CFBDDiagramScene::updateWireItem(const CFBDWire &wire)
{
    if (CFBDWireItem *item = m_wires.value(qMakePair(wire.toId, wire.toPin)))
        item->refresh();
}

void CFBDDiagramScene::endSegmentDrag()
{
    if (m_segmentWire)
        m_segmentWire->clearPreview();
    m_segmentWire = nullptr;
    m_segment = -1;
}

void CFBDDiagramScene::setCanvasStyle(const CFBDStyle &style)
{
    m_styleSet = true;
    applyStyle(style);
}

void CFBDDiagramScene::followPalette()
{
    m_styleSet = false;
    applyStyle(CFBDStyle::fromPalette(palette(), font()));
}

bool CFBDDiagramScene::event(QEvent *event)
{
    const bool handled = QGraphicsScene::event(event);
    if (!m_styleSet
        && (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange))
        applyStyle(CFBDStyle::fromPalette(palette(), font()));
    return handled;
}

void CFBDDiagramScene::applyStyle(const CFBDStyle &style)
{
    if (style == m_style)
        return;
    m_style = style;
    if (m_sheet) {
        m_sheet->setPen(m_style.pen(CFBDStyle::SheetPen));
        m_sheet->setBrush(m_style.brush(CFBDStyle::Sheet));
    }
    if (m_drawnWire)
        m_drawnWire->setPen(m_style.pen(CFBDStyle::DrawnWirePen));
    // Wires and live values draw in the style of the element they belong to.
    for (CFBDBlockItem *item : qAsConst(m_blocks))
        item->setStyle(m_style);
    update();
    emit canvasStyleChanged();
}

void CFBDDiagramScene::readWriteChanged(bool readWrite)
{
    if (!readWrite)
        cancelInteraction();
    for (CFBDBlockItem *item : qAsConst(m_blocks))
        item->setFlag(QGraphicsItem::ItemIsMovable, readWrite);
}

void CFBDDiagramScene::cancelInteraction()
{
    clearTargets();
    m_dropTarget.clear();
    endSegmentDrag();
    m_rewiring = false;
    delete m_drawnWire;
    m_drawnWire = nullptr;
    if (QGraphicsItem *grabber = mouseGrabberItem())
        grabber->ungrabMouse();
    restorePositions();
}

void CFBDDiagramScene::restorePositions()
{
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        if (item->type() != CFBDBlockItem::Type)
            continue;
        auto *block = static_cast<CFBDBlockItem *>(item);
        if (const CFBDElement *element
            = m_editor->canvasModel()->diagram().element(block->localId()))
            block->setPos(element->position);
    }
}

CFBDBlockItem *CFBDDiagramScene::blockAt(const QPointF &scenePos) const
{
    // Pins stick out of the outline, so look a little around the point.
    const QList<QGraphicsItem *> found = items(QRectF(scenePos - QPointF(2, 2), QSizeF(4, 4)));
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
        if (item->type() != CFBDBlockItem::Type)
            continue;
        auto *block = static_cast<CFBDBlockItem *>(item);
        const CFBDPinRef pin = block->pinAt(block->mapFromScene(scenePos));
        if (pin.isValid())
            return pin;
    }
    return CFBDPinRef();
}

void CFBDDiagramScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_dragStarted = false;
    if (event->button() == Qt::LeftButton && m_editor->isReadWrite()) {
        const CFBDPinRef pin = pinAt(event->scenePos());
        if (pin.isValid()) {
            // An input that has its wire: take that wire's end to another input.
            const int taken = pin.output
                    ? -1
                    : m_editor->canvasModel()->diagram().wireInto(pin.elementId, pin.index);
            m_rewiring = taken >= 0;
            if (m_rewiring) {
                m_rewired = m_editor->canvasModel()->diagram().wires.at(taken);
                startWire({m_rewired.fromId, true, m_rewired.fromPin}, event->scenePos());
            } else {
                startWire(pin, event->scenePos());
            }
            event->accept();
            return;
        }
        // A wire's segment, where no block is: dragged parallel to itself.
        if (!blockAt(event->scenePos())) {
            if (CFBDWireItem *wire = wireAt(event->scenePos())) {
                const int segment = wire->segmentAt(event->scenePos());
                if (segment >= 0) {
                    clearSelection();
                    wire->setSelected(true);
                    m_segmentWire = wire;
                    m_segment = segment;
                    event->accept();
                    return;
                }
            }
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
    if (m_segmentWire) {
        const QVector<QPointF> moved
                = m_segmentWire->routeWithSegmentMoved(m_segment, event->scenePos());
        if (moved == m_segmentWire->route())
            m_segmentWire->clearPreview();
        else
            m_segmentWire->setPreview(moved);
        event->accept();
        return;
    }
    m_dragging = event->buttons() & Qt::LeftButton;
    // A hand's tremor in a click is no drag: nothing moves until the mouse
    // has gone as far as a drag starts from.
    if (m_dragging && !m_dragStarted) {
        m_dragStarted = (event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton))
                                .manhattanLength()
                >= QApplication::startDragDistance();
        if (!m_dragStarted) {
            m_dragging = false;
            event->accept();
            return;
        }
    }
    QGraphicsScene::mouseMoveEvent(event);
    if (m_dragStarted)
        m_dropTarget.trackMoved(event->scenePos());
    m_dragging = false;
}

void CFBDDiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_drawnWire) {
        delete m_drawnWire;
        m_drawnWire = nullptr;
        clearTargets();
        const CFBDPinRef target = pinAt(event->scenePos());
        const bool rewiring = m_rewiring;
        m_rewiring = false;
        const CFBDPinRef original {m_rewired.toId, false, m_rewired.toPin};
        if (rewiring && target.isValid() && !(target == original))
            m_editor->reconnect(m_rewired, target);
        else if (!rewiring && target.isValid() && !(target == m_wireStart))
            m_editor->connectPins(m_wireStart, target);
        event->accept();
        return;
    }
    if (m_segmentWire) {
        CFBDWireItem *wire = m_segmentWire;
        const QVector<QPointF> moved = wire->routeWithSegmentMoved(m_segment, event->scenePos());
        endSegmentDrag();
        if (moved != wire->route())
            m_editor->moveWireSegment(wire->wire(), CFBDWireItem::storedPoints(moved));
        event->accept();
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);

    QHash<qint64, QPointF> moved;
    const QList<QGraphicsItem *> items = selectedItems();
    for (QGraphicsItem *item : items) {
        if (item->type() != CFBDBlockItem::Type)
            continue;
        auto *block = static_cast<CFBDBlockItem *>(item);
        const CFBDElement *element = m_editor->canvasModel()->diagram().element(block->localId());
        if (element && element->position != block->pos())
            moved.insert(block->localId(), block->pos());
    }
    // One unwired block let go on a wire or by a free output wires itself in.
    const CFBDWireInsertion::Target target = m_dropTarget.take();
    if (target.isValid() && moved.size() == 1) {
        if (!m_editor->moveWired(moved.cbegin().key(), moved.cbegin().value(), target))
            restorePositions();
    } else if (!moved.isEmpty() && !m_editor->moveElements(moved)) {
        restorePositions();
    }
}

void CFBDDiagramScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (CFBDBlockItem *block = blockAt(event->scenePos())) {
        emit renameRequested(block->localId());
        event->accept();
        return;
    }
    QGraphicsScene::mouseDoubleClickEvent(event);
}

void CFBDDiagramScene::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && (m_drawnWire || m_segmentWire)) {
        cancelInteraction();
        event->accept();
        return;
    }
    const QList<qint64> selected = selectedElements();
    if (!selected.isEmpty() && m_editor->isReadWrite() && event->modifiers() == Qt::NoModifier) {
        const QSizeF step = CFBDDiagramGrid::nudge(m_editor->canvasModel()->diagram().grid);
        QPointF delta;
        switch (event->key()) {
        case Qt::Key_Left:
            delta = QPointF(-step.width(), 0);
            break;
        case Qt::Key_Right:
            delta = QPointF(step.width(), 0);
            break;
        case Qt::Key_Up:
            delta = QPointF(0, -step.height());
            break;
        case Qt::Key_Down:
            delta = QPointF(0, step.height());
            break;
        default:
            break;
        }
        if (!delta.isNull()) {
            m_editor->nudge(selected, delta);
            event->accept();
            return;
        }
    }
    // Reached only when the window's Delete action did not take the key,
    // as when editing is not permitted; the editor says why.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && !selectedItems().isEmpty()) {
        m_editor->removeItems(selectedElements(), selectedWires());
        event->accept();
        return;
    }
    QGraphicsScene::keyPressEvent(event);
}

void CFBDDiagramScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    const bool wanted
            = m_sheet && event->mimeData()->hasFormat(blockMimeType()) && m_editor->isReadWrite();
    event->setAccepted(wanted);
    if (wanted)
        event->acceptProposedAction();
}

void CFBDDiagramScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    dragEnterEvent(event);
    if (event->isAccepted())
        m_dropTarget.trackNew(QString::fromUtf8(event->mimeData()->data(blockMimeType())),
                              event->scenePos());
    else
        m_dropTarget.clear();
}

void CFBDDiagramScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    m_dropTarget.clear();
    QGraphicsScene::dragLeaveEvent(event);
}

void CFBDDiagramScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (!m_sheet || !event->mimeData()->hasFormat(blockMimeType())) {
        event->ignore();
        return;
    }
    const QString typeName = QString::fromUtf8(event->mimeData()->data(blockMimeType()));
    // On a wire or by a free output: placed and wired in one step.
    m_dropTarget.trackNew(typeName, event->scenePos());
    const CFBDWireInsertion::Target target = m_dropTarget.take();
    const qint64 id = target.isValid() ? m_editor->placeWired(typeName, event->scenePos(), target)
                                       : m_editor->placeBlock(typeName, event->scenePos());
    event->setAccepted(id >= 0);
    if (id >= 0) {
        event->acceptProposedAction();
        selectElements({id});
    }
}
