// The module as a host meets it: loaded by path with QPluginLoader, known by
// its metadata, and reached only through CPluginWidgetInterface.

#include "cpluginwidgetinterface.h"
#include "testutil.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

class tst_PluginLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void metaDataNamesTheInterface();
    void queryMetadataIsStable();
    void castsByIdentifierAndByName();
    void metacastAnswers_data();
    void metacastAnswers();
    void instanceIsSharedAndParentless();
    void deletingThroughInterfaceMakesANewObject();
    void widgetsOutliveThePluginObject();
    void createWidget_data();
    void createWidget();
    void notifyPluginChangesNothing();

private:
    CPluginWidgetInterface *iface();

    QPluginLoader m_loader;
};

void tst_PluginLoader::initTestCase()
{
    m_loader.setFileName(QStringLiteral(FBD_MODULE_PATH));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
}

void tst_PluginLoader::cleanup()
{
    // Every test starts without a plug-in object of its own.
    delete m_loader.instance();
}

CPluginWidgetInterface *tst_PluginLoader::iface()
{
    return qobject_cast<CPluginWidgetInterface *>(m_loader.instance());
}

void tst_PluginLoader::metaDataNamesTheInterface()
{
    QPluginLoader fresh(QStringLiteral(FBD_MODULE_PATH));
    const QJsonObject md = fresh.metaData();
    QVERIFY2(!md.isEmpty(), qPrintable(fresh.errorString()));
    QCOMPARE(md.value(QLatin1String("IID")).toString(),
             QStringLiteral("zqv.PluginWidgetInterface/1.0"));
    QCOMPARE(md.value(QLatin1String("className")).toString(),
             QStringLiteral("CFbdEditorPluginWidget"));
    QVERIFY2(md.value(QLatin1String("debug")).isBool(), "debug must be a boolean");
    // Qt writes the version it was built with; newer Qt leaves the patch out.
    const int version = md.value(QLatin1String("version")).toInt();
    QCOMPARE(version >> 8, QT_VERSION >> 8);
    const QJsonValue extra = md.value(QLatin1String("MetaData"));
    QVERIFY2(extra.isUndefined() || (extra.isObject() && extra.toObject().isEmpty()),
             "the module declares no plug-in-specific metadata");
}

void tst_PluginLoader::queryMetadataIsStable()
{
    QLibrary lib(QStringLiteral(FBD_MODULE_PATH));
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 hands out its own metadata entry point: a block whose header
    // names the Qt it was built with.
    typedef QPluginMetaData (*QueryFn)();
    QueryFn query = reinterpret_cast<QueryFn>(lib.resolve("qt_plugin_query_metadata_v2"));
    QVERIFY2(query, qPrintable(lib.errorString()));
    const QPluginMetaData before = query();
    QVERIFY(iface());
    const QPluginMetaData after = query();
    QCOMPARE(after.data, before.data);
    QCOMPARE(after.size, before.size);
    const auto *header = static_cast<const QPluginMetaData::Header *>(before.data);
    QCOMPARE(int(header->version), int(QPluginMetaData::CurrentMetaDataVersion));
    QCOMPARE(int(header->qt_major_version), QT_VERSION_MAJOR);
#else
    typedef const char *(*QueryFn)();
    QueryFn query = reinterpret_cast<QueryFn>(lib.resolve("qt_plugin_query_metadata"));
    QVERIFY2(query, qPrintable(lib.errorString()));

    const char *before = query();
    QVERIFY(iface());
    const char *after = query();
    QCOMPARE(static_cast<const void *>(after), static_cast<const void *>(before));
    QVERIFY2(qstrncmp(before, "QTMETADATA", 10) == 0, "metadata must start with its magic");
#endif
}

void tst_PluginLoader::castsByIdentifierAndByName()
{
    QObject *object = m_loader.instance();
    QVERIFY2(object, qPrintable(m_loader.errorString()));
    void *byIid = object->qt_metacast(CPluginWidgetInterface_iid);
    void *byName = object->qt_metacast("CPluginWidgetInterface");
    QVERIFY(byIid);
    QCOMPARE(byName, byIid);
    QCOMPARE(static_cast<void *>(qobject_cast<CPluginWidgetInterface *>(object)), byIid);
}

void tst_PluginLoader::metacastAnswers_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("answer");

    QTest::newRow("null") << QByteArray() << "null";
    QTest::newRow("own class") << QByteArray("CFbdEditorPluginWidget") << "object";
    QTest::newRow("interface class") << QByteArray("CPluginWidgetInterface") << "interface";
    QTest::newRow("identifier") << QByteArray("zqv.PluginWidgetInterface/1.0") << "interface";
    QTest::newRow("QObject") << QByteArray("QObject") << "object";
    QTest::newRow("widget class") << QByteArray("FbdEditorWidget") << "null";
    QTest::newRow("other case") << QByteArray("cpluginwidgetinterface") << "null";
    QTest::newRow("prefix of identifier") << QByteArray("zqv.PluginWidgetInterface") << "null";
    QTest::newRow("other version") << QByteArray("zqv.PluginWidgetInterface/2.0") << "null";
}

