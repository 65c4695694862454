#ifndef CFBDWIREITEM_H
#define CFBDWIREITEM_H

#include "document/cfbdwire.h"
#include "fbd_editor_global.h"

#include <QtWidgets/qgraphicsitem.h>

class CFBDBlockItem;
class CFBDStyle;

// A wire on the canvas. It keeps the shape the model gives it (the wire's
// stored bend points), its ends following its pins at right angles; a wire
// without them is routed at right angles around the elements in its way. Routes run in scene
// coordinates from the output end to the input end. It keeps only the wire's ends: the points are
// read from the model of its end items whenever the route is made.
//
// Moving a segment: segmentAt() finds the segment under the mouse,
// setPreview(routeWithSegmentMoved(...)) shows where it would go while the
// mouse moves, and on release storedPoints(routeWithSegmentMoved(...)) is
// what CFBDWire::points should become; refresh() then shows the new shape.
class FBD_EDITOR_EXPORT CFBDWireItem : public QGraphicsPathItem
{
public:
    enum { Type = UserType + 2 };

    // Of wire, only its ends are kept; from and to are its ends' items.
    CFBDWireItem(const CFBDWire &wire, CFBDBlockItem *from, CFBDBlockItem *to);
    ~CFBDWireItem() override;

    int type() const override { return Type; }
    // The wire's ends, without its points.
    const CFBDWire &wire() const { return m_ends; }
    // The model's points for the wire changed: drawn through them from now
    // on.
    void refresh();
    // The style of its output's item.
    const CFBDStyle &style() const;
    CFBDBlockItem *fromItem() const { return m_from; }
    CFBDBlockItem *toItem() const { return m_to; }
    // Follows the ends: through the stored points, fitted to where the
    // pins are, else routed afresh.
    void updatePath();

    // What is drawn, from the output end to the input end.
    const QVector<QPointF> &route() const { return m_route; }
    // Whether the route is the stored points (not the editor's routing).
    bool followsStoredPoints() const { return m_followsPoints; }
    // A route in the order CFBDWire::points keeps it: input end first.
    static QVector<QPointF> storedPoints(const QVector<QPointF> &route);

    // The index of the route's segment within tolerance of the scene
    // point, the nearest if several; -1 if none.
    int segmentAt(const QPointF &scenePos, qreal tolerance = 4) const;
    // The route with that segment moved, parallel to itself, through the
    // scene point (snapped to the grid). A segment at a pin keeps the pin:
    // a short stub stays there and the rest moves. The route unchanged for
    // a segment that is not horizontal or vertical.
    QVector<QPointF> routeWithSegmentMoved(int segment, const QPointF &scenePos) const;
    // Drawn dashed over the wire, until clearPreview().
    void setPreview(const QVector<QPointF> &route);
    void clearPreview() { setPreview({}); }
    const QVector<QPointF> &preview() const { return m_preview; }

    // Where this wire parts from others leaving the same output: drawn as
    // dots (each parting by at least one of the wires that part there). The
    // output's item finds them for all its wires at once, when first asked
    // after a change.
    const QVector<QPointF> &junctions() const;
    void setJunctions(const QVector<QPointF> &dots);

    // "source -> target", as its tooltip shows it.
    QString description() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The wires of one output: they share their way on purpose, and the
    // router does not keep them apart.
    QPair<const void *, int> fan() const;
    // Where the route runs, one rect for each of its runs, for the grid.
    QVector<QRectF> runRects() const;
    QVector<QPointF> routed(const QPointF &start, const QPointF &end) const;
    void adoptPoints();
    // The model's stored points for the wire; empty when it holds none.
    const QVector<QPointF> &modelPoints() const;

    CFBDWire m_ends;
    CFBDBlockItem *m_from;
    CFBDBlockItem *m_to;
    // The pin positions when the stored points were given: the ends the
    // stored points were made for.
    QPointF m_anchorFrom;
    QPointF m_anchorTo;
    bool m_followsPoints = false;
    QVector<QPointF> m_route;
    QVector<QPointF> m_preview;
    QVector<QPointF> m_junctions;
    // The scene whose grid the route is entered in.
    const QGraphicsScene *m_gridScene = nullptr;
};

#endif // CFBDWIREITEM_H
