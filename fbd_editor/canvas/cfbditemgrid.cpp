#include "canvas/cfbditemgrid.h"

#include <QtCore/qset.h>
#include <QtCore/qvarlengtharray.h>

#include <algorithm>
#include <cmath>

namespace {

const qreal cellSize = 256;

using Key = QPair<const QGraphicsScene *, int>;

// Owned here; a grid goes when its last item leaves.
QHash<Key, CFBDItemGrid *> &grids()
{
    static QHash<Key, CFBDItemGrid *> all;
    return all;
}

QRect cellsOf(const QRectF &rect)
{
    return QRect(
            QPoint(int(std::floor(rect.left() / cellSize)), int(std::floor(rect.top() / cellSize))),
            QPoint(int(std::floor(rect.right() / cellSize)),
                   int(std::floor(rect.bottom() / cellSize))));
}

template<typename C>
auto bucketOf(C &cell, const CFBDItemGrid::Group &group) -> decltype(cell.begin())
{
    return std::find_if(cell.begin(), cell.end(),
                        [&group](const auto &bucket) { return bucket.group == group; });
}

} // namespace

void CFBDItemGrid::take(QGraphicsItem *item, const Placed &placed)
{
    for (const QRect &cells : placed) {
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                auto it = m_cells.find(qMakePair(x, y));
                if (it == m_cells.end())
                    continue;
                const auto bucket = bucketOf(*it, placed.group);
                if (bucket == it->end())
                    continue;
                const auto matches = [item, &cells](const Entry &entry) {
                    return entry.item == item && entry.cells == cells;
                };
                if (matches(bucket->first)) {
                    if (bucket->more.isEmpty()) {
                        it->erase(bucket);
                    } else {
                        bucket->first = bucket->more.takeLast();
                    }
                } else {
                    const auto entry
                            = std::find_if(bucket->more.begin(), bucket->more.end(), matches);
                    if (entry != bucket->more.end())
                        bucket->more.erase(entry);
                }
                if (it->isEmpty())
                    m_cells.erase(it);
            }
        }
    }
}

void CFBDItemGrid::place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                         const QRectF &rect)
{
    enter(scene, kind, item, Placed {Group(), cellsOf(rect), {}});
}

void CFBDItemGrid::place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                         const QVector<QRectF> &rects, const Group &group)
{
    Placed now {group, QRect(), {}};
    QVarLengthArray<QRect, 8> runs;
    qint64 area = 0;
    for (const QRectF &rect : rects) {
        const QRect cells = cellsOf(rect);
        runs.append(cells);
        now.all = now.all.isNull() ? cells : now.all.united(cells);
        area += qint64(cells.width()) * cells.height();
    }
    // A short wire's runs lie in a few cells: entered once, at the rect of
    // them all, it is found once and costs no more than a block.
    if (runs.size() > 1 && qint64(now.all.width()) * now.all.height() > std::max<qint64>(4, area))
        now.runs = QVector<QRect>(runs.cbegin(), runs.cend());
    enter(scene, kind, item, now);
}

void CFBDItemGrid::enter(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                         const Placed &now)
{
    CFBDItemGrid *&grid = grids()[Key(scene, kind)];
    if (!grid)
        grid = new CFBDItemGrid;
    auto placed = grid->m_placed.find(item);
    if (placed != grid->m_placed.end()) {
        if (placed.value() == now)
            return;
        grid->take(item, placed.value());
        placed.value() = now;
    } else {
        grid->m_placed.insert(item, now);
    }
    const bool several = now.runs.size() > 1;
    for (const QRect &cells : now) {
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                Cell &cell = grid->m_cells[qMakePair(x, y)];
                const auto bucket = bucketOf(cell, now.group);
                const Entry entry {item, cells, several};
                if (bucket == cell.end())
                    cell.append(Bucket {now.group, entry, {}});
                else
                    bucket->more.append(entry);
            }
        }
    }
}

void CFBDItemGrid::remove(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item)
{
    const auto found = grids().find(Key(scene, kind));
    if (found == grids().end())
        return;
    CFBDItemGrid &grid = *found.value();
    const auto placed = grid.m_placed.find(item);
    if (placed == grid.m_placed.end())
        return;
    grid.take(item, placed.value());
    grid.m_placed.erase(placed);
    // A later scene at the same address starts from nothing.
    if (grid.m_placed.isEmpty()) {
        delete found.value();
        grids().erase(found);
    }
}

void CFBDItemGrid::forget(const QGraphicsScene *scene)
{
    for (Kind kind : {Elements, Wires})
        delete grids().take(Key(scene, kind));
}

QVector<QGraphicsItem *> CFBDItemGrid::near(const QGraphicsScene *scene, Kind kind,
                                            const QRectF &rect, int limit, const Group &leftOut,
                                            const std::function<bool(QGraphicsItem *)> &accept)
{
    QVector<QGraphicsItem *> found;
    const auto gridIt = grids().constFind(Key(scene, kind));
    if (gridIt == grids().constEnd())
        return found;
    const CFBDItemGrid &grid = *gridIt.value();
    const QRect cells = cellsOf(rect);
    // Items entered at several rects, found at one of them already.
    QSet<QGraphicsItem *> seen;
    // An entry spans several cells: it is taken in the first of them that
    // the rect covers.
    auto takeEntry = [&](const Entry &entry, int x, int y) {
        if (x != std::max(entry.cells.left(), cells.left())
            || y != std::max(entry.cells.top(), cells.top()))
            return true;
        if (entry.several && seen.contains(entry.item))
            return true;
        if (accept && !accept(entry.item))
            return true;
        if (entry.several)
            seen.insert(entry.item);
        found.append(entry.item);
        return found.size() < limit;
    };
    auto take = [&](const Cell &cell, int x, int y) {
        for (const Bucket &bucket : cell) {
            if (bucket.group == leftOut && leftOut != Group())
                continue;
            if (!takeEntry(bucket.first, x, y))
                return false;
            for (const Entry &entry : bucket.more) {
                if (!takeEntry(entry, x, y))
                    return false;
            }
        }
        return true;
    };
    // A rect over a huge area: walk the cells there are, not the empty ones.
    if (qint64(cells.width()) * cells.height() > grid.m_cells.size()) {
        for (auto it = grid.m_cells.constBegin(); it != grid.m_cells.constEnd(); ++it) {
            if (cells.contains(it.key().first, it.key().second)
                && !take(it.value(), it.key().first, it.key().second))
                break;
        }
        return found;
    }
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const auto it = grid.m_cells.constFind(qMakePair(x, y));
            if (it != grid.m_cells.constEnd() && !take(it.value(), x, y))
                return found;
        }
    }
    return found;
}
