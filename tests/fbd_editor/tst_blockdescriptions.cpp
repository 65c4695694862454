// What each library block does, in one line: present for every block, naming
// only pins the block has, and shown through the translator of the window's
// language in the library's tooltip and in the Inspector.

#include "panels/cfbdlibrarymodel.h"
#include "rules/cfbdblockdescription.h"
#include "rules/cfbdblocklibrary.h"
#include "windowfixture.h"

#include <QtCore/qregularexpression.h>
#include <QtCore/qtranslator.h>
#include <QtTest/QtTest>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qtooltip.h>
#include <QtWidgets/qtreewidget.h>

#include <set>

namespace {

// Answers for the descriptions only, each marked with its language, so
// that a text that does not pass through the translator, or is filled in
// before it does, shows.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const QString &language)
        : m_mark(QLatin1Char('[') + language + QStringLiteral("] "))
    {
    }

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "CFBDBlockDescription") != 0)
            return QString();
        return m_mark + QString::fromUtf8(source);
    }

private:
    QString m_mark;
};

} // namespace

class TestBlockDescriptions : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase() { useOwnFolder(); }
    void cleanup();

    void everyBlockSaysWhatItDoesNamingOnlyItsOwnPins();
    void theTooltipAndTheInspectorShowItInTheWindowsLanguage_data();
    void theTooltipAndTheInspectorShowItInTheWindowsLanguage();
};

void TestBlockDescriptions::cleanup()
{
    closeWindow();
    QLocale::setDefault(QLocale::c());
}

void TestBlockDescriptions::everyBlockSaysWhatItDoesNamingOnlyItsOwnPins()
{
    // A pin name of any block, met in a description, must be one of the
    // described block's own: a line copied from another block shows.
    std::set<QString> pinNames;
    for (const CFBDBlockType *type : CFBDBlockLibrary::blocks()) {
        for (const QVector<CFBDPin> *pins : {&type->inputs, &type->outputs}) {
            for (const CFBDPin &pin : *pins)
                pinNames.insert(pin.name);
        }
    }
    pinNames.erase(QString());
    const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9_]*"));
    QStringList faults;
    for (const CFBDBlockType *type : CFBDBlockLibrary::blocks()) {
        const QString text = CFBDBlockDescription::of(type->typeName);
        if (text.isEmpty() || text.contains(QLatin1Char('%'))) {
            faults << QStringLiteral("%1: '%2'").arg(type->typeName, text);
            continue;
        }
        std::set<QString> own;
        for (const QVector<CFBDPin> *pins : {&type->inputs, &type->outputs}) {
            for (const CFBDPin &pin : *pins)
                own.insert(pin.name);
        }
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured();
            if (pinNames.count(name) && !own.count(name))
                faults << QStringLiteral("%1 names %2: '%3'").arg(type->typeName, name, text);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The blocks made from lists say which types they are for; a name the
    // library does not hold has no description.
    const struct
    {
        const char *typeName;
        const char *text;
    } made[] = {
            {"INT_TO_REAL", "Type conversion: OUT is the INT IN as REAL"},
            {"LREAL_TRUNC_DINT", "Truncation: OUT is the LREAL IN without its fraction, as DINT"},
            {"WORD_BCD_TO_UINT",
             "BCD to binary: OUT is the number the BCD-coded bit string IN "
             "holds, a decimal digit in every four bits"},
            {"CTUD_ULINT",
             "Up-down counter: CU counts CV up, CD counts it down, R resets it to "
             "0, LD loads PV; QU is CV >= PV, QD is CV <= 0 (PV and CV of type "
             "ULINT)"},
            {"MY_TO_YOURS", ""},
            {"CTU_FAST", ""},
    };
    for (const auto &entry : made)
        QCOMPARE(CFBDBlockDescription::of(QLatin1String(entry.typeName)),
                 QString::fromLatin1(entry.text));
}

void TestBlockDescriptions::theTooltipAndTheInspectorShowItInTheWindowsLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
}

void TestBlockDescriptions::theTooltipAndTheInspectorShowItInTheWindowsLanguage()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    openWindow("engine_timer", CFBDQuestions::Cancel);
    // After the window's own translator, so that it answers first.
    MarkingTranslator marking(locale.name());
    QCoreApplication::installTranslator(&marking);
    const QString mark = QLatin1Char('[') + locale.name() + QStringLiteral("] ");

    // The list fills again when the category changes.
    auto *category = m_window->findChild<QComboBox *>(QStringLiteral("blockCategoryBox"));
    auto *list = m_window->findChild<QListWidget *>(QStringLiteral("blockList"));
    QVERIFY(category && list);
    category->setCurrentIndex(1);
    category->setCurrentIndex(0);
    QVERIFY2(list->count() > 300, "All Blocks lists every block");
    QStringList faults;
    QListWidgetItem *timer = nullptr;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // Variables are elements, described as such, not blocks of the library.
        const CFBDBlockType *type
                = CFBDBlockLibrary::find(item->data(CFBDLibraryModel::TypeNameRole).toString());
        if (type && type->kind == CFBDBlockType::Variable)
            continue;
        const QStringList lines = item->toolTip().split(QLatin1Char('\n'));
        if (lines.size() < 2 || !lines.at(1).startsWith(mark)
            || lines.at(1).contains(QLatin1Char('%')))
            faults << item->toolTip();
        if (item->text() == QLatin1String("TON"))
            timer = item;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join(QStringLiteral("\n---\n"))));
    QVERIFY(timer);

    // Shown as the tooltip of the row under the mouse.
    const QString ton = mark
            + QStringLiteral("On-delay timer: Q turns TRUE when IN has been TRUE for PT; ET is "
                             "the elapsed time");
    list->scrollToItem(timer);
    const QPoint at = list->visualItemRect(timer).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    QTRY_VERIFY2(QToolTip::isVisible(), "no tooltip over the TON row");
    QVERIFY2(QToolTip::text().split(QLatin1Char('\n')).value(1) == ton,
             qPrintable(QToolTip::text()));
    QToolTip::hideText();

    // The Inspector of the selected timer, under its type.
    sceneOf(m_window)->selectElements({3});
    auto *inspector = m_window->findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    QVERIFY(inspector && inspector->topLevelItemCount() > 1);
    QTreeWidgetItem *row = inspector->topLevelItem(1);
    QVERIFY(row->childCount() == 1);
    QCOMPARE(row->child(0)->text(0), ton);
    QCOMPARE(row->child(0)->toolTip(0), ton);
    QCoreApplication::removeTranslator(&marking);
}

QTEST_MAIN(TestBlockDescriptions)
#include "tst_blockdescriptions.moc"
