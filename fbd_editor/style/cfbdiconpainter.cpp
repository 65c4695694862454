#include "style/cfbdiconpainter.h"

#include "style/cfbdiconengine.h"
#include "style/cfbdstyle.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpalette.h>

#include <memory>

namespace {

// The style's icon colours, looked up once for a whole icon.
struct Ink
{
    explicit Ink(const CFBDStyle &style)
        : outline(style.colour(CFBDStyle::IconOutline)), paper(style.colour(CFBDStyle::IconPaper)),
          blue(style.colour(CFBDStyle::IconBlue)), paleBlue(style.colour(CFBDStyle::IconPaleBlue)),
          deepBlue(style.colour(CFBDStyle::IconDeepBlue)),
          green(style.colour(CFBDStyle::IconGreen)), red(style.colour(CFBDStyle::IconRed)),
          amber(style.colour(CFBDStyle::IconAmber)), brown(style.colour(CFBDStyle::IconBrown)),
          grey(style.colour(CFBDStyle::IconGrey))
    {
    }
    const QColor &outline;
    const QColor &paper;
    const QColor &blue;
    const QColor &paleBlue;
    const QColor &deepBlue;
    const QColor &green;
    const QColor &red;
    const QColor &amber;
    const QColor &brown;
    const QColor &grey;
};

// The icons' strokes are part of their shapes, drawn at 24 x 24.
QPen outlinePen(const Ink &ink, qreal width = 1.4)
{
    return QPen(ink.outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter *p, const Ink &ink, const QRectF &r, qreal fold)
{
    QPolygonF body;
    body << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
         << r.bottomRight() << r.bottomLeft();
    p->setPen(outlinePen(ink));
    p->setBrush(ink.paper);
    p->drawPolygon(body);
    QPolygonF corner;
    corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
           << QPointF(r.right(), r.top() + fold);
    p->drawPolyline(corner);
}

void alignment(QPainter *p, const Ink &ink, bool vertical, int edge)
{
    // edge: 0 = leading, 1 = centre, 2 = trailing.
    const qreal line = edge == 0 ? 4 : edge == 1 ? 12 : 20;
    const qreal longBar = 14, shortBar = 8;
    auto start = [edge, line](qreal length) {
        return edge == 0 ? line : edge == 1 ? line - length / 2 : line - length;
    };
    p->setPen(Qt::NoPen);
    p->setBrush(ink.blue);
    if (vertical) {
        p->drawRect(QRectF(start(longBar), 6, longBar, 4.5));
        p->drawRect(QRectF(start(shortBar), 14, shortBar, 4.5));
    } else {
        p->drawRect(QRectF(6, start(longBar), 4.5, longBar));
        p->drawRect(QRectF(14, start(shortBar), 4.5, shortBar));
    }
    p->setPen(outlinePen(ink, 1.6));
    if (vertical)
        p->drawLine(QPointF(line, 2.5), QPointF(line, 21.5));
    else
        p->drawLine(QPointF(2.5, line), QPointF(21.5, line));
}

void magnifier(QPainter *p, const Ink &ink)
{
    p->setPen(QPen(ink.outline, 3.2, Qt::SolidLine, Qt::RoundCap));
    p->drawLine(QPointF(15, 15), QPointF(21, 21));
    p->setPen(outlinePen(ink, 1.6));
    p->setBrush(ink.paleBlue);
    p->drawEllipse(QPointF(10, 10), 7, 7);
    p->setPen(QPen(ink.outline, 1.8, Qt::SolidLine, Qt::RoundCap));
}

// Undo points left; redo is the same arrow mirrored.
void history(QPainter *p, const Ink &ink, bool forward)
{
    if (forward) {
        p->translate(24, 0);
        p->scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(6, 10);
    arc.cubicTo(10, 4, 20, 5, 20, 13);
    arc.cubicTo(20, 17, 17, 19, 13, 19);
    p->setPen(QPen(ink.deepBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p->setBrush(Qt::NoBrush);
    p->drawPath(arc);
    QPainterPath head;
    head.moveTo(3, 5);
    head.lineTo(10, 11);
    head.lineTo(3, 13);
    head.closeSubpath();
    p->fillPath(head, ink.deepBlue);
}

// Every editor window asks for the same icons; drawn per window they
// were most of the time a window took to build. They are made on first use
// and shared (QIcon is implicitly shared) by all windows of the process; each
// paints a size and device pixel ratio once, when it is first shown at it.
const int shapeCount = CFBDIconPainter::Redo + 1;
QIcon cachedIcons[shapeCount];
// The style of the application's palette when the first icon was drawn.
std::unique_ptr<CFBDStyle> iconStyle;
bool releaseQueued = false;

// Pixmaps belong to the application: they go when it does, not at exit,
// when the windowing system is long gone.
void releaseIcons()
{
    for (QIcon &icon : cachedIcons)
        icon = QIcon();
    iconStyle.reset();
    releaseQueued = false;
}

// The library may be unloaded while the application runs on; it must not
// leave the application a clean-up routine that is no longer mapped.
struct ReleaseRoutineGuard
{
    ReleaseRoutineGuard() = default;
    ReleaseRoutineGuard(const ReleaseRoutineGuard &) = delete;
    ReleaseRoutineGuard &operator=(const ReleaseRoutineGuard &) = delete;
    ~ReleaseRoutineGuard()
    {
        if (releaseQueued)
            qRemovePostRoutine(releaseIcons);
    }
};
const ReleaseRoutineGuard releaseRoutineGuard;

QIcon drawIcon(CFBDIconPainter::Shape shape)
{
    if (!iconStyle)
        iconStyle = std::make_unique<CFBDStyle>(CFBDStyle::fromPalette(QGuiApplication::palette()));
    return QIcon(new CFBDIconEngine(shape, *iconStyle));
}

} // namespace

QIcon CFBDIconPainter::icon(Shape shape)
{
    QIcon &cached = cachedIcons[shape];
    if (cached.isNull()) {
        cached = drawIcon(shape);
        if (!releaseQueued && QCoreApplication::instance()) {
            qAddPostRoutine(releaseIcons);
            releaseQueued = true;
        }
    }
    return cached;
}

void CFBDIconPainter::paint(QPainter *p, Shape shape, const CFBDStyle &style)
{
    const Ink ink(style);
    p->save();
    switch (shape) {
    case New:
        page(p, ink, QRectF(5, 2.5, 14, 19), 5);
        p->setPen(QPen(ink.green, 2.2, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(QPointF(12, 11), QPointF(12, 18));
        p->drawLine(QPointF(8.5, 14.5), QPointF(15.5, 14.5));
        break;
    case Open: {
        p->setPen(outlinePen(ink));
        p->setBrush(ink.amber.darker(115));
        QPolygonF back;
        back << QPointF(2.5, 5) << QPointF(9, 5) << QPointF(11, 7) << QPointF(19.5, 7)
             << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
        p->drawPolygon(back);
        p->setBrush(ink.amber);
        QPolygonF front;
        front << QPointF(5.5, 10.5) << QPointF(22, 10.5) << QPointF(19.5, 19.5)
              << QPointF(2.5, 19.5);
        p->drawPolygon(front);
        break;
    }
    case Save:
        p->setPen(outlinePen(ink));
        p->setBrush(ink.blue);
        p->drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p->setBrush(ink.paper);
        p->drawRect(QRectF(7, 3, 10, 6.5));
        p->drawRect(QRectF(6, 13, 12, 8));
        p->setPen(Qt::NoPen);
        p->setBrush(ink.outline);
        p->drawRect(QRectF(13, 4.2, 2.5, 4));
        break;
    case Check:
        p->setPen(QPen(ink.blue, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->drawPolyline(QPolygonF() << QPointF(4, 13) << QPointF(9.5, 18.5) << QPointF(20, 5.5));
        break;
    case Run: {
        p->setPen(QPen(ink.green.darker(130), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(ink.green);
        p->drawPolygon(QPolygonF() << QPointF(6, 3.5) << QPointF(20, 12) << QPointF(6, 20.5));
        break;
    }
    case Cut:
        p->setPen(QPen(ink.outline, 1.8, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(QPointF(9.5, 15), QPointF(16, 2.5));
        p->drawLine(QPointF(14.5, 15), QPointF(8, 2.5));
        p->setPen(QPen(ink.red, 1.8));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QPointF(7.5, 18), 3.2, 3.2);
        p->drawEllipse(QPointF(16.5, 18), 3.2, 3.2);
        break;
    case Copy:
        page(p, ink, QRectF(3, 2.5, 11, 14), 3.5);
        page(p, ink, QRectF(10, 7.5, 11, 14), 3.5);
        break;
    case Paste:
        p->setPen(outlinePen(ink));
        p->setBrush(ink.brown);
        p->drawRoundedRect(QRectF(3.5, 4, 14, 17.5), 1.5, 1.5);
        page(p, ink, QRectF(10, 9, 11, 13), 3.5);
        p->setPen(outlinePen(ink));
        p->setBrush(ink.grey);
        p->drawRoundedRect(QRectF(7, 2, 7, 4), 1, 1);
        break;
    case Delete:
        p->setPen(QPen(ink.red, 3.2, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(QPointF(5.5, 5.5), QPointF(18.5, 18.5));
        p->drawLine(QPointF(18.5, 5.5), QPointF(5.5, 18.5));
        break;
    case AlignLeft:
        alignment(p, ink, true, 0);
        break;
    case AlignCenter:
        alignment(p, ink, true, 1);
        break;
    case AlignRight:
        alignment(p, ink, true, 2);
        break;
    case AlignTop:
        alignment(p, ink, false, 0);
        break;
    case AlignMiddle:
        alignment(p, ink, false, 1);
        break;
    case AlignBottom:
        alignment(p, ink, false, 2);
        break;
    case ZoomIn:
        magnifier(p, ink);
        p->drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
        p->drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        break;
    case ZoomOut:
        magnifier(p, ink);
        p->drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        break;
    case ZoomFit: {
        magnifier(p, ink);
        QPainterPath corners;
        corners.moveTo(6.5, 9);
        corners.lineTo(6.5, 6.5);
        corners.lineTo(9, 6.5);
        corners.moveTo(11, 6.5);
        corners.lineTo(13.5, 6.5);
        corners.lineTo(13.5, 9);
        corners.moveTo(13.5, 11);
        corners.lineTo(13.5, 13.5);
        corners.lineTo(11, 13.5);
        corners.moveTo(9, 13.5);
        corners.lineTo(6.5, 13.5);
        corners.lineTo(6.5, 11);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(ink.outline, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p->drawPath(corners);
        break;
    }
    case ZoomActual:
        magnifier(p, ink);
        p->setPen(QPen(ink.outline, 1.5, Qt::SolidLine, Qt::FlatCap));
        p->drawLine(QPointF(7.5, 7), QPointF(7.5, 13));
        p->drawLine(QPointF(12.5, 7), QPointF(12.5, 13));
        p->setPen(Qt::NoPen);
        p->setBrush(ink.outline);
        p->drawEllipse(QPointF(10, 8.6), 0.8, 0.8);
        p->drawEllipse(QPointF(10, 11.4), 0.8, 0.8);
        break;
    case Hierarchy:
        p->setPen(outlinePen(ink, 1.4));
        p->drawLine(QPointF(12, 8), QPointF(12, 12));
        p->drawLine(QPointF(5.5, 12), QPointF(18.5, 12));
        p->drawLine(QPointF(5.5, 12), QPointF(5.5, 15.5));
        p->drawLine(QPointF(18.5, 12), QPointF(18.5, 15.5));
        p->setBrush(ink.blue);
        p->drawRect(QRectF(8, 2.5, 8, 5.5));
        p->setBrush(ink.paleBlue);
        p->drawRect(QRectF(2, 15.5, 7, 5.5));
        p->drawRect(QRectF(15, 15.5, 7, 5.5));
        break;
    case Undo:
    case Redo:
        history(p, ink, shape == Redo);
        break;
    }
    p->restore();
}
