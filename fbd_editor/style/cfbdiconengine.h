#ifndef CFBDICONENGINE_H
#define CFBDICONENGINE_H

#include "style/cfbdiconpainter.h"
#include "style/cfbdstyle.h"

#include <QtCore/qhash.h>
#include <QtGui/qiconengine.h>
#include <QtGui/qpixmap.h>

// A tool icon drawn at the size it is asked for. A set of pixmaps at a few
// sizes looks right only where a toolbar asks for one of them; on a screen
// of device pixel ratio 1.5 a 24 pixel button wants 36 device pixels, and
// QIcon would scale the 48 pixel copy down, softening every stroke. This
// engine paints the shape afresh for each device size and keeps what it
// painted, so a repaint is a copy and every ratio is as sharp as 1.
class FBD_EDITOR_EXPORT CFBDIconEngine : public QIconEngine
{
public:
    CFBDIconEngine(CFBDIconPainter::Shape shape, const CFBDStyle &style);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    // SIZE is in device pixels, as QIcon passes it for a ratio above 1.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

    // The pixmaps painted so far, of all engines: what a cache must keep low.
    static int paintedPixmaps();

private:
    QPixmap draw(const QSize &size, QIcon::Mode mode) const;

    CFBDIconPainter::Shape m_shape;
    CFBDStyle m_style;
    // By device size and mode: a toolbar, a menu and a second screen ask for
    // a handful of sizes.
    QHash<quint64, QPixmap> m_painted;
};

#endif // CFBDICONENGINE_H
