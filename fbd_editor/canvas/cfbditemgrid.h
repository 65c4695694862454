#ifndef CFBDITEMGRID_H
#define CFBDITEMGRID_H

#include <QtCore/qhash.h>
#include <QtCore/qrect.h>
#include <QtCore/qvector.h>

#include <climits>

class QGraphicsItem;
class QGraphicsScene;

// Where the canvas's items of one kind lie in one scene, by cell of a
// coarse grid, for the wire router's questions ("what is near this
// route?"). The scene has an index of its own, but a wire asks while the
// scene is being built, and that index is rebuilt for each question then;
// outside a fixed scene rect it answers in linear time as well.
class CFBDItemGrid
{
public:
    enum Kind { Elements, Wires };

    // Enters the item at rect (scene coordinates), or moves it there.
    static void place(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item,
                      const QRectF &rect);
    static void remove(const QGraphicsScene *scene, Kind kind, QGraphicsItem *item);
    // Drops the scene's grids at once, before all its items go: their own
    // removals then find nothing to do, instead of each searching its cells.
    static void forget(const QGraphicsScene *scene);
    // The items entered at rects that meet rect's cells, each once, at most
    // limit of them; the caller judges the exact geometry.
    static QVector<QGraphicsItem *> near(const QGraphicsScene *scene, Kind kind, const QRectF &rect,
                                         int limit = INT_MAX);

private:
    // Each cell holds its items with the cells they span.
    struct Entry
    {
        QGraphicsItem *item;
        QRect cells;
    };
    void take(QGraphicsItem *item, const QRect &cells);

    QHash<QPair<int, int>, QVector<Entry>> m_cells;
    QHash<QGraphicsItem *, QRect> m_placed;
};

#endif // CFBDITEMGRID_H
