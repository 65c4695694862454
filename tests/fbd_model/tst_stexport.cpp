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
#include <QtCore/qprocess.h>
#include <QtCore/qset.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

class TestStExport : public QObject
{
    Q_OBJECT

private slots:
    void everyRunnableProgramRunsFromItsStAsFromItsDiagram_data();
    void everyRunnableProgramRunsFromItsStAsFromItsDiagram();
    void qualifiersEnableAndFeedbackRunFromStAsFromTheDiagram();
    void theProjectIsWrittenAsOneSourceWithEveryPou();
    void dataTypesAndConfigurationsFrameThePous();
    void fbdcheckWritesTheStOrNamesWhatCannotBeExported();
    void aProjectWithWhatCannotBeExportedIsRefusedByName_data();
    void aProjectWithWhatCannotBeExportedIsRefusedByName();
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
// scan, at its own pace. Only the diagram's variables: those the ST adds
// hold what the engine keeps out of sight.
void drive(CFBDEngine *engine, const QStringList &names, int scan)
{
    for (int k = 0; k < names.size(); ++k) {
        const CFBDValue value = engine->variable(names.at(k));
        const int phase = (scan / (k + 2)) + k;
        if (value.type() == CFBDPinType::Bool)
            engine->setVariable(names.at(k), CFBDValue::ofBool(phase % 2 == 1));
        else if (CFBDPinType::isInteger(value.type()))
            engine->setVariable(names.at(k), CFBDValue::ofInt(value.type(), phase % 7));
    }
}

// Several fixtures draw variables they do not declare; declared here with
// the type of the block pin they meet (BOOL where it is generic), they run
// and show negation, edges, storage, EN/ENO and feedback.
void declareDrawnVariables(CFBDDiagram *body)
{
    QSet<QString> known;
    for (const CFBDVariable &v : body->variables)
        known.insert(v.name.toUpper());
    for (const CFBDElement &e : body->elements) {
        if (e.kind != CFBDElement::InVariable && e.kind != CFBDElement::OutVariable
            && e.kind != CFBDElement::InOutVariable)
            continue;
        const QString name = e.name.trimmed();
        CFBDPinType::Type literal;
        if (name.isEmpty() || name.contains(QLatin1Char('.')) || known.contains(name.toUpper())
            || CFBDValue::literalType(name, &literal))
            continue;
        CFBDPinType::Type type = CFBDPinType::Bool;
        for (const CFBDWire &w : body->wires) {
            const CFBDPin *other = w.fromId == e.localId
                    ? body->pin(CFBDPinRef {w.toId, false, w.toPin})
                    : w.toId == e.localId ? body->pin(CFBDPinRef {w.fromId, true, w.fromPin})
                                          : nullptr;
            if (other && !CFBDPinType::isGeneric(other->type))
                type = other->type;
        }
        CFBDVariable v;
        v.name = name;
        v.type = CFBDPinType::name(type);
        body->variables.append(v);
        known.insert(name.toUpper());
    }
}

bool programBody(const CFBDProject &project, const QString &pou, CFBDDiagram *body)
{
    QString error;
    if (!CFBDTc6Reader::runnableBody(project, project.runnableBody(pou), body, &error)
        || !body->language.isEmpty())
        return false;
    declareDrawnVariables(body);
    CFBDEngine engine;
    // A block no project or library defines runs as a stub here and is a
    // call into the runtime's library there: nothing to compare.
    return engine.compile(*body, &error, fbdResolver(project)) && engine.warnings().isEmpty();
}

// A diagram made in code, for what the fixtures do not show.
struct Builder
{
    CFBDDiagram d;
    qint64 next = 1;

