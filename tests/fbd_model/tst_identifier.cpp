// IEC 61131-3 identifier rules, and names made from free text.

#include "rules/cfbdidentifier.h"

#include <QtTest/qtest.h>

class TestIdentifier : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void fromTextGivesValidNames_data();
    void fromTextGivesValidNames();
};

void TestIdentifier::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("Motor1") << true;
    QTest::newRow("leading underscore") << QStringLiteral("_tmp") << true;
    QTest::newRow("inner underscore") << QStringLiteral("a_b_c") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("space") << QStringLiteral("1 bad name") << false;
    QTest::newRow("leading digit") << QStringLiteral("1abc") << false;
    QTest::newRow("double underscore") << QStringLiteral("a__b") << false;
    QTest::newRow("trailing underscore") << QStringLiteral("ab_") << false;
    QTest::newRow("lone underscore") << QStringLiteral("_") << false;
    QTest::newRow("keyword any case") << QStringLiteral("End_If") << false;
    QTest::newRow("type name") << QStringLiteral("int") << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("Pumpe\u00e4") << false;
    QTest::newRow("hyphen") << QStringLiteral("a-b") << false;
}

void TestIdentifier::check()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    const QString reason = CFBDIdentifier::check(name);
    QVERIFY2(reason.isEmpty() == valid, qPrintable(name + QLatin1String(": ") + reason));
}

void TestIdentifier::fromTextGivesValidNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already valid") << QStringLiteral("Main") << QStringLiteral("Main");
    QTest::newRow("spaces") << QStringLiteral("Plant A") << QStringLiteral("Plant_A");
    QTest::newRow("runs and ends") << QStringLiteral("--a  b--") << QStringLiteral("a_b");
    QTest::newRow("leading digit") << QStringLiteral("3rd line") << QStringLiteral("P_3rd_line");
    QTest::newRow("keyword") << QStringLiteral("program") << QStringLiteral("P_program");
    QTest::newRow("nothing usable") << QStringLiteral("\u00e4\u00f6") << QStringLiteral("Diagram");
    QTest::newRow("empty") << QString() << QStringLiteral("Diagram");
}

void TestIdentifier::fromTextGivesValidNames()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString made = CFBDIdentifier::fromText(text);
    QCOMPARE(made, expected);
    QVERIFY2(CFBDIdentifier::isValid(made), qPrintable(CFBDIdentifier::check(made)));
}

QTEST_GUILESS_MAIN(TestIdentifier)
#include "tst_identifier.moc"
