#ifndef CFBDBLOCKITEM_H
#define CFBDBLOCKITEM_H

#include "document/cfbdelement.h"
#include "document/cfbdpinref.h"
#include "fbd_editor_global.h"
#include "rules/cfbdproblem.h"
#include "style/cfbdstyle.h"

#include <QtCore/qhash.h>
#include <QtWidgets/qgraphicsitem.h>

#include <climits>

class CFBDDiagramModel;
class CFBDWireItem;

// Any element on the canvas: a block, a variable, a connector or
// continuation, a comment, a jump, label or return, each drawn as IEC
// 61131-3 draws it. It keeps no copy of the element: it draws what the
// model holds under its local id, in the colours of its style, and tells
// its wires when it moves, so that they follow during a drag.
class FBD_EDITOR_EXPORT CFBDBlockItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    // The model must outlive the item and hold the element while it is
    // shown; the item stands where the element is.
    CFBDBlockItem(const CFBDDiagramModel *model, qint64 id, const CFBDStyle &style);
    ~CFBDBlockItem() override;

    int type() const override { return Type; }
    qint64 localId() const { return m_id; }
    const CFBDDiagramModel *model() const { return m_model; }
    // The model's element; an empty one once the model no longer holds it.
    const CFBDElement &element() const;
    // The model's element changed: its outline, pins and place are read
    // again.
    void refresh();
    const CFBDStyle &style() const { return m_style; }
    // Repaints in the new colours; the outline stays.
    void setStyle(const CFBDStyle &style);
    // The outline in scene coordinates, without stubs and names: what a
    // wire must go around.
    QRectF sceneBody() const;
    // The outline and the instance name over it: what a wire must not
    // run through, lest it be read as crossing out the name.
    QRectF sceneOutline() const;
    // The element items of the scene whose outline meets the rect, at most
    // limit of them (by CFBDItemGrid, not the scene's index).
    static QVector<CFBDBlockItem *> itemsIn(const QGraphicsScene *scene, const QRectF &rect,
                                            int limit = INT_MAX);
    // A block whose type the library does not know: drawn with the pins
    // the file gave it, and a warning mark.
    bool isUnknownType() const { return m_unknownType; }
    // A function or function block of the diagram's own project: known,
    // though the library does not hold it.
    void setProjectType(bool projectType);

    // What the diagram check found about this element: marks it on the
    // canvas and lists it in its tooltip. Empty: no mark.
    void setProblems(const QVector<CFBDProblem> &problems);
    const QVector<CFBDProblem> &problems() const { return m_problems; }

    // Ringed in red, dashed, as an element a check found in error. Drawn
    // by the item itself: a diagram with thousands of errors costs no
    // thousands of extra items.
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }

    // While a wire is drawn: the pins it may end on are ringed, the others
    // drawn faint, and the one the keyboard chose ringed wider. One hint a
    // pin, by side; empty: every pin as usual.
    enum PinHint { NoHint, Allowed, Refused, Chosen };
    void setPinHints(const QVector<PinHint> &inputs, const QVector<PinHint> &outputs);
    void clearPinHints() { setPinHints({}, {}); }
    PinHint pinHint(bool output, int index) const;

    // Framed, dotted, as the element the keyboard is on.
    void setKeyboardFocus(bool focus);
    bool hasKeyboardFocus() const { return m_keyboardFocus; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The pin whose stub lies under pos (item coordinates), or an invalid one.
    CFBDPinRef pinAt(const QPointF &pos) const;
    QPointF pinScenePos(bool output, int index) const;
    // The pin's name, type and qualifiers, as its tooltip shows them.
    QString pinToolTip(bool output, int index) const;
    // The pin's name as drawn: whole where it fits, else cut short (and its
    // tooltip shows it whole).
    QString shownPinName(bool output, int index) const;
    // What the tooltip shows at pos (item coordinates): the pin's (on the
    // pin, or on a name cut short), a comment's text that its box cannot
    // show, or the element's warnings.
    QString toolTipAt(const QPointF &pos) const;

    // Wire items are owned by the scene; these lists only point at them.
    void attach(CFBDWireItem *wire);
    void detach(CFBDWireItem *wire);
    const QVector<CFBDWireItem *> &wires() const { return m_wires; }
    // The wires leaving that output changed: their junction dots are found
    // again when next asked for (settleJunctions()), once for the whole fan
    // however many of its wires changed.
    void refreshJunctions(int outputPin);
    void settleJunctions(int outputPin);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    // What one paint draws with: the element and the pens of the state.
    struct Ink
    {
        const CFBDElement &element;
        const QPen &line;
        const QPen &text;
    };
    void paintBlock(QPainter *painter, const Ink &ink, bool withText);
    void paintVariable(QPainter *painter, const Ink &ink, bool withText);
    void paintLink(QPainter *painter, const Ink &ink, bool withText);
    void paintComment(QPainter *painter, const Ink &ink, bool selected, bool withText);
    void paintJumpLabelReturn(QPainter *painter, const Ink &ink, bool withText);
    void paintPins(QPainter *painter, const Ink &ink, bool withNames);
    void paintPin(QPainter *painter, const Ink &ink, bool output, int index, bool withName);
    void paintPinBody(QPainter *painter, const Ink &ink, bool output, int index, bool withName);
    void paintMarks(QPainter *painter, const CFBDElement &element, bool selected);
    // Where the pin's stub ends, item coordinates, for the pin joined at end.
    QPointF stubTip(bool output, const QPointF &end) const;
    // Whether a wire of the scene ends at the pin.
    bool isWired(bool output, int index) const;
    // Where a pin's name is drawn, item coordinates.
    QRectF nameRect(const CFBDElement &element, bool output, int index) const;
    QRectF commentRoom() const;
    bool commentFits() const;
    // Where the instance name is drawn, and the middle of the warning mark
    // beside it.
    QRectF nameRoom(const CFBDElement &element) const;
    qreal warningX(const CFBDElement &element) const;
    // What the item draws on: the geometry's bounds and the warning mark.
    QRectF bounds(const CFBDElement &element) const;
    // Outline, place and type from the element, which the model holds.
    void adopt(const CFBDElement &element);
    void updateWires();
    void updateGrid();
    void indexWires();

    const CFBDDiagramModel *m_model;
    qint64 m_id;
    CFBDStyle m_style;
    QSizeF m_size;
    QRectF m_bounds;
    bool m_unknownType = false;
    bool m_projectType = false;
    bool m_marked = false;
    bool m_keyboardFocus = false;
    QVector<CFBDProblem> m_problems;
    QVector<PinHint> m_inputHints;
    QVector<PinHint> m_outputHints;
    // In no set order: a wire that goes leaves the last one in its place.
    QVector<CFBDWireItem *> m_wires;
    // Where each wire is in m_wires, kept only while the item has many of
    // them (a fan's output), so that an ordinary block allocates nothing.
    static constexpr int manyWires = 32;
    QHash<const CFBDWireItem *, int> m_wireSlots;
    // Outputs whose wires' junction dots are out of date (a few at most).
    QVector<int> m_staleJunctions;
    // The scene whose grid the item is entered in.
    const QGraphicsScene *m_gridScene = nullptr;
};

#endif // CFBDBLOCKITEM_H
