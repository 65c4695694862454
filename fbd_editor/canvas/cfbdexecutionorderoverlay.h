#ifndef CFBDEXECUTIONORDEROVERLAY_H
#define CFBDEXECUTIONORDEROVERLAY_H

#include "fbd_editor_global.h"
#include "style/cfbdstyle.h"

#include <QtCore/qhash.h>
#include <QtWidgets/qgraphicsitem.h>

class CFBDDiagramModel;

// What the execution order mode draws over the canvas: a badge by each
// element's top left corner with its place in the order. A number the user
// set (the element's executionOrderId) is drawn filled; a place only data
// flow gives (the engine's order) outlined, in parentheses, so that the
// user sees which are fixed. One item for all, drawn only in the mode.
class FBD_EDITOR_EXPORT CFBDExecutionOrderOverlay : public QGraphicsItem
{
public:
    CFBDExecutionOrderOverlay(const CFBDDiagramModel *model, const CFBDStyle &style);

    // The place data flow gives each element without an id of its own
    // (1: runs first); read again from the model with it.
    void refresh(const QHash<qint64, int> &runPlaces);
    // The badge's text for the element: "3" set, "(3)" from data flow,
    // empty: none.
    QString badgeText(qint64 id) const;
    static QRectF badgeRect(const QPointF &elementPosition);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    const CFBDDiagramModel *m_model;
    CFBDStyle m_style;
    QHash<qint64, int> m_runPlaces;
    QRectF m_bounds;
};

#endif // CFBDEXECUTIONORDEROVERLAY_H
