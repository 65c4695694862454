#include "canvas/cfbdblockitem.h"

#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbditemgrid.h"
#include "canvas/cfbdwireitem.h"
#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbddiagramgrid.h"
#include "layout/cfbdwirejunctions.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qgraphicssceneevent.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <initializer_list>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDBlockItem", text);
}

// What an item shows whose element the model no longer holds.
const CFBDElement &noElement()
{
    static const CFBDElement none;
    return none;
}

bool unknownType(const CFBDElement &element, bool projectType)
{
    return element.kind == CFBDElement::Block && !projectType
            && !CFBDBlockLibrary::find(element.typeName);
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

// The keyboard's frame, outside the problem mark, with room for its pen.
QRectF keyboardFrameRect(const QSizeF &size)
{
    return QRectF(QPointF(), size).adjusted(-6, -6, 6, 6);
}

} // namespace

CFBDBlockItem::CFBDBlockItem(const CFBDDiagramModel *model, qint64 id, const CFBDStyle &style)
    : m_model(model), m_id(id), m_style(style)
{
    setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    const CFBDElement &element = this->element();
    setZValue(element.kind == CFBDElement::Comment ? 0.2 : 1);
    adopt(element);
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
    // The search stops at the limit: a wire across a thousand blocks asks
    // for a few of them, not for all.
    QVector<CFBDBlockItem *> found;
    const QVector<QGraphicsItem *> near = CFBDItemGrid::near(
            scene, CFBDItemGrid::Elements, rect, limit, {}, [&rect](QGraphicsItem *item) {
                return static_cast<CFBDBlockItem *>(item)->sceneBody().intersects(rect);
            });
    for (QGraphicsItem *item : near)
        found.append(static_cast<CFBDBlockItem *>(item));
    return found;
}

const CFBDElement &CFBDBlockItem::element() const
{
    const CFBDElement *found = m_model->diagram().element(m_id);
    return found ? *found : noElement();
}

void CFBDBlockItem::setProjectType(bool projectType)
{
    prepareGeometryChange();
    m_projectType = projectType;
    m_unknownType = unknownType(element(), m_projectType);
    m_bounds = bounds(element());
    update();
}

QRectF CFBDBlockItem::bounds(const CFBDElement &element) const
{
    const QRectF drawn = CFBDBlockGeometry::bounds(element);
    if (!m_unknownType)
        return drawn;
    const qreal x = warningX(element);
    return drawn | QRectF(x - 9, -17, 18, 17);
}

void CFBDBlockItem::setStyle(const CFBDStyle &style)
{
    m_style = style;
    update();
}

void CFBDBlockItem::refresh()
{
    adopt(element());
}

