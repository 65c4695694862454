// What a declaration may say: types of the project, direct addresses,
// initial values of the declared type, RETAIN and CONSTANT by section.

#include "files/cfbddiagramstore.h"
#include "rules/cfbddeclarationrules.h"

#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtTest/qtest.h>

Q_DECLARE_METATYPE(CFBDVariable::Section)

class TestDeclarationRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void declarationsAreAcceptedOrRefusedWithTheReason_data();
    void declarationsAreAcceptedOrRefusedWithTheReason();
    void typeChoicesHoldTheProjectsTypesOnce();

private:
    // ui_project_plant.xml: the data type Mode, the function block Gate.
    CFBDDiagram m_plant;
};

void TestDeclarationRules::initTestCase()
{
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(QStringLiteral(FBD_FIXTURES "/ui_project_plant.xml"),
                                        &m_plant, &error),
             qPrintable(error));
}

void TestDeclarationRules::declarationsAreAcceptedOrRefusedWithTheReason_data()
{
    QTest::addColumn<CFBDVariable::Section>("section");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("initial");
    // "retain", "constant", both or neither.
    QTest::addColumn<QString>("flags");
    // Empty: accepted; else a part of the reason.
    QTest::addColumn<QString>("refusal");
    const auto local = CFBDVariable::Local;
    const QString none;
    QTest::newRow("elementary, any case") << local << "dint" << none << none << none << none;
    QTest::newRow("a data type of the project")
            << local << "Mode" << none << "Idle" << none << none;
    QTest::newRow("a block type of the project") << local << "GATE" << none << none << none << none;
    QTest::newRow("a library block type") << local << "TON" << none << none << none << none;
    QTest::newRow("a string with a length")
            << local << "string[10]" << none << "'pump'" << none << none;
    QTest::newRow("a string longer than a string holds")
            << local << "STRING[40000]" << none << none << none << "not a type";
    QTest::newRow("unknown type") << local << "FOO" << none << none << none << "FOO is not a type";
    QTest::newRow("generic type") << local << "ANY_NUM" << none << none << none << "not a type";
    QTest::newRow("bit input") << CFBDVariable::Input << "BOOL"
                               << "%IX0.0" << none << none << none;
    QTest::newRow("word output") << CFBDVariable::Output << "WORD"
                                 << "%QW3" << none << none << none;
    QTest::newRow("memory double word") << local << "DWORD"
                                        << "%MD10" << none << none << none;
    QTest::newRow("assigned later") << local << "BOOL"
                                    << "%I*" << none << none << none;
    QTest::newRow("lower case") << local << "BOOL"
                                << "%ix1.2.3" << none << none << none;
    QTest::newRow("no percent") << local << "BOOL"
                                << "IX0.0" << none << none << "direct address";
    QTest::newRow("no such area") << local << "BOOL"
                                  << "%KX0.0" << none << none << "direct address";
    QTest::newRow("dot at the end") << local << "BOOL"
                                    << "%IX0." << none << none << "direct address";
    QTest::newRow("star and number") << local << "BOOL"
                                     << "%IW*1" << none << none << "direct address";
    QTest::newRow("bit for an int") << local << "INT"
                                    << "%IX0.1" << none << none << "needs 16";
    QTest::newRow("no size for an int") << local << "INT"
                                        << "%I3" << none << none << "holds 1";
    QTest::newRow("word for an int") << local << "INT"
                                     << "%IW2" << none << none << none;
    QTest::newRow("double word for a real") << local << "REAL"
                                            << "%MD4" << none << none << none;
    QTest::newRow("byte for a real") << local << "REAL"
                                     << "%MB4" << none << none << "needs 32";
    QTest::newRow("sized star") << local << "LINT"
                                << "%QL*" << none << none << none;
    QTest::newRow("sized star too small") << local << "LINT"
                                          << "%QW*" << none << none << "needs 64";
    QTest::newRow("a time anywhere") << local << "TIME"
                                     << "%MD8" << none << none << none;
    QTest::newRow("int literal") << local << "INT" << none << "-32768" << none << none;
    QTest::newRow("int out of range")
            << local << "INT" << none << "40000" << none << "no initial value";
    QTest::newRow("bool literal") << local << "BOOL" << none << "TRUE" << none << none;
    QTest::newRow("word for bool")
            << local << "BOOL" << none << "16#FF" << none << "no initial value";
    QTest::newRow("time literal") << local << "TIME" << none << "T#1s500ms" << none << none;
    QTest::newRow("time from a number")
            << local << "TIME" << none << "5" << none << "no initial value";
    QTest::newRow("an instance") << local << "TON" << none << "5" << none << "no initial value";
    QTest::newRow("retain local") << local << "INT" << none << none << "retain" << none;
    QTest::newRow("constant local") << local << "INT" << none << "5"
                                    << "constant" << none;
    // A value that never changes has nothing to keep over a restart.
    QTest::newRow("retain and constant") << local << "INT" << none << none << "both"
                                         << "both RETAIN and CONSTANT";
    QTest::newRow("retain in-out") << CFBDVariable::InOut << "INT" << none << none << "retain"
                                   << "RETAIN";
    QTest::newRow("constant input") << CFBDVariable::Input << "INT" << none << none << "constant"
                                    << "CONSTANT";
}

void TestDeclarationRules::declarationsAreAcceptedOrRefusedWithTheReason()
{
    QFETCH(CFBDVariable::Section, section);
    QFETCH(QString, type);
    QFETCH(QString, location);
    QFETCH(QString, initial);
    QFETCH(QString, flags);
    QFETCH(QString, refusal);
    CFBDVariable variable;
    variable.name = QStringLiteral("V");
    variable.section = section;
    variable.type = type;
    variable.location = location;
    variable.initialValue = initial;
    variable.retain = flags == QLatin1String("retain") || flags == QLatin1String("both");
    variable.constant = flags == QLatin1String("constant") || flags == QLatin1String("both");
    const QString why = CFBDDeclarationRules::check(variable, m_plant);
    if (refusal.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(refusal), qPrintable(why));
}

void TestDeclarationRules::typeChoicesHoldTheProjectsTypesOnce()
{
    const QStringList choices = CFBDDeclarationRules::typeChoices(m_plant);
    for (const char *type :
         {"BOOL", "LREAL", "STRING", "WSTRING", "DT", "Mode", "Gate", "TON", "CTU"})
        QVERIFY2(choices.contains(QLatin1String(type)), type);
    QCOMPARE(choices.filter(QRegularExpression(QStringLiteral("^ANY"))), QStringList());
    QCOMPARE(QSet<QString>(choices.cbegin(), choices.cend()).size(), choices.size());
    // A diagram made in code has no project: the standard types alone.
    const QStringList bare = CFBDDeclarationRules::typeChoices(CFBDDiagram());
    QVERIFY(!bare.contains(QStringLiteral("Gate")) && bare.contains(QStringLiteral("TON")));
}

QTEST_GUILESS_MAIN(TestDeclarationRules)
#include "tst_declarationrules.moc"
