#include "canvas/cfbditemgrid.h"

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

} // namespace

void CFBDItemGrid::take(QGraphicsItem *item, const QRect &cells)
{
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x) {
            auto it = m_cells.find(qMakePair(x, y));
            if (it == m_cells.end())
                continue;
            for (int i = 0; i < it->size(); ++i) {
                if (it->at(i).item == item) {
                    it->remove(i);
                    break;
                }
            }
            if (it->isEmpty())
                m_cells.erase(it);
        }
    }
}

void CFBDItemGrid::place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                         const QRectF &rect)
{
    CFBDItemGrid *&grid = grids()[Key(scene, kind)];
    if (!grid)
        grid = new CFBDItemGrid;
    const QRect cells = cellsOf(rect);
    auto placed = grid->m_placed.find(item);
    if (placed != grid->m_placed.end()) {
        if (placed.value() == cells)
            return;
        grid->take(item, placed.value());
        placed.value() = cells;
    } else {
        grid->m_placed.insert(item, cells);
    }
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x)
            grid->m_cells[qMakePair(x, y)].append(Entry {item, cells});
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
                                            const QRectF &rect, int limit)
{
    QVector<QGraphicsItem *> found;
    const auto gridIt = grids().constFind(Key(scene, kind));
    if (gridIt == grids().constEnd())
        return found;
    const CFBDItemGrid &grid = *gridIt.value();
    const QRect cells = cellsOf(rect);
    // An item spans several cells: it is taken in the first of them that
    // the rect covers.
    auto take = [&](const Entry &entry, int x, int y) {
        if (x == std::max(entry.cells.left(), cells.left())
            && y == std::max(entry.cells.top(), cells.top()))
            found.append(entry.item);
        return found.size() < limit;
    };
    // A rect over a huge area: walk the cells there are, not the empty ones.
    if (qint64(cells.width()) * cells.height() > grid.m_cells.size()) {
        for (auto it = grid.m_cells.constBegin(); it != grid.m_cells.constEnd(); ++it) {
            if (!cells.contains(it.key().first, it.key().second))
                continue;
            for (const Entry &entry : it.value()) {
                if (!take(entry, it.key().first, it.key().second))
                    return found;
            }
        }
        return found;
    }
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const auto it = grid.m_cells.constFind(qMakePair(x, y));
            if (it == grid.m_cells.constEnd())
                continue;
            for (const Entry &entry : *it) {
                if (!take(entry, x, y))
                    return found;
            }
        }
    }
    return found;
}
