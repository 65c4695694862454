#include "commands/cfbdblockshape.h"

#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdroutefit.h"
#include "layout/cfbdwireroutes.h"
#include "rules/cfbdblocklibrary.h"

#include <algorithm>

namespace {

bool sameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A name's letters and its number ("IN12": "IN", 12); number -1: none.
QString prefixOf(const QString &name, int *number)
{
    int digits = 0;
    while (digits < name.size() && name.at(name.size() - 1 - digits).isDigit())
        ++digits;
    *number = digits ? name.right(digits).toInt() : -1;
    return name.left(name.size() - digits);
}

// Where the library's numbered group of inputs starts, counted without EN,
// and how many the type has: ADD 0 and 2, MUX 1 and 2.
bool variadicGroup(const CFBDBlockType &type, int *start, int *count)
{
    if (!type.extensible || type.inputs.isEmpty())
        return false;
    int number = -1;
    const QString prefix = prefixOf(type.inputs.last().name, &number);
    int first = int(type.inputs.size()) - 1;
    while (first > 0) {
        int n = -1;
        if (prefixOf(type.inputs.at(first - 1).name, &n) != prefix || n < 0)
            break;
        --first;
    }
    *start = first;
    *count = int(type.inputs.size()) - first;
    return true;
}

QVector<int> identity(int size)
{
    QVector<int> map(size);
    for (int i = 0; i < size; ++i)
        map[i] = i;
    return map;
}

qreal lowestPlaced(const CFBDElement &element)
{
    qreal lowest = -1;
    for (const QVector<CFBDPin> *pins : {&element.inputs, &element.outputs}) {
        for (const CFBDPin &pin : *pins) {
            if (pin.placed)
                lowest = std::max(lowest, pin.relPosition.y());
        }
    }
    return lowest;
}

} // namespace

CFBDBlockShape CFBDBlockShape::unchanged(const CFBDElement &element)
{
    CFBDBlockShape shape;
    shape.element = element;
    shape.inputMap = identity(int(element.inputs.size()));
    shape.outputMap = identity(int(element.outputs.size()));
    return shape;
}

void CFBDBlockShape::shiftRows(CFBDElement *element, qreal y, int rows, bool inputsOnly)
{
    const qreal by = qreal(rows) * CFBDBlockGeometry::pinPitch;
    for (QVector<CFBDPin> *pins : {&element->inputs, &element->outputs}) {
        if (inputsOnly && pins == &element->outputs)
            continue;
        for (CFBDPin &pin : *pins) {
            if (pin.placed && pin.relPosition.y() >= y)
                pin.relPosition.ry() += by;
        }
    }
    if (!element->size.isEmpty()) {
        const qreal height = element->size.height() + by;
        // Taller only as far as a pin still needs it.
        if (rows > 0 || lowestPlaced(*element) + CFBDBlockGeometry::pinPitch / 2.0 <= height)
            element->size.setHeight(height);
    }
}

bool CFBDBlockShape::hasEnEno(const CFBDElement &element)
{
    return !element.inputs.isEmpty() && sameName(element.inputs.first().name, "EN");
}

CFBDBlockShape CFBDBlockShape::withEnEno(const CFBDElement &element, bool shown)
{
    CFBDBlockShape shape = unchanged(element);
    if (element.kind != CFBDElement::Block) {
        shape.refusal = tr("Only a block has EN and ENO");
        return shape;
    }
    const bool hasEno = !element.outputs.isEmpty() && sameName(element.outputs.first().name, "ENO");
    if (hasEnEno(element) == shown && hasEno == shown)
        return shape;
    CFBDElement &to = shape.element;
    if (shown) {
        // A new first row: what was there moves down one.
        bool placed = false;
        qreal top = 0;
        for (const QVector<CFBDPin> *pins : {&element.inputs, &element.outputs}) {
            for (const CFBDPin &pin : *pins) {
                if (pin.placed && (!placed || pin.relPosition.y() < top))
                    top = pin.relPosition.y();
                placed = placed || pin.placed;
            }
        }
        shiftRows(&to, top, 1, false);
        CFBDPin pin;
        pin.type = CFBDPinType::Bool;
        pin.placed = placed;
        if (!hasEnEno(element)) {
            pin.name = QStringLiteral("EN");
            pin.relPosition = QPointF(0, top);
            to.inputs.prepend(pin);
            for (int &index : shape.inputMap)
                ++index;
        }
        if (!hasEno) {
            pin.name = QStringLiteral("ENO");
            pin.relPosition = QPointF(CFBDBlockGeometry::size(element).width(), top);
            to.outputs.prepend(pin);
            for (int &index : shape.outputMap)
                ++index;
        }
        return shape;
    }
    qreal top = -1;
    if (hasEnEno(element)) {
        if (element.inputs.first().placed)
            top = element.inputs.first().relPosition.y();
        to.inputs.removeFirst();
        for (int &index : shape.inputMap)
            --index;
    }
    if (hasEno) {
        if (element.outputs.first().placed)
            top = element.outputs.first().relPosition.y();
        to.outputs.removeFirst();
        for (int &index : shape.outputMap)
            --index;
    }
    if (top >= 0)
        shiftRows(&to, top + 1, -1, false);
    return shape;
}

QVector<int> CFBDBlockShape::variadicInputs(const CFBDElement &element)
{
    QVector<int> found;
    const CFBDBlockType *type = element.kind == CFBDElement::Block
            ? CFBDBlockLibrary::find(element.typeName)
            : nullptr;
    int start = 0, count = 0;
    if (!type || !variadicGroup(*type, &start, &count))
        return found;
    const int offset = hasEnEno(element) ? 1 : 0;
    for (int i = offset + start; i < element.inputs.size(); ++i)
        found.append(i);
    return found;
}

