#include "canvas/cfbddiagramview.h"

#include "canvas/cfbdaccessiblecanvas.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbdkeyboardfocus.h"

#include <QtCore/qmath.h>
#include <QtGui/qevent.h>
#include <QtGui/qpalette.h>
#include <QtWidgets/qscrollbar.h>

namespace {

// The palette with every colour its own: a scene takes from a palette only
// what was set in it, and a widget's inherited colours count as not set.
QPalette everyColourSet(const QPalette &palette)
{
    QPalette out;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            out.setBrush(g, r, palette.brush(g, r));
        }
    }
    return out;
}

} // namespace

CFBDDiagramView::CFBDDiagramView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
    CFBDAccessibleCanvas::installFactory();
    if (auto *diagram = qobject_cast<CFBDDiagramScene *>(scene)) {
        diagram->setPalette(everyColourSet(palette()));
        diagram->setFont(font());
        connect(diagram, &CFBDDiagramScene::canvasStyleChanged, this,
                &CFBDDiagramView::showSurround);
    }
    showSurround();
}

CFBDDiagramView::~CFBDDiagramView()
{
    CFBDAccessibleCanvas::removeFactory();
}

void CFBDDiagramView::showSurround()
{
    if (auto *diagram = qobject_cast<CFBDDiagramScene *>(scene()))
        setBackgroundBrush(diagram->canvasStyle().brush(CFBDStyle::Surround));
}

void CFBDDiagramView::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    auto *diagram = qobject_cast<CFBDDiagramScene *>(scene());
    if (diagram && event->type() == QEvent::PaletteChange)
        diagram->setPalette(everyColourSet(palette()));
    else if (diagram && event->type() == QEvent::FontChange)
        diagram->setFont(font());
}

void CFBDDiagramView::zoomBy(qreal factor)
{
    setZoom(zoom() * factor);
}

void CFBDDiagramView::setZoom(qreal next)
{
    const qreal current = zoom();
    next = qBound(0.05, next, 20.0);
    if (qFuzzyCompare(next, current))
        return;
    scale(next / current, next / current);
    emit zoomChanged(zoom());
}

void CFBDDiagramView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        const int steps = delta.y() != 0 ? delta.y() : delta.x();
        if (steps == 0)
            return;
            // The point under the mouse stays where it is.
#if QT_VERSION >= QT_VERSION_CHECK(5, 14, 0)
        const QPoint at = event->position().toPoint();
#else
        const QPoint at = event->pos();
#endif
        const QPointF fixed = mapToScene(at);
        const ViewportAnchor anchor = transformationAnchor();
        setTransformationAnchor(NoAnchor);
        setZoom(zoom() * qPow(1.25, steps / 120.0));
        const QPointF moved = mapFromScene(fixed) - QPointF(at);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(moved.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y()));
        setTransformationAnchor(anchor);
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        const int steps = delta.y() != 0 ? delta.y() : delta.x();
        QScrollBar *bar = horizontalScrollBar();
        bar->setValue(bar->value() - steps * bar->singleStep() / 40);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void CFBDDiagramView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu key opens the menu of what the keyboard is on, not of
    // wherever the mouse happens to be.
    QPointF at = mapToScene(event->pos());
    QPoint global = event->globalPos();
    auto *diagram = qobject_cast<CFBDDiagramScene *>(scene());
    if (diagram && event->reason() == QContextMenuEvent::Keyboard
        && diagram->keyboardFocus()->menuPlace(&at))
        global = viewport()->mapToGlobal(mapFromScene(at));
    emit contextMenuWanted(at, global);
    event->accept();
}

void CFBDDiagramView::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 is the menu key of keyboards that have none.
    if (event->key() == Qt::Key_F10
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        const QPoint corner(5, 5);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, corner,
                               viewport()->mapToGlobal(corner));
        contextMenuEvent(&menu);
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}
