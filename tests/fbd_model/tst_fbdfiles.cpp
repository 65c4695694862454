// Diagram files: the committed fixtures, written by hand after the TC6
// schema, survive a load and a save; broken files are refused with their
// line; the store keeps to its folder and replaces files whole.

#include "cfbddiagram.h"
#include "cfbddiagramstore.h"
#include "cfbdtc6reader.h"
#include "cfbdtc6writer.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <initializer_list>

namespace {

QStringList strings(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

QString fixture(const QString &name)
{
    return QStringLiteral(FBD_FIXTURES "/") + name;
}

CFBDDiagram load(const QString &path)
{
    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(path, &diagram, &error))
        qWarning("%s", qPrintable(error));
    return diagram;
}

// "from.pin>to.pin" for each wire, and "id:in|out:pin" for each negated pin.
QStringList wireList(const CFBDDiagram &diagram)
{
    QStringList wires;
    for (const CFBDWire &wire : diagram.wires)
        wires.append(QStringLiteral("%1.%2>%3.%4")
                             .arg(wire.fromId)
                             .arg(wire.fromPin)
                             .arg(wire.toId)
                             .arg(wire.toPin));
    return wires;
}

QStringList negatedList(const CFBDDiagram &diagram)
{
    QStringList negated;
    for (const CFBDElement &element : diagram.elements) {
        for (int side = 0; side < 2; ++side) {
            const QVector<CFBDPin> &pins = side ? element.outputs : element.inputs;
            for (int i = 0; i < pins.size(); ++i) {
                if (pins.at(i).negated)
                    negated.append(QStringLiteral("%1:%2:%3")
                                           .arg(element.localId)
                                           .arg(side ? QStringLiteral("out") : QStringLiteral("in"))
                                           .arg(i));
            }
        }
    }
    return negated;
}

} // namespace

class TestFBDFiles : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void foreignElementsAreListedAndKept();
    void brokenFilesAreRefusedWithTheirLine_data();
    void brokenFilesAreRefusedWithTheirLine();
    void textXmlCannotCarryIsReplacedNotWrittenRaw();
    void storeRefusesNamesThatLeaveItsFolder_data();
    void storeRefusesNamesThatLeaveItsFolder();
    void saveReplacesTheWholeFile();
};

void TestFBDFiles::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("wires");
    QTest::addColumn<QStringList>("negated");

    QTest::newRow("three-input block")
            << "three_input_block.xml" << strings({"ADD"})
            << strings({"1.0>4.0", "2.0>4.1", "3.0>4.2", "4.0>5.0"}) << QStringList();
    // TOF's first output is Q (0), not ET (1).
    QTest::newRow("connection without formalParameter")
            << "no_formal_parameter.xml" << strings({"TOF"}) << strings({"10.0>11.0", "11.0>12.0"})
            << QStringList();
    QTest::newRow("feedback") << "feedback.xml" << strings({"OR", "AND", "MOVE"})
                              << strings({"1.0>2.0", "3.0>2.1", "2.0>3.0", "4.0>3.1", "5.0>5.0"})
                              << strings({"3:in:1"});
    QTest::newRow("negated pins") << "negated_pins.xml" << strings({"AND"})
                                  << strings({"1.0>3.0", "2.0>3.1", "3.0>4.0"})
                                  << strings({"1:out:0", "3:in:1", "3:out:0"});
    QTest::newRow("element we do not draw")
            << "foreign_elements.xml" << strings({"LIMIT"}) << QStringList() << QStringList();
}

void TestFBDFiles::roundTrip()
{
    QFETCH(QString, file);
    QFETCH(QStringList, types);
    QFETCH(QStringList, wires);
    QFETCH(QStringList, negated);

    CFBDDiagram first;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(fixture(file), &first, &error), qPrintable(error));
    QStringList loadedTypes;
    for (const CFBDElement &element : qAsConst(first.elements)) {
        if (element.kind == CFBDElement::Block)
            loadedTypes.append(element.typeName);
    }
    QCOMPARE(loadedTypes, types);
    QStringList expectedWires = wires, loadedWires = wireList(first);
    expectedWires.sort();
    loadedWires.sort();
    QCOMPARE(loadedWires, expectedWires);
    QCOMPARE(negatedList(first), negated);

    // Saved and read again, nothing may be lost or moved.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    QVERIFY2(CFBDDiagramStore::saveFile(copy, first, &error), qPrintable(error));
    const CFBDDiagram second = load(copy);
    QVERIFY2(second.sameContent(first), "a saved diagram should read back the same");
    QCOMPARE(second.elements, first.elements);
    QCOMPARE(second.wires, first.wires);
    QCOMPARE(second.creationDateTime, first.creationDateTime);

    // And once more: the writer must read its own output unchanged.
    QVERIFY(CFBDDiagramStore::saveFile(copy, second, &error));
    QCOMPARE(load(copy).elements, first.elements);
}

