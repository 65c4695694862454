#include "canvas/cfbdblockitem.h"

#include "canvas/cfbditemgrid.h"
#include "canvas/cfbdwireitem.h"
#include "layout/cfbdblockgeometry.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qgraphicssceneevent.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <initializer_list>

namespace {

const QColor outline(0x33, 0x3b, 0x46);
const QColor selectedOutline(0x1f, 0x6f, 0xd1);
const QColor blockFill(0xff, 0xff, 0xf4);
const QColor variableFill(0xee, 0xf4, 0xff);
const QColor linkFill(0xe6, 0xf5, 0xe6);
const QColor commentFill(0xff, 0xf9, 0xd6);
const QColor quiet(0x6b, 0x73, 0x7f);
const QColor errorMark(0xd0, 0x30, 0x30);
const QColor warningMark(0xe0, 0x8a, 0x00);
const QColor allowedMark(0x1a, 0x9a, 0x3a);

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDBlockItem", text);
}

QFont pixelFont(const QFont &base, int pixels, bool bold = false)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPolygonF polygon(std::initializer_list<QPointF> points)
{
    QPolygonF shape;
    for (const QPointF &point : points)
        shape << point;
    return shape;
}

// The problem mark around the outline, with room for its pen.
QRectF markRect(const QSizeF &size)
{
    return QRectF(QPointF(), size).adjusted(-4, -4, 4, 4);
}

} // namespace

CFBDBlockItem::CFBDBlockItem(const CFBDElement &element)
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setZValue(element.kind == CFBDElement::Comment ? 0.2 : 1);
    setElement(element);
}

CFBDBlockItem::~CFBDBlockItem()
{
    // Leave the grid while the scene is still known.
    if (m_gridScene)
        CFBDItemGrid::remove(m_gridScene, CFBDItemGrid::Elements, this);
}

void CFBDBlockItem::updateGrid()
{
    const QGraphicsScene *now = scene();
    if (m_gridScene && m_gridScene != now)
        CFBDItemGrid::remove(m_gridScene, CFBDItemGrid::Elements, this);
    m_gridScene = now;
    if (now)
        CFBDItemGrid::place(now, CFBDItemGrid::Elements, this, sceneBody());
}

QVector<CFBDBlockItem *> CFBDBlockItem::itemsIn(const QGraphicsScene *scene, const QRectF &rect,
                                                int limit)
{
    QVector<CFBDBlockItem *> found;
    const QVector<QGraphicsItem *> near = CFBDItemGrid::near(scene, CFBDItemGrid::Elements, rect);
    for (QGraphicsItem *item : near) {
        auto *block = static_cast<CFBDBlockItem *>(item);
        if (!block->sceneBody().intersects(rect))
            continue;
        found.append(block);
        if (found.size() >= limit)
            break;
    }
    return found;
}

void CFBDBlockItem::setProjectType(bool projectType)
{
    m_projectType = projectType;
    m_unknownType = m_element.kind == CFBDElement::Block && !m_projectType
            && !CFBDBlockLibrary::find(m_element.typeName);
    update();
}

void CFBDBlockItem::setElement(const CFBDElement &element)
{
    prepareGeometryChange();
    m_element = element;
    m_size = CFBDBlockGeometry::size(element);
    m_bounds = CFBDBlockGeometry::bounds(element);
    m_unknownType = element.kind == CFBDElement::Block && !m_projectType
            && !CFBDBlockLibrary::find(element.typeName);
    const bool moved = pos() != element.position;
    setPos(element.position);
    // Pins may have moved within the outline even where the element did not.
    if (!moved) {
        updateGrid();
        updateWires();
    }
    update();
}

QRectF CFBDBlockItem::sceneBody() const
{
    return QRectF(scenePos(), m_size);
}

void CFBDBlockItem::setProblems(const QVector<CFBDProblem> &problems)
{
    m_problems = problems;
    update();
}

void CFBDBlockItem::setPinHints(const QVector<PinHint> &inputs, const QVector<PinHint> &outputs)
{
    if (inputs == m_inputHints && outputs == m_outputHints)
        return;
    m_inputHints = inputs;
    m_outputHints = outputs;
    update();
}

