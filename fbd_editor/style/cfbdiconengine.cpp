#include "style/cfbdiconengine.h"

#include <QtGui/qimage.h>
#include <QtGui/qpaintengine.h>
#include <QtGui/qpainter.h>

#include <atomic>

namespace {

std::atomic<int> painted {0};

// Enough for every size of a few screens; past it the oldest sizes are
// dropped with the rest, which only costs painting them again.
const int keptPixmaps = 32;

quint64 keyOf(const QSize &size, QIcon::Mode mode)
{
    return (quint64(quint32(size.width())) << 32) | (quint64(quint32(size.height())) << 4)
            | quint64(mode);
}

// The disabled look QIcon would derive through the widget style, which this
// layer does not see: the icon in grey, faded.
QImage disabledLook(QImage image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // Premultiplied: grey and alpha are scaled alike.
            const int grey = qGray(line[x]) * 2 / 5;
            line[x] = qRgba(grey, grey, grey, alpha * 2 / 5);
        }
    }
    return image;
}

} // namespace

CFBDIconEngine::CFBDIconEngine(CFBDIconPainter::Shape shape, const CFBDStyle &style)
    : m_shape(shape), m_style(style)
{
}

void CFBDIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                           QIcon::State state)
{
    // The device the painter really draws on: a widget's backing store, or
    // the image or printer a widget is rendered into.
    const QPaintDevice *device
            = painter->paintEngine() ? painter->paintEngine()->paintDevice() : painter->device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), drawn);
}

QPixmap CFBDIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    if (size.isEmpty())
        return QPixmap();
    if (mode != QIcon::Disabled)
        mode = QIcon::Normal;
    const quint64 key = keyOf(size, mode);
    const auto found = m_painted.constFind(key);
    if (found != m_painted.constEnd())
        return found.value();
    if (m_painted.size() >= keptPixmaps)
        m_painted.clear();
    const QPixmap made = draw(size, mode);
    m_painted.insert(key, made);
    return made;
}

QPixmap CFBDIconEngine::draw(const QSize &size, QIcon::Mode mode) const
{
    ++painted;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred in a box of another shape, as QIcon centres a square pixmap.
    const int side = qMin(size.width(), size.height());
    painter.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
    painter.scale(side / 24.0, side / 24.0);
    CFBDIconPainter::paint(&painter, m_shape, m_style);
    painter.end();
    return QPixmap::fromImage(mode == QIcon::Disabled ? disabledLook(image) : image);
}

QIconEngine *CFBDIconEngine::clone() const
{
    return new CFBDIconEngine(m_shape, m_style);
}

QString CFBDIconEngine::key() const
{
    return QStringLiteral("CFBDIconEngine");
}

int CFBDIconEngine::paintedPixmaps()
{
    return painted.load();
}
