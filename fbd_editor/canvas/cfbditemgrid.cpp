#include "canvas/cfbditemgrid.h"

#include <QtCore/qset.h>
#include <QtCore/qvarlengtharray.h>

#include <algorithm>
#include <cmath>

namespace {

const qreal cellSize = 256;
// Runs over more cells than this in one column or row are kept on the line.
const int longRun = 4;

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

CFBDItemGrid::LineKind CFBDItemGrid::lineOf(const QRect &cells)
{
    if (cells.width() == 1 && cells.height() > longRun)
        return Column;
    if (cells.height() == 1 && cells.width() > longRun)
        return Row;
    return NoLine;
}

void CFBDItemGrid::enterLine(LineKind line, QGraphicsItem *item, const QRect &cells,
                             const Group &group, bool several)
{
    Line &entries = line == Column ? m_columns[cells.left()] : m_rows[cells.top()];
    auto bucket = bucketOf(entries, group);
    if (bucket == entries.end())
        bucket = entries.insert(entries.end(), LineBucket {group, {}, {}, 0});
    bucket->at.insert(item, bucket->entries.size());
    bucket->entries.append(Entry {item, cells, several});
}

void CFBDItemGrid::takeLine(LineKind line, QGraphicsItem *item, const QRect &cells,
                            const Group &group)
{
    QHash<int, Line> &lines = line == Column ? m_columns : m_rows;
    const auto it = lines.find(line == Column ? cells.left() : cells.top());
    if (it == lines.end())
        return;
    const auto bucket = bucketOf(*it, group);
    if (bucket == it->end())
        return;
    for (auto at = bucket->at.find(item); at != bucket->at.end() && at.key() == item; ++at) {
        Entry &entry = bucket->entries[at.value()];
        if (entry.cells != cells)
            continue;
        entry.item = nullptr;
        bucket->at.erase(at);
        ++bucket->blank;
        break;
    }
    if (bucket->blank == bucket->entries.size()) {
        it->erase(bucket);
        if (it->isEmpty())
            lines.erase(it);
    } else if (2 * bucket->blank > bucket->entries.size()) {
        QVector<Entry> kept;
        kept.reserve(bucket->entries.size() - bucket->blank);
        bucket->at.clear();
        for (const Entry &entry : qAsConst(bucket->entries)) {
            if (!entry.item)
                continue;
            bucket->at.insert(entry.item, kept.size());
            kept.append(entry);
        }
        bucket->entries = kept;
        bucket->blank = 0;
    }
}

void CFBDItemGrid::take(QGraphicsItem *item, const Placed &placed)
{
    for (const QRect &cells : placed) {
        if (const LineKind line = lineOf(cells)) {
            takeLine(line, item, cells, placed.group);
            continue;
        }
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
        if (const LineKind line = lineOf(cells)) {
            grid->enterLine(line, item, cells, now.group, several);
            continue;
        }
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

int CFBDItemGrid::entryCount(const QGraphicsScene *scene, Kind kind)
{
    const auto found = grids().constFind(Key(scene, kind));
    if (found == grids().constEnd())
        return 0;
    int count = 0;
    for (const Cell &cell : qAsConst(found.value()->m_cells)) {
        for (const Bucket &bucket : cell)
            count += 1 + bucket.more.size();
    }
    for (const QHash<int, Line> *lines : {&found.value()->m_columns, &found.value()->m_rows}) {
        for (const Line &line : *lines) {
            for (const LineBucket &bucket : line)
                count += bucket.entries.size() - bucket.blank;
        }
    }
    return count;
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
    // A long run is met once, on its line, where it overlaps the rect.
    auto takeLine = [&](const Line &line) {
        for (const LineBucket &bucket : line) {
            if (bucket.group == leftOut && leftOut != Group())
                continue;
            for (const Entry &entry : bucket.entries) {
                if (!entry.item || !entry.cells.intersects(cells))
                    continue;
                if (!takeEntry(entry, std::max(entry.cells.left(), cells.left()),
                               std::max(entry.cells.top(), cells.top())))
                    return false;
            }
        }
        return true;
    };
    auto takeLines = [&](const QHash<int, Line> &lines, int first, int last) {
        if (last - first >= lines.size()) {
            for (auto it = lines.constBegin(); it != lines.constEnd(); ++it) {
                if (it.key() >= first && it.key() <= last && !takeLine(it.value()))
                    return false;
            }
            return true;
        }
        for (int at = first; at <= last; ++at) {
            const auto it = lines.constFind(at);
            if (it != lines.constEnd() && !takeLine(it.value()))
                return false;
        }
        return true;
    };
    // A rect over a huge area: walk the cells there are, not the empty ones.
    if (qint64(cells.width()) * cells.height() > grid.m_cells.size()) {
        for (auto it = grid.m_cells.constBegin(); it != grid.m_cells.constEnd(); ++it) {
            if (cells.contains(it.key().first, it.key().second)
                && !take(it.value(), it.key().first, it.key().second))
                return found;
        }
    } else {
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                const auto it = grid.m_cells.constFind(qMakePair(x, y));
                if (it != grid.m_cells.constEnd() && !take(it.value(), x, y))
                    return found;
            }
        }
    }
    if (takeLines(grid.m_columns, cells.left(), cells.right()))
        takeLines(grid.m_rows, cells.top(), cells.bottom());
    return found;
}
