#ifndef CFBDLIVEVALUEITEM_H
#define CFBDLIVEVALUEITEM_H

#include "fbd_editor_global.h"
#include "types/cfbdvalue.h"

#include <QtWidgets/qgraphicsitem.h>

class CFBDStyle;

// What a running diagram shows over its canvas, as a child of the item it
// belongs to so that it follows it: over a wire, the wire's own path drawn
// in the colour of its BOOL value; at an output pin, a small label with a
// value of another type, or of a variable that can be forced. Forced values
// are marked. None of these take the mouse: the canvas below stays as it is.
// They draw in the style of the wire or element item they belong to, and
// draw nothing on an item of another kind.
class FBD_EDITOR_EXPORT CFBDLiveValueItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 20 };
    enum Kind { WireValue, PinValue, Breakpoint, StoppedHere };

    // A WireValue item follows its parent's path; the others sit at at
    // (parent coordinates).
    CFBDLiveValueItem(Kind kind, QGraphicsItem *parent, const QPointF &at = QPointF());

    int type() const override { return Type; }
    Kind kind() const { return m_kind; }
    // Repaints only when what is shown changes; false when it did not.
    // Without repaint the caller repaints the canvas as a whole.
    bool setValue(const CFBDValue &value, bool forced, bool repaint = true);
    // Measures the label again, in the style its item has now: after a new
    // palette or font, whose text would not fit the old outline.
    void restyle();
    const CFBDValue &value() const { return m_value; }
    bool isForced() const { return m_forced; }
    // The colour a wire is drawn in now; invalid when it is not drawn.
    QColor colour() const;
    // The style of the item it belongs to; null for another kind of item.
    const CFBDStyle *style() const;
    QString text() const;
    // A variable's label is shown for every type, a block's for non-BOOL.
    void setAlwaysLabelled(bool on) { m_alwaysLabelled = on; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF measureLabel() const;
    // True when the label is now of another size.
    bool remeasure();

    Kind m_kind;
    CFBDValue m_value;
    bool m_forced = false;
    bool m_alwaysLabelled = false;
    // Measured when the value or the style changes, not for every repaint.
    QRectF m_labelRect;
};

#endif // CFBDLIVEVALUEITEM_H