void tst_PluginLoader::metacastAnswers()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, answer);

    QObject *object = m_loader.instance();
    QVERIFY(object);
    void *expected = nullptr;
    if (answer == QLatin1String("object"))
        expected = object;
    else if (answer == QLatin1String("interface"))
        expected = qobject_cast<CPluginWidgetInterface *>(object);
    QCOMPARE(object->qt_metacast(name.isNull() ? nullptr : name.constData()), expected);
}

void tst_PluginLoader::instanceIsSharedAndParentless()
{
    QObject *first = m_loader.instance();
    QVERIFY(first);
    QCOMPARE(m_loader.instance(), first);
    QCOMPARE(first->parent(), static_cast<QObject *>(nullptr));
    QCOMPARE(first->metaObject()->className(), "CFbdEditorPluginWidget");
    QCOMPARE(first->metaObject()->superClass(), &QObject::staticMetaObject);
}

void tst_PluginLoader::deletingThroughInterfaceMakesANewObject()
{
    QPointer<QObject> first = m_loader.instance();
    CPluginWidgetInterface *interface = qobject_cast<CPluginWidgetInterface *>(first.data());
    QVERIFY(interface);
    delete interface;
    QVERIFY2(first.isNull(), "deleting through the interface must destroy the whole object");

    // The loader and the entry point itself both hand out the new object.
    QLibrary lib(QStringLiteral(FBD_MODULE_PATH));
    typedef QObject *(*InstanceFn)();
    InstanceFn instance = reinterpret_cast<InstanceFn>(lib.resolve("qt_plugin_instance"));
    QVERIFY2(instance, qPrintable(lib.errorString()));
    QObject *second = instance();
    QVERIFY(second);
    QCOMPARE(instance(), second);
    QCOMPARE(m_loader.instance(), second);
}

void tst_PluginLoader::widgetsOutliveThePluginObject()
{
    QWidget *w1 = nullptr, *w2 = nullptr;
    QObject *o = nullptr;
    QVERIFY(iface()->createWidget(nullptr, true, w1, o, {}));
    QVERIFY(iface()->createWidget(nullptr, false, w2, o, {}));
    QPointer<QWidget> edit = w1, run = w2;
    QVERIFY(edit != run);

    delete m_loader.instance();
    QVERIFY2(!edit.isNull() && !run.isNull(), "the plug-in object must not own its widgets");
    delete w1;
    delete w2;
}

void tst_PluginLoader::createWidget_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QVector<qint64>>("params");

    const QVector<qint64> none;
    const QVector<qint64> some {1, -1, Q_INT64_C(0x7fffffffffffffff), 0};
    QTest::newRow("edit, parent") << true << true << none;
    QTest::newRow("edit, no parent") << true << false << none;
    QTest::newRow("run, parent") << false << true << none;
    QTest::newRow("run, no parent") << false << false << none;
    QTest::newRow("edit, parent, params") << true << true << some;
    QTest::newRow("run, no parent, params") << false << false << some;
}

void tst_PluginLoader::createWidget()
{
    QFETCH(bool, editMode);
    QFETCH(bool, withParent);
    QFETCH(QVector<qint64>, params);

    QScopedPointer<QWidget> host(new QWidget);
    QWidget *parent = withParent ? host.data() : nullptr;
    // A copy that stays as it is, whatever happens to the caller's list.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const QVector<qint64> paramsBefore = params;

    QWidget *w1 = nullptr, *w2 = nullptr;
    QObject *o1 = nullptr, *o2 = nullptr;
    QVERIFY(iface()->createWidget(parent, editMode, w1, o1, params));
    QVERIFY(iface()->createWidget(parent, editMode, w2, o2, params));
    QCOMPARE(params, paramsBefore);

    QVERIFY(w1 && w2);
    QVERIFY2(w1 != w2, "every call must make a new widget");
    QCOMPARE(static_cast<QObject *>(w1), o1);
    QCOMPARE(static_cast<QObject *>(w2), o2);
    QCOMPARE(w1->parentWidget(), parent);
    QCOMPARE(w1->metaObject()->className(), "FbdEditorWidget");

    // The module's real editor window in run mode, the picture in edit mode.
    QMainWindow *editor = w1->findChild<QMainWindow *>();
    QLabel *label = w1->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    if (editMode) {
        QVERIFY(!editor);
        QVERIFY(label);
        QCOMPARE(labelPixmap(label).size(), QSize(1348, 844));
    } else {
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), w1);
        QCOMPARE(w1->layout()->indexOf(editor), 0);
    }

    // A parent owns what was made for it; without one the caller does.
    QPointer<QWidget> p1 = w1, p2 = w2;
    host.reset();
    QCOMPARE(p1.isNull(), withParent);
    if (!withParent) {
        delete w1;
        delete w2;
    }
    QVERIFY(p1.isNull() && p2.isNull());
}

void tst_PluginLoader::notifyPluginChangesNothing()
{
    QObject *object = m_loader.instance();
    const QObjectList childrenBefore = object->children();
    iface()->notifyPlugin();
    QCOMPARE(m_loader.instance(), object);
    QCOMPARE(object->children(), childrenBefore);
}

QTEST_MAIN(tst_PluginLoader)
#include "tst_pluginloader.moc"