    void var(const char *name, const char *type)
    {
        CFBDVariable v;
        v.name = QString::fromLatin1(name);
        v.type = QString::fromLatin1(type);
        d.variables.append(v);
    }
    qint64 add(CFBDElement e, double y)
    {
        e.localId = next++;
        e.position = QPointF(double(e.localId) * 10, y);
        d.elements.insert(e.localId, e);
        return e.localId;
    }
    qint64 block(const char *type, double y, const char *instance = "")
    {
        CFBDElement e
                = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QString::fromLatin1(type)));
        e.name = QString::fromLatin1(instance);
        return add(e, y);
    }
    qint64 element(const QString &kind, const char *name, double y)
    {
        CFBDElement e = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(kind));
        e.name = QString::fromLatin1(name);
        return add(e, y);
    }
    qint64 link(CFBDElement::Kind kind, const char *name, double y)
    {
        CFBDElement e;
        e.kind = kind;
        e.name = QString::fromLatin1(name);
        CFBDPin pin;
        pin.type = CFBDPinType::Any;
        (kind == CFBDElement::Connector ? e.inputs : e.outputs).append(pin);
        return add(e, y);
    }
    qint64 in(const char *name, double y)
    {
        return element(CFBDBlockLibrary::inVariableName(), name, y);
    }
    qint64 out(const char *name, double y)
    {
        return element(CFBDBlockLibrary::outVariableName(), name, y);
    }
    void enable(qint64 id)
    {
        CFBDPin en;
        en.name = QStringLiteral("EN");
        en.type = CFBDPinType::Bool;
        d.elements[id].inputs.append(en);
        en.name = QStringLiteral("ENO");
        d.elements[id].outputs.append(en);
    }
    int index(qint64 id, const char *pin, bool output)
    {
        const QVector<CFBDPin> &pins = output ? d.elements[id].outputs : d.elements[id].inputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (pins.at(i).name == QLatin1String(pin))
                return i;
        }
        return 0;
    }
    CFBDPin &pin(qint64 id, const char *name, bool output)
    {
        return (output ? d.elements[id].outputs : d.elements[id].inputs)[index(id, name, output)];
    }
    void wire(qint64 from, const char *fromPin, qint64 to, const char *toPin)
    {
        CFBDWire w;
        w.fromId = from;
        w.fromPin = index(from, fromPin, true);
        w.toId = to;
        w.toPin = index(to, toPin, false);
        d.insertWire(w);
    }
};

