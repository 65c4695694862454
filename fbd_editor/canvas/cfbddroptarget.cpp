#include "canvas/cfbddroptarget.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdcanvasediting.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbdwireitem.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "layout/cfbdblockgeometry.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qset.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qgraphicsitem.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// How near an input must come to a free output to be wired to it.
const qreal reach = 25;

} // namespace

CFBDDropTarget::CFBDDropTarget(CFBDDiagramScene *scene, const CFBDCanvasEditing *editor)
    : m_scene(scene), m_editor(editor)
{
}

void CFBDDropTarget::trackNew(const QString &typeName, const QPointF &at)
{
    const CFBDDiagram &diagram = m_editor->canvasModel()->diagram();
    const CFBDBlockType *type = CFBDBlockLibrary::find(typeName);
    if (!type && diagram.project)
        type = diagram.project->blockType(typeName);
    if (!type) {
        clear();
        return;
    }
    CFBDElement element = CFBDBlockLibrary::instantiate(*type);
    element.localId = diagram.nextLocalId();
    element.position = at;
    track(element, at);
}

void CFBDDropTarget::trackMoved(const QPointF &mouse)
{
    // The cheap questions first: this runs on every move of every drag.
    QGraphicsItem *grabber = m_scene->mouseGrabberItem();
    const auto *block = grabber && grabber->type() == CFBDBlockItem::Type
            ? static_cast<const CFBDBlockItem *>(grabber)
            : nullptr;
    if (!block || !block->wires().isEmpty() || m_scene->selectedItems().size() != 1
        || !block->isSelected()) {
        clear();
        return;
    }
    CFBDElement element = block->element();
    element.position = block->pos();
    track(element, mouse);
}

void CFBDDropTarget::track(const CFBDElement &element, const QPointF &mouse)
{
    CFBDWireInsertion::Target found;
    if (const CFBDWireItem *wire = m_scene->wireAt(mouse))
        found.wire = wire->wire();
    const CFBDDiagram &diagram = m_editor->canvasModel()->diagram();
    if (!found.isWire()) {
        // The outputs in reach, nearest first; the wires are looked at only
        // when there are any, so that a drag over empty sheet costs nothing.
        struct Near
        {
            qreal distance;
            CFBDPinRef output;
            int input;
        };
        std::vector<Near> near;
        for (int i = 0; i < element.inputs.size(); ++i) {
            const QPointF input = element.position + CFBDBlockGeometry::inputPoint(element, i);
            const QRectF around(input - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
            const QList<QGraphicsItem *> items = m_scene->items(around);
            for (const QGraphicsItem *item : items) {
                if (item->type() != CFBDBlockItem::Type)
                    continue;
                const auto *block = static_cast<const CFBDBlockItem *>(item);
                if (block->localId() == element.localId)
                    continue;
                for (int j = 0; j < block->element().outputs.size(); ++j) {
                    const qreal distance = QLineF(block->pinScenePos(true, j), input).length();
                    if (distance < reach)
                        near.push_back({distance, CFBDPinRef {block->localId(), true, j}, i});
                }
            }
        }
        if (!near.empty()) {
            // Ties by input, then output, so that the same drop always picks
            // the same pin.
            std::sort(near.begin(), near.end(), [](const Near &a, const Near &b) {
                return std::tie(a.distance, a.input, a.output.elementId, a.output.index)
                        < std::tie(b.distance, b.input, b.output.elementId, b.output.index);
            });
            QSet<QPair<qint64, int>> fed;
            for (const CFBDWire &wire : diagram.wires)
                fed.insert(qMakePair(wire.fromId, wire.fromPin));
            for (const Near &each : near) {
                if (!fed.contains(qMakePair(each.output.elementId, each.output.index))) {
                    found.output = each.output;
                    found.input = each.input;
                    break;
                }
            }
        }
    }
    if (found == m_target && (m_mark || !found.isValid()))
        return;
    m_target = found;
    m_fits = false;
    if (found.isValid()) {
        CFBDDiagram trial = diagram;
        if (!trial.element(element.localId))
            trial.elements.insert(element.localId, element);
        m_fits = !CFBDWireInsertion::wires(trial, element.localId, found).isEmpty();
    }
    show();
}

void CFBDDropTarget::show()
{
    delete m_mark;
    m_mark = nullptr;
    if (!m_target.isValid())
        return;
    const CFBDStyle &style = m_scene->canvasStyle();
    QColor colour = style.colour(m_fits ? CFBDStyle::TargetFits : CFBDStyle::TargetRefusedFill);
    QPen pen(colour, 3 * style.width(CFBDStyle::WireWidth) + 2, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    if (m_target.isWire()) {
        const CFBDWireItem *wire = m_scene->wireItemInto(m_target.wire.toId, m_target.wire.toPin);
        if (!wire)
            return;
        colour.setAlpha(150);
        pen.setColor(colour);
        auto *path = new QGraphicsPathItem(wire->mapToScene(wire->path()));
        path->setPen(pen);
        m_mark = path;
    } else {
        const CFBDBlockItem *block = m_scene->itemFor(m_target.output.elementId);
        if (!block)
            return;
        const QPointF at = block->pinScenePos(true, m_target.output.index);
        auto *ring = new QGraphicsEllipseItem(QRectF(at - QPointF(6, 6), QSizeF(12, 12)));
        ring->setPen(pen);
        m_mark = ring;
    }
    m_mark->setData(0, QStringLiteral("dropTarget"));
    m_mark->setData(1, m_fits);
    m_mark->setZValue(3);
    m_mark->setAcceptedMouseButtons(Qt::NoButton);
    m_scene->addItem(m_mark);
}

CFBDWireInsertion::Target CFBDDropTarget::take()
{
    CFBDWireInsertion::Target taken = m_target;
    clear();
    return taken;
}

void CFBDDropTarget::clear()
{
    delete m_mark;
    m_mark = nullptr;
    m_target = CFBDWireInsertion::Target();
    m_fits = false;
}
