#ifndef CFBDWIREITEM_H
#define CFBDWIREITEM_H

#include "cfbdwire.h"

#include <QtWidgets/qgraphicsitem.h>

class CFBDBlockItem;

// A wire on the canvas, routed at right angles from its output to its input.
class CFBDWireItem : public QGraphicsPathItem
{
public:
    enum { Type = UserType + 2 };

    CFBDWireItem(const CFBDWire &wire, CFBDBlockItem *from, CFBDBlockItem *to);

    int type() const override { return Type; }
    const CFBDWire &wire() const { return m_wire; }
    CFBDBlockItem *fromItem() const { return m_from; }
    CFBDBlockItem *toItem() const { return m_to; }
    void updatePath();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    CFBDWire m_wire;
    CFBDBlockItem *m_from;
    CFBDBlockItem *m_to;
};

#endif // CFBDWIREITEM_H
