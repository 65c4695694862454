#ifndef CFBDBLOCKITEM_H
#define CFBDBLOCKITEM_H

#include "cfbdelement.h"
#include "cfbdpinref.h"
#include "fbd_editor_global.h"

#include <QtWidgets/qgraphicsitem.h>

class CFBDWireItem;

// A block or variable on the canvas. It draws the element it was last given
// and tells its wires when it moves, so that they follow during a drag.
class FBD_EDITOR_EXPORT CFBDBlockItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    explicit CFBDBlockItem(const CFBDElement &element);

    int type() const override { return Type; }
    qint64 localId() const { return m_element.localId; }
    const CFBDElement &element() const { return m_element; }
    void setElement(const CFBDElement &element);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The pin whose stub lies under pos (item coordinates), or an invalid one.
    CFBDPinRef pinAt(const QPointF &pos) const;
    QPointF pinScenePos(bool output, int index) const;

    // Wire items are owned by the scene; these lists only point at them.
    void attach(CFBDWireItem *wire) { m_wires.append(wire); }
    void detach(CFBDWireItem *wire) { m_wires.removeAll(wire); }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void paintPins(QPainter *painter, bool output, bool withNames);

    CFBDElement m_element;
    QSizeF m_size;
    QRectF m_bounds;
    QVector<CFBDWireItem *> m_wires;
};

#endif // CFBDBLOCKITEM_H