CFBDBlockItem::PinHint CFBDBlockItem::pinHint(bool output, int index) const
{
    return (output ? m_outputHints : m_inputHints).value(index, NoHint);
}

QRectF CFBDBlockItem::boundingRect() const
{
    return m_marked ? m_bounds | markRect(m_size) : m_bounds;
}

void CFBDBlockItem::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    prepareGeometryChange();
    m_marked = marked;
    update();
}

void CFBDBlockItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const qreal detail = option->levelOfDetailFromTransform(painter->worldTransform());
    const bool selected = option->state & QStyle::State_Selected;
    painter->setPen(QPen(selected ? selectedOutline : outline, selected ? 2 : 1));
    // Sized in scene units, so that text keeps to the widths the geometry
    // gives whatever the desktop's font.
    painter->setFont(pixelFont(painter->font(), 11));
    // Text is unreadable when zoomed far out and costs most of the drawing.
    const bool withText = detail >= 0.4;

    switch (m_element.kind) {
    case CFBDElement::Block:
        paintBlock(painter, withText);
        break;
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        paintVariable(painter, withText);
        break;
    case CFBDElement::Connector:
    case CFBDElement::Continuation:
        paintLink(painter, withText);
        break;
    case CFBDElement::Comment:
        paintComment(painter, withText);
        break;
    case CFBDElement::Jump:
    case CFBDElement::Label:
    case CFBDElement::Return:
        paintJumpLabelReturn(painter, withText);
        break;
    }
    paintMarks(painter, selected);
    if (m_marked) {
        painter->setPen(QPen(errorMark, 1.5, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(markRect(m_size));
    }
}

void CFBDBlockItem::paintBlock(QPainter *painter, bool withText)
{
    const QRectF body(QPointF(0, 0), m_size);
    painter->setBrush(blockFill);
    painter->drawRect(body);
    for (int i = 0; i < m_element.inputs.size(); ++i)
        paintPin(painter, false, i, withText);
    for (int i = 0; i < m_element.outputs.size(); ++i)
        paintPin(painter, true, i, withText);
    if (!withText)
        return;
    painter->save();
    painter->setFont(pixelFont(painter->font(), 11, true));
    painter->drawText(QRectF(0, 2, body.width(), 16), Qt::AlignCenter | Qt::TextSingleLine,
                      m_element.typeName);
    painter->restore();
    if (!m_element.name.isEmpty()) {
        const QString name = painter->fontMetrics().elidedText(m_element.name, Qt::ElideRight,
                                                               int(m_bounds.width()));
        painter->drawText(QRectF(m_bounds.left(), -18, m_bounds.width(), 16),
                          Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, name);
    }
}

void CFBDBlockItem::paintVariable(QPainter *painter, bool withText)
{
    const QRectF body(QPointF(0, 0), m_size);
    painter->setBrush(variableFill);
    painter->drawRoundedRect(body, 4, 4);
    for (int i = 0; i < m_element.inputs.size(); ++i)
        paintPin(painter, false, i, false);
    for (int i = 0; i < m_element.outputs.size(); ++i)
        paintPin(painter, true, i, false);
    if (withText) {
        const QRectF room = body.adjusted(4, 0, -4, 0);
        const QString text = painter->fontMetrics().elidedText(m_element.name, Qt::ElideRight,
                                                               int(room.width()));
        painter->drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void CFBDBlockItem::paintLink(QPainter *painter, bool withText)
{
    // An arrow-shaped name plate: the connector points on to where the
    // value goes, the continuation takes it in through its notch.
    const qreal w = m_size.width(), h = m_size.height(), tip = h / 2;
    const bool connector = m_element.kind == CFBDElement::Connector;
    QPolygonF shape;
    shape << QPointF(0, 0) << QPointF(w - tip, 0) << QPointF(w, h / 2) << QPointF(w - tip, h)
          << QPointF(0, h);
    if (!connector)
        shape << QPointF(tip, h / 2);
    painter->setBrush(linkFill);
    painter->drawPolygon(shape);
    for (int i = 0; i < m_element.inputs.size(); ++i)
        paintPin(painter, false, i, false);
    for (int i = 0; i < m_element.outputs.size(); ++i)
        paintPin(painter, true, i, false);
    if (withText) {
        const QRectF room(connector ? 4 : tip, 0, w - tip - (connector ? 4 : tip), h);
        const QString text = painter->fontMetrics().elidedText(m_element.name, Qt::ElideRight,
                                                               int(room.width()));
        painter->drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void CFBDBlockItem::paintComment(QPainter *painter, bool withText)
{
    const qreal w = m_size.width(), h = m_size.height(), fold = std::min({10.0, w, h});
    QPolygonF sheet;
    sheet << QPointF(0, 0) << QPointF(w - fold, 0) << QPointF(w, fold) << QPointF(w, h)
          << QPointF(0, h);
    const QPen pen = painter->pen();
    QPen thin(pen.color() == outline ? quiet : pen.color(), pen.widthF());
    painter->setPen(thin);
    painter->setBrush(commentFill);
    painter->drawPolygon(sheet);
    painter->drawPolyline(
            polygon({QPointF(w - fold, 0), QPointF(w - fold, fold), QPointF(w, fold)}));
    if (!withText)
        return;
    painter->save();
    const QRectF room(QPointF(6, 4),
                      QSizeF(std::max(0.0, w - 12 - fold / 2), std::max(0.0, h - 8)));
    painter->setClipRect(room);
    painter->setPen(outline);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_element.name);
    painter->restore();
}

void CFBDBlockItem::paintJumpLabelReturn(QPainter *painter, bool withText)
{
    const qreal h = m_size.height(), y = h / 2;
    for (int i = 0; i < m_element.inputs.size(); ++i)
        paintPin(painter, false, i, false);
    if (m_element.kind == CFBDElement::Jump) {
        // ---->> LABEL
        painter->drawLine(QPointF(0, y), QPointF(12, y));
        painter->setBrush(painter->pen().color());
        for (qreal x : {10.0, 17.0})
            painter->drawPolygon(
                    polygon({QPointF(x, y - 5), QPointF(x + 7, y), QPointF(x, y + 5)}));
        if (withText)
            painter->drawText(QRectF(26, 0, m_size.width() - 26, h),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              m_element.name);
        return;
    }
    if (!withText)
        return;
    painter->save();
    painter->setFont(pixelFont(painter->font(), 11, true));
    if (m_element.kind == CFBDElement::Label) {
        painter->drawText(QRectF(QPointF(4, 0), m_size),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          m_element.name + QLatin1Char(':'));
    } else {
        painter->drawText(QRectF(QPointF(0, 0), m_size), Qt::AlignCenter | Qt::TextSingleLine,
                          QStringLiteral("<RETURN>"));
    }
    painter->restore();
}

void CFBDBlockItem::paintPin(QPainter *painter, bool output, int index, bool withName)
{
    const CFBDPin &pin = output ? m_element.outputs.at(index) : m_element.inputs.at(index);
    if (pin.hidden)
        return;
    const QPointF end = output ? CFBDBlockGeometry::outputPoint(m_element, index)
                               : CFBDBlockGeometry::inputPoint(m_element, index);
    const PinHint hint = pinHint(output, index);
    if (hint == Allowed) {
        painter->save();
        painter->setPen(QPen(allowedMark, 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(end, 4, 4);
        painter->restore();
    }
    painter->save();
    if (hint == Refused)
        painter->setOpacity(0.25);
    paintPinBody(painter, output, index, withName);
    painter->restore();
}

void CFBDBlockItem::paintPinBody(QPainter *painter, bool output, int index, bool withName)
{
    const CFBDPin &pin = output ? m_element.outputs.at(index) : m_element.inputs.at(index);
    const QPointF end = output ? CFBDBlockGeometry::outputPoint(m_element, index)
                               : CFBDBlockGeometry::inputPoint(m_element, index);
    const qreal y = end.y();
    const qreal side = output ? m_size.width() : 0;
    const qreal outward = output ? 1 : -1;
    qreal stubStart = side;
    if (pin.negated) {
        // The negation circle sits on the outline, the stub beyond it.
        painter->save();
        painter->setBrush(Qt::white);
        painter->drawEllipse(QPointF(side + outward * 3, y), 3, 3);
        painter->restore();
        stubStart = side + outward * 6;
    }
    painter->drawLine(QPointF(stubStart, y), end);

    // Edge marks inside the outline: ">" rising, "<" falling.
    qreal nameIndent = 4;
    if (pin.edge != CFBDPin::NoEdge) {
        const qreal x0 = output ? side - 7 : side + 1;
        const bool rising = pin.edge == CFBDPin::Rising;
        const qreal tipX = rising ? x0 + 6 : x0;
        const qreal baseX = rising ? x0 : x0 + 6;
        painter->drawPolyline(
                polygon({QPointF(baseX, y - 5), QPointF(tipX, y), QPointF(baseX, y + 5)}));
        nameIndent += 8;
    }
    if (pin.storage != CFBDPin::NoStorage && withName) {
        painter->save();
        painter->setFont(pixelFont(painter->font(), 8, true));
        const QString mark
                = pin.storage == CFBDPin::Set ? QStringLiteral("(S)") : QStringLiteral("(R)");
        const qreal middle = (stubStart + end.x()) / 2;
        painter->drawText(QRectF(middle - 10, y - 12, 20, 10), Qt::AlignCenter | Qt::TextSingleLine,
                          mark);
        painter->restore();
    }
    if (!withName || pin.name.isEmpty())
        return;
    // The output half of an in-out pin is named on the input side, with a
    // line across the block between the two.
    if (output && pin.inOut) {
        for (const CFBDPin &input : m_element.inputs) {
            if (input.inOut && input.name == pin.name)
                return;
        }
    }
    const qreal half = m_size.width() / 2 - 4;
    const QRectF label(output ? m_size.width() / 2 : nameIndent, y - 8,
                       output ? half - (nameIndent - 4) : half, 16);
    painter->drawText(label,
                      (output ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter
                              | Qt::TextSingleLine,
                      pin.name);
    if (!output && pin.inOut) {
        const qreal from = nameIndent + painter->fontMetrics().horizontalAdvance(pin.name) + 3;
        if (from < m_size.width() - 4) {
            painter->save();
            painter->setPen(QPen(quiet, 1, Qt::DotLine));
            painter->drawLine(QPointF(from, y), QPointF(m_size.width() - 2, y));
            painter->restore();
        }
    }
}

void CFBDBlockItem::paintMarks(QPainter *painter, bool selected)
{
    const QRectF body(QPointF(0, 0), m_size);
    const bool outlined = m_element.kind == CFBDElement::Jump
            || m_element.kind == CFBDElement::Label || m_element.kind == CFBDElement::Return;
    if (selected && outlined) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(selectedOutline, 1, Qt::DashLine));
        painter->drawRect(body.adjusted(-2, -2, 2, 2));
        painter->restore();
    }
    if (m_element.executionOrderId > 0) {
        painter->save();
        painter->setFont(pixelFont(painter->font(), 9));
        painter->setPen(quiet);
        painter->drawText(QRectF(0, m_size.height() + 1, m_size.width(), 13),
                          Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                          QString::number(m_element.executionOrderId));
        painter->restore();
    }
    bool error = false;
    for (const CFBDProblem &problem : m_problems)
        error = error || problem.severity == CFBDProblem::Error;
    if (!m_problems.isEmpty()) {
        painter->save();
        QColor mark = error ? errorMark : warningMark;
        mark.setAlpha(170);
        painter->setPen(QPen(mark, 2.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(body.adjusted(-3, -3, 3, 3), 3, 3);
        painter->restore();
    }
    if (m_unknownType) {
        // A warning triangle on the top right corner.
        painter->save();
        const qreal x = m_size.width() - 8;
        painter->setPen(QPen(warningMark.darker(130), 1));
        painter->setBrush(warningMark);
        painter->drawPolygon(polygon({QPointF(x - 7, -2), QPointF(x + 7, -2), QPointF(x, -15)}));
        painter->setPen(QPen(Qt::white, 1.6));
        painter->drawLine(QPointF(x, -11), QPointF(x, -6.5));
        painter->drawPoint(QPointF(x, -4));
        painter->restore();
    }
}

CFBDPinRef CFBDBlockItem::pinAt(const QPointF &pos) const
{
    CFBDPinRef found;
    const int stub = CFBDBlockGeometry::stub;
    for (int side = 0; side < 2; ++side) {
        const bool output = side == 1;
        const QVector<CFBDPin> &pins = output ? m_element.outputs : m_element.inputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (pins.at(i).hidden)
                continue;
            const QPointF end = output ? CFBDBlockGeometry::outputPoint(m_element, i)
                                       : CFBDBlockGeometry::inputPoint(m_element, i);
            // The stub, and a little of the outline it meets.
            const qreal reach = stub + 6;
            const QRectF area = output ? QRectF(end.x() - reach, end.y() - 6, reach + 4, 12)
                                       : QRectF(end.x() - 4, end.y() - 6, reach + 4, 12);
            if (area.contains(pos)) {
                found.elementId = m_element.localId;
                found.output = output;
                found.index = i;
                return found;
            }
        }
    }
    return found;
}

QPointF CFBDBlockItem::pinScenePos(bool output, int index) const
{
    return mapToScene(output ? CFBDBlockGeometry::outputPoint(m_element, index)
                             : CFBDBlockGeometry::inputPoint(m_element, index));
}

QString CFBDBlockItem::pinToolTip(bool output, int index) const
{
    const QVector<CFBDPin> &pins = output ? m_element.outputs : m_element.inputs;
    if (index < 0 || index >= pins.size())
        return QString();
    const CFBDPin &pin = pins.at(index);
    const QString name = pin.name.isEmpty() ? m_element.name : pin.name;
    QStringList qualifiers;
    if (pin.inOut)
        qualifiers << tr("in-out");
    if (pin.negated)
        qualifiers << tr("negated");
    if (pin.edge == CFBDPin::Rising)
        qualifiers << tr("rising edge");
    else if (pin.edge == CFBDPin::Falling)
        qualifiers << tr("falling edge");
    if (pin.storage == CFBDPin::Set)
        qualifiers << tr("set");
    else if (pin.storage == CFBDPin::Reset)
        qualifiers << tr("reset");
    QString text = QStringLiteral("%1: %2").arg(name, CFBDPinType::name(pin.type));
    if (!qualifiers.isEmpty())
        text += QStringLiteral(" (%1)").arg(qualifiers.join(QStringLiteral(", ")));
    return text;
}

QString CFBDBlockItem::toolTipAt(const QPointF &pos) const
{
    const CFBDPinRef pin = pinAt(pos);
    if (pin.isValid())
        return pinToolTip(pin.output, pin.index);
    QStringList lines;
    if (m_unknownType)
        lines << tr("Unknown block type %1: drawn with the pins the file gives it")
                         .arg(m_element.typeName);
    for (const CFBDProblem &problem : m_problems)
        lines << (problem.severity == CFBDProblem::Error ? tr("Error: %1") : tr("Warning: %1"))
                         .arg(problem.text);
    return lines.join(QLatin1Char('\n'));
}

void CFBDBlockItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setToolTip(toolTipAt(event->pos()));
    QGraphicsItem::hoverMoveEvent(event);
}

void CFBDBlockItem::attach(CFBDWireItem *wire)
{
    m_wires.append(wire);
    if (wire->fromItem() == this)
        refreshJunctions(wire->wire().fromPin);
}

void CFBDBlockItem::detach(CFBDWireItem *wire)
{
    m_wires.removeAll(wire);
    if (wire->fromItem() == this)
        refreshJunctions(wire->wire().fromPin);
}

void CFBDBlockItem::refreshJunctions(int outputPin)
{
    QVector<CFBDWireItem *> siblings;
    for (CFBDWireItem *wire : qAsConst(m_wires)) {
        if (wire->fromItem() == this && wire->wire().fromPin == outputPin)
            siblings.append(wire);
    }
    for (CFBDWireItem *wire : qAsConst(siblings))
        wire->updateJunctions(siblings);
}

void CFBDBlockItem::updateWires()
{
    for (CFBDWireItem *wire : qAsConst(m_wires))
        wire->updatePath();
}

QVariant CFBDBlockItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange)
        return CFBDBlockGeometry::snap(value.toPointF());
    if (change == ItemPositionHasChanged) {
        updateGrid();
        updateWires();
    }
    if (change == ItemSceneHasChanged)
        updateGrid();
    return QGraphicsItem::itemChange(change, value);
}
