// The editor on screens of device pixel ratio 1, 1.5 and 2: the tool icons
// and the canvas are drawn at the device's own resolution, never a lower
// resolution scaled up.

#include "canvas/cfbdblockitem.h"
#include "picturecompare.h"
#include "style/cfbdiconengine.h"
#include "style/cfbdiconpainter.h"
#include "style/cfbdstyle.h"
#include "windowfixture.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtTest/QtTest>
#include <QtWidgets/qtoolbar.h>

Q_DECLARE_METATYPE(CFBDIconPainter::Shape)

namespace {

// What a widget of the ratio gets when it paints the icon into a square of
// LOGICAL pixels: the backing store is an image of that ratio.
QImage iconAt(CFBDIconPainter::Shape shape, int logical, qreal ratio)
{
    const int device = qRound(logical * ratio);
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CFBDIconPainter::icon(shape).paint(&painter, QRect(0, 0, logical, logical));
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

// The shape drawn straight into SIZE device pixels, in the icons' colours.
QImage drawnAt(CFBDIconPainter::Shape shape, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    CFBDIconPainter::paint(&painter, shape, CFBDStyle::fromPalette(QGuiApplication::palette()));
    painter.end();
    return image;
}

QImage viewAt(QWidget *viewport, qreal ratio)
{
    QImage image((QSizeF(viewport->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    viewport->render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class TestSharpness : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase() { useOwnFolder(); }
    void cleanup() { closeWindow(); }

    void anIconIsDrawnAtTheDevicePixelsOfEachRatio_data();
    void anIconIsDrawnAtTheDevicePixelsOfEachRatio();
    void anIconIsPaintedOncePerSizeAndRatio();
    void aDisabledIconIsFadedAtEveryRatio();
    void theCanvasAtRatioTwoIsSharperThanRatioOneScaledUp();
};

void TestSharpness::anIconIsDrawnAtTheDevicePixelsOfEachRatio_data()
{
    QTest::addColumn<CFBDIconPainter::Shape>("shape");
    QTest::addColumn<int>("logical");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("Save, 24 at 1") << CFBDIconPainter::Save << 24 << qreal(1);
    QTest::newRow("Save, 24 at 1.5") << CFBDIconPainter::Save << 24 << qreal(1.5);
    QTest::newRow("Save, 24 at 2") << CFBDIconPainter::Save << 24 << qreal(2);
    QTest::newRow("Undo, 16 at 1.5") << CFBDIconPainter::Undo << 16 << qreal(1.5);
    QTest::newRow("ZoomFit, 22 at 1.5") << CFBDIconPainter::ZoomFit << 22 << qreal(1.5);
    QTest::newRow("Run, 16 at 2") << CFBDIconPainter::Run << 16 << qreal(2);
}

void TestSharpness::anIconIsDrawnAtTheDevicePixelsOfEachRatio()
{
    QFETCH(CFBDIconPainter::Shape, shape);
    QFETCH(int, logical);
    QFETCH(qreal, ratio);
    const QImage shown = iconAt(shape, logical, ratio);
    const QImage drawn = drawnAt(shape, qRound(logical * ratio));
    // A pixmap of another size scaled to this one differs in every stroke.
    const double d = meanDifference(shown, drawn);
    QVERIFY2(d < 0.5,
             qPrintable(QStringLiteral("differs by %1 a channel from the shape drawn "
                                       "at %2 device pixels")
                                .arg(d)
                                .arg(drawn.width())));

    if (ratio < 2)
        return;
    // The same picture as ratio 1, with more detail than ratio 1 scaled up.
    const QImage one = iconAt(shape, logical, 1);
    const double layout = meanDifference(scaledTo(shown, one.size()), one);
    QVERIFY2(layout < 12, qPrintable(QStringLiteral("layouts differ by %1").arg(layout)));
    const double sharp = edgeEnergy(shown);
    const double blurred = edgeEnergy(scaledTo(one, shown.size()));
    QVERIFY2(sharp > 1.2 * blurred,
             qPrintable(QStringLiteral("edge energy %1, scaled up %2").arg(sharp).arg(blurred)));
}

void TestSharpness::anIconIsPaintedOncePerSizeAndRatio()
{
    const int before = CFBDIconEngine::paintedPixmaps();
    iconAt(CFBDIconPainter::Paste, 24, 2);
    QCOMPARE(CFBDIconEngine::paintedPixmaps(), before + 1);
    for (int repaint = 0; repaint < 3; ++repaint)
        iconAt(CFBDIconPainter::Paste, 24, 2);
    QVERIFY2(CFBDIconEngine::paintedPixmaps() == before + 1, "a repaint painted the icon again");
    iconAt(CFBDIconPainter::Paste, 24, 1.5);
    iconAt(CFBDIconPainter::Paste, 24, 1.5);
    QCOMPARE(CFBDIconEngine::paintedPixmaps(), before + 2);
    // The window of every toolbar shares the same icon.
    iconAt(CFBDIconPainter::Paste, 24, 2);
    QCOMPARE(CFBDIconEngine::paintedPixmaps(), before + 2);
}

void TestSharpness::aDisabledIconIsFadedAtEveryRatio()
{
    for (qreal ratio : {qreal(1), qreal(2)}) {
        const int device = qRound(24 * ratio);
        const QIcon icon = CFBDIconPainter::icon(CFBDIconPainter::Delete);
        QImage normal = icon.pixmap(QSize(device, device)).toImage();
        QImage disabled = icon.pixmap(QSize(device, device), QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        normal = normal.convertToFormat(QImage::Format_ARGB32);
        disabled = disabled.convertToFormat(QImage::Format_ARGB32);
        // The red cross turns a faint grey: no colour, less cover.
        int coloured = 0;
        qint64 cover = 0;
        qint64 normalCover = 0;
        for (int y = 0; y < device; ++y) {
            for (int x = 0; x < device; ++x) {
                const QRgb p = disabled.pixel(x, y);
                coloured += qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p));
                cover += qAlpha(p);
                normalCover += qAlpha(normal.pixel(x, y));
            }
        }
        QVERIFY2(coloured == 0, "the disabled icon keeps its colours");
        QVERIFY2(cover > 0 && cover < normalCover * 3 / 4, "the disabled icon is not faded");
    }
}

void TestSharpness::theCanvasAtRatioTwoIsSharperThanRatioOneScaledUp()
{
    openWindow("three_input_block", CFBDQuestions::Cancel);
    QWidget *canvas = viewport();
    const QImage one = viewAt(canvas, 1);
    const QImage two = viewAt(canvas, 2);
    QCOMPARE(two.size(), one.size() * 2);
    // Blocks, pins, names and wires where ratio 1 has them.
    const double layout = meanDifference(scaledTo(two, one.size()), one);
    QVERIFY2(layout < 4.0, qPrintable(QStringLiteral("layouts differ by %1").arg(layout)));
    // Each element on its own, so that one drawn from a cache at ratio 1
    // cannot hide among sharp wires. Drawn at ratio 2 an element's edges
    // have six to seven times the energy of ratio 1 smoothly scaled up;
    // an element cached at ratio 1 and scaled by the view has three.
    const QImage upscaled = scaledTo(one, two.size());
    int elements = 0;
    for (QGraphicsItem *item : sceneOf(m_window)->items()) {
        auto *element = dynamic_cast<CFBDBlockItem *>(item);
        if (!element)
            continue;
        ++elements;
        const QRect at
                = viewOf(m_window)->mapFromScene(element->sceneBoundingRect()).boundingRect();
        const QRect device(at.topLeft() * 2, at.size() * 2);
        const double sharp = edgeEnergy(two.copy(device));
        const double blurred = edgeEnergy(upscaled.copy(device));
        QVERIFY2(sharp > 4.5 * blurred,
                 qPrintable(QStringLiteral("element %1: edge energy %2, scaled up %3")
                                    .arg(element->localId())
                                    .arg(sharp)
                                    .arg(blurred)));
    }
    QCOMPARE(elements, 5);
}

QTEST_MAIN(TestSharpness)
#include "tst_sharpness.moc"
