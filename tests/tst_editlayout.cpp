// The edit-mode widget in a host's layout, through the built module as a host
// loads it: the host decides the size, and the whole picture is scaled into it.

#include "cpluginwidgetinterface.h"

#include <QtCore/QPluginLoader>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const QSize pictureSize(1348, 844);

// Mean difference per colour channel, 0 to 255, of two images of one size,
// over the given part of them.
double meanDifference(const QImage &a, const QImage &b, const QRect &part)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = part.top(); row <= part.bottom(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = part.left(); col <= part.right(); ++col) {
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                    + std::abs(qBlue(p[col]) - qBlue(q[col]));
        }
    }
    return double(sum) / (3.0 * double(part.width()) * double(part.height()));
}

// Empty when the grab shows the whole picture scaled to its size, allowing
// for smoothing: overall, and in each edge strip, where a picture scaled a
// few pixels short or shifted shows the background.
QString differenceFromScaled(const QImage &shown, const QImage &picture)
{
    if (shown.size().isEmpty())
        return QStringLiteral("nothing shown");
    const QImage expected
            = picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect all = shown.rect();
    const int strip = 2;
    const struct
    {
        const char *name;
        QRect part;
        double limit;
    } parts[] = {
            {"whole", all, 3.0},
            {"left edge", QRect(0, 0, strip, all.height()), 12.0},
            {"right edge", QRect(all.width() - strip, 0, strip, all.height()), 12.0},
            {"top edge", QRect(0, 0, all.width(), strip), 12.0},
            {"bottom edge", QRect(0, all.height() - strip, all.width(), strip), 12.0},
    };
    QStringList faults;
    for (const auto &p : parts) {
        const double d = meanDifference(shown, expected, p.part);
        if (d >= p.limit)
            faults << QStringLiteral("%1 differs by %2 a channel")
                              .arg(QLatin1String(p.name))
                              .arg(d, 0, 'f', 2);
    }
    return faults.join(QStringLiteral("; "));
}

} // namespace

class tst_EditLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hintsLeaveTheSizeToTheHost();
    void hostSizeIsTakenAndFilledWithTheWholePicture_data();
    void hostSizeIsTakenAndFilledWithTheWholePicture();
    void resizingRescalesTheSamePicture();
    void manyWidgetsAtManySizesEachShowTheWholePicture();

private:
    QWidget *createEditWidget(QWidget *parent);

    QPluginLoader m_loader;
    CPluginWidgetInterface *m_plugin = nullptr;
    QImage m_picture;
};

void tst_EditLayout::initTestCase()
{
    m_loader.setFileName(QStringLiteral(FBD_MODULE_PATH));
    m_plugin = qobject_cast<CPluginWidgetInterface *>(m_loader.instance());
    QVERIFY2(m_plugin, qPrintable(m_loader.errorString()));
    QVERIFY2(m_picture.load(QStringLiteral(FBD_PLACEHOLDER_PNG)), "the committed picture");
    QCOMPARE(m_picture.size(), pictureSize);
}

void tst_EditLayout::cleanupTestCase()
{
    delete m_loader.instance();
    m_loader.unload();
}

QWidget *tst_EditLayout::createEditWidget(QWidget *parent)
{
    QWidget *widget = nullptr;
    QObject *object = nullptr;
    if (!m_plugin->createWidget(parent, true, widget, object, {}))
        return nullptr;
    return widget;
}

void tst_EditLayout::hintsLeaveTheSizeToTheHost()
{
    QScopedPointer<QWidget> widget(createEditWidget(nullptr));
    QVERIFY(widget);
    QCOMPARE(widget->sizeHint(), pictureSize);
    const QSize minimum = widget->minimumSizeHint();
    QVERIFY2(minimum.width() <= 1 && minimum.height() <= 1,
             qPrintable(QStringLiteral("minimum size hint %1x%2 stops a host from shrinking it")
                                .arg(minimum.width())
                                .arg(minimum.height())));
    const QSizePolicy policy = widget->sizePolicy();
    QVERIFY2((policy.horizontalPolicy() & QSizePolicy::ShrinkFlag)
                     && (policy.verticalPolicy() & QSizePolicy::ShrinkFlag),
             "the size policy must let a layout shrink the widget");

    // Left to itself, a host's layout asks for the picture's size.
    QWidget host;
    QVBoxLayout *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createEditWidget(&host));
    QCOMPARE(host.sizeHint(), pictureSize);
    QVERIFY2(host.minimumSizeHint().width() <= 1 && host.minimumSizeHint().height() <= 1,
             "the host's layout must not inherit the picture as a minimum");
}

