// The editor window on a screen of device pixel ratio 1.5, as a host that
// turns on high-density support shows it: the toolbar's icons are the shapes
// drawn at 36 device pixels for their 24, not another size scaled.

#include "picturecompare.h"
#include "style/cfbdiconpainter.h"
#include "style/cfbdstyle.h"
#include "windowfixture.h"

#include <QtGui/qguiapplication.h>
#include <QtTest/QtTest>
#include <QtWidgets/qtoolbutton.h>

Q_DECLARE_METATYPE(CFBDIconPainter::Shape)

namespace {

// The shape at SIZE device pixels over GROUND, as the button paints it.
QImage drawnOver(CFBDIconPainter::Shape shape, int size, const QColor &ground)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    CFBDIconPainter::paint(&painter, shape, CFBDStyle::fromPalette(QGuiApplication::palette()));
    painter.end();
    return image;
}

// The least mean difference of ICON to any square of SHOWN of its size.
double bestMatch(const QImage &shown, const QImage &icon)
{
    double best = 255;
    for (int y = 0; y + icon.height() <= shown.height(); ++y) {
        for (int x = 0; x + icon.width() <= shown.width(); ++x)
            best = qMin(best, meanDifference(shown.copy(x, y, icon.width(), icon.height()), icon));
    }
    return best;
}

} // namespace

class TestScreenRatio : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { closeWindow(); }
    void theToolbarShowsEachIconDrawnForTheScreen_data();
    void theToolbarShowsEachIconDrawnForTheScreen();
};

void TestScreenRatio::initTestCase()
{
    useOwnFolder();
    openWindow("three_input_block", CFBDQuestions::Cancel);
    QVERIFY2(
            qFuzzyCompare(m_window->devicePixelRatioF(), 1.5),
            qPrintable(
                    QStringLiteral("the window's ratio is %1").arg(m_window->devicePixelRatioF())));
    closeWindow();
}

void TestScreenRatio::theToolbarShowsEachIconDrawnForTheScreen_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<CFBDIconPainter::Shape>("shape");
    QTest::newRow("Check") << QStringLiteral("actionCheck") << CFBDIconPainter::Check;
    QTest::newRow("Zoom In") << QStringLiteral("actionZoomIn") << CFBDIconPainter::ZoomIn;
}

void TestScreenRatio::theToolbarShowsEachIconDrawnForTheScreen()
{
    QFETCH(QString, action);
    QFETCH(CFBDIconPainter::Shape, shape);
    openWindow("three_input_block", CFBDQuestions::Cancel);
    QToolButton *button = nullptr;
    for (QToolButton *candidate : m_window->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() && candidate->defaultAction()->objectName() == action)
            button = candidate;
    }
    QVERIFY(button && button->isEnabled());
    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), (QSizeF(button->size()) * 1.5).toSize());
    const QColor ground = shown.pixelColor(1, 1);
    const double d = bestMatch(shown, drawnOver(shape, 36, ground));
    // Drawn for the screen it matches to the pixel; the 48 pixel icon
    // scaled to 36 differs by 0.5 to 1.6 a channel over the whole square,
    // most of which is the button's plain ground.
    QVERIFY2(d < 0.25,
             qPrintable(QStringLiteral("the icon differs by %1 a channel from the shape "
                                       "drawn at 36 device pixels")
                                .arg(d)));
}

int main(int argc, char *argv[])
{
    // A screen of ratio 1.5, and what a host does for it under Qt 5 (Qt 6
    // does it by default).
    qputenv("QT_SCALE_FACTOR", "1.5");
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QApplication app(argc, argv);
    TestScreenRatio test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenratio.moc"
