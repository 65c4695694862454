#ifndef CFBDITEMGRID_H
#define CFBDITEMGRID_H

#include "fbd_editor_global.h"

#include <QtCore/qhash.h>
#include <QtCore/qrect.h>
#include <QtCore/qvector.h>

#include <climits>
#include <functional>

class QGraphicsItem;
class QGraphicsScene;

// Where the canvas's items of one kind lie in one scene, by cell of a
// coarse grid, for the wire router's questions ("what is near this
// route?"). The scene has an index of its own, but a wire asks while the
// scene is being built, and that index is rebuilt for each question then;
// outside a fixed scene rect it answers in linear time as well.
class FBD_EDITOR_EXPORT CFBDItemGrid
{
public:
    enum Kind { Elements, Wires };
    // Items that never need to be told about each other, such as the wires
    // of one output, which share their way on purpose. A question that
    // leaves a group out skips its items in each cell at once, however
    // many there are: one output feeding a thousand inputs puts a thousand
    // wires in the cell at its pin.
    using Group = QPair<const void *, int>;

    // Enters the item at rect (scene coordinates), or moves it there.
    static void place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                      const QRectF &rect);
    // Enters it in the cells of each rect (the runs of a wire), not of their
    // bounding rect, which for a long wire is mostly empty.
    static void place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                      const QVector<QRectF> &rects, const Group &group = Group());
    static void remove(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item);
    // Drops the scene's grids at once, before all its items go: their own
    // removals then find nothing to do, instead of each searching its cells.
    static void forget(const QGraphicsScene *scene);
    // The items entered at rects that meet rect's cells, each once, but
    // for those of the group left out; the caller judges the exact geometry.
    // With accept, only the items it takes are found, and the search stops
    // at limit of them, however many more the cells hold.
    static QVector<QGraphicsItem *> near(const QGraphicsScene *scene, Kind kind, const QRectF &rect,
                                         int limit = INT_MAX, const Group &leftOut = Group(),
                                         const std::function<bool(QGraphicsItem *)> &accept
                                         = std::function<bool(QGraphicsItem *)>());

    // How many entries the scene's grid of that kind holds (cells and
    // lines), which must grow with the items and their extent, not with
    // the square of a fan.
    static int entryCount(const QGraphicsScene *scene, Kind kind);

private:
    // Each cell holds its items with the cells of the rect each was entered
    // at, by group, the groups in the order they came.
    struct Entry
    {
        QGraphicsItem *item;
        QRect cells;
        // Entered at more than one rect, so perhaps found more than once.
        bool several;
    };
    // Most groups have one item in a cell: it is kept in place, and only
    // the others need a vector of their own.
    struct Bucket
    {
        Group group;
        Entry first;
        QVector<Entry> more;
    };
    using Cell = QVector<Bucket>;
    // A long straight run (one cell wide, many long) is kept once on its
    // column or row instead of in every cell it crosses: the trunk of a fan
    // of n wires down a column of n blocks would otherwise make n * n cell
    // entries. A removed entry is blanked and the list closed up when half
    // of it is blank, so that taking a fan away stays linear.
    struct LineBucket
    {
        Group group;
        QVector<Entry> entries;
        QMultiHash<QGraphicsItem *, int> at;
        int blank = 0;
    };
    using Line = QVector<LineBucket>;
    enum LineKind { NoLine, Column, Row };
    static LineKind lineOf(const QRect &cells);
    void enterLine(LineKind line, QGraphicsItem *item, const QRect &cells, const Group &group,
                   bool several);
    void takeLine(LineKind line, QGraphicsItem *item, const QRect &cells, const Group &group);
    // Where an item was entered: at the cells of one rect, or of each run.
    struct Placed
    {
        Group group;
        QRect all;
        QVector<QRect> runs;
        const QRect *begin() const { return runs.isEmpty() ? &all : runs.cbegin(); }
        const QRect *end() const { return runs.isEmpty() ? &all + 1 : runs.cend(); }
        bool operator==(const Placed &o) const
        {
            return group == o.group && all == o.all && runs == o.runs;
        }
    };
    static void enter(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                      const Placed &now);
    void take(QGraphicsItem *item, const Placed &placed);

    QHash<QPair<int, int>, Cell> m_cells;
    QHash<int, Line> m_columns;
    QHash<int, Line> m_rows;
    QHash<QGraphicsItem *, Placed> m_placed;
};

#endif // CFBDITEMGRID_H
