#include "canvas/cfbditemgrid.h"

#include <QtCore/qset.h>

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
    for (const QRect &cells : placed.rects) {
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                auto it = m_cells.find(qMakePair(x, y));
                if (it == m_cells.end())
                    continue;
                const auto bucket = bucketOf(*it, placed.group);
                if (bucket == it->end())
                    continue;
                QVector<Entry> &entries = bucket->entries;
                for (int i = 0; i < entries.size(); ++i) {
                    if (entries.at(i).item == item && entries.at(i).cells == cells) {
                        entries.remove(i);
                        break;
                    }
                }
                if (entries.isEmpty())
                    it->erase(bucket);
                if (it->isEmpty())
                    m_cells.erase(it);
            }
        }
    }
}

void CFBDItemGrid::place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                         const QRectF &rect)
{
    place(scene, kind, item, QVector<QRectF> {rect});
}

void CFBDItemGrid::place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                         const QVector<QRectF> &rects, const Group &group)
{
    CFBDItemGrid *&grid = grids()[Key(scene, kind)];
    if (!grid)
        grid = new CFBDItemGrid;
    Placed now {group, {}};
    now.rects.reserve(rects.size());
    for (const QRectF &rect : rects)
        now.rects.append(cellsOf(rect));
    auto placed = grid->m_placed.find(item);
    if (placed != grid->m_placed.end()) {
        if (placed->group == now.group && placed->rects == now.rects)
            return;
        grid->take(item, placed.value());
        placed.value() = now;
    } else {
        grid->m_placed.insert(item, now);
    }
    for (const QRect &cells : qAsConst(now.rects)) {
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                Cell &cell = grid->m_cells[qMakePair(x, y)];
                auto bucket = bucketOf(cell, group);
                if (bucket == cell.end())
                    bucket = cell.insert(cell.end(), Bucket {group, {}});
                bucket->entries.append(Entry {item, cells, now.rects.size() > 1});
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
    auto take = [&](const Cell &cell, int x, int y) {
        for (const Bucket &bucket : cell) {
            if (bucket.group == leftOut && leftOut != Group())
                continue;
            for (const Entry &entry : bucket.entries) {
                if (x != std::max(entry.cells.left(), cells.left())
                    || y != std::max(entry.cells.top(), cells.top()))
                    continue;
                if (entry.several && seen.contains(entry.item))
                    continue;
                if (accept && !accept(entry.item))
                    continue;
                if (entry.several)
                    seen.insert(entry.item);
                found.append(entry.item);
                if (found.size() >= limit)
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
