// What a careless host does at the boundary: wrong calls, calls at odd
// moments, huge and odd input. Each is refused or ignored without harm.

#include "cpluginwidgetinterface.h"

#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

class tst_Boundary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void badInvocationsAreRefused_data();
    void badInvocationsAreRefused();
    void commandsBeforeShowAndWhileHidden();
    void parentDeletedRightAfterCreation_data();
    void parentDeletedRightAfterCreation();

private:
    QWidget *create(bool editMode, QWidget *parent = nullptr);

    QPluginLoader m_loader;
};

void tst_Boundary::initTestCase()
{
    m_loader.setFileName(QStringLiteral(FBD_MODULE_PATH));
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
}

void tst_Boundary::cleanup()
{
    delete m_loader.instance();
}

QWidget *tst_Boundary::create(bool editMode, QWidget *parent)
{
    auto *plugin = qobject_cast<CPluginWidgetInterface *>(m_loader.instance());
    QWidget *widget = nullptr;
    QObject *object = nullptr;
    if (!plugin || !plugin->createWidget(parent, editMode, widget, object, {}))
        return nullptr;
    return widget;
}

void tst_Boundary::badInvocationsAreRefused_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QVariantList>("args");

    const QString text = QStringLiteral("x");
    for (bool editMode : {false, true}) {
        const char *mode = editMode ? "edit" : "run";
        QTest::addRow("%s: bool slot given a string", mode)
                << editMode << QByteArray("slotHideMenu") << QVariantList {text};
        QTest::addRow("%s: bool slot given an int", mode)
                << editMode << QByteArray("slotSetEditPermission") << QVariantList {1};
        QTest::addRow("%s: bool slot given nothing", mode)
                << editMode << QByteArray("slotHideMenu") << QVariantList {};
        QTest::addRow("%s: bool slot given two", mode)
                << editMode << QByteArray("slotSetEditPermission") << QVariantList {true, false};
        QTest::addRow("%s: init given a bool", mode)
                << editMode << QByteArray("slotInit") << QVariantList {true};
        QTest::addRow("%s: init given three strings", mode)
                << editMode << QByteArray("slotInit") << QVariantList {text, text, text};
        QTest::addRow("%s: init given a byte array", mode)
                << editMode << QByteArray("slotInit") << QVariantList {QByteArray("x")};
        QTest::addRow("%s: no such slot", mode)
                << editMode << QByteArray("slotReset") << QVariantList {};
        QTest::addRow("%s: wrong case", mode)
                << editMode << QByteArray("slothidemenu") << QVariantList {true};
    }
}

void tst_Boundary::badInvocationsAreRefused()
{
    QFETCH(bool, editMode);
    QFETCH(QByteArray, method);
    QFETCH(QVariantList, args);

    QScopedPointer<QWidget> widget(create(editMode));
    QVERIFY(widget);
    QGenericArgument a[3];
    for (int i = 0; i < args.size(); ++i)
        a[i] = QGenericArgument(args.at(i).typeName(), args.at(i).constData());

    // Qt says why on the way out; the call itself must simply fail.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
    QVERIFY2(!QMetaObject::invokeMethod(widget.data(), method.constData(), a[0], a[1], a[2]),
             "a call that fits no slot must be refused");
    // The widget still works afterwards.
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotHideMenu", Q_ARG(bool, true)));
}

void tst_Boundary::commandsBeforeShowAndWhileHidden()
{
    QScopedPointer<QWidget> widget(create(false));
    QVERIFY(widget);
    QMainWindow *editor = widget->findChild<QMainWindow *>();
    QVERIFY(editor);

    // Before the widget was ever shown.
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotInit",
                                      Q_ARG(QString, QStringLiteral("T")),
                                      Q_ARG(QString, QStringLiteral("D1"))));
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotHideMenu", Q_ARG(bool, true)));
    widget->resize(800, 600);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.data()));
    QVERIFY2(editor->menuBar()->isHidden(), "a command given before show() must hold after it");

    // While the host keeps the editor hidden.
    editor->hide();
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotInit",
                                      Q_ARG(QString, QStringLiteral("T")),
                                      Q_ARG(QString, QStringLiteral("D2"))));
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotHideMenu", Q_ARG(bool, false)));
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotSetEditPermission", Q_ARG(bool, true)));
    editor->show();
    QCoreApplication::processEvents();
    QVERIFY(!editor->menuBar()->isHidden());
    QLabel *name = editor->findChild<QLabel *>(QStringLiteral("diagramNameLabel"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("D2"));

    // And after the widget itself was hidden again.
    widget->hide();
    QVERIFY(QMetaObject::invokeMethod(widget.data(), "slotSetEditPermission", Q_ARG(bool, false)));
}

void tst_Boundary::parentDeletedRightAfterCreation_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::newRow("edit") << true;
    QTest::newRow("run") << false;
}

void tst_Boundary::parentDeletedRightAfterCreation()
{
    QFETCH(bool, editMode);
    QWidget *parent = new QWidget;
    QPointer<QWidget> widget = create(editMode, parent);
    QVERIFY(widget);
    QPointer<QMainWindow> editor = widget->findChild<QMainWindow *>();
    delete parent;
    QVERIFY2(widget.isNull(), "the parent owns the widget and takes it along");
    QVERIFY(editor.isNull());
    // The module is unharmed: the next widget is fine.
    QScopedPointer<QWidget> next(create(editMode));
    QVERIFY(next);
}

QTEST_MAIN(tst_Boundary)
#include "tst_boundary.moc"