void TestFBDFiles::foreignElementsAreListedAndKept()
{
    const CFBDDiagram first = load(fixture(QStringLiteral("foreign_elements.xml")));
    QCOMPARE(first.unsupported.size(), 3);
    QVERIFY(first.unsupported.at(0).startsWith(QLatin1String("comment 20")));
    QVERIFY(first.unsupported.at(1).startsWith(QLatin1String("connector 22")));
    QVERIFY(first.unsupported.at(2).startsWith(QLatin1String("continuation 23")));
    // The link from the continuation into LIMIT.IN is not drawn but held.
    QCOMPARE(first.element(24)->inputs.at(1).foreignRefId, qint64(23));
    QVERIFY2(first.nextLocalId() > 24, "new elements must not take a kept element's id");

    const QByteArray saved = CFBDTc6Writer::toByteArray(first);
    CFBDDiagram second;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(saved, &second, &error), qPrintable(error));
    QCOMPARE(second.unsupported.size(), 3);
    QCOMPARE(second.element(24)->inputs.at(1).foreignRefId, qint64(23));
    // Written back as they came: the comment's XHTML, the connector's link
    // from our variable, the POU's declarations.
    QVERIFY(saved.contains("<xhtml:p>Speed limit for <xhtml:b>belt 2</xhtml:b></xhtml:p>"));
    QVERIFY(saved.contains("<connector name=\"SPD\" localId=\"22\""));
    QVERIFY(saved.contains("<variable name=\"Speed\"><type><INT/></type></variable>"));
    QCOMPARE(second.businessType, QStringLiteral("Conveyor"));
}

void TestFBDFiles::brokenFilesAreRefusedWithTheirLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("malformed") << "malformed.xml"
                               << "Line 10: ";
    QTest::newRow("other namespace") << "other_namespace.xml"
                                     << "Line 3: not a PLCopen TC6 project";
    QTest::newRow("dangling reference") << "dangling_reference.xml"
                                        << "Line 13: a connection names localId 99";
}

void TestFBDFiles::brokenFilesAreRefusedWithTheirLine()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    CFBDDiagram diagram;
    diagram.name = QStringLiteral("kept");
    QString error;
    QVERIFY(!CFBDDiagramStore::loadFile(fixture(file), &diagram, &error));
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QCOMPARE(diagram.name, QStringLiteral("kept"));
}

void TestFBDFiles::textXmlCannotCarryIsReplacedNotWrittenRaw()
{
    CFBDDiagram diagram = load(fixture(QStringLiteral("negated_pins.xml")));
    const QString markup = QStringLiteral("<b>&amp; \"quoted\" 'x'</b>");
    diagram.elements[3].name = markup;
    diagram.elements[1].name = QStringLiteral("nul") + QChar(ushort(0)) + QChar(ushort(0xd800))
            + QStringLiteral("end");
    diagram.businessType = QStringLiteral("type\x01");

    CFBDDiagram back;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(CFBDTc6Writer::toByteArray(diagram), &back, &error),
             qPrintable(error));
    QCOMPARE(back.element(3)->name, markup);
    const QChar replacement(ushort(0xfffd));
    QCOMPARE(back.element(1)->name,
             QStringLiteral("nul") + replacement + replacement + QStringLiteral("end"));
    QCOMPARE(back.businessType, QStringLiteral("type") + replacement);
}

void TestFBDFiles::storeRefusesNamesThatLeaveItsFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../outside";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot dot inside") << "a..b";
    QTest::newRow("slash") << "sub/inner";
    QTest::newRow("absolute") << "/tmp/outside";
    QTest::newRow("backslash") << "sub\\inner";
    QTest::newRow("hidden") << ".hidden";
    QTest::newRow("NUL") << QStringLiteral("out") + QChar(ushort(0)) + QStringLiteral("side");
    QTest::newRow("newline") << "two\nlines";
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(ushort(0xdc00));
    QTest::newRow("too long") << QString(300, QLatin1Char('n'));
}

void TestFBDFiles::storeRefusesNamesThatLeaveItsFolder()
{
    QFETCH(QString, name);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("diagrams/inner"));
    QVERIFY(QDir().mkpath(folder));
    // Files the name might reach, were it taken as a path.
    QVERIFY(QFile::copy(fixture(QStringLiteral("negated_pins.xml")),
                        root.filePath(QStringLiteral("diagrams/outside.xml"))));

    const CFBDDiagramStore store(folder);
    QVERIFY(!CFBDDiagramStore::checkName(name).isEmpty());
    QVERIFY(store.pathFor(name).isEmpty());
    QVERIFY(!store.contains(name));
    CFBDDiagram diagram;
    QString error;
    QVERIFY(!store.load(name, &diagram, &error));
    QVERIFY2(error.contains(QLatin1String("refused")), qPrintable(error));
    QVERIFY(diagram.elements.isEmpty());
    diagram.name = name;
    QVERIFY(!store.save(diagram, &error));
    const QStringList everything
            = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(everything, QStringList {QStringLiteral("diagrams")});
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestFBDFiles::saveReplacesTheWholeFile()
{
    QTemporaryDir dir;
    const CFBDDiagramStore store(dir.filePath(QStringLiteral("made/on/save")));
    CFBDDiagram big = load(fixture(QStringLiteral("three_input_block.xml")));
    big.name = QStringLiteral("plant");
    QString error;
    QVERIFY2(store.save(big, &error), qPrintable(error));
    CFBDDiagram small;
    small.name = QStringLiteral("plant");
    QVERIFY2(store.save(small, &error), qPrintable(error));

    CFBDDiagram back;
    QVERIFY2(store.load(QStringLiteral("plant"), &back, &error), qPrintable(error));
    QVERIFY2(back.elements.isEmpty(), "the shorter diagram should replace, not overlay");
    QCOMPARE(store.names(), QStringList {QStringLiteral("plant")});
    // No temporary file is left beside it.
    QCOMPARE(QDir(store.folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("plant.xml")});
}

QTEST_MAIN(TestFBDFiles)
#include "tst_fbdfiles.moc"
