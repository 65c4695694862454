#include "document/cfbddiagram.h"

#include <QtCore/qset.h>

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

QVector<qint64> CFBDDiagram::freeLocalIds(int count) const
{
    QVector<qint64> ids;
    qint64 last = elements.isEmpty() ? 0 : elements.lastKey();
    for (qint64 id : foreignIds)
        last = std::max(last, id);
    while (ids.size() < count && last < MaxLocalId)
        ids.append(++last);
    if (ids.size() == count)
        return ids;
    // The largest id is taken: fill the gaps from the bottom.
    const QSet<qint64> foreign(foreignIds.cbegin(), foreignIds.cend());
    for (qint64 id = 0; ids.size() < count; ++id) {
        if (!elements.contains(id) && !foreign.contains(id) && !ids.contains(id))
            ids.append(id);
        if (id == MaxLocalId)
            break;
    }
    return ids;
}

qint64 CFBDDiagram::nextLocalId() const
{
    return freeLocalIds(1).value(0, -1);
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
