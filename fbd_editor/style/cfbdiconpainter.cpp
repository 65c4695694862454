#include "style/cfbdiconpainter.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpixmap.h>

namespace {

const QColor outline(0x4a, 0x54, 0x60);
const QColor paper(0xff, 0xff, 0xff);
const QColor blue(0x3d, 0x7c, 0xc9);
const QColor paleBlue(0xd6, 0xe6, 0xf7);
const QColor green(0x3a, 0x9d, 0x4a);
const QColor red(0xc9, 0x45, 0x3d);
const QColor amber(0xe8, 0xb8, 0x4a);
const QColor brown(0xa8, 0x7a, 0x4c);

QPen outlinePen(qreal width = 1.4)
{
    return QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter *p, const QRectF &r, qreal fold)
{
    QPolygonF body;
    body << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
         << r.bottomRight() << r.bottomLeft();
    p->setPen(outlinePen());
    p->setBrush(paper);
    p->drawPolygon(body);
    QPolygonF corner;
    corner << QPointF(r.right() - fold, r.top()) << QPointF(r.right() - fold, r.top() + fold)
           << QPointF(r.right(), r.top() + fold);
    p->drawPolyline(corner);
}

void alignment(QPainter *p, bool vertical, int edge)
{
    // edge: 0 = leading, 1 = centre, 2 = trailing.
    const qreal line = edge == 0 ? 4 : edge == 1 ? 12 : 20;
    const qreal longBar = 14, shortBar = 8;
    auto start = [edge, line](qreal length) {
        return edge == 0 ? line : edge == 1 ? line - length / 2 : line - length;
    };
    p->setPen(Qt::NoPen);
    p->setBrush(blue);
    if (vertical) {
        p->drawRect(QRectF(start(longBar), 6, longBar, 4.5));
        p->drawRect(QRectF(start(shortBar), 14, shortBar, 4.5));
    } else {
        p->drawRect(QRectF(6, start(longBar), 4.5, longBar));
        p->drawRect(QRectF(14, start(shortBar), 4.5, shortBar));
    }
    p->setPen(outlinePen(1.6));
    if (vertical)
        p->drawLine(QPointF(line, 2.5), QPointF(line, 21.5));
    else
        p->drawLine(QPointF(2.5, line), QPointF(21.5, line));
}

void magnifier(QPainter *p)
{
    p->setPen(QPen(outline, 3.2, Qt::SolidLine, Qt::RoundCap));
    p->drawLine(QPointF(15, 15), QPointF(21, 21));
    p->setPen(outlinePen(1.6));
    p->setBrush(paleBlue);
    p->drawEllipse(QPointF(10, 10), 7, 7);
    p->setPen(QPen(outline, 1.8, Qt::SolidLine, Qt::RoundCap));
}

// Every editor window asks for the same twenty icons; drawn per window they
// were most of the time a window took to build. They are drawn on first use
// and shared (QIcon is implicitly shared) by all windows of the process. The
// pixmaps are device pixels, so one set serves every device pixel ratio:
// QIcon picks the 32 and 48 pixel ones for 16 and 24 at a ratio of 2.
const int shapeCount = CFBDIconPainter::Hierarchy + 1;
QIcon cachedIcons[shapeCount];
bool releaseQueued = false;

// Pixmaps belong to the application: they go when it does, not at exit,
// when the windowing system is long gone.
void releaseIcons()
{
    for (QIcon &icon : cachedIcons)
        icon = QIcon();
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
    QIcon result;
    for (int size : {16, 22, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 24.0, size / 24.0);
        CFBDIconPainter::paint(&painter, shape);
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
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

void CFBDIconPainter::paint(QPainter *p, Shape shape)
{
    p->save();
    switch (shape) {
    case New:
        page(p, QRectF(5, 2.5, 14, 19), 5);
        p->setPen(QPen(green, 2.2, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(QPointF(12, 11), QPointF(12, 18));
        p->drawLine(QPointF(8.5, 14.5), QPointF(15.5, 14.5));
        break;
    case Open: {
        p->setPen(outlinePen());
        p->setBrush(amber.darker(115));
        QPolygonF back;
        back << QPointF(2.5, 5) << QPointF(9, 5) << QPointF(11, 7) << QPointF(19.5, 7)
             << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
        p->drawPolygon(back);
        p->setBrush(amber);
        QPolygonF front;
        front << QPointF(5.5, 10.5) << QPointF(22, 10.5) << QPointF(19.5, 19.5)
              << QPointF(2.5, 19.5);
        p->drawPolygon(front);
        break;
    }
    case Save:
        p->setPen(outlinePen());
        p->setBrush(blue);
        p->drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p->setBrush(paper);
        p->drawRect(QRectF(7, 3, 10, 6.5));
        p->drawRect(QRectF(6, 13, 12, 8));
        p->setPen(Qt::NoPen);
        p->setBrush(outline);
        p->drawRect(QRectF(13, 4.2, 2.5, 4));
        break;
    case Check:
        p->setPen(QPen(blue, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->drawPolyline(QPolygonF() << QPointF(4, 13) << QPointF(9.5, 18.5) << QPointF(20, 5.5));
        break;
    case Run: {
        p->setPen(QPen(green.darker(130), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(green);
        p->drawPolygon(QPolygonF() << QPointF(6, 3.5) << QPointF(20, 12) << QPointF(6, 20.5));
        break;
    }
    case Cut:
        p->setPen(QPen(outline, 1.8, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(QPointF(9.5, 15), QPointF(16, 2.5));
        p->drawLine(QPointF(14.5, 15), QPointF(8, 2.5));
        p->setPen(QPen(red, 1.8));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QPointF(7.5, 18), 3.2, 3.2);
        p->drawEllipse(QPointF(16.5, 18), 3.2, 3.2);
        break;
    case Copy:
        page(p, QRectF(3, 2.5, 11, 14), 3.5);
        page(p, QRectF(10, 7.5, 11, 14), 3.5);
        break;
    case Paste:
        p->setPen(outlinePen());
        p->setBrush(brown);
        p->drawRoundedRect(QRectF(3.5, 4, 14, 17.5), 1.5, 1.5);
        page(p, QRectF(10, 9, 11, 13), 3.5);
        p->setPen(outlinePen());
        p->setBrush(QColor(0xc8, 0xcc, 0xd2));
        p->drawRoundedRect(QRectF(7, 2, 7, 4), 1, 1);
        break;
    case Delete:
        p->setPen(QPen(red, 3.2, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(QPointF(5.5, 5.5), QPointF(18.5, 18.5));
        p->drawLine(QPointF(18.5, 5.5), QPointF(5.5, 18.5));
        break;
    case AlignLeft:
        alignment(p, true, 0);
        break;
    case AlignCenter:
        alignment(p, true, 1);
        break;
    case AlignRight:
        alignment(p, true, 2);
        break;
    case AlignTop:
        alignment(p, false, 0);
        break;
    case AlignMiddle:
        alignment(p, false, 1);
        break;
    case AlignBottom:
        alignment(p, false, 2);
        break;
    case ZoomIn:
        magnifier(p);
        p->drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
        p->drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        break;
    case ZoomOut:
        magnifier(p);
        p->drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
        break;
    case ZoomFit: {
        magnifier(p);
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
        p->setPen(QPen(outline, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p->drawPath(corners);
        break;
    }
    case ZoomActual:
        magnifier(p);
        p->setPen(QPen(outline, 1.5, Qt::SolidLine, Qt::FlatCap));
        p->drawLine(QPointF(7.5, 7), QPointF(7.5, 13));
        p->drawLine(QPointF(12.5, 7), QPointF(12.5, 13));
        p->setPen(Qt::NoPen);
        p->setBrush(outline);
        p->drawEllipse(QPointF(10, 8.6), 0.8, 0.8);
        p->drawEllipse(QPointF(10, 11.4), 0.8, 0.8);
        break;
    case Hierarchy:
        p->setPen(outlinePen(1.4));
        p->drawLine(QPointF(12, 8), QPointF(12, 12));
        p->drawLine(QPointF(5.5, 12), QPointF(18.5, 12));
        p->drawLine(QPointF(5.5, 12), QPointF(5.5, 15.5));
        p->drawLine(QPointF(18.5, 12), QPointF(18.5, 15.5));
        p->setBrush(blue);
        p->drawRect(QRectF(8, 2.5, 8, 5.5));
        p->setBrush(paleBlue);
        p->drawRect(QRectF(2, 15.5, 7, 5.5));
        p->drawRect(QRectF(15, 15.5, 7, 5.5));
        break;
    }
    p->restore();
}
