#ifndef FBDPICTURELABEL_H
#define FBDPICTURELABEL_H

#include <QtCore/qhash.h>
#include <QtCore/qvector.h>
#include <QtGui/qimage.h>
#include <QtGui/qpaintengine.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qlabel.h>

// The edit-mode picture label. A plain QLabel with scaled contents keeps a
// private copy of its pixmap scaled to its current size (width x height x 4
// bytes a label, however many labels share the picture), and its minimum
// size hint is the picture's, so no host layout can make it smaller.
//
// This one lets a layout shrink it to a pixel, and shares scaled frames: all
// labels of the process that show the same picture at the same size draw
// the same frame, which goes when the last of them is resized or deleted.
// A repaint is then the copy a plain label's repaint is. Frames are capped in
// total; a label whose size would go over the cap scales the picture on
// every paint instead (slower to repaint, nothing held). At the picture's
// own size the picture itself is the frame. Without scaled contents, or with
// no picture, it is a QLabel in every respect.
//
// A frame is made in device pixels, at the ratio of the screen the label is
// on, and again once when the size or the ratio changes. Above a ratio of 1
// it is made from a sharper picture when one is given, so that the text and
// lines of a high-density screen are not the picture's pixels blown up.
//
// It declares no meta-object of its own on purpose: a host that inspects the
// edit-mode widget finds a QLabel by class name as well as by cast. The class
// lives in this header alone because the widget is its only user.
class FbdPictureLabel : public QLabel
{
public:
    explicit FbdPictureLabel(QWidget *parent) : QLabel(parent) { }
    ~FbdPictureLabel() override
    {
        releaseFrame();
        releaseSharp();
    }

    QSize minimumSizeHint() const override
    {
        if (!hasScaledContents() || currentPixmap().isNull())
            return QLabel::minimumSizeHint();
        // A frame or margin set on the label still has to fit.
        const QMargins m = contentsMargins();
        const int extra = 2 * margin();
        return QSize(m.left() + m.right() + extra, m.top() + m.bottom() + extra)
                .expandedTo(QSize(1, 1));
    }

    // The picture drawn above a device pixel ratio of 1: the same picture at
    // twice its resolution, loaded when a label first needs it.
    void setSharpPicture(const QString &path) { m_sharpPath = path; }

    // Bytes that the scaled frames of all labels may hold together: two
    // frames of a full-HD screen, or dozens of a designer's usual sizes.
    // A screen of a higher ratio has as many more pixels to fill.
    static qint64 frameBudget(qreal ratio = 1)
    {
        const qreal scale = qMax(qreal(1), ratio * ratio);
        return qint64(16 * 1024 * 1024 * scale);
    }
    // Frames made so far by all labels: a repaint must make none.
    static int framesMade() { return madeCount(); }
    // What the frames hold now, in bytes.
    static qint64 frameBytes()
    {
        qint64 held = 0;
        for (const Frame &f : frames())
            held += bytesOf(f.pixmap.size());
        return held;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        releaseFrame();
        QLabel::resizeEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!hasScaledContents() || currentPixmap().isNull()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        // The ratio of what the painter fills: the screen's backing store, or
        // an image or printer the host renders the label into.
        const QPaintDevice *target
                = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
        const qreal ratio = target ? target->devicePixelRatioF() : devicePixelRatioF();
        const QPixmap picture = pictureFor(ratio);
        drawFrame(&painter);
        const int m = margin();
        const QRect area = contentsRect().adjusted(m, m, -m, -m);
        if (area.isEmpty())
            return;
        // What QLabel shows greyed out appears faded here: its disabled look
        // is made from a private scaled copy.
        if (!isEnabled())
            painter.setOpacity(0.5);
        const QSize deviceSize = (QSizeF(area.size()) * ratio).toSize();
        if (m_frameSource != picture.cacheKey() || m_frame.size() != deviceSize
            || !qFuzzyCompare(m_frame.devicePixelRatio(), ratio)) {
            releaseFrame();
            m_frame = sharedFrame(picture, deviceSize, ratio);
            m_frameSource = picture.cacheKey();
        }
        if (!m_frame.isNull()) {
            painter.drawPixmap(area.topLeft(), m_frame);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(area, picture);
    }

private:
    Q_DISABLE_COPY(FbdPictureLabel)

    struct Frame
    {
        qint64 source; // the picture's cacheKey()
        QPixmap pixmap;
    };

    static QVector<Frame> &frames()
    {
        static QVector<Frame> all;
        return all;
    }

    static qint64 bytesOf(const QSize &s) { return qint64(s.width()) * s.height() * 4; }

    // The frame of the picture at the size, made if the budget allows; null
    // when it does not.
    static QPixmap sharedFrame(const QPixmap &picture, const QSize &deviceSize, qreal ratio)
    {
        if (deviceSize == picture.size() && qFuzzyCompare(picture.devicePixelRatio(), ratio))
            return picture;
        QVector<Frame> &all = frames();
        for (const Frame &f : qAsConst(all)) {
            if (f.source == picture.cacheKey() && f.pixmap.size() == deviceSize
                && qFuzzyCompare(f.pixmap.devicePixelRatio(), ratio))
                return f.pixmap;
        }
        if (frameBytes() + bytesOf(deviceSize) > frameBudget(ratio))
            return QPixmap();
        ++madeCount();
        QPixmap frame = QPixmap::fromImage(picture.toImage().scaled(
                deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        frame.setDevicePixelRatio(ratio);
        all.append({picture.cacheKey(), frame});
        return frame;
    }

    static int &madeCount()
    {
        static int made = 0;
        return made;
    }

    // Sharp pictures by path, decoded once and shared by the labels showing
    // them (too large for QPixmapCache's default limit), until the last
    // label that holds one goes.
    static QHash<QString, QPixmap> &sharpPictures()
    {
        static QHash<QString, QPixmap> all;
        return all;
    }

    // The label's picture, or the sharp one above a ratio of 1 if it loads.
    QPixmap pictureFor(qreal ratio)
    {
        const QPixmap picture = currentPixmap();
        if (ratio <= 1 || m_sharpPath.isEmpty() || picture.isNull())
            return picture;
        if (m_sharp.isNull()) {
            QPixmap &held = sharpPictures()[m_sharpPath];
            if (held.isNull()) {
                held = QPixmap::fromImage(QImage(m_sharpPath));
                held.setDevicePixelRatio(qreal(held.width()) / picture.width());
            }
            m_sharp = held;
            // A picture that does not load is not tried on every paint.
            if (m_sharp.isNull()) {
                sharpPictures().remove(m_sharpPath);
                m_sharpPath.clear();
            }
        }
        return m_sharp.isNull() ? picture : m_sharp;
    }

    void releaseSharp()
    {
        if (m_sharp.isNull())
            return;
        m_sharp = QPixmap();
        const auto held = sharpPictures().find(m_sharpPath);
        if (held != sharpPictures().end() && held.value().isDetached())
            sharpPictures().erase(held);
    }

    // Drops this label's hold on its frame, and every frame no label holds.
    void releaseFrame()
    {
        m_frame = QPixmap();
        m_frameSource = 0;
        QVector<Frame> &all = frames();
        for (int i = all.size() - 1; i >= 0; --i) {
            if (all.at(i).pixmap.isDetached())
                all.remove(i);
        }
    }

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

    QString m_sharpPath;
    QPixmap m_sharp;
    QPixmap m_frame;
    qint64 m_frameSource = 0;
};

#endif // FBDPICTURELABEL_H