void tst_EditLayout::hostSizeIsTakenAndFilledWithTheWholePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("320x200") << QSize(320, 200);
    QTest::newRow("800x500") << QSize(800, 500);
    QTest::newRow("1348x844, the picture's own") << pictureSize;
    QTest::newRow("1600x1000") << QSize(1600, 1000);
    QTest::newRow("300x700, another shape") << QSize(300, 700);
}

void tst_EditLayout::hostSizeIsTakenAndFilledWithTheWholePicture()
{
    QFETCH(QSize, size);
    QWidget host;
    QVBoxLayout *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *widget = createEditWidget(&host);
    QVERIFY(widget);
    layout->addWidget(widget);
    host.resize(size);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QCOMPARE(host.size(), size);
    QCOMPARE(widget->size(), size);
    QLabel *label = widget->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->size(), size);

    // The widget may smooth differently from QImage::scaled; a cropped,
    // shifted or unscaled picture differs by far more.
    const QImage shown = widget->grab().toImage();
    QCOMPARE(shown.size(), size);
    const QString fault = differenceFromScaled(shown, m_picture);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_EditLayout::resizingRescalesTheSamePicture()
{
    // A host resizing its screen: the picture follows every size, larger and
    // smaller, without a stale scaled copy showing through.
    QWidget host;
    QVBoxLayout *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *widget = createEditWidget(&host);
    layout->addWidget(widget);
    host.resize(1600, 1000);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (const QSize &size : {QSize(400, 250), QSize(1200, 300), QSize(640, 400)}) {
        host.resize(size);
        QTRY_COMPARE(widget->size(), size);
        const QString fault = differenceFromScaled(widget->grab().toImage(), m_picture);
        QVERIFY2(fault.isEmpty(),
                 qPrintable(QStringLiteral("at %1x%2: %3")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(fault)));
    }
}

void tst_EditLayout::manyWidgetsAtManySizesEachShowTheWholePicture()
{
    // Widgets of one size share what they draw and large sizes are held
    // only up to a limit: each widget must still show its own size, whether
    // it shares with another, has a size of its own or is past the limit.
    const QList<QSize> sizes {QSize(1600, 1000), QSize(1590, 990), QSize(1600, 1000),
                              QSize(1580, 980),  QSize(1570, 970), QSize(1560, 960),
                              QSize(700, 400),   QSize(1590, 990)};
    std::vector<std::unique_ptr<QWidget>> hosts;
    std::vector<QWidget *> widgets;
    for (const QSize &size : sizes) {
        hosts.emplace_back(new QWidget);
        QVBoxLayout *layout = new QVBoxLayout(hosts.back().get());
        layout->setContentsMargins(0, 0, 0, 0);
        widgets.push_back(createEditWidget(hosts.back().get()));
        layout->addWidget(widgets.back());
        hosts.back()->resize(size);
        hosts.back()->show();
        QVERIFY(QTest::qWaitForWindowExposed(hosts.back().get()));
    }
    // Twice: the second round repaints what the first left behind.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < widgets.size(); ++i) {
            QCOMPARE(widgets[i]->size(), sizes.at(int(i)));
            const QString fault = differenceFromScaled(widgets[i]->grab().toImage(), m_picture);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("widget %1 (%2x%3): %4")
                                        .arg(i)
                                        .arg(sizes.at(int(i)).width())
                                        .arg(sizes.at(int(i)).height())
                                        .arg(fault)));
        }
    }
}

QTEST_MAIN(tst_EditLayout)
#include "tst_editlayout.moc"
