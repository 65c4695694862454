// The edit-mode picture on screens of device pixel ratio 1, 1.5 and 2: the
// label fills the device pixels it is given from the picture made for them,
// and scales it once per size and ratio, never on a repaint.

#include "fbdpicturelabel.h"
#include "picturecompare.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

const QSize pictureSize(1348, 844);

std::unique_ptr<FbdPictureLabel> makeLabel(const QSize &size)
{
    auto label = std::make_unique<FbdPictureLabel>(nullptr);
    label->setPixmap(QPixmap(QStringLiteral(FBD_PLACEHOLDER_PNG)));
    label->setSharpPicture(QStringLiteral(FBD_SHARP_PNG));
    label->setScaledContents(true);
    label->resize(size);
    return label;
}

// What the label draws at a ratio, as a host renders it into an image of
// that ratio (the way the screen's backing store is filled).
QImage renderAt(QWidget *label, qreal ratio)
{
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    label->render(&image);
    return image;
}

} // namespace

class tst_EditPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachRatioFillsItsDevicePixelsWithTheWholePicture_data();
    void eachRatioFillsItsDevicePixelsWithTheWholePicture();
    void ratioTwoIsSharperThanRatioOneScaledUp_data();
    void ratioTwoIsSharperThanRatioOneScaledUp();
    void aFrameIsMadeOncePerSizeAndRatioAndNotOnRepaint();
    void labelsOfOneDeviceSizeAtTwoRatiosDrawTheirOwnFrames();

private:
    QImage m_picture;
    QImage m_sharp;
};

void tst_EditPicture::initTestCase()
{
    QVERIFY2(m_picture.load(QStringLiteral(FBD_PLACEHOLDER_PNG)), "the committed picture");
    QVERIFY2(m_sharp.load(QStringLiteral(FBD_SHARP_PNG)), "the committed sharp picture");
    QCOMPARE(m_picture.size(), pictureSize);
    QCOMPARE(m_sharp.size(), pictureSize * 2);
}

void tst_EditPicture::eachRatioFillsItsDevicePixelsWithTheWholePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("800x500 at 1") << QSize(800, 500) << qreal(1);
    QTest::newRow("800x500 at 1.5") << QSize(800, 500) << qreal(1.5);
    QTest::newRow("800x500 at 2") << QSize(800, 500) << qreal(2);
    QTest::newRow("the picture's size at 2") << pictureSize << qreal(2);
    QTest::newRow("300x700 at 1.5") << QSize(300, 700) << qreal(1.5);
}

void tst_EditPicture::eachRatioFillsItsDevicePixelsWithTheWholePicture()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const auto label = makeLabel(size);
    const QImage shown = renderAt(label.get(), ratio);
    // Above 1 the sharp picture is the source; a frame drawn at the logical
    // size and stretched, or cropped, differs by far more.
    const QImage &source = ratio > 1 ? m_sharp : m_picture;
    const double d = meanDifference(shown, scaledTo(source, shown.size()));
    QVERIFY2(d < 3.0, qPrintable(QStringLiteral("differs by %1 a channel").arg(d)));
}

void tst_EditPicture::ratioTwoIsSharperThanRatioOneScaledUp_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the picture's size") << pictureSize;
    QTest::newRow("1000x625") << QSize(1000, 625);
}

void tst_EditPicture::ratioTwoIsSharperThanRatioOneScaledUp()
{
    QFETCH(QSize, size);
    const auto label = makeLabel(size);
    const QImage one = renderAt(label.get(), 1);
    const QImage two = renderAt(label.get(), 2);
    const QImage upscaled = scaledTo(one, two.size());
    // The same layout: the ratio-2 picture brought down to ratio 1 is the
    // ratio-1 picture, give or take the smoothing.
    const double layout = meanDifference(scaledTo(two, one.size()), one);
    QVERIFY2(layout < 4.0, qPrintable(QStringLiteral("layouts differ by %1").arg(layout)));
    // More detail: its edges are steeper than the upscale's.
    const double sharp = edgeEnergy(two);
    const double blurred = edgeEnergy(upscaled);
    QVERIFY2(sharp > 1.3 * blurred,
             qPrintable(QStringLiteral("edge energy %1 at ratio 2, %2 scaled up from 1")
                                .arg(sharp)
                                .arg(blurred)));
    // As sharp as the sharp picture itself at that size.
    const double best = edgeEnergy(scaledTo(m_sharp, two.size()));
    QVERIFY2(sharp > 0.9 * best,
             qPrintable(QStringLiteral("edge energy %1 at ratio 2, %2 in the sharp picture")
                                .arg(sharp)
                                .arg(best)));
}

void tst_EditPicture::aFrameIsMadeOncePerSizeAndRatioAndNotOnRepaint()
{
    const auto label = makeLabel(QSize(900, 560));
    const int before = FbdPictureLabel::framesMade();
    renderAt(label.get(), 2);
    QCOMPARE(FbdPictureLabel::framesMade(), before + 1);
    for (int paint = 0; paint < 3; ++paint)
        renderAt(label.get(), 2);
    QVERIFY2(FbdPictureLabel::framesMade() == before + 1, "a repaint made a frame");
    // Another label of the size and ratio shares the frame.
    const auto twin = makeLabel(QSize(900, 560));
    renderAt(twin.get(), 2);
    QCOMPARE(FbdPictureLabel::framesMade(), before + 1);
    // The window moved to a screen of another ratio, then was resized.
    renderAt(label.get(), 1.5);
    QCOMPARE(FbdPictureLabel::framesMade(), before + 2);
    renderAt(label.get(), 1.5);
    QCOMPARE(FbdPictureLabel::framesMade(), before + 2);
    label->resize(700, 440);
    renderAt(label.get(), 1.5);
    QCOMPARE(FbdPictureLabel::framesMade(), before + 3);
}

void tst_EditPicture::labelsOfOneDeviceSizeAtTwoRatiosDrawTheirOwnFrames()
{
    // 400x250 at 2 and 533x333 at 1.5 both fill 800x500 device pixels from
    // the sharp picture; a frame of the one drawn for the other would cover
    // only part of it.
    const auto small = makeLabel(QSize(400, 250));
    const auto wide = makeLabel(QSize(533, 333));
    renderAt(small.get(), 2);
    const QImage shown = renderAt(wide.get(), 1.5);
    const double d = meanDifference(shown, scaledTo(m_sharp, shown.size()));
    QVERIFY2(d < 3.0, qPrintable(QStringLiteral("differs by %1 a channel").arg(d)));
}

QTEST_MAIN(tst_EditPicture)
#include "tst_editpicture.moc"