bool CFBDBlockShape::canRemoveInput(const CFBDElement &element, int index)
{
    const CFBDBlockType *type = CFBDBlockLibrary::find(element.typeName);
    int start = 0, count = 0;
    const QVector<int> variadic = variadicInputs(element);
    return type && variadicGroup(*type, &start, &count) && variadic.contains(index)
            && variadic.size() > count;
}

CFBDBlockShape CFBDBlockShape::withInputAdded(const CFBDElement &element)
{
    CFBDBlockShape shape = unchanged(element);
    if (variadicInputs(element).isEmpty()) {
        shape.refusal = tr("%1 takes no more inputs").arg(element.typeName);
        return shape;
    }
    CFBDPin pin = element.inputs.last();
    pin.name = CFBDBlockLibrary::nextInputName(element);
    pin.negated = false;
    pin.edge = CFBDPin::NoEdge;
    pin.storage = CFBDPin::NoStorage;
    pin.hidden = false;
    pin.foreignRefId = -1;
    pin.foreignParameter.clear();
    // The library's type, not what the last one was narrowed to.
    const CFBDBlockType *type = CFBDBlockLibrary::find(element.typeName);
    pin.type = type->inputs.last().type;
    if (pin.placed) {
        pin.relPosition.ry() += CFBDBlockGeometry::pinPitch;
        shiftRows(&shape.element, pin.relPosition.y(), 1, true);
    } else if (!element.size.isEmpty()) {
        shape.element.size.rheight() += CFBDBlockGeometry::pinPitch;
    }
    shape.element.inputs.append(pin);
    return shape;
}

CFBDBlockShape CFBDBlockShape::withInputRemoved(const CFBDElement &element, int index)
{
    CFBDBlockShape shape = unchanged(element);
    if (!canRemoveInput(element, index)) {
        shape.refusal = variadicInputs(element).contains(index)
                ? tr("%1 keeps at least this many inputs").arg(element.typeName)
                : tr("This input of %1 cannot be taken away").arg(element.typeName);
        return shape;
    }
    const QVector<int> variadic = variadicInputs(element);
    CFBDElement &to = shape.element;
    const CFBDPin gone = element.inputs.at(index);
    to.inputs.remove(index);
    shape.inputMap[index] = -1;
    for (int i = index + 1; i < shape.inputMap.size(); ++i)
        --shape.inputMap[i];
    // Numbered on from the first of the group, when every one is numbered.
    int first = -1;
    const QString prefix = prefixOf(element.inputs.at(variadic.first()).name, &first);
    bool numbered = first >= 0;
    for (int i : variadic) {
        int n = -1;
        numbered = numbered && prefixOf(element.inputs.at(i).name, &n) == prefix && n >= 0;
    }
    if (numbered) {
        for (int k = 0; k + 1 < variadic.size(); ++k)
            to.inputs[variadic.first() + k].name = prefix + QString::number(first + k);
    }
    if (gone.placed) {
        shiftRows(&to, gone.relPosition.y() + 1, -1, true);
    } else if (!element.size.isEmpty()) {
        to.size.rheight() -= CFBDBlockGeometry::pinPitch;
    }
    return shape;
}

void CFBDBlockShape::rewire(const CFBDDiagram &diagram, QVector<CFBDWire> *cut,
                            QVector<CFBDWire> *joined) const
{
    const CFBDElement *old = diagram.element(element.localId);
    if (!old)
        return;
    const QPointF at = old->position;
    for (const CFBDWire &wire : diagram.wires) {
        const bool fromHere = wire.fromId == element.localId;
        const bool toHere = wire.toId == element.localId;
        if (!fromHere && !toHere)
            continue;
        CFBDWire moved = wire;
        if (fromHere)
            moved.fromPin = outputMap.value(wire.fromPin, -1);
        if (toHere)
            moved.toPin = inputMap.value(wire.toPin, -1);
        if (moved.fromPin < 0 || moved.toPin < 0) {
            cut->append(wire);
            continue;
        }
        const CFBDElement *source = fromHere ? old : diagram.element(wire.fromId);
        const CFBDElement *target = toHere ? old : diagram.element(wire.toId);
        if (!source || !target)
            continue;
        const QPointF fromBefore
                = source->position + CFBDBlockGeometry::outputPoint(*source, wire.fromPin);
        const QPointF toBefore
                = target->position + CFBDBlockGeometry::inputPoint(*target, wire.toPin);
        const QPointF from = fromHere ? at + CFBDBlockGeometry::outputPoint(element, moved.fromPin)
                                      : fromBefore;
        const QPointF to
                = toHere ? at + CFBDBlockGeometry::inputPoint(element, moved.toPin) : toBefore;
        if (moved == wire && from == fromBefore && to == toBefore)
            continue;
        if (wire.points.isEmpty()) {
            // Drawn anew where its pin went, so stored so; one whose pins
            // stay keeps the file's form.
            if (from != fromBefore || to != toBefore)
                moved = CFBDWireRoutes::routed(diagram, {moved}, {element}).first();
        } else {
            // Stored from the input end; fitted from the output end.
            const QVector<QPointF> route(wire.points.crbegin(), wire.points.crend());
            const QVector<QPointF> fitted
                    = CFBDRouteFit::fit(route, fromBefore, from, toBefore, to);
            moved.points = QVector<QPointF>(fitted.crbegin(), fitted.crend());
        }
        cut->append(wire);
        joined->append(moved);
    }
}
