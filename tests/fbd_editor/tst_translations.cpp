// The editor in the host's language: the window a host creates under a
// locale shows its texts in it, the host's own translator keeps answering for
// its own texts, and ours goes with the last window. fbdcheck follows LANG.

#include "cfbdmainwindow.h"
#include "rules/cfbdblocklibrary.h"
#include "window/cfbdtranslations.h"

#include <QtCore/qfile.h>
#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtranslator.h>
#include <QtCore/qxmlstream.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>

#include <memory>

namespace {

// The shipped entry for a text, read from the .ts file itself.
QString shippedEntry(const QString &tsFile, const QString &context, const QString &source)
{
    QFile file(QStringLiteral(FBD_TRANSLATIONS_DIR "/") + tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no %1>").arg(tsFile);
    QXmlStreamReader xml(&file);
    QString inContext;
    QString src;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            inContext = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            src = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && inContext == context
                 && src == source)
            return xml.readElementText();
    }
    return QStringLiteral("<no entry %1 / %2>").arg(context, source);
}

// The menus fill as they are first opened: opened here, submenus too.
void openEveryMenu(const CFBDMainWindow &window)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (QMenu *menu : window.findChildren<QMenu *>())
            emit menu->aboutToShow();
    }
}

// Every text the window shows before anything is opened: its title, the
// actions (menus included), the docks, tool bars and side tabs.
QMap<QString, QString> visibleTexts(const CFBDMainWindow &window)
{
    openEveryMenu(window);
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("window title"), window.windowTitle());
    const QList<QAction *> actions = window.findChildren<QAction *>();
    for (int i = 0; i < actions.size(); ++i) {
        if (!actions.at(i)->isSeparator() && !actions.at(i)->text().isEmpty())
            texts.insert(QStringLiteral("action %1 %2").arg(i).arg(actions.at(i)->objectName()),
                         actions.at(i)->text());
    }
    for (const QDockWidget *dock : window.findChildren<QDockWidget *>())
        texts.insert(QStringLiteral("dock ") + dock->objectName(), dock->windowTitle());
    for (const QToolBar *bar : window.findChildren<QToolBar *>()) {
        if (!bar->windowTitle().isEmpty())
            texts.insert(QStringLiteral("tool bar ") + bar->objectName(), bar->windowTitle());
    }
    for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts.insert(QStringLiteral("tab %1 %2").arg(tabs->objectName()).arg(i),
                         tabs->tabText(i));
    }
    return texts;
}

// Menus whose entries share an access key, with the clashing entries.
QStringList accessKeyClashes(const CFBDMainWindow &window)
{
    openEveryMenu(window);
    QStringList clashes;
    QList<const QWidget *> menus;
    menus.append(window.menuBar());
    for (const QMenu *menu : window.findChildren<QMenu *>())
        menus.append(menu);
    for (const QWidget *menu : qAsConst(menus)) {
        QMap<QChar, QString> taken;
        for (const QAction *action : menu->actions()) {
            const QString text = action->text();
            const int at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (at < 0)
                continue;
            const QChar key = text.at(at + 1).toLower();
            if (taken.contains(key))
                clashes.append(QStringLiteral("%1: '%2' and '%3'")
                                       .arg(menu->objectName(), taken.value(key), text));
            taken.insert(key, text);
        }
    }
    return clashes;
}

QString actionText(const CFBDMainWindow &window, const char *name)
{
    const auto *action = window.findChild<QAction *>(QLatin1String(name));
    return action ? action->text() : QStringLiteral("<no action %1>").arg(QLatin1String(name));
}

QString dockTitle(const CFBDMainWindow &window, const char *name)
{
    const auto *dock = window.findChild<QDockWidget *>(QLatin1String(name));
    return dock ? dock->windowTitle() : QStringLiteral("<no dock %1>").arg(QLatin1String(name));
}

// A host's own translator, for a context of the host's.
class HostTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "HostWindow") == 0 && qstrcmp(sourceText, "Hello") == 0)
            return QStringLiteral("Hallo vom Host");
        return QString();
    }
};

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void aWindowShowsEveryTextInTheLocalesLanguage_data();
    void aWindowShowsEveryTextInTheLocalesLanguage();
    void anEnglishLocaleKeepsTheEnglishTextsAndInstallsNothing();
    void theHostsTranslatorStaysAndOursGoesWithTheLastWindow();
    void fbdcheckFollowsTheLanguageOfTheEnvironment_data();
    void fbdcheckFollowsTheLanguageOfTheEnvironment();
};

void TestTranslations::cleanup()
{
    QLocale::setDefault(QLocale::c());
    QVERIFY2(!CFBDTranslations::installed(), "a test left our translator installed");
}

void TestTranslations::aWindowShowsEveryTextInTheLocalesLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("tsFile");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                           << QStringLiteral("fbdeditor_de.ts");
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China)
                           << QStringLiteral("fbdeditor_zh_CN.ts");
}

