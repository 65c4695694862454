#include "document/cfbddiagram.h"

#include <algorithm>

bool CFBDDiagram::inputOrder(const CFBDWire &a, const CFBDWire &b)
{
    return a.toId != b.toId ? a.toId < b.toId : a.toPin < b.toPin;
}

const CFBDElement *CFBDDiagram::element(qint64 id) const
{
    const auto it = elements.constFind(id);
    return it == elements.constEnd() ? nullptr : &it.value();
}

const CFBDPin *CFBDDiagram::pin(const CFBDPinRef &ref) const
{
    const CFBDElement *owner = element(ref.elementId);
    if (!owner)
        return nullptr;
    const QVector<CFBDPin> &side = ref.output ? owner->outputs : owner->inputs;
    if (ref.index < 0 || ref.index >= side.size())
        return nullptr;
    return &side.at(ref.index);
}

qint64 CFBDDiagram::nextLocalId() const
{
    qint64 next = elements.isEmpty() ? 1 : elements.lastKey() + 1;
    for (qint64 id : foreignIds)
        next = std::max(next, id + 1);
    return next;
}

int CFBDDiagram::wireInto(qint64 toId, int toPin) const
{
    CFBDWire key;
    key.toId = toId;
    key.toPin = toPin;
    const auto it = std::lower_bound(wires.cbegin(), wires.cend(), key, inputOrder);
    if (it != wires.cend() && it->toId == toId && it->toPin == toPin)
        return int(it - wires.cbegin());
    return -1;
}

QVector<CFBDWire> CFBDDiagram::wiresOf(qint64 id) const
{
    QVector<CFBDWire> found;
    for (const CFBDWire &wire : wires) {
        if (wire.fromId == id || wire.toId == id)
            found.append(wire);
    }
    return found;
}

void CFBDDiagram::insertWire(const CFBDWire &wire)
{
    wires.insert(std::upper_bound(wires.begin(), wires.end(), wire, inputOrder), wire);
}

void CFBDDiagram::moveElement(qint64 id, const QPointF &to)
{
    const auto it = elements.find(id);
    if (it == elements.end())
        return;
    const QPointF delta = to - it->position;
    it->position = to;
    for (CFBDWire &wire : wires) {
        if (wire.points.isEmpty())
            continue;
        // Stored from the input end to the output end.
        if (wire.toId == id)
            wire.points.first() += delta;
        if (wire.fromId == id)
            wire.points.last() += delta;
    }
}

bool CFBDDiagram::sameContent(const CFBDDiagram &other) const
{
    return name == other.name && businessType == other.businessType && elements == other.elements
            && wires == other.wires && foreignIds == other.foreignIds;
}
