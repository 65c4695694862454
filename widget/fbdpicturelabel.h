#ifndef FBDPICTURELABEL_H
#define FBDPICTURELABEL_H

#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qlabel.h>

// The edit-mode picture label. A plain QLabel with scaled contents keeps a
// private copy of its pixmap scaled to its current size (width x height x 4
// bytes a label, however many labels share the picture), and its minimum
// size hint is the picture's, so no host layout can make it smaller. This
// one draws straight from the shared pixmap at whatever size it is given
// and lets a layout shrink it to a pixel. Without scaled contents, or with
// no picture, it is a QLabel in every respect.
//
// It declares no meta-object of its own on purpose: a host that inspects the
// edit-mode widget finds a QLabel by class name as well as by cast. The class
// lives in this header alone because the widget is its only user.
class FbdPictureLabel : public QLabel
{
public:
    explicit FbdPictureLabel(QWidget *parent) : QLabel(parent) { }

    QSize minimumSizeHint() const override
    {
        if (!showsScaledPicture())
            return QLabel::minimumSizeHint();
        // A frame or margin set on the label still has to fit.
        const QMargins m = contentsMargins();
        const int extra = 2 * margin();
        return QSize(m.left() + m.right() + extra, m.top() + m.bottom() + extra)
                .expandedTo(QSize(1, 1));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QPixmap picture = currentPixmap();
        if (!hasScaledContents() || picture.isNull()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        const int m = margin();
        const QRect area = contentsRect().adjusted(m, m, -m, -m);
        // What QLabel shows greyed out appears faded here: its disabled look
        // is made from a scaled copy, which is what this class avoids.
        if (!isEnabled())
            painter.setOpacity(0.5);
        // Scaling on the fly touches only the exposed part; a 1:1 size is a
        // plain copy.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(area, picture);
    }

private:
    Q_DISABLE_COPY(FbdPictureLabel)

    bool showsScaledPicture() const { return hasScaledContents() && !currentPixmap().isNull(); }

    // QLabel::pixmap() changed from a pointer to a value over Qt 5.15 and 6.
    QPixmap currentPixmap() const
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        return pixmap();
#elif QT_VERSION >= QT_VERSION_CHECK(5, 15, 0)
        return pixmap(Qt::ReturnByValue);
#else
        return pixmap() ? *pixmap() : QPixmap();
#endif
    }
};

#endif // FBDPICTURELABEL_H