void CFBDBlockItem::adopt(const CFBDElement &element)
{
    prepareGeometryChange();
    m_size = CFBDBlockGeometry::size(element);
    m_unknownType = unknownType(element, m_projectType);
    m_bounds = bounds(element);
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

QRectF CFBDBlockItem::sceneOutline() const
{
    const CFBDElement &element = this->element();
    if (element.kind != CFBDElement::Block || element.name.isEmpty())
        return sceneBody();
    return sceneBody().adjusted(0, -16, 0, 0);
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
    // A chosen pin's ring reaches past the stub's end.
    prepareGeometryChange();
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
    QRectF bounds = m_marked ? m_bounds | markRect(m_size) : m_bounds;
    if (m_inputHints.contains(Chosen) || m_outputHints.contains(Chosen))
        bounds.adjust(-4, -4, 4, 4);
    return m_keyboardFocus ? bounds | keyboardFrameRect(m_size).adjusted(-1, -1, 1, 1) : bounds;
}

void CFBDBlockItem::setKeyboardFocus(bool focus)
{
    if (focus == m_keyboardFocus)
        return;
    prepareGeometryChange();
    m_keyboardFocus = focus;
    update();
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
    const CFBDStyle &style = m_style;
    const Ink ink {element(), style.pen(selected ? CFBDStyle::SelectedPen : CFBDStyle::OutlinePen),
                   style.pen(selected ? CFBDStyle::SelectedPen : CFBDStyle::TextPen)};
    painter->setPen(ink.line);
    painter->setFont(style.font(CFBDStyle::TextFont));
    // Text is unreadable when zoomed far out and costs most of the drawing.
    const bool withText = detail >= 0.4;

    switch (ink.element.kind) {
    case CFBDElement::Block:
        paintBlock(painter, ink, withText);
        break;
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        paintVariable(painter, ink, withText);
        break;
    case CFBDElement::Connector:
    case CFBDElement::Continuation:
        paintLink(painter, ink, withText);
        break;
    case CFBDElement::Comment:
        paintComment(painter, ink, selected, withText);
        break;
    case CFBDElement::Jump:
    case CFBDElement::Label:
    case CFBDElement::Return:
        paintJumpLabelReturn(painter, ink, withText);
        break;
    }
    paintMarks(painter, ink.element, selected);
    if (m_marked) {
        painter->setPen(style.pen(CFBDStyle::MarkedPen));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(markRect(m_size));
    }
    if (m_keyboardFocus) {
        QPen frame = style.pen(CFBDStyle::SelectionFramePen);
        frame.setStyle(Qt::DotLine);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(keyboardFrameRect(m_size));
    }
}

void CFBDBlockItem::paintPins(QPainter *painter, const Ink &ink, bool withNames)
{
    for (int i = 0; i < ink.element.inputs.size(); ++i)
        paintPin(painter, ink, false, i, withNames);
    for (int i = 0; i < ink.element.outputs.size(); ++i)
        paintPin(painter, ink, true, i, withNames);
}

void CFBDBlockItem::paintBlock(QPainter *painter, const Ink &ink, bool withText)
{
    const CFBDElement &element = ink.element;
    const QRectF body(QPointF(0, 0), m_size);
    painter->setBrush(m_style.brush(CFBDStyle::BlockFill));
    painter->drawRect(body);
    paintPins(painter, ink, withText);
    if (!withText)
        return;
    painter->setPen(ink.text);
    painter->save();
    painter->setFont(m_style.font(CFBDStyle::TitleFont));
    painter->drawText(QRectF(0, 2, body.width(), 16), Qt::AlignCenter | Qt::TextSingleLine,
                      element.typeName);
    painter->restore();
    if (!element.name.isEmpty()) {
        // Centred over the block; the warning mark stands after it.
        const QRectF room = nameRoom(element);
        const QString name = painter->fontMetrics().elidedText(element.name, Qt::ElideRight,
                                                               int(room.width()));
        painter->drawText(room, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, name);
    }
}

QRectF CFBDBlockItem::nameRoom(const CFBDElement &element) const
{
    const QRectF bounds = CFBDBlockGeometry::bounds(element);
    return QRectF(bounds.left(), -18, bounds.width(), 16);
}

qreal CFBDBlockItem::warningX(const CFBDElement &element) const
{
    // Right of the instance name where there is one, else over the top
    // right corner.
    if (element.name.isEmpty())
        return m_size.width() - 8;
    const QRectF room = nameRoom(element);
    const qreal width = std::min(
            QFontMetricsF(m_style.font(CFBDStyle::TextFont)).horizontalAdvance(element.name),
            room.width());
    return room.center().x() + width / 2 + 10;
}

void CFBDBlockItem::paintVariable(QPainter *painter, const Ink &ink, bool withText)
{
    const QRectF body(QPointF(0, 0), m_size);
    painter->setBrush(m_style.brush(CFBDStyle::VariableFill));
    painter->drawRoundedRect(body, 4, 4);
    paintPins(painter, ink, false);
    if (withText) {
        const QRectF room = body.adjusted(4, 0, -4, 0);
        const QString text = painter->fontMetrics().elidedText(ink.element.name, Qt::ElideRight,
                                                               int(room.width()));
        painter->setPen(ink.text);
        painter->drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void CFBDBlockItem::paintLink(QPainter *painter, const Ink &ink, bool withText)
{
    // An arrow-shaped name plate: the connector points on to where the
    // value goes, the continuation takes it in through its notch.
    const qreal w = m_size.width(), h = m_size.height(), tip = h / 2;
    const bool connector = ink.element.kind == CFBDElement::Connector;
    QPolygonF shape;
    shape << QPointF(0, 0) << QPointF(w - tip, 0) << QPointF(w, h / 2) << QPointF(w - tip, h)
          << QPointF(0, h);
    if (!connector)
        shape << QPointF(tip, h / 2);
    painter->setBrush(m_style.brush(CFBDStyle::LinkFill));
    painter->drawPolygon(shape);
    paintPins(painter, ink, false);
    if (withText) {
        const QRectF room(connector ? 4 : tip, 0, w - tip - (connector ? 4 : tip), h);
        const QString text = painter->fontMetrics().elidedText(ink.element.name, Qt::ElideRight,
                                                               int(room.width()));
        painter->setPen(ink.text);
        painter->drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void CFBDBlockItem::paintComment(QPainter *painter, const Ink &ink, bool selected, bool withText)
{
    const qreal w = m_size.width(), h = m_size.height(), fold = std::min({10.0, w, h});
    QPolygonF sheet;
    sheet << QPointF(0, 0) << QPointF(w - fold, 0) << QPointF(w, fold) << QPointF(w, h)
          << QPointF(0, h);
    painter->setPen(selected ? ink.line : m_style.pen(CFBDStyle::QuietPen));
    painter->setBrush(m_style.brush(CFBDStyle::CommentFill));
    painter->drawPolygon(sheet);
    painter->drawPolyline(
            polygon({QPointF(w - fold, 0), QPointF(w - fold, fold), QPointF(w, fold)}));
    if (!withText)
        return;
    painter->save();
    const QRectF room = commentRoom();
    painter->setClipRect(QRectF(QPointF(1, 1), m_size - QSizeF(2, 2)));
    painter->setPen(m_style.pen(CFBDStyle::TextPen));
    painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
                      ink.element.name);
    painter->restore();
}

QRectF CFBDBlockItem::commentRoom() const
{
    // Narrow margins: a box a file sized for one line shows that line.
    const qreal fold = std::min({10.0, m_size.width(), m_size.height()});
    return QRectF(QPointF(4, 2),
                  QSizeF(std::max(0.0, m_size.width() - 8 - fold / 2),
                         std::max(0.0, m_size.height() - 4)));
}

bool CFBDBlockItem::commentFits() const
{
    const QRectF room = commentRoom();
    const QRect needed
            = QFontMetrics(m_style.font(CFBDStyle::TextFont))
                      .boundingRect(room.toRect(),
                                    Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs,
                                    element().name);
    return needed.height() <= room.height() + 1 && needed.width() <= room.width() + 1;
}

void CFBDBlockItem::paintJumpLabelReturn(QPainter *painter, const Ink &ink, bool withText)
{
    const CFBDElement &element = ink.element;
    // On the pin's row, which a file may put off the middle.
    const qreal h = m_size.height();
    const qreal y
            = element.inputs.isEmpty() ? h / 2 : CFBDBlockGeometry::inputPoint(element, 0).y();
    const QRectF row(0, y - h / 2, m_size.width(), h);
    for (int i = 0; i < element.inputs.size(); ++i)
        paintPin(painter, ink, false, i, false);
    if (element.kind == CFBDElement::Jump) {
        // ---->> LABEL
        painter->drawLine(QPointF(0, y), QPointF(12, y));
        painter->setBrush(ink.line.brush());
        for (qreal x : {10.0, 17.0})
            painter->drawPolygon(
                    polygon({QPointF(x, y - 5), QPointF(x + 7, y), QPointF(x, y + 5)}));
        if (withText) {
            painter->setPen(ink.text);
            painter->drawText(row.adjusted(26, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, element.name);
        }
        return;
    }
    if (!withText)
        return;
    painter->save();
    painter->setPen(ink.text);
    painter->setFont(m_style.font(CFBDStyle::TitleFont));
    if (element.kind == CFBDElement::Label) {
        painter->drawText(QRectF(QPointF(4, 0), m_size),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          element.name + QLatin1Char(':'));
    } else {
        painter->drawText(row, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("<RETURN>"));
    }
    painter->restore();
}

void CFBDBlockItem::paintPin(QPainter *painter, const Ink &ink, bool output, int index,
                             bool withName)
{
    const CFBDElement &element = ink.element;
    const CFBDPin &pin = output ? element.outputs.at(index) : element.inputs.at(index);
    if (pin.hidden)
        return;
    const PinHint hint = pinHint(output, index);
    if (hint == Allowed || hint == Chosen) {
        const QPointF end = output ? CFBDBlockGeometry::outputPoint(element, index)
                                   : CFBDBlockGeometry::inputPoint(element, index);
        const bool chosen = hint == Chosen;
        painter->save();
        painter->setPen(m_style.pen(chosen ? CFBDStyle::TargetPen : CFBDStyle::PinAllowedPen));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(end, chosen ? 6 : 4, chosen ? 6 : 4);
        painter->restore();
    }
    if (hint != Refused) {
        paintPinBody(painter, ink, output, index, withName);
        return;
    }
    painter->save();
    painter->setOpacity(0.25);
    paintPinBody(painter, ink, output, index, withName);
    painter->restore();
}

void CFBDBlockItem::paintPinBody(QPainter *painter, const Ink &ink, bool output, int index,
                                 bool withName)
{
    const CFBDElement &element = ink.element;
    const CFBDPin &pin = output ? element.outputs.at(index) : element.inputs.at(index);
    const QPointF end = output ? CFBDBlockGeometry::outputPoint(element, index)
                               : CFBDBlockGeometry::inputPoint(element, index);
    const qreal y = end.y();
    const qreal side = output ? m_size.width() : 0;
    const qreal outward = output ? 1 : -1;
    const QPointF tip = stubTip(output, end);
    qreal stubStart = side;
    painter->setPen(ink.line);
    if (pin.negated) {
        // The negation circle sits on the outline, the stub beyond it.
        painter->save();
        painter->setBrush(m_style.brush(CFBDStyle::NegationFill));
        painter->drawEllipse(QPointF(side + outward * 3, y), 3, 3);
        painter->restore();
        stubStart = side + outward * 6;
    }
    // On the outline, a wired pin's stub would lie over its wire's end.
    if (tip == end || !isWired(output, index))
        painter->drawLine(QPointF(stubStart, y), tip);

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
    // A variable's pin has no name, but a set or reset coil shows its mark.
    const bool markOnly = !withName && element.kind != CFBDElement::Block;
    if (!withName && !markOnly)
        return;
    painter->setPen(ink.text);
    if (pin.storage != CFBDPin::NoStorage) {
        painter->save();
        painter->setFont(m_style.font(CFBDStyle::QualifierFont));
        const QString mark
                = pin.storage == CFBDPin::Set ? QStringLiteral("(S)") : QStringLiteral("(R)");
        const qreal middle = (stubStart + tip.x()) / 2;
        painter->drawText(QRectF(middle - 10, y - 12, 20, 10), Qt::AlignCenter | Qt::TextSingleLine,
                          mark);
        painter->restore();
    }
    if (markOnly || pin.name.isEmpty())
        return;
    // The output half of an in-out pin is named on the input side, with a
    // line across the block between the two.
    if (output && pin.inOut) {
        for (const CFBDPin &input : element.inputs) {
            if (input.inOut && input.name == pin.name)
                return;
        }
    }
    const QRectF label = nameRect(element, output, index);
    painter->drawText(
            label,
            (output ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
            painter->fontMetrics().elidedText(pin.name, Qt::ElideRight, int(label.width())));
    if (!output && pin.inOut) {
        const qreal from = nameIndent + painter->fontMetrics().horizontalAdvance(pin.name) + 3;
        if (from < m_size.width() - 4) {
            painter->save();
            painter->setPen(m_style.pen(CFBDStyle::InOutPen));
            painter->drawLine(QPointF(from, y), QPointF(m_size.width() - 2, y));
            painter->restore();
        }
    }
}

void CFBDBlockItem::paintMarks(QPainter *painter, const CFBDElement &element, bool selected)
{
    const CFBDStyle &style = m_style;
    const QRectF body(QPointF(0, 0), m_size);
    const bool outlined = element.kind == CFBDElement::Jump || element.kind == CFBDElement::Label
            || element.kind == CFBDElement::Return;
    if (selected && outlined) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(style.pen(CFBDStyle::SelectionFramePen));
        painter->drawRect(body.adjusted(-2, -2, 2, 2));
        painter->restore();
    }
    if (element.executionOrderId > 0) {
        painter->save();
        painter->setFont(style.font(CFBDStyle::SmallFont));
        painter->setPen(style.pen(CFBDStyle::QuietPen));
        painter->drawText(QRectF(0, m_size.height() + 1, m_size.width(), 13),
                          Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                          QString::number(element.executionOrderId));
        painter->restore();
    }
    bool error = false;
    for (const CFBDProblem &problem : m_problems)
        error = error || problem.severity == CFBDProblem::Error;
    if (!m_problems.isEmpty()) {
        painter->save();
        painter->setPen(style.pen(error ? CFBDStyle::ErrorFramePen : CFBDStyle::WarningFramePen));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(body.adjusted(-3, -3, 3, 3), 3, 3);
        painter->restore();
    }
    if (m_unknownType) {
        // A warning triangle beside the instance name.
        painter->save();
        const qreal x = warningX(element);
        painter->setPen(style.pen(CFBDStyle::WarningEdgePen));
        painter->setBrush(style.brush(CFBDStyle::Warning));
        painter->drawPolygon(polygon({QPointF(x - 7, -2), QPointF(x + 7, -2), QPointF(x, -15)}));
        painter->setPen(style.pen(CFBDStyle::WarningSymbolPen));
        painter->drawLine(QPointF(x, -11), QPointF(x, -6.5));
        painter->drawPoint(QPointF(x, -4));
        painter->restore();
    }
}

CFBDPinRef CFBDBlockItem::pinAt(const QPointF &pos) const
{
    CFBDPinRef found;
    const CFBDElement &element = this->element();
    for (int side = 0; side < 2; ++side) {
        const bool output = side == 1;
        const QVector<CFBDPin> &pins = output ? element.outputs : element.inputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (pins.at(i).hidden)
                continue;
            const QPointF end = output ? CFBDBlockGeometry::outputPoint(element, i)
                                       : CFBDBlockGeometry::inputPoint(element, i);
            // The stub, and a little of the outline it meets.
            const qreal side = output ? m_size.width() : 0;
            const qreal tip = stubTip(output, end).x();
            const QRectF area(QPointF(std::min({side, tip, end.x()}) - 4, end.y() - 6),
                              QPointF(std::max({side, tip, end.x()}) + 4, end.y() + 6));
            if (area.contains(pos)) {
                found.elementId = m_id;
                found.output = output;
                found.index = i;
                return found;
            }
        }
    }
    return found;
}

bool CFBDBlockItem::isWired(bool output, int index) const
{
    return std::any_of(m_wires.cbegin(), m_wires.cend(), [&](const CFBDWireItem *wire) {
        const CFBDWire &ends = wire->wire();
        return output ? wire->fromItem() == this && ends.fromPin == index
                      : wire->toItem() == this && ends.toPin == index;
    });
}

QPointF CFBDBlockItem::stubTip(bool output, const QPointF &end) const
{
    // A pin on the outline shows as a stub out of it; one a file put away
    // from the outline is joined to it by the stub.
    const qreal side = output ? m_size.width() : 0;
    if (qAbs(end.x() - side) >= 0.5)
        return end;
    return QPointF(side + (output ? 1 : -1) * CFBDBlockGeometry::stub, end.y());
}

QPointF CFBDBlockItem::pinScenePos(bool output, int index) const
{
    const CFBDElement &element = this->element();
    return mapToScene(output ? CFBDBlockGeometry::outputPoint(element, index)
                             : CFBDBlockGeometry::inputPoint(element, index));
}

QRectF CFBDBlockItem::nameRect(const CFBDElement &element, bool output, int index) const
{
    const QPointF end = output ? CFBDBlockGeometry::outputPoint(element, index)
                               : CFBDBlockGeometry::inputPoint(element, index);
    const CFBDPin &pin = output ? element.outputs.at(index) : element.inputs.at(index);
    // Room for an edge mark before the name.
    const qreal indent = pin.edge != CFBDPin::NoEdge ? 12 : 4;
    // A name takes the width of the block but where a pin of the other side
    // shares its row: then each side has half.
    bool shared = false;
    const QVector<CFBDPin> &others = output ? element.inputs : element.outputs;
    for (int i = 0; i < others.size() && !shared; ++i) {
        const QPointF other = output ? CFBDBlockGeometry::inputPoint(element, i)
                                     : CFBDBlockGeometry::outputPoint(element, i);
        shared = !others.at(i).hidden && qAbs(other.y() - end.y()) < 12
                && !(others.at(i).inOut && pin.inOut && others.at(i).name == pin.name);
    }
    const qreal w = m_size.width();
    const qreal from = output ? (shared ? w / 2 : 4) : indent;
    const qreal to = output ? w - indent : (shared ? w / 2 - 4 : w - 4);
    return QRectF(from, end.y() - 8, std::max(0.0, to - from), 16);
}

QString CFBDBlockItem::shownPinName(bool output, int index) const
{
    const CFBDElement &element = this->element();
    const QVector<CFBDPin> &pins = output ? element.outputs : element.inputs;
    if (index < 0 || index >= pins.size())
        return QString();
    return QFontMetrics(m_style.font(CFBDStyle::TextFont))
            .elidedText(pins.at(index).name, Qt::ElideRight,
                        int(nameRect(element, output, index).width()));
}

QString CFBDBlockItem::pinToolTip(bool output, int index) const
{
    const CFBDElement &element = this->element();
    const QVector<CFBDPin> &pins = output ? element.outputs : element.inputs;
    if (index < 0 || index >= pins.size())
        return QString();
    const CFBDPin &pin = pins.at(index);
    const QString name = pin.name.isEmpty() ? element.name : pin.name;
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
    const CFBDElement &element = this->element();
    // A name cut short, or a comment larger than its box, in full.
    for (int side = 0; side < 2 && element.kind == CFBDElement::Block; ++side) {
        const QVector<CFBDPin> &pins = side ? element.outputs : element.inputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (nameRect(element, side == 1, i).contains(pos)
                && shownPinName(side == 1, i) != pins.at(i).name)
                return pinToolTip(side == 1, i);
        }
    }
    if (element.kind == CFBDElement::Comment && !commentFits())
        return element.name;
    const bool named = element.kind == CFBDElement::InVariable
            || element.kind == CFBDElement::OutVariable
            || element.kind == CFBDElement::InOutVariable || element.kind == CFBDElement::Connector
            || element.kind == CFBDElement::Continuation;
    if (named
        && QFontMetricsF(m_style.font(CFBDStyle::TextFont)).horizontalAdvance(element.name)
                > m_size.width() - 8)
        return element.name;
    QStringList lines;
    if (m_unknownType)
        lines << tr("Unknown block type %1: drawn with the pins the file gives it")
                         .arg(element.typeName);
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
    if (!m_wireSlots.isEmpty())
        m_wireSlots.insert(wire, m_wires.size() - 1);
    else if (m_wires.size() > manyWires)
        indexWires();
    if (wire->fromItem() == this)
        refreshJunctions(wire->wire().fromPin);
}

void CFBDBlockItem::detach(CFBDWireItem *wire)
{
    // The last wire takes the place of the one that goes, so that taking a
    // fan's wires away one by one costs each the same, however wide the fan.
    int slot = -1;
    if (m_wireSlots.isEmpty()) {
        slot = m_wires.indexOf(wire);
    } else {
        const auto it = m_wireSlots.constFind(wire);
        if (it != m_wireSlots.cend()) {
            slot = it.value();
            m_wireSlots.erase(it);
        }
    }
    if (slot >= 0) {
        CFBDWireItem *last = m_wires.takeLast();
        if (slot < m_wires.size()) {
            m_wires[slot] = last;
            if (!m_wireSlots.isEmpty())
                m_wireSlots.insert(last, slot);
        }
        if (m_wires.size() < manyWires / 2)
            m_wireSlots.clear();
    }
    if (wire->fromItem() == this)
        refreshJunctions(wire->wire().fromPin);
}

void CFBDBlockItem::indexWires()
{
    m_wireSlots.reserve(m_wires.size());
    for (int i = 0; i < m_wires.size(); ++i)
        m_wireSlots.insert(m_wires.at(i), i);
}

void CFBDBlockItem::refreshJunctions(int outputPin)
{
    if (!m_staleJunctions.contains(outputPin))
        m_staleJunctions.append(outputPin);
}

void CFBDBlockItem::settleJunctions(int outputPin)
{
    if (!m_staleJunctions.removeOne(outputPin))
        return;
    QVector<CFBDWireItem *> siblings;
    QVector<QVector<QPointF>> routes;
    for (CFBDWireItem *wire : qAsConst(m_wires)) {
        if (wire->fromItem() == this && wire->wire().fromPin == outputPin) {
            siblings.append(wire);
            routes.append(wire->route());
        }
    }
    // A wire alone on its output parts from nobody.
    if (siblings.size() == 1) {
        siblings.first()->setJunctions({});
        return;
    }
    const QVector<QVector<QPointF>> dots = CFBDWireJunctions::dots(routes);
    for (int i = 0; i < siblings.size(); ++i)
        siblings.at(i)->setJunctions(dots.at(i));
}

void CFBDBlockItem::updateWires()
{
    for (CFBDWireItem *wire : qAsConst(m_wires))
        wire->updatePath();
}

QVariant CFBDBlockItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Only a drag snaps: the model's positions are shown as they are.
    const auto *canvas = qobject_cast<const CFBDDiagramScene *>(scene());
    if (change == ItemPositionChange && canvas && canvas->isDragging())
        return CFBDDiagramGrid::snap(value.toPointF(), m_model->diagram().grid);
    if (change == ItemPositionHasChanged) {
        updateGrid();
        updateWires();
    }
    if (change == ItemSceneHasChanged)
        updateGrid();
    return QGraphicsItem::itemChange(change, value);
}