// Runs the diagram and its ST side by side and compares the diagram's
// variables after every scan.
void compareTraces(const CFBDDiagram &diagram, const CFBDDiagram &st,
                   const CFBDEngine::Resolver &fbd, const CFBDEngine::Resolver &fromText,
                   bool drivenInputs)
{
    QString error;
    CFBDEngine fromFbd, fromSt;
    QVERIFY(fromFbd.compile(diagram, &error, fbd));
    QVERIFY2(fromSt.compile(st, &error, fromText), qPrintable(error + QLatin1Char('\n') + st.text));
    fromFbd.setCycleTime(100);
    fromSt.setCycleTime(100);
    // The diagram's own variables; the ST adds its own beside them.
    const QStringList names = fromFbd.variableNames();
    for (int scan = 0; scan < scans; ++scan) {
        if (drivenInputs) {
            drive(&fromFbd, names, scan);
            drive(&fromSt, names, scan);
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
            if (!programBody(project, pou.name, &body))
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
    QVERIFY(programBody(project, pou, &diagram));
    QVERIFY2(CFBDStWriter::translate(diagram, fbdResolver(project), &st, &error),
             qPrintable(error));

    compareTraces(diagram, st, fbdResolver(project), stResolver(project), drivenInputs);
}

void TestStExport::qualifiersEnableAndFeedbackRunFromStAsFromTheDiagram()
{
    Builder b;
    for (const char *name : {"A", "B", "Go", "S", "N", "Ok"})
        b.var(name, "BOOL");
    b.var("X", "INT");
    b.var("Y", "INT");
    b.var("Et", "TIME");
    // AND(NOT A, rising B) into a set coil S, and through a negated MOVE
    // into N.
    const qint64 gate = b.block("AND", 0);
    b.pin(gate, "IN1", false).negated = true;
    b.pin(gate, "IN2", false).edge = CFBDPin::Rising;
    b.wire(b.in("A", 0), "", gate, "IN1");
    b.wire(b.in("B", 20), "", gate, "IN2");
    const qint64 coil = b.out("S", 0);
    b.pin(coil, "", false).storage = CFBDPin::Set;
    b.wire(gate, "OUT", coil, "");
    const qint64 inverted = b.block("MOVE", 40);
    b.pin(inverted, "OUT", true).negated = true;
    b.wire(gate, "OUT", inverted, "IN");
    b.wire(inverted, "OUT", b.out("N", 40), "");
    // Y sums X while Go, its own output fed back through a connector.
    const qint64 sum = b.block("ADD", 100);
    b.enable(sum);
    b.wire(b.in("Go", 100), "", sum, "EN");
    b.wire(b.in("X", 110), "", sum, "IN1");
    const qint64 connector = b.link(CFBDElement::Connector, "Total", 100);
    b.wire(sum, "OUT", connector, "");
    b.wire(b.link(CFBDElement::Continuation, "Total", 120), "", sum, "IN2");
    b.wire(sum, "OUT", b.out("Y", 100), "");
    b.wire(sum, "ENO", b.out("Ok", 120), "");
    // A block whose EN is left open never runs.
    b.var("Z", "INT");
    b.var("Idle", "BOOL");
    const qint64 idle = b.block("MOVE", 300);
    b.enable(idle);
    b.wire(b.in("X", 300), "", idle, "IN");
    b.wire(idle, "OUT", b.out("Z", 300), "");
    b.wire(idle, "ENO", b.out("Idle", 310), "");
    // A timer that runs only while Go.
    const qint64 timer = b.block("TON", 200, "T1");
    b.enable(timer);
    b.wire(b.in("Go", 200), "", timer, "EN");
    b.wire(b.in("B", 210), "", timer, "IN");
    b.wire(b.in("T#300ms", 220), "", timer, "PT");
    b.wire(timer, "ET", b.out("Et", 200), "");

    CFBDDiagram st;
    QString error;
    QVERIFY2(CFBDStWriter::translate(b.d, CFBDEngine::Resolver(), &st, &error), qPrintable(error));
    compareTraces(b.d, st, CFBDEngine::Resolver(), CFBDEngine::Resolver(), true);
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

void TestStExport::dataTypesAndConfigurationsFrameThePous()
{
    const QByteArray file = R"(<?xml version="1.0" encoding="UTF-8"?>
<project xmlns="http://www.plcopen.org/xml/tc6_0201" xmlns:xhtml="http://www.w3.org/1999/xhtml">
  <fileHeader companyName="c" productName="p" productVersion="1" creationDateTime="2024-06-01T09:00:00"/>
  <contentHeader name="frame" modificationDateTime="2024-06-01T09:30:00">
    <coordinateInfo><fbd><scaling x="1" y="1"/></fbd><ld><scaling x="1" y="1"/></ld><sfc><scaling x="1" y="1"/></sfc></coordinateInfo>
  </contentHeader>
  <types>
    <dataTypes>
      <dataType name="Mode"><baseType><enum><values><value name="Idle"/><value name="Busy"/></values></enum></baseType><initialValue><simpleValue value="Idle"/></initialValue></dataType>
      <dataType name="Point"><baseType><struct>
        <variable name="X"><type><INT/></type><initialValue><simpleValue value="1"/></initialValue></variable>
        <variable name="Y"><type><REAL/></type></variable>
      </struct></baseType></dataType>
      <dataType name="Percent"><baseType><subrangeSigned><range lower="0" upper="100"/><baseType><INT/></baseType></subrangeSigned></baseType></dataType>
      <dataType name="Row"><baseType><array><dimension lower="1" upper="3"/><baseType><derived name="Point"/></baseType></array></baseType></dataType>
      <dataType name="Name"><baseType><string/></baseType></dataType>
    </dataTypes>
    <pous>
      <pou name="Main" pouType="program">
        <interface>
          <inputVars retain="true"><variable name="Go"><type><BOOL/></type></variable></inputVars>
          <localVars constant="true"><variable name="Limit"><type><INT/></type><initialValue><simpleValue value="7"/></initialValue></variable></localVars>
          <externalVars><variable name="Count"><type><INT/></type></variable></externalVars>
        </interface>
        <body><ST><xhtml:p>IF Go THEN Count := Count + 1; END_IF;</xhtml:p></ST></body>
      </pou>
    </pous>
  </types>
  <instances>
    <configurations>
      <configuration name="Cell">
        <resource name="Cpu">
          <task name="Fast" priority="1" interval="T#20ms"><pouInstance name="Main1" typeName="Main"/></task>
          <task name="OnEdge" single="Trigger" priority="2"/>
          <globalVars><variable name="Trigger"><type><BOOL/></type></variable></globalVars>
          <pouInstance name="Main2" typeName="Main"/>
        </resource>
        <globalVars retain="true"><variable name="Count"><type><INT/></type><initialValue><simpleValue value="0"/></initialValue></variable></globalVars>
      </configuration>
    </configurations>
  </instances>
</project>
)";
    CFBDProject project;
    QString text, error;
    QVERIFY2(CFBDTc6Reader::readProject(file, &project, &error), qPrintable(error));
    QVERIFY2(CFBDStWriter::write(project, &text, &error), qPrintable(error));
    const QString types = QStringLiteral("TYPE\n"
                                         "    Mode : (Idle, Busy) := Idle;\n"
                                         "    Point : STRUCT\n"
                                         "        X : INT := 1;\n"
                                         "        Y : REAL;\n"
                                         "    END_STRUCT;\n"
                                         "    Percent : INT (0..100);\n"
                                         "    Row : ARRAY [1..3] OF Point;\n"
                                         "    Name : STRING;\n"
                                         "END_TYPE\n");
    const QString pou = QStringLiteral("PROGRAM Main\n"
                                       "VAR_INPUT RETAIN\n"
                                       "    Go : BOOL;\n"
                                       "END_VAR\n"
                                       "VAR CONSTANT\n"
                                       "    Limit : INT := 7;\n"
                                       "END_VAR\n"
                                       "VAR_EXTERNAL\n"
                                       "    Count : INT;\n"
                                       "END_VAR\n"
                                       "    IF Go THEN Count := Count + 1; END_IF;\n"
                                       "END_PROGRAM\n");
    const QString configuration
            = QStringLiteral("CONFIGURATION Cell\n"
                             "    VAR_GLOBAL RETAIN\n"
                             "        Count : INT := 0;\n"
                             "    END_VAR\n"
                             "    RESOURCE Cpu ON PLC\n"
                             "        VAR_GLOBAL\n"
                             "            Trigger : BOOL;\n"
                             "        END_VAR\n"
                             "        TASK Fast(INTERVAL := T#20ms, PRIORITY := 1);\n"
                             "        TASK OnEdge(SINGLE := Trigger, PRIORITY := 2);\n"
                             "        PROGRAM Main1 WITH Fast : Main;\n"
                             "        PROGRAM Main2 : Main;\n"
                             "    END_RESOURCE\n"
                             "END_CONFIGURATION\n");
    QCOMPARE(text, types + QLatin1Char('\n') + pou + QLatin1Char('\n') + configuration);
}

void TestStExport::fbdcheckWritesTheStOrNamesWhatCannotBeExported()
{
#ifndef FBD_CHECK_PATH
    QSKIP("fbdcheck is not built");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out.st"));
    auto run = [&](const char *name, QString *err) {
        QProcess process;
        process.start(QStringLiteral(FBD_CHECK_PATH),
                      {fixture(QString::fromLatin1(name)), QStringLiteral("--export-st"), out});
        process.waitForFinished(30000);
        *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    QString err;
    QCOMPARE(run("st_mixed.xml", &err), 0);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    QVERIFY2(text.contains(QLatin1String("PROGRAM Main\n"))
                     && text.contains(QLatin1String("D1(Raw := Button);")),
             qPrintable(text));
    written.close();
    QVERIFY(QFile::remove(out));
    QCOMPARE(run("all_elements.xml", &err), 1);
    QVERIFY2(err.contains(QLatin1String("body Everything cannot be exported: jump")),
             qPrintable(err));
    QVERIFY2(!QFile::exists(out), "a file was written for a project that cannot be exported");
#endif
}

void TestStExport::aProjectWithWhatCannotBeExportedIsRefusedByName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("jump") << QStringLiteral("all_elements.xml")
                          << QStringLiteral("body Everything cannot be exported: jump Done");
    QTest::newRow("IL") << QStringLiteral("function_first.xml")
                        << QStringLiteral("body Blinker cannot be exported: its body is IL");
    QTest::newRow("SFC") << QStringLiteral("action_fbd.xml")
                         << QStringLiteral("body Sequence cannot be exported: its body is SFC");
    QTest::newRow("action") << QStringLiteral("ui_project_plant.xml")
                            << QStringLiteral("body Main.Reset (action) cannot be exported");
    // VENDOR_SCALE, which nothing defines, runs as a stub and is written as a
    // call; the variable that nothing declares is what stops the export.
    QTest::newRow("undeclared variable")
            << QStringLiteral("en_eno.xml")
            << QStringLiteral("body Enabled cannot be exported: variable element 1 (Run): unknown "
                              "variable Run");
}

void TestStExport::aProjectWithWhatCannotBeExportedIsRefusedByName()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    CFBDProject project;
    QVERIFY(readFixture(file, &project));
    QString text, error;
    QVERIFY2(!CFBDStWriter::write(project, &text, &error), qPrintable(text));
    QVERIFY2(error.contains(expected), qPrintable(error));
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
