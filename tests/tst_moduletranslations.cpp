// The editor's translator as a host meets it through the module: installed
// for the host's locale while an editor lives, and gone before the library is
// unloaded. A translator left behind would be asked for every text the
// application translates after unload(), from a library no longer mapped.

#include "cpluginwidgetinterface.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpluginloader.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qwidget.h>

class TestModuleTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void theTranslatorLivesWithTheEditorAndGoesBeforeUnload_data();
    void theTranslatorLivesWithTheEditorAndGoesBeforeUnload();
};

void TestModuleTranslations::theTranslatorLivesWithTheEditorAndGoesBeforeUnload_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("title");
    // The shipped entries for "Diagram Editor".
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                           << QStringLiteral("Diagrammeditor");
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China)
                           << QStringLiteral("图编辑器");
}

void TestModuleTranslations::theTranslatorLivesWithTheEditorAndGoesBeforeUnload()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, title);
    const auto translatedTitle
            = [] { return QCoreApplication::translate("CFBDMainWindow", "Diagram Editor"); };

    QLocale::setDefault(locale);
    QPluginLoader loader(QStringLiteral(FBD_MODULE_PATH));
    loader.setLoadHints(QLibrary::LoadHints()); // unloading really unmaps it
    auto *plugin = qobject_cast<CPluginWidgetInterface *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(translatedTitle(), QStringLiteral("Diagram Editor"));

    QWidget *widget = nullptr;
    QObject *object = nullptr;
    QVERIFY(plugin->createWidget(nullptr, /*bEditMode=*/false, widget, object, {}));
    const auto *editor = widget->findChild<QMainWindow *>();
    QVERIFY2(editor, "the run-mode widget embeds no editor window");
    QCOMPARE(editor->windowTitle(), title);
    QCOMPARE(translatedTitle(), title);

    delete widget;
    QCOMPARE(translatedTitle(), QStringLiteral("Diagram Editor"));
    delete plugin;
    QVERIFY2(loader.unload(), qPrintable(loader.errorString()));
    // Crashes if a translator of the module is still installed.
    QCOMPARE(translatedTitle(), QStringLiteral("Diagram Editor"));
}

QTEST_MAIN(TestModuleTranslations)
#include "tst_moduletranslations.moc"
