#ifndef PICTURECOMPARE_H
#define PICTURECOMPARE_H

// Measures for the suites that draw at several device pixel ratios: how far
// two pictures of one size differ, and how sharp a picture's edges are.

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cstdlib>

// Mean difference per colour channel, 0 to 255, of two images of one size,
// alpha taken as a fourth channel.
inline double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                    + std::abs(qBlue(p[col]) - qBlue(q[col]))
                    + std::abs(qAlpha(p[col]) - qAlpha(q[col]));
        }
    }
    return double(sum) / (4.0 * double(x.width()) * double(x.height()));
}

// The mean squared step between neighbouring pixels (grey, over white for
// what is transparent). An edge drawn at the device's resolution is one
// steep step; the same edge scaled up from fewer pixels is several gentle
// ones, whose squares add up to less.
inline double edgeEnergy(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        QImage plain = image;
        plain.setDevicePixelRatio(1);
        painter.drawImage(0, 0, plain);
    }
    double sum = 0;
    for (int row = 0; row + 1 < flat.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(flat.constScanLine(row));
        const auto *below = reinterpret_cast<const QRgb *>(flat.constScanLine(row + 1));
        for (int col = 0; col + 1 < flat.width(); ++col) {
            const int dx = qGray(p[col + 1]) - qGray(p[col]);
            const int dy = qGray(below[col]) - qGray(p[col]);
            sum += double(dx * dx + dy * dy);
        }
    }
    return sum / double(flat.width()) / double(flat.height());
}

// IMAGE at SIZE device pixels, smoothly, as a host's compositor would scale it.
inline QImage scaledTo(const QImage &image, const QSize &size)
{
    QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(1);
    return scaled;
}

#endif // PICTURECOMPARE_H
