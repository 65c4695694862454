// Export to Structured Text: every program of the committed fixtures that
// the engine runs is written as ST, run again from that text and must give
// the diagram's values scan by scan.

#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "export/cfbdstwriter.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtTest/qtest.h>

class TestStExport : public QObject
{
    Q_OBJECT

private slots:
    void everyRunnableProgramRunsFromItsStAsFromItsDiagram_data();
    void everyRunnableProgramRunsFromItsStAsFromItsDiagram();
    void theProjectIsWrittenAsOneSourceWithEveryPou();
    void whatCannotBeExpressedIsRefusedByName_data();
    void whatCannotBeExpressedIsRefusedByName();
};

namespace {

const int scans = 50;

QString fixture(const QString &name)
{
    return QStringLiteral(FBD_FIXTURES "/") + name;
}

bool readFixture(const QString &name, CFBDProject *project)
{
    QFile file(fixture(name));
    QString error;
    return file.open(QIODevice::ReadOnly)
            && CFBDTc6Reader::readProject(file.readAll(), project, &error);
}

CFBDEngine::Resolver fbdResolver(const CFBDProject &project)
{
    return [project](const QString &type, CFBDDiagram *body, QString *reason) {
        return CFBDTc6Reader::pouBody(project, type, body, reason);
    };
}

// Called FBD bodies run from their ST too.
CFBDEngine::Resolver stResolver(const CFBDProject &project)
{
    return [project](const QString &type, CFBDDiagram *body, QString *reason) {
        CFBDDiagram found;
        if (!CFBDTc6Reader::pouBody(project, type, &found, reason))
            return false;
        if (!found.language.isEmpty()) {
            *body = found;
            return true;
        }
        return CFBDStWriter::translate(found, fbdResolver(project), body, reason);
    };
}

// The same inputs into both engines: each input variable changes with the
// scan, at its own pace.
void drive(CFBDEngine *engine, int scan)
{
    const QStringList names = engine->variableNames();
    for (int k = 0; k < names.size(); ++k) {
        const CFBDValue value = engine->variable(names.at(k));
        const int phase = (scan / (k + 2)) + k;
        if (value.type() == CFBDPinType::Bool)
            engine->setVariable(names.at(k), CFBDValue::ofBool(phase % 2 == 1));
        else if (CFBDPinType::isInteger(value.type()))
            engine->setVariable(names.at(k), CFBDValue::ofInt(value.type(), phase % 7));
    }
}

} // namespace

void TestStExport::everyRunnableProgramRunsFromItsStAsFromItsDiagram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pou");
    QTest::addColumn<bool>("drivenInputs");
    const QStringList files
            = QDir(QStringLiteral(FBD_FIXTURES)).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString &file : files) {
        CFBDProject project;
        if (!readFixture(file, &project))
            continue;
        for (const CFBDProject::Pou &pou : project.pous()) {
            if (pou.pouType != QLatin1String("program"))
                continue;
            CFBDDiagram body;
            QString error;
            CFBDEngine engine;
            if (!CFBDTc6Reader::runnableBody(project, project.runnableBody(pou.name), &body, &error)
                || !body.language.isEmpty() || !engine.compile(body, &error, fbdResolver(project)))
                continue;
            for (bool driven : {false, true}) {
                QTest::addRow("%s %s%s", qPrintable(file), qPrintable(pou.name),
                              driven ? " driven" : "")
                        << file << pou.name << driven;
            }
        }
    }
}

void TestStExport::everyRunnableProgramRunsFromItsStAsFromItsDiagram()
{
    QFETCH(QString, file);
    QFETCH(QString, pou);
    QFETCH(bool, drivenInputs);
    CFBDProject project;
    QVERIFY2(readFixture(file, &project), "the fixture reads");
    CFBDDiagram diagram, st;
    QString error;
    QVERIFY(CFBDTc6Reader::runnableBody(project, project.runnableBody(pou), &diagram, &error));
    QVERIFY2(CFBDStWriter::translate(diagram, fbdResolver(project), &st, &error),
             qPrintable(error));

    CFBDEngine fromFbd, fromSt;
    QVERIFY(fromFbd.compile(diagram, &error, fbdResolver(project)));
    QVERIFY2(fromSt.compile(st, &error, stResolver(project)),
             qPrintable(error + QLatin1Char('\n') + st.text));
    fromFbd.setCycleTime(100);
    fromSt.setCycleTime(100);
    // The diagram's own variables; the ST adds its own beside them.
    const QStringList names = fromFbd.variableNames();
    for (int scan = 0; scan < scans; ++scan) {
        if (drivenInputs) {
            drive(&fromFbd, scan);
            drive(&fromSt, scan);
        }
        QCOMPARE(fromFbd.scan(), CFBDEngine::ScanDone);
        QCOMPARE(fromSt.scan(), CFBDEngine::ScanDone);
        for (const QString &name : names) {
            const QString a = fromFbd.variable(name).toLiteral();
            const QString b = fromSt.variable(name).toLiteral();
            QVERIFY2(a == b,
                     qPrintable(QStringLiteral("scan %1, %2: diagram %3, ST %4\n%5")
                                        .arg(scan)
                                        .arg(name, a, b, st.text)));
        }
    }
}

void TestStExport::theProjectIsWrittenAsOneSourceWithEveryPou()
{
    CFBDProject project;
    QVERIFY(readFixture(QStringLiteral("st_mixed.xml"), &project));
    QString text, error;
    QVERIFY2(CFBDStWriter::write(project, &text, &error), qPrintable(error));
    for (const CFBDProject::Pou &pou : project.pous()) {
        const QString keyword = pou.pouType == QLatin1String("program") ? QStringLiteral("PROGRAM")
                : pou.pouType == QLatin1String("function")              ? QStringLiteral("FUNCTION")
                                                           : QStringLiteral("FUNCTION_BLOCK");
        QVERIFY2(text.contains(QStringLiteral("\n%1 %2").arg(keyword, pou.name))
                         || text.startsWith(QStringLiteral("%1 %2").arg(keyword, pou.name)),
                 qPrintable(pou.name + QLatin1Char('\n') + text));
        QVERIFY2(text.contains(QStringLiteral("END_") + keyword), qPrintable(text));
    }
    QVERIFY2(text.contains(QLatin1String("VAR_INPUT")), qPrintable(text));
}

void TestStExport::whatCannotBeExpressedIsRefusedByName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("jump") << int(CFBDElement::Jump) << QStringLiteral("jump Again");
    QTest::newRow("label") << int(CFBDElement::Label) << QStringLiteral("label Again");
    QTest::newRow("return") << int(CFBDElement::Return) << QStringLiteral("return");
}

void TestStExport::whatCannotBeExpressedIsRefusedByName()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    CFBDDiagram diagram;
    diagram.pouName = QStringLiteral("Loop");
    diagram.pouType = QStringLiteral("program");
    CFBDElement e;
    e.localId = 7;
    e.kind = CFBDElement::Kind(kind);
    e.name = QStringLiteral("Again");
    diagram.elements.insert(e.localId, e);
    CFBDDiagram st;
    QString error;
    QVERIFY(!CFBDStWriter::translate(diagram, CFBDEngine::Resolver(), &st, &error));
    QVERIFY2(error.contains(QLatin1String("body Loop cannot be exported"))
                     && error.contains(expected),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(TestStExport)
#include "tst_stexport.moc"
