#ifndef CFBDDIAGRAMSCENE_H
#define CFBDDIAGRAMSCENE_H

#include "canvas/cfbddroptarget.h"
#include "document/cfbdpinref.h"
#include "document/cfbdwire.h"
#include "fbd_editor_global.h"
#include "style/cfbdstyle.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtWidgets/qgraphicsscene.h>

#include <functional>

class CFBDBlockItem;
class CFBDCanvasEditing;
class CFBDKeyboardFocus;
class CFBDWireItem;
class QGraphicsLineItem;
class QGraphicsRectItem;

// The canvas: draws the editor's diagram on a sheet and turns the mouse into
// edits, all asked of the editor, which may refuse them. While something is
// dragged the items move on their own; the diagram changes on release.
// Its items are drawn in one style, made from the scene's palette and font
// (which the view hands on from its window) unless one is set outright.
class FBD_EDITOR_EXPORT CFBDDiagramScene : public QGraphicsScene
{
    Q_OBJECT

public:
    CFBDDiagramScene(CFBDCanvasEditing *editor, QObject *parent = nullptr);
    ~CFBDDiagramScene() override;

    static QString blockMimeType();

    bool hasSheet() const { return m_sheet != nullptr; }
    QGraphicsRectItem *sheet() const { return m_sheet; }
    CFBDBlockItem *itemFor(qint64 id) const { return m_blocks.value(id); }
    CFBDWireItem *wireItemInto(qint64 toId, int toPin) const;
    QList<qint64> selectedElements() const;
    QVector<CFBDWire> selectedWires() const;
    void selectElements(const QList<qint64> &ids);
    void selectAll();
    void selectWire(const CFBDWire &wire);
    CFBDBlockItem *blockAt(const QPointF &scenePos) const;
    CFBDPinRef pinAt(const QPointF &scenePos) const;
    CFBDWireItem *wireAt(const QPointF &scenePos) const;
    // Marks the elements a check found in error; they follow their blocks
    // until the next check or the next diagram.
    void markProblems(const QSet<qint64> &ids);
    QSet<qint64> markedElements() const;
    // While a wire is drawn: the pins it may end on.
    QList<CFBDPinRef> highlightedPins() const { return m_fitting; }
    // While a block is dragged: what it would wire itself to if let go.
    const CFBDDropTarget &dropTarget() const { return m_dropTarget; }
    // Ends a drag, a wire being drawn, a segment moved or a drop, without
    // a change.
    void cancelInteraction();

    // The element the keyboard is on, and the wire it is drawing.
    CFBDKeyboardFocus *keyboardFocus() const { return m_keyboard; }

    // While the mouse drags elements: they snap to the diagram's grid.
    bool isDragging() const { return m_dragging; }

    const CFBDStyle &canvasStyle() const { return m_style; }
    // Wins over the palette until followPalette().
    void setCanvasStyle(const CFBDStyle &style);
    void followPalette();

signals:
    void renameRequested(qint64 id);
    void canvasStyleChanged();

protected:
    // A new palette or font: a new style, unless one was set outright.
    bool event(QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    // Replaces the selection with what select() picks, in one signal.
    void selectQuietly(const std::function<void()> &select);
    void rebuild();
    void addElementItem(qint64 id);
    void removeElementItem(qint64 id);
    void updateElementItem(qint64 id);
    void addWireItem(const CFBDWire &wire);
    void removeWireItem(const CFBDWire &wire);
    void updateWireItem(const CFBDWire &wire);
    void endSegmentDrag();
    void readWriteChanged(bool readWrite);
    void growSceneRect(const QRectF &rect);
    void restorePositions();
    void startWire(const CFBDPinRef &from, const QPointF &at);
    void showTargets();
    void clearTargets();
    void applyStyle(const CFBDStyle &style);

    CFBDCanvasEditing *m_editor;
    CFBDStyle m_style;
    bool m_styleSet = false;
    QGraphicsRectItem *m_sheet = nullptr;
    QHash<qint64, CFBDBlockItem *> m_blocks;
    QHash<QPair<qint64, int>, CFBDWireItem *> m_wires;
    QGraphicsLineItem *m_drawnWire = nullptr;
    CFBDPinRef m_wireStart;
    // Set while an existing wire's input end is dragged to another input.
    bool m_rewiring = false;
    bool m_dragging = false;
    // Since the last press.
    bool m_dragStarted = false;
    CFBDWire m_rewired;
    // Set while a segment of this wire is dragged, parallel to itself.
    CFBDWireItem *m_segmentWire = nullptr;
    int m_segment = -1;
    // Marks over the pins while a wire is drawn: the ones it fits lit, the
    // others dimmed. Drawn here, apart from the block items.
    QList<QGraphicsItem *> m_targets;
    QList<CFBDPinRef> m_fitting;
    QSet<qint64> m_marked;
    // What a dragged block would wire itself to.
    CFBDDropTarget m_dropTarget;
    CFBDKeyboardFocus *m_keyboard = nullptr;
};

#endif // CFBDDIAGRAMSCENE_H
