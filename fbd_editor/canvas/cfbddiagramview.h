#ifndef CFBDDIAGRAMVIEW_H
#define CFBDDIAGRAMVIEW_H

#include "fbd_editor_global.h"

#include <QtWidgets/qgraphicsview.h>

// The canvas's window onto the scene: Ctrl+wheel zooms about the mouse,
// Shift+wheel scrolls sideways, and a right click asks for the menu of
// whatever lies under the mouse (the menu key: of what the keyboard is on).
// It hands its window's palette and font on to a diagram scene, whenever
// they change, and shows the surround of the scene's style around the
// sheet. A screen reader meets it as CFBDAccessibleCanvas.
class FBD_EDITOR_EXPORT CFBDDiagramView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CFBDDiagramView(QGraphicsScene *scene, QWidget *parent = nullptr);
    ~CFBDDiagramView() override;

    qreal zoom() const { return transform().m11(); }
    // Within a sensible range, so that repeated steps cannot lose the sheet.
    void zoomBy(qreal factor);
    void setZoom(qreal zoom);

signals:
    void zoomChanged(qreal zoom);
    void contextMenuWanted(const QPointF &scenePos, const QPoint &globalPos);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showSurround();
};

#endif // CFBDDIAGRAMVIEW_H
