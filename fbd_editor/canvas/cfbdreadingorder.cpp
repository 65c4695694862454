#include "canvas/cfbdreadingorder.h"

#include <QtCore/qhash.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

qint64 findRoot(QHash<qint64, qint64> &parent, qint64 id)
{
    qint64 root = id;
    while (parent.value(root, root) != root)
        root = parent.value(root);
    // Shorten the path for the next question.
    while (id != root) {
        const qint64 up = parent.value(id, id);
        parent.insert(id, root);
        id = up;
    }
    return root;
}

// How many wires a value passes on its longest way from an element that
// reads nothing. A feedback loop is broken at its leftmost element, which
// then counts one step after what feeds it from outside the loop.
QHash<qint64, int> flowSteps(const CFBDDiagram &diagram)
{
    QHash<qint64, int> waiting;
    QHash<qint64, QVector<qint64>> feeds;
    QHash<qint64, QVector<qint64>> fedBy;
    for (const CFBDWire &wire : diagram.wires) {
        if (!diagram.elements.contains(wire.fromId) || !diagram.elements.contains(wire.toId))
            continue;
        feeds[wire.fromId].append(wire.toId);
        fedBy[wire.toId].append(wire.fromId);
        ++waiting[wire.toId];
    }
    QHash<qint64, int> steps;
    QVector<qint64> ready;
    for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
        if (waiting.value(it.key()) == 0)
            ready.append(it.key());
    }
    auto settle = [&](qint64 id) {
        int step = 0;
        for (qint64 source : fedBy.value(id)) {
            if (steps.contains(source))
                step = std::max(step, steps.value(source) + 1);
        }
        steps.insert(id, step);
        for (qint64 next : feeds.value(id)) {
            if (!steps.contains(next) && --waiting[next] == 0)
                ready.append(next);
        }
    };
    while (steps.size() < diagram.elements.size()) {
        while (!ready.isEmpty()) {
            const qint64 id = ready.takeLast();
            if (!steps.contains(id))
                settle(id);
        }
        if (steps.size() == diagram.elements.size())
            break;
        qint64 leftmost = -1;
        for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
            if (steps.contains(it.key()))
                continue;
            const QPointF at = it->position;
            if (leftmost < 0) {
                leftmost = it.key();
                continue;
            }
            const QPointF best = diagram.elements.constFind(leftmost)->position;
            if (at.x() < best.x() || (at.x() == best.x() && at.y() < best.y()))
                leftmost = it.key();
        }
        settle(leftmost);
    }
    return steps;
}

} // namespace

QVector<qint64> CFBDReadingOrder::of(const CFBDDiagram &diagram)
{
    QHash<qint64, qint64> parent;
    for (const CFBDWire &wire : diagram.wires) {
        if (!diagram.elements.contains(wire.fromId) || !diagram.elements.contains(wire.toId))
            continue;
        const qint64 a = findRoot(parent, wire.fromId);
        const qint64 b = findRoot(parent, wire.toId);
        if (a != b)
            parent.insert(std::max(a, b), std::min(a, b));
    }
    // A network stands where its topmost element does, then its leftmost.
    struct Place
    {
        qreal top = std::numeric_limits<qreal>::max();
        qreal left = std::numeric_limits<qreal>::max();
    };
    QHash<qint64, Place> networks;
    QHash<qint64, qint64> networkOf;
    for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
        const qint64 network = findRoot(parent, it.key());
        networkOf.insert(it.key(), network);
        Place &place = networks[network];
        place.top = std::min(place.top, it->position.y());
        place.left = std::min(place.left, it->position.x());
    }
    const QHash<qint64, int> steps = flowSteps(diagram);

    using Key = std::tuple<qreal, qreal, qint64, int, qreal, qreal, qint64>;
    QVector<Key> keys;
    keys.reserve(diagram.elements.size());
    for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
        const qint64 network = networkOf.value(it.key());
        const Place place = networks.value(network);
        keys.append(std::make_tuple(place.top, place.left, network, steps.value(it.key()),
                                    it->position.y(), it->position.x(), it.key()));
    }
    std::sort(keys.begin(), keys.end());
    QVector<qint64> order;
    order.reserve(keys.size());
    for (const Key &key : qAsConst(keys))
        order.append(std::get<6>(key));
    return order;
}