void TestTranslations::aWindowShowsEveryTextInTheLocalesLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, tsFile);

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QMap<QString, QString> english;
    {
        const CFBDMainWindow window;
        english = visibleTexts(window);
    }
    QVERIFY2(english.size() > 40, "the window shows fewer texts than it has actions");

    QLocale::setDefault(locale);
    const CFBDMainWindow window;
    const QMap<QString, QString> translated = visibleTexts(window);
    QCOMPARE(translated.keys(), english.keys());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        QVERIFY2(translated.value(it.key()) != it.value(),
                 qPrintable(QStringLiteral("%1 is still English: '%2'").arg(it.key(), it.value())));
    }

    const QStringList clashes = accessKeyClashes(window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));

    const struct
    {
        QString shown;
        const char *context;
        const char *source;
    } named[] = {
            {window.windowTitle(), "CFBDMainWindow", "Diagram Editor"},
            {actionText(window, "actionSave"), "CFBDActionSet", "&Save Diagram"},
            {actionText(window, "actionRun"), "CFBDActionSet", "&Run"},
            {window.findChild<QMenu *>(QStringLiteral("menuFile"))->title(), "CFBDActionSet",
             "&File"},
            {dockTitle(window, "propertyDock"), "CFBDMainWindow", "Inspector"},
            {dockTitle(window, "problemDock"), "CFBDMainWindow", "Problems"},
            // The model's texts go through the same translator.
            {QCoreApplication::translate("Checker", "%1 is not declared"), "Checker",
             "%1 is not declared"},
            {QCoreApplication::translate("CFBDBlockLibrary", "Timers"), "CFBDBlockLibrary",
             "Timers"},
    };
    for (const auto &entry : named) {
        const QString shipped
                = shippedEntry(tsFile, QLatin1String(entry.context), QLatin1String(entry.source));
        QVERIFY2(entry.shown == shipped,
                 qPrintable(
                         QStringLiteral("%1 shows '%2', %3 has '%4'")
                                 .arg(QLatin1String(entry.source), entry.shown, tsFile, shipped)));
    }

    // The library was built under the English window; each category, by
    // the name this language gives it, still holds its blocks.
    for (const QString &category : CFBDBlockLibrary::categories())
        QVERIFY2(!CFBDBlockLibrary::blocks(category).isEmpty(),
                 qPrintable(QStringLiteral("%1 lists no blocks").arg(category)));
}

void TestTranslations::anEnglishLocaleKeepsTheEnglishTextsAndInstallsNothing()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const CFBDMainWindow window;
    QVERIFY2(!CFBDTranslations::installed(), "English is the source language: no translator");
    QCOMPARE(window.windowTitle(), QStringLiteral("Diagram Editor"));
    QCOMPARE(actionText(window, "actionSave"), QStringLiteral("&Save Diagram"));
    QCOMPARE(dockTitle(window, "problemDock"), QStringLiteral("Problems"));
}

void TestTranslations::theHostsTranslatorStaysAndOursGoesWithTheLastWindow()
{
    HostTranslator host;
    QVERIFY(QCoreApplication::installTranslator(&host));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german
            = shippedEntry(QStringLiteral("fbdeditor_de.ts"), QStringLiteral("CFBDMainWindow"),
                           QStringLiteral("Diagram Editor"));

    auto first = std::make_unique<CFBDMainWindow>();
    auto second = std::make_unique<CFBDMainWindow>();
    const QPointer<const QTranslator> ours(CFBDTranslations::installed());
    QVERIFY2(ours, "no translator for German");
    QCOMPARE(second->windowTitle(), german);
    QCOMPARE(QCoreApplication::translate("HostWindow", "Hello"), QStringLiteral("Hallo vom Host"));

    first.reset();
    QVERIFY2(ours && CFBDTranslations::installed() == ours,
             "the translator went while a window was still open");
    QCOMPARE(QCoreApplication::translate("CFBDMainWindow", "Diagram Editor"), german);

    second.reset();
    QVERIFY2(!ours, "the translator outlives the last window");
    QVERIFY2(!CFBDTranslations::installed(), "the translator is still installed");
    QCOMPARE(QCoreApplication::translate("CFBDMainWindow", "Diagram Editor"),
             QStringLiteral("Diagram Editor"));
    QCOMPARE(QCoreApplication::translate("HostWindow", "Hello"), QStringLiteral("Hallo vom Host"));
    QCoreApplication::removeTranslator(&host);
}

void TestTranslations::fbdcheckFollowsTheLanguageOfTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LANG German") << QStringList {QStringLiteral("LANG=de_DE.UTF-8")}
                                 << QStringLiteral("Zeile 13: ");
    QTest::newRow("LC_ALL Chinese over LANG") << QStringList {QStringLiteral("LANG=de_DE.UTF-8"),
                                                              QStringLiteral("LC_ALL=zh_CN.UTF-8")}
                                              << QStringLiteral("第 13 行：");
    QTest::newRow("LC_MESSAGES German") << QStringList {QStringLiteral("LANG=C.UTF-8"),
                                                        QStringLiteral("LC_MESSAGES=de_DE.UTF-8")}
                                        << QStringLiteral("Zeile 13: ");
    QTest::newRow("LANGUAGE puts English before German")
            << QStringList {QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LANGUAGE=en_GB:de")}
            << QStringLiteral("Line 13: ");
    QTest::newRow("LANGUAGE puts an unshipped language before Chinese")
            << QStringList {QStringLiteral("LANG=fr_FR.UTF-8"), QStringLiteral("LANGUAGE=fr:zh_CN")}
            << QStringLiteral("第 13 行：");
    QTest::newRow("C") << QStringList {QStringLiteral("LANG=C.UTF-8")}
                       << QStringLiteral("Line 13: ");
}

void TestTranslations::fbdcheckFollowsTheLanguageOfTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1String(name));
    for (const QString &pair : qAsConst(environment))
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QProcess check;
    check.setProcessEnvironment(env);
    check.start(QStringLiteral(FBD_CHECK_PATH),
                {QStringLiteral(FBD_FIXTURES "/dangling_reference.xml")});
    QVERIFY2(check.waitForFinished(30000), "fbdcheck did not finish");
    const QString output
            = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    QVERIFY2(output.contains(expected),
             qPrintable(QStringLiteral("expected '%1' in: %2").arg(expected, output)));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
