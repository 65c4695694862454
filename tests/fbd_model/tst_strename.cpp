// A rename in Structured Text goes by the words of the text: what only
// looks like the name (a comment, a string, a longer name, a member, a
// call's formal parameter) stays, every use in any case changes, and the
// rest of the text is kept as it was, across lines.

#include "st/cfbdstrename.h"

#include <QtTest/qtest.h>

class TestStRename : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheUsesOfTheNameChange_data();
    void onlyTheUsesOfTheNameChange();
};

void TestStRename::onlyTheUsesOfTheNameChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("lines");
    QTest::newRow("any case") << "in := NOT In;"
                              << "Go := NOT Go;" << 2 << QVector<int> {1, 1};
    QTest::newRow("a call's formal parameter stays")
            << "T1(IN := IN, PT := T#1s);"
            << "T1(IN := Go, PT := T#1s);" << 1 << QVector<int> {1};
    QTest::newRow("a member stays") << "x := T1.IN OR IN;"
                                    << "x := T1.IN OR Go;" << 1 << QVector<int> {1};
    QTest::newRow("strings, comments and longer names stay, on later lines too")
            << "s := 'IN'; (* IN *)\n// IN\r\nINx := IN; y := IN;"
            << "s := 'IN'; (* IN *)\n// IN\r\nINx := Go; y := Go;" << 2 << QVector<int> {3, 3};
    QTest::newRow("text the lexer cannot read is left alone")
            << "x := 'open"
            << "x := 'open" << -1 << QVector<int> {};
}

void TestStRename::onlyTheUsesOfTheNameChange()
{
    QFETCH(QString, text);
    QFETCH(QString, renamed);
    QFETCH(int, count);
    QFETCH(QVector<int>, lines);
    int found = 0;
    QCOMPARE(CFBDStRename::renamed(text, QStringLiteral("IN"), QStringLiteral("Go"), &found),
             renamed);
    QCOMPARE(found, count);
    QCOMPARE(CFBDStRename::lines(text, QStringLiteral("in")), lines);
}

QTEST_APPLESS_MAIN(TestStRename)
#include "tst_strename.moc"
