// The placeholder picture lives inside the module: it must resolve from load
// to unload, and only then.

#include "cpluginwidgetinterface.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QPluginLoader>
#include <QtCore/QResource>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtTest/QtTest>

static QString picturePath()
{
    return QStringLiteral(":/editMode.png");
}

class tst_ResourceBundle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureIsTheCommittedFile();
    void pictureIsTheOnlyAddition();
    void pictureResolvesInEveryLocale_data();
    void pictureResolvesInEveryLocale();
    void unloadAndReload();

private:
    bool loadModule();

    QPluginLoader m_loader;
    QStringList m_rootBefore;
};

void tst_ResourceBundle::initTestCase()
{
    QVERIFY2(!QFile::exists(picturePath()), "nothing else may provide the picture");
    m_rootBefore = QDir(QStringLiteral(":/")).entryList();
    m_loader.setFileName(QStringLiteral(FBD_MODULE_PATH));
    // The default hints keep the library mapped after unload(); this test
    // needs the real unload.
    m_loader.setLoadHints(QLibrary::LoadHints());
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
}

void tst_ResourceBundle::pictureIsTheCommittedFile()
{
    QFile committed(QStringLiteral(FBD_PLACEHOLDER_PNG));
    QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(committed.errorString()));
    QFile embedded(picturePath());
    QVERIFY2(embedded.open(QIODevice::ReadOnly), qPrintable(embedded.errorString()));
    const QByteArray bytes = embedded.readAll();
    QCOMPARE(bytes.size(), committed.size());
    QVERIFY2(bytes == committed.readAll(), "the embedded picture must equal the committed file");

    QResource resource(picturePath());
#if QT_VERSION >= QT_VERSION_CHECK(5, 13, 0)
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
#else
    QVERIFY2(!resource.isCompressed(), "the picture is stored uncompressed");
#endif

    QImageReader reader(picturePath());
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(1348, 844));
    QVERIFY2(!image.hasAlphaChannel(), "the picture is truecolour RGB without alpha");
    QCOMPARE(image.dotsPerMeterX(), 3780);
    QCOMPARE(image.dotsPerMeterY(), 3780);
}

void tst_ResourceBundle::pictureIsTheOnlyAddition()
{
    QStringList added = QDir(QStringLiteral(":/")).entryList();
    for (const QString &name : qAsConst(m_rootBefore))
        added.removeOne(name);
    // Beside the picture, the editor library's translations (translations/).
    QCOMPARE(added,
             (QStringList {QStringLiteral("editMode.png"), QStringLiteral("editMode@2x.png"),
                           QStringLiteral("fbd_editor")}));
    // The high-density screen's copy: the same picture at twice the resolution.
    QCOMPARE(QImageReader(QStringLiteral(":/editMode@2x.png")).size(), QSize(2696, 1688));
    QCOMPARE(QDir(QStringLiteral(":/fbd_editor")).entryList(),
             QStringList {QStringLiteral("translations")});
    QVERIFY(QFileInfo(picturePath()).isFile());
}

void tst_ResourceBundle::pictureResolvesInEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China);
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
}

void tst_ResourceBundle::pictureResolvesInEveryLocale()
{
    QFETCH(QLocale, locale);
    const QLocale saved;
    QLocale::setDefault(locale);
    const bool valid = QResource(picturePath(), locale).isValid();
    const bool exists = QFile::exists(picturePath());
    QLocale::setDefault(saved);
    QVERIFY(valid);
    QVERIFY(exists);
}

void tst_ResourceBundle::unloadAndReload()
{
    for (int cycle = 0; cycle < 3; ++cycle) {
        QVERIFY2(m_loader.unload(), qPrintable(m_loader.errorString()));
        QVERIFY2(!QFile::exists(picturePath()),
                 "the picture must not resolve once the module is unloaded");
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        QVERIFY2(QFile::exists(picturePath()), "loading again must register the picture again");
        QVERIFY(qobject_cast<CPluginWidgetInterface *>(m_loader.instance()));
        delete m_loader.instance();
    }
}

QTEST_MAIN(tst_ResourceBundle)
#include "tst_resourcebundle.moc"
