// Diagram files: the committed fixtures, written by hand after the TC6
// schema, come back from a load and a save as the same document; an edit
// changes only what it changed; every file written validates; hostile files
// are refused with their reason and line.

#include "canonicalxml.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "export/cfbdstwriter.h"
#include "files/cfbddiagramstore.h"
#include "rules/cfbdwiringrule.h"
#include "tc6/cfbdschemavalidator.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include <initializer_list>

namespace {

// Paths printed by canonical::difference give the namespace of the outermost element in braces and
// then the bare element names, so one prefix serves the whole table of expected lines. It is the
// namespace of the current schema and does not fit lines from tc6_v20_export.xml.
const char *const tc6 = "{http://www.plcopen.org/xml/tc6_0201}project/types/pous/";

// Builds the expected lists of the data rows. The row columns are declared as QStringList, and a
// braced list of literals cannot be streamed into them directly.
QStringList strings(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

QString fixture(const QString &name)
{
    // FBD_FIXTURES is joined to the slash by literal concatenation, so the build has to define it
    // as a quoted string and without a trailing slash.
    return QStringLiteral(FBD_FIXTURES "/") + name;
}

// A file that cannot be opened gives an empty array instead of failing here. A missing fixture
// therefore shows up in the caller, as a refused read or as a comparison with nothing.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Loads for tests that are not about loading itself. A refusal is printed as a warning and the
// diagram is returned all the same, so callers check what they need from it, such as a non-null
// element, before they use it.
CFBDDiagram load(const QString &path)
{
    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(path, &diagram, &error))
        qWarning("%s", qPrintable(error));
    return diagram;
}

// Turns a pin index into the text the expected lists use. A missing element or an index outside
// the pin list gives "?" instead of a crash, so a wire with a bad end appears as a readable
// mismatch in the comparison.
QString pinName(const CFBDElement *element, bool output, int index)
{
    if (!element)
        return QStringLiteral("?");
    const QVector<CFBDPin> &pins = output ? element->outputs : element->inputs;
    if (index < 0 || index >= pins.size())
        return QStringLiteral("?");
    // Pins without a name are shown by index, which is how the one pin of a variable becomes "0":
    // a wire from variable 1 to the first input of an ADD block 4 reads "1.0>4.IN1".
    return pins.at(index).name.isEmpty() ? QString::number(index) : pins.at(index).name;
}

// "from.PIN>to.PIN" for each wire, by pin name (a variable's one pin: 0),
// and "from>to.PIN" for a link into an element the editor does not draw.
QStringList wireList(const CFBDDiagram &diagram)
{
    QStringList wires;
    for (const CFBDWire &wire : diagram.wires)
        wires.append(QStringLiteral("%1.%2>%3.%4")
                             .arg(wire.fromId)
                             .arg(pinName(diagram.element(wire.fromId), true, wire.fromPin))
                             .arg(wire.toId)
                             .arg(pinName(diagram.element(wire.toId), false, wire.toPin)));
    // Sorted as text, so the expected lists do not depend on the order in which the reader met the
    // connections. Rows must be written in that same order: "2.ET>3.0" comes before "2.Q>4.CU".
    wires.sort();
    return wires;
}

// "id:in|out:PIN:qualifiers" for each pin with a qualifier.
QStringList qualifierList(const CFBDDiagram &diagram)
{
    QStringList found;
    for (const CFBDElement &element : diagram.elements) {
        // Side 0 is the inputs and side 1 the outputs, so for one element the "in" entries come
        // before the "out" entries. The result is not sorted afterwards, and expected lists must
        // follow this order and the ascending ids of the element map.
        for (int side = 0; side < 2; ++side) {
            const QVector<CFBDPin> &pins = side ? element.outputs : element.inputs;
            for (int i = 0; i < pins.size(); ++i) {
                const CFBDPin &pin = pins.at(i);
                // The qualifiers of a pin are gathered in a fixed order: negated, edge, storage,
                // hidden, inout. A pin that is negated and has a rising edge reads
                // "1:out:0:negated,rising", and a pin with none of them adds no entry.
                QStringList what;
                if (pin.negated)
                    what << QStringLiteral("negated");
                if (pin.edge != CFBDPin::NoEdge)
                    what << (pin.edge == CFBDPin::Rising ? QStringLiteral("rising")
                                                         : QStringLiteral("falling"));
                if (pin.storage != CFBDPin::NoStorage)
                    what << (pin.storage == CFBDPin::Set ? QStringLiteral("set")
                                                         : QStringLiteral("reset"));
                if (pin.hidden)
                    what << QStringLiteral("hidden");
                // The in-out flag is reported for blocks alone. The two pins of an inOutVariable
                // are in-out by the kind of the element, and listing that would add noise to rows
                // such as "5:in:0:negated,falling".
                if (pin.inOut && element.kind == CFBDElement::Block)
                    what << QStringLiteral("inout");
                if (!what.isEmpty())
                    found.append(QStringLiteral("%1:%2:%3:%4")
                                         .arg(element.localId)
                                         .arg(side ? QStringLiteral("out") : QStringLiteral("in"))
                                         .arg(pinName(&element, side, i))
                                         .arg(what.join(QLatin1Char(','))));
            }
        }
    }
    return found;
}

QStringList kindList(const CFBDDiagram &diagram)
{
    // Indexed directly by element.kind, so the order has to match the order of the kind
    // enumeration. A kind inserted in its middle would shift the names after it, and a kind added
    // at its end would be read past this array.
    static const char *const names[]
            = {"block",        "inVariable", "outVariable", "inOutVariable", "connector",
               "continuation", "comment",    "jump",        "label",         "return"};
    QStringList kinds;
    // Gives entries such as "4:block ADD" for an element with a type name and "1:inVariable" for
    // one without. The list follows the element map, whose keys are numbers, so id 10 comes after
    // id 9 and not after id 1.
    for (const CFBDElement &element : diagram.elements)
        kinds.append(QStringLiteral("%1:%2%3")
                             .arg(element.localId)
                             .arg(QLatin1String(names[element.kind]))
                             .arg(element.typeName.isEmpty()
                                          ? QString()
                                          : QLatin1Char(' ') + element.typeName));
    return kinds;
}

// An empty result means valid. Tests check isEmpty() and pass the same text as the failure
// message, so a failed check prints the validator's errors, one to a line.
QString validity(const QByteArray &xml)
{
    QStringList errors;
    return CFBDSchemaValidator::validate(xml, &errors) ? QString() : errors.join(QLatin1Char('\n'));
}

// A small valid project around an FBD body; the body starts on line 5.
QByteArray wrap(const QByteArray &body, const QByteArray &after = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">\n"
           "<fileHeader companyName=\"\" productName=\"t\" productVersion=\"1\" "
           "creationDateTime=\"2024-01-01T00:00:00\"/><contentHeader name=\"h\" "
           "modificationDateTime=\"2024-01-01T00:00:00\"><coordinateInfo><fbd><scaling x=\"1\" "
           "y=\"1\"/></fbd><ld><scaling x=\"1\" y=\"1\"/></ld><sfc><scaling x=\"1\" "
           "y=\"1\"/></sfc></coordinateInfo></contentHeader>\n"
           "<types><dataTypes/><pous><pou name=\"P\" pouType=\"program\"><body><FBD>\n"
            + body
            + "\n</FBD></body></pou></pous></types><instances><configurations/></instances>\n"
              "</project>\n"
            + after;
}

// A BOOL input variable named Reset, for a wire into a block's reset.
CFBDElement resetVariable(qint64 id)
{
    // The output pin is typed BOOL by hand because no reader has matched this variable with a
    // declaration. The callers pass it to CFBDWiringRule::check and need WireFits for a counter's
    // reset. The caller must insert the element under the same id before it asks for the wire.
    CFBDElement reset;
    reset.localId = id;
    reset.kind = CFBDElement::InVariable;
    reset.name = QStringLiteral("Reset");
    reset.position = QPointF(20, 220);
    CFBDPin out;
    out.type = CFBDPinType::Bool;
    reset.outputs.append(out);
    return reset;
}

// Id and coordinates are taken as bytes, not numbers, so rows can put in values such as "nan" or
// 2^64 that no numeric type would carry unchanged. The expression is fixed to A, and tests that
// need another text replace ">A<" in the result.
QByteArray inVariable(const QByteArray &id, const QByteArray &x = "10", const QByteArray &y = "10")
{
    return "<inVariable localId=\"" + id + "\"><position x=\"" + x + "\" y=\"" + y
            + "\"/><connectionPointOut/><expression>A</expression></inVariable>";
}

} // namespace

// Qt Test calls the private slots in turn and runs a slot once per row of its partner ending in
// _data. The class has no fields and its tests do not rely on one another, so one can be run
// alone. A failed QVERIFY or QCOMPARE returns from the slot it stands in, and the lines after it
// can rely on what it checked.
class TestFBDFiles : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void oneEditChangesOnlyThatPart_data();
    void oneEditChangesOnlyThatPart();
    void newAndRemovedElementsTouchOnlyThemselves();
    void everySaveOfAnOpenFileMeasuresItsEditsAgainstTheFileAsRead();
    void editedDeclarationsAreSaved_data();
    void editedDeclarationsAreSaved();
    void aProgramsOwnGlobalsStayInTheirSection();
    void diagramMadeInCodeIsANewValidProject();
    void businessTypeIsKeptInAddDataNotAsAPouName();
    void projectListsEveryPouAndBody();
    void severalBodiesAreWrittenTogether();
    void libraryBlocksWithOtherPinsAreAccepted();
    void pinsSpelledInAnotherCaseAreTheLibrarysPins();
    void vendorNamespacesAreDeclaredOnce();
    void textXmlCannotCarryIsReplacedNotWrittenRaw();
    void carriageReturnsAndTabsComeBackAsTheyWere();
    void newLocalIdsAreOnesTheReaderTakesBack_data();
    void newLocalIdsAreOnesTheReaderTakesBack();
    void wellFormedEdgeCasesLoadAndSaveAsXml_data();
    void wellFormedEdgeCasesLoadAndSaveAsXml();
    void aTc6Version20ExportOpensAndStaysInItsNamespace();
    void aProjectWithoutFbdBodyOpensAndSavesAsItWas();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void xmlsOwnReferencesAndCdataAreRead();
    void aFileLargerThanTheLimitIsNotRead();
};

void TestFBDFiles::roundTrip_data()
{
    // The column names are what QFETCH asks for, and each row must stream its values in this order
    // and with these types. The plain literal after a row name is taken as the QString of the
    // first column.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("wires");
    QTest::addColumn<QStringList>("qualifiers");

    // The third operand arrives at pin IN3, so the block has to take as many inputs as the file
    // lists and not stop at two.
    QTest::newRow("three-input block")
            << "three_input_block.xml"
            << strings({"1:inVariable", "2:inVariable", "3:inVariable", "4:block ADD",
                        "5:outVariable"})
            << strings({"1.0>4.IN1", "2.0>4.IN2", "3.0>4.IN3", "4.OUT>5.0"}) << QStringList();
    // TOF's first output is Q, not ET.
    QTest::newRow("connection without formalParameter")
            << "no_formal_parameter.xml"
            << strings({"10:inVariable", "11:block TOF", "12:outVariable"})
            << strings({"10.0>11.IN", "11.Q>12.0"}) << QStringList();
    // Both ET and CV are second outputs and are picked by the formalParameter of the connection.
    // If that attribute were ignored, the wires would leave from Q and the first two entries that
    // name ET and CV would differ.
    QTest::newRow("second outputs")
            << "second_outputs.xml"
            << strings({"1:inVariable", "2:block TON", "3:outVariable", "4:block CTU",
                        "5:outVariable"})
            << strings({"1.0>2.IN", "2.ET>3.0", "2.Q>4.CU", "4.CV>5.0"}) << QStringList();
    // Two loops in one file: block 2 feeds 3 and 3 feeds 2, and block 5 feeds its own input. The
    // reader has to join connections by id after it knows the elements, as no order of the
    // elements would put each source before its target.
    QTest::newRow("feedback") << "feedback.xml"
                              << strings({"1:inVariable", "2:block OR", "3:block AND",
                                          "4:inVariable", "5:block MOVE"})
                              << strings({"1.0>2.IN1", "2.OUT>3.IN1", "3.OUT>2.IN2", "4.0>3.IN2",
                                          "5.OUT>5.IN"})
                              << strings({"3:in:IN2:negated"});
    // Negation sits in three places here: on the pin of a variable, on a block input and on a
    // block output. The lists show that each of them ends up on the right side of its element.
    QTest::newRow("negated pins")
            << "negated_pins.xml"
            << strings({"1:inVariable", "2:inVariable", "3:block AND", "4:outVariable"})
            << strings({"1.0>3.IN1", "2.0>3.IN2", "3.OUT>4.0"})
            << strings({"1:out:0:negated", "3:in:IN2:negated", "3:out:OUT:negated"});
    // Element 3 also has an input IN3 that is hidden and has no wire. It must still be reported,
    // since a pin dropped for lack of a wire would be lost on the next save.
    QTest::newRow("qualifiers in every spelling")
            << "qualifiers.xml"
            << strings({"1:inVariable", "2:inVariable", "3:block AND", "4:outVariable",
                        "5:inOutVariable"})
            << strings({"1.0>3.IN1", "2.0>3.IN2", "3.OUT>4.0", "3.OUT>5.0"})
            << strings({"1:out:0:negated,rising", "2:out:0:falling", "3:in:IN1:rising",
                        "3:in:IN2:negated", "3:in:IN3:hidden", "3:out:OUT:set", "4:in:0:reset",
                        "5:in:0:negated,falling", "5:out:0:negated,set"});
    // Output 5.OUT feeds three targets and variable 1 feeds two, while the label and the comment
    // have no wire at all. Each wire is stored on its own, so a fan-out appears as several entries
    // with the same source.
    QTest::newRow("every element kind")
            << "all_elements.xml"
            << strings({"1:inVariable", "2:inOutVariable", "3:connector", "4:continuation",
                        "5:block GT", "6:outVariable", "7:jump", "8:label", "9:return",
                        "10:comment"})
            << strings({"1.0>2.0", "1.0>5.IN2", "2.0>3.0", "4.0>5.IN1", "5.OUT>6.0", "5.OUT>7.0",
                        "5.OUT>9.0"})
            << QStringList();
    // An in-out pin is one name with a pin on either side: STATE takes the wire from variable 2 as
    // an input and feeds variable 8 as an output. EN and ENO show up as ordinary pins next to
    // those of the library block.
    QTest::newRow("EN/ENO, a longer CTUD, an unknown type, an in-out pin")
            << "en_eno.xml"
            << strings({"1:inVariable", "2:inVariable", "3:block MOVE", "4:outVariable",
                        "5:outVariable", "6:block CTUD", "7:block VENDOR_SCALE", "8:outVariable"})
            << strings({"1.0>3.EN", "1.0>6.EN", "2.0>3.IN", "2.0>6.PV", "2.0>7.STATE", "3.ENO>5.0",
                        "3.ENO>6.CU", "3.OUT>4.0", "6.CV>7.RAW", "7.STATE>8.0"})
            << strings({"7:in:STATE:inout", "7:out:STATE:inout"});
    // Clamp and Blinker are declared in the same project, so the pin names High, Value, Enable and
    // Light come from their interfaces and not from the library.
    QTest::newRow("function blocks of the project")
            << "function_first.xml"
            << strings({"1:inVariable", "2:block Clamp", "3:outVariable", "4:inVariable",
                        "5:block Blinker", "6:outVariable"})
            << strings({"1.0>2.High", "1.0>2.Value", "2.OUT>3.0", "4.0>5.Enable", "5.Light>6.0"})
            << strings({"5:in:Ticks:inout", "5:out:Ticks:inout"});
    // What matters in this row is not in the lists: roundTrip compares the bend points of each
    // wire after the reload and again after writing a new project.
    QTest::newRow("bend points and a comment")
            << "bend_points.xml"
            << strings({"1:comment", "2:inVariable", "3:inVariable", "4:block OR", "5:outVariable"})
            << strings({"2.0>4.IN1", "3.0>4.IN2", "4.OUT>5.0"}) << QStringList();
    // The lists are short because the weight lies in the comparison of the whole document in
    // roundTrip, where vendor data lost or changed on saving would show as a difference.
    QTest::newRow("vendor data") << "vendor_adddata.xml" << strings({"1:inVariable", "2:block NOT"})
                                 << strings({"1.0>2.IN"}) << QStringList();
    // Elements the editor does not hold are absent from the kinds, and the links to them are
    // absent from the wires. They must still be in the saved copy, which roundTrip checks by
    // comparing the documents.
    QTest::newRow("elements of other tools")
            << "foreign_elements.xml"
            << strings({"20:comment", "21:inVariable", "22:connector", "23:continuation",
                        "24:block LIMIT"})
            << strings({"21.0>22.0", "23.0>24.IN"}) << QStringList();
}

void TestFBDFiles::roundTrip()
{
    QFETCH(QString, file);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, wires);
    QFETCH(QStringList, qualifiers);

    // The bytes are read separately from the load, so the later comparison is against the file
    // itself and not against anything the reader made of it.
    const QByteArray original = bytesOf(fixture(file));
    CFBDDiagram first;
    QString error;
    // Three runs follow from this one load: the lists of the file as read, a save through the
    // store that keeps the source document, and a new project written from the elements alone.
    QVERIFY2(CFBDDiagramStore::loadFile(fixture(file), &first, &error), qPrintable(error));
    QCOMPARE(kindList(first), kinds);
    QCOMPARE(wireList(first), wires);
    QCOMPARE(qualifierList(first), qualifiers);

    // Saved unchanged: the same document, valid, and read back the same.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    QVERIFY2(CFBDDiagramStore::saveFile(copy, first, &error), qPrintable(error));
    const QByteArray saved = bytesOf(copy);
    // Canonical lines are compared and not bytes, so the content has to be the same while the
    // spelling of the XML may vary.
    QCOMPARE(canonical::lines(saved), canonical::lines(original));
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    const CFBDDiagram second = load(copy);
    QCOMPARE(second.elements, first.elements);
    QCOMPARE(wireList(second), wires);
    // Routes are compared by index. The equal wire lists just above guarantee the same number of
    // wires, and the index stands for the same wire as long as the reader keeps the order of the
    // file.
    for (int i = 0; i < first.wires.size(); ++i)
        QCOMPARE(second.wires.at(i).points, first.wires.at(i).points);
    QCOMPARE(second.creationDateTime, first.creationDateTime);

    // The same elements written as a new project: the writer's own output
    // must carry every pin, qualifier and formal parameter.
    CFBDDiagram fresh = first;
    // Without its project and body index the diagram has no source document, so the writer cannot
    // carry anything over from the file and has to produce each part from the model.
    fresh.project.reset();
    fresh.body = -1;
    for (CFBDElement &element : fresh.elements) {
        // A foreignRefId names an element that is in the source file but not in the model. The new
        // project does not contain that element, and a connection to it would be refused on
        // reading like the one in dangling_reference.xml.
        for (CFBDPin &pin : element.inputs)
            pin.foreignRefId = -1;
    }
    const QByteArray written = CFBDTc6Writer::toByteArray(fresh);
    QVERIFY2(validity(written).isEmpty(), qPrintable(validity(written)));
    CFBDDiagram third;
    QVERIFY2(CFBDTc6Reader::read(written, &third, &error), qPrintable(error));
    QCOMPARE(kindList(third), kinds);
    QCOMPARE(wireList(third), wires);
    QCOMPARE(qualifierList(third), qualifiers);
    // Names, positions and execution orders are compared one by one and not as whole elements as
    // for the second diagram, since the foreign references were cleared above and whole elements
    // could differ by them.
    for (auto it = first.elements.cbegin(); it != first.elements.cend(); ++it) {
        QCOMPARE(third.element(it.key())->name, it->name);
        QCOMPARE(third.element(it.key())->position, it->position);
        QCOMPARE(third.element(it.key())->executionOrderId, it->executionOrderId);
    }
    for (int i = 0; i < first.wires.size(); ++i)
        QCOMPARE(third.wires.at(i).points, first.wires.at(i).points);
}

void TestFBDFiles::oneEditChangesOnlyThatPart_data()
{
    // Each row names a fixture, an edit that oneEditChangesOnlyThatPart knows, and the full list
    // of lines the edit may change. A line too many fails the row just as a missing one does.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("expected");

    // Puts a whole difference line together from its parts. The sign "- ", the POU "pou[Routed]"
    // and the rest "block[4]/position {}x=200 {}y=80" give "- ", the tc6 prefix and then
    // "pou[Routed]/body/FBD/block[4]/position {}x=200 {}y=80". The empty braces are the missing
    // namespace of a plain attribute.
    const auto in = [](const char *sign, const char *pou, const char *rest) {
        return QString::fromUtf8(sign) + QLatin1String(tc6) + QString::fromUtf8(pou)
                + QStringLiteral("/body/FBD/") + QString::fromUtf8(rest);
    };
    // Moving a block rewrites its position and the ends of its own wires.
    const QStringList moved {
            in("- ", "pou[Routed]",
               "block[4]/inputVariables/variable[IN1]/connectionPointIn/connection/"
               "position {}x=190 {}y=110"),
            in("- ", "pou[Routed]",
               "block[4]/inputVariables/variable[IN2]/connectionPointIn/connection/"
               "position {}x=190 {}y=130"),
            in("- ", "pou[Routed]", "block[4]/position {}x=200 {}y=80"),
            in("- ", "pou[Routed]",
               "outVariable[5]/connectionPointIn/connection[OUT]/position {}x=280 "
               "{}y=110"),
            in("+ ", "pou[Routed]",
               "block[4]/inputVariables/variable[IN1]/connectionPointIn/connection/"
               "position {}x=210 {}y=110"),
            in("+ ", "pou[Routed]",
               "block[4]/inputVariables/variable[IN2]/connectionPointIn/connection/"
               "position {}x=210 {}y=130"),
            in("+ ", "pou[Routed]", "block[4]/position {}x=220 {}y=80"),
            in("+ ", "pou[Routed]",
               "outVariable[5]/connectionPointIn/connection[OUT]/position {}x=300 "
               "{}y=110")};
    // The block goes 20 to the right: its x from 200 to 220, the ends at its two inputs from 190
    // to 210 and the end at its output from 280 to 300, with y unchanged. Bend points between the
    // ends are not listed and so must stay. The removed lines come first and then the added ones,
    // in the order canonical::difference gives them.
    QTest::newRow("move") << "bend_points.xml"
                          << "move" << moved;
    // The canvas moves only the element: the routes' ends follow it on saving.
    QTest::newRow("drag without rerouting") << "bend_points.xml"
                                            << "drag" << moved;
    // Attributes are printed on the line of their element, in order of name, so a changed
    // instanceName replaces the line of the block once. The height, type and width repeated in
    // both lines show that they were not touched.
    QTest::newRow("rename") << "second_outputs.xml"
                            << "rename"
                            << QStringList {
                                       in("- ", "pou[Outputs]",
                                          "block[2] {}height=60 {}instanceName=Delay {}localId=2 "
                                          "{}typeName=TON {}width=80"),
                                       in("+ ", "pou[Outputs]",
                                          "block[2] {}height=60 {}instanceName=Wait {}localId=2 "
                                          "{}typeName=TON {}width=80")};
    // Before the edit the variable has no edge attribute at all, and after it one with the value
    // rising. Nothing else of the block may be rewritten for it.
    QTest::newRow("rising edge")
            << "second_outputs.xml"
            << "edge"
            << QStringList {in("- ", "pou[Outputs]",
                               "block[2]/inputVariables/variable[IN] {}formalParameter=IN"),
                            in("+ ", "pou[Outputs]",
                               "block[2]/inputVariables/variable[IN] {}edge=rising "
                               "{}formalParameter=IN")};
    // The wire goes from output ET of block 2 to input PT of the same block. The entry for PT is
    // in the file already, so the connection is the one line added and nothing is removed.
    QTest::newRow("new wire from a second output")
            << "second_outputs.xml"
            << "wire"
            << QStringList {in("+ ", "pou[Outputs]",
                               "block[2]/inputVariables/variable[PT]/connectionPointIn/"
                               "connection[ET] {}formalParameter=ET {}refLocalId=2")};
}

void TestFBDFiles::oneEditChangesOnlyThatPart()
{
    QFETCH(QString, file);
    QFETCH(QString, edit);
    QFETCH(QStringList, expected);

    const QByteArray original = bytesOf(fixture(file));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    // The branches carry out the edits named in the data rows. A name without a branch would leave
    // the diagram as read, and the comparison would then fail because no row expects an empty
    // list.
    if (edit == QLatin1String("move")) {
        diagram.moveElement(4, diagram.element(4)->position + QPointF(20, 0));
    } else if (edit == QLatin1String("drag")) {
        // Sets the position alone and leaves the stored wire points as they are, unlike
        // moveElement above. The row expects the same lines as for a move, so the writer has to
        // fit the ends of the routes to the pins.
        diagram.elements[4].position += QPointF(20, 0);
    } else if (edit == QLatin1String("rename")) {
        diagram.elements[2].name = QStringLiteral("Wait");
    } else if (edit == QLatin1String("edge")) {
        diagram.elements[2].inputs[0].edge = CFBDPin::Rising;
    } else if (edit == QLatin1String("wire")) {
        CFBDWire wire;
        // An end is given as local id, output or not, and pin index: {2, true, 1} is ET and {2,
        // false, 1} is PT. The wire is filled in by the check, so it is inserted after the check
        // has answered WireFits.
        QCOMPARE(CFBDWiringRule::check(diagram, {2, true, 1}, {2, false, 1}, &wire),
                 CFBDWiringRule::WireFits);
        diagram.insertWire(wire);
    }
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    const QStringList changes = canonical::difference(original, saved);
    // Prints the complete difference before the comparison, one change to a line, which is easier
    // to read than the two joined strings. Joining them also makes the order of the changes part
    // of the test.
    if (changes != expected)
        qWarning("%s", qPrintable(changes.join(QLatin1Char('\n'))));
    QCOMPARE(changes.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
}

void TestFBDFiles::everySaveOfAnOpenFileMeasuresItsEditsAgainstTheFileAsRead()
{
    // The file is taken out once and kept for every later save: each save of
    // the diagram opened once, after more and more edits, must be what a
    // save of the file read afresh with the same edits is.
    const QByteArray original = bytesOf(fixture(QStringLiteral("second_outputs.xml")));
    // The steps are functions so that the same edits can be applied to two diagrams. Together they
    // move, add, wire, remove and move back. The last step undoes the first, so by then the block
    // stands where the file has it, and a save that measured against an earlier save would differ.
    const std::function<void(CFBDDiagram *)> steps[] = {
            [](CFBDDiagram *d) { d->moveElement(2, d->element(2)->position + QPointF(20, 0)); },
            [](CFBDDiagram *d) {
                // The id is asked for inside the step, not fixed outside. Both diagrams have had
                // the same steps before, so both get the same id and their saves can be equal.
                const CFBDElement reset = resetVariable(d->nextLocalId());
                d->elements.insert(reset.localId, reset);
                CFBDWire wire;
                if (CFBDWiringRule::check(*d, {reset.localId, true, 0}, {4, false, 1}, &wire)
                    == CFBDWiringRule::WireFits)
                    d->insertWire(wire);
            },
            [](CFBDDiagram *d) {
                // The wire has to go with the element, or it would name an id that is no longer
                // there. wireInto gives the index of the wire that ends at this pin, and it works
                // from the wires, so it still finds the wire after the element is gone.
                d->elements.remove(3);
                d->wires.remove(d->wireInto(3, 0));
            },
            [](CFBDDiagram *d) { d->moveElement(2, d->element(2)->position - QPointF(20, 0)); },
    };
    // The header's dates are the time of the save.
    const QRegularExpression stamp(QStringLiteral("DateTime=\"[^\"]*\""));
    // The pattern matches the common end of creationDateTime and modificationDateTime and empties
    // both values. Two saves made in different seconds would otherwise never compare as equal.
    const auto undated = [&](const QByteArray &bytes) {
        return QString::fromUtf8(bytes).replace(stamp, QStringLiteral("DateTime=\"\""));
    };
    CFBDDiagram open;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &open, &error), qPrintable(error));
    // The open diagram gets one new step per round and keeps those before, while a fresh one is
    // read and given all steps so far. In round 3 the open diagram has been saved twice and
    // receives steps[2], and the fresh one runs steps[0] to steps[2] and is saved for the first
    // time.
    for (size_t done = 1; done <= std::size(steps); ++done) {
        steps[done - 1](&open);
        CFBDDiagram fresh;
        QVERIFY2(CFBDTc6Reader::read(original, &fresh, &error), qPrintable(error));
        for (size_t i = 0; i < done; ++i)
            steps[i](&fresh);
        const QByteArray again = CFBDTc6Writer::toByteArray(open, &error);
        QVERIFY2(!again.isEmpty(), qPrintable(error));
        // Undated bytes are compared, not canonical lines, so a difference in indentation or
        // attribute order between the two ways of saving fails as well. The canonical difference
        // is used just to make the message readable.
        QVERIFY2(undated(again) == undated(CFBDTc6Writer::toByteArray(fresh)),
                 qPrintable(QStringLiteral("save %1 of the open file differs: %2")
                                    .arg(done)
                                    .arg(canonical::difference(original, again)
                                                 .join(QLatin1Char('\n')))));
    }
}

void TestFBDFiles::editedDeclarationsAreSaved_data()
{
    // Rows carry a name alone. The edits and what to expect of them are in
    // editedDeclarationsAreSaved, since all rows share the same checks.
    QTest::addColumn<QString>("edit");
    QTest::newRow("retype and initial value") << "retype";
    QTest::newRow("new input with a comment") << "add";
    QTest::newRow("removed") << "remove";
    QTest::newRow("made constant") << "constant";
    QTest::newRow("renamed") << "rename";
    // The schema has WSTRING but no LTIME or WCHAR: those go by name.
    QTest::newRow("long and wide types") << "wide";
    // A declared length is the schema's length attribute, read back as
    // the declaration says it.
    QTest::newRow("strings with a length") << "length";
}

void TestFBDFiles::editedDeclarationsAreSaved()
{
    QFETCH(QString, edit);
    const QByteArray original = bytesOf(fixture(QStringLiteral("all_elements.xml")));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    // The branches below use indexes 0 to 2 without further checks, so the fixture has to declare
    // exactly three variables. A fixture changed later fails here and not with an index out of
    // range.
    QCOMPARE(diagram.variables.size(), 3);
    QVector<CFBDVariable> &vars = diagram.variables;
    if (edit == QLatin1String("retype")) {
        vars[0].type = QStringLiteral("DINT");
        vars[0].initialValue = QStringLiteral("5");
    } else if (edit == QLatin1String("add")) {
        // The new variable is an input but is appended at the end of the list. A file groups
        // variables by section, so it may come back at another index, which is why the lists are
        // sorted by name before they are compared.
        CFBDVariable start;
        start.name = QStringLiteral("Start");
        start.section = CFBDVariable::Input;
        start.type = QStringLiteral("BOOL");
        start.comment = QStringLiteral("starts the pump");
        vars.append(start);
    } else if (edit == QLatin1String("remove")) {
        vars.removeLast();
    } else if (edit == QLatin1String("constant")) {
        vars[1].constant = true;
        vars[1].initialValue = QStringLiteral("100");
    } else if (edit == QLatin1String("rename")) {
        vars[2].name = QStringLiteral("Warning");
    } else if (edit == QLatin1String("wide")) {
        vars[0].type = QStringLiteral("LTIME");
        vars[0].initialValue = QStringLiteral("LTIME#1d2h");
        vars[1].type = QStringLiteral("WSTRING");
        // The value is "ab$"" with its quotes. In a double-quoted string of the language $" stands
        // for a quote, so the text is ab followed by a quote. It passes if the writer escapes the
        // quotes for XML and leaves the dollar sign alone.
        vars[1].initialValue = QStringLiteral("\"ab$\"\"");
        vars[2].type = QStringLiteral("WCHAR");
    } else if (edit == QLatin1String("length")) {
        vars[0].type = QStringLiteral("STRING[10]");
        vars[1].type = QStringLiteral("WSTRING[80]");
    }
    const QVector<CFBDVariable> wanted = diagram.variables;
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));

    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(saved, &back, &error), qPrintable(error));
    // Read back in file order, which may differ from the panel's order.
    auto key = [](const CFBDVariable &v) { return v.name; };
    // Both lists are copies and are sorted by name, which is unique among these variables. The
    // diagrams themselves keep their order.
    QVector<CFBDVariable> got = back.variables, want = wanted;
    std::sort(got.begin(), got.end(), [&](auto &a, auto &b) { return key(a) < key(b); });
    std::sort(want.begin(), want.end(), [&](auto &a, auto &b) { return key(a) < key(b); });
    QCOMPARE(got.size(), want.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(got.at(i) == want.at(i), qPrintable(got.at(i).name + QLatin1String(" differs")));
    // Nothing but the declarations changed.
    for (const QString &change : canonical::difference(original, saved))
        QVERIFY2(change.contains(QLatin1String("/interface")), qPrintable(change));
    // Reading back cannot tell how the length was stored, as either form would return STRING[10].
    // The saved bytes are therefore searched for the attribute on the string and wstring elements.
    if (edit == QLatin1String("length"))
        QVERIFY2(saved.contains("<string length=\"10\"/>")
                         && saved.contains("<wstring length=\"80\"/>"),
                 "a length is written as the schema's attribute, not as a type by name");
}

void TestFBDFiles::aProgramsOwnGlobalsStayInTheirSection()
{
    // all_elements.xml's program with a VAR_GLOBAL RETAIN of its own.
    QByteArray original = bytesOf(fixture(QStringLiteral("all_elements.xml")));
    // The section is put in by text replacement, right after the local variables where the schema
    // expects it. The count of 4 checked below, three variables of the fixture and this one,
    // confirms that the replacement took place exactly once.
    original.replace("</localVars>",
                     "</localVars>\n          <globalVars retain=\"true\">\n            "
                     "<variable name=\"Shared\"><type><BOOL/></type></variable>\n          "
                     "</globalVars>");
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    QCOMPARE(diagram.variables.size(), 4);
    // The enumerators are cast to int so that QCOMPARE can print the two values if they differ.
    QCOMPARE(int(diagram.variables.last().section), int(CFBDVariable::Global));
    QVERIFY(diagram.variables.last().retain);

    // A local retyped, the global renamed: each stays in its own section.
    diagram.variables[0].type = QStringLiteral("DINT");
    diagram.variables[3].name = QStringLiteral("Common");
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    // The section to look for depends on the line: one that mentions Level, the retyped local
    // variable, must lie in localVars, and any other must lie in globalVars. A variable written
    // into the wrong section fails by its path.
    for (const QString &change : canonical::difference(original, saved))
        QVERIFY2(change.contains(QLatin1String(
                         change.contains(QLatin1String("Level")) ? "localVars" : "globalVars")),
                 qPrintable(change));
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(saved, &back, &error), qPrintable(error));
    // No variable was added or removed, so the lists are compared in order and without sorting,
    // unlike in editedDeclarationsAreSaved.
    QVERIFY2(back.variables == diagram.variables, "read back as saved");
    // As ST: a block of its own in the program, not its VAR.
    const QStringList st = CFBDStWriter::declarationLines(back.variables);
    // QStringList::contains looks for a whole entry, so the heading must stand on a line of its
    // own and carry the RETAIN that was read from the attribute.
    QVERIFY2(st.contains(QStringLiteral("VAR_GLOBAL RETAIN")),
             qPrintable(st.join(QLatin1Char('|'))));
}

void TestFBDFiles::newAndRemovedElementsTouchOnlyThemselves()
{
    const QByteArray original = bytesOf(fixture(QStringLiteral("second_outputs.xml")));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    // A new variable wired into the counter's reset, and the ET output's
    // variable gone.
    const CFBDElement reset = resetVariable(diagram.nextLocalId());
    // The element goes in before the check, because the check is given the ends by id and has to
    // find both in the diagram. Pin 1 of the counter is its reset R, as the expected line further
    // down names it.
    diagram.elements.insert(reset.localId, reset);
    CFBDWire wire;
    QCOMPARE(CFBDWiringRule::check(diagram, {reset.localId, true, 0}, {4, false, 1}, &wire),
             CFBDWiringRule::WireFits);
    diagram.insertWire(wire);
    diagram.elements.remove(3);
    diagram.wires.remove(diagram.wireInto(3, 0));

    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    const QStringList changes = canonical::difference(original, saved);
    int added = 0, removed = 0;
    for (const QString &line : changes) {
        // The changes fall into three groups: removed lines must belong to variable 3, added lines
        // may belong to the new variable 6, and whatever else was added must be the connection
        // into R. Anything outside these groups fails.
        if (line.startsWith(QLatin1String("- "))) {
            QVERIFY2(line.contains(QLatin1String("/outVariable[3]")), qPrintable(line));
            ++removed;
        } else if (!line.contains(QLatin1String("/inVariable[6]"))) {
            // This line is checked for its exact ending but not counted, so added covers the new
            // variable alone. The id 6 follows from the five elements of the fixture.
            QVERIFY2(line.endsWith(QLatin1String("variable[R]/connectionPointIn/connection "
                                                 "{}refLocalId=6")),
                     qPrintable(line));
        } else {
            ++added;
        }
    }
    // Element, position, connection point, its relPosition, the connection,
    // the expression and its text.
    QCOMPARE(removed, 6);
    QCOMPARE(added, 6);
    // On a line of its own, indented like its neighbours.
    QVERIFY2(saved.contains("\n            <inVariable localId=\"6\""), saved.constData());
}

void TestFBDFiles::diagramMadeInCodeIsANewValidProject()
{
    // No project is set, so the writer has to make the whole document with its headers, one POU
    // and an FBD body. The blank in "Plant A" is deliberate, since a POU name may not contain one.
    CFBDDiagram diagram;
    diagram.name = QStringLiteral("Plant A");
    diagram.businessType = QStringLiteral("Boiler control");
    CFBDVariable level;
    level.name = QStringLiteral("Level");
    level.type = QStringLiteral("INT");
    diagram.variables.append(level);
    CFBDElement in;
    in.localId = 1;
    in.kind = CFBDElement::InVariable;
    in.name = QStringLiteral("Level");
    // The pin is left with its default type. After the round trip it is Int, because the reader
    // finds a declaration of Level as INT.
    in.outputs.append(CFBDPin());
    CFBDElement comment;
    comment.localId = 2;
    comment.kind = CFBDElement::Comment;
    comment.name = QStringLiteral("made in code");
    // The key has to be the element's own localId: element() finds it by the key, while a saved
    // file carries the localId.
    diagram.elements.insert(1, in);
    diagram.elements.insert(2, comment);

    const QByteArray written = CFBDTc6Writer::toByteArray(diagram);
    QVERIFY2(validity(written).isEmpty(),
             qPrintable(validity(written) + QString::fromUtf8(written)));
    // The bytes are read twice, as a project to see the names written into the file, and as a
    // diagram to see what the editor gets back. "Plant_A" is the name of the POU, while the
    // diagram is still called "Plant A".
    CFBDProject project;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(written, &project, &error), qPrintable(error));
    QCOMPARE(project.pous().size(), 1);
    // An IEC identifier made from the diagram's name, never the business type.
    QCOMPARE(project.pous().first().name, QStringLiteral("Plant_A"));
    QCOMPARE(project.pous().first().pouType, QStringLiteral("program"));
    QCOMPARE(project.businessType(), QStringLiteral("Boiler control"));
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(written, &back, &error), qPrintable(error));
    QCOMPARE(back.name, diagram.name);
    QCOMPARE(back.businessType, diagram.businessType);
    QCOMPARE(back.variables, diagram.variables);
    QCOMPARE(back.element(2)->name, QStringLiteral("made in code"));
    // The declaration types the variable's pin.
    QCOMPARE(back.element(1)->outputs.first().type, CFBDPinType::Int);
}

void TestFBDFiles::businessTypeIsKeptInAddDataNotAsAPouName()
{
    const QByteArray original = bytesOf(fixture(QStringLiteral("function_first.xml")));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    QCOMPARE(diagram.businessType, QString());
    // The markup characters make sure that the value is escaped on its way into addData. It also
    // starts with the name of the POU, so a mix-up of the two would show in the check of pouName
    // below.
    diagram.businessType = QStringLiteral("Plant <A> & co");
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    const QStringList changes = canonical::difference(original, saved);
    // Only the addData is new; every POU and the configuration keep their names.
    for (const QString &line : changes)
        QVERIFY2(line.startsWith(
                         QLatin1String("+ {http://www.plcopen.org/xml/tc6_0201}project/addData"))
                         || line.startsWith(QLatin1String("+ {http://fbdeditorwidget")),
                 qPrintable(line));
    // All lines were just checked to start with "+ ", so nothing was removed, and the count of
    // three limits the addition to the one entry.
    QCOMPARE(changes.size(), 3);
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(saved, &back, &error), qPrintable(error));
    QCOMPARE(back.businessType, diagram.businessType);
    QCOMPARE(back.pouName, QStringLiteral("Plant"));
    // A second change replaces our entry rather than adding one.
    back.businessType = QStringLiteral("Other");
    const QByteArray again = CFBDTc6Writer::toByteArray(back);
    // A single entry contains this text twice. An entry added beside the first instead of
    // replacing it would give 4.
    QCOMPARE(again.count("fbdeditorwidget.example.org"), 2);
    // Reads into the diagram that was just saved, which replaces its content. The next line
    // therefore sees the value from the file and not the one set by hand.
    QVERIFY(CFBDTc6Reader::read(again, &back, &error));
    QCOMPARE(back.businessType, QStringLiteral("Other"));
}

void TestFBDFiles::projectListsEveryPouAndBody()
{
    CFBDProject project;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(bytesOf(fixture(QStringLiteral("function_first.xml"))),
                                        &project, &error),
             qPrintable(error));
    // The project has a function Clamp in ST, a function block Blinker in IL and a program Plant
    // in FBD, in that order. Their indexes are used for the POUs and also for the bodies below,
    // which works because each of the three has one body.
    const QVector<CFBDProject::Pou> pous = project.pous();
    QCOMPARE(pous.size(), 3);
    QCOMPARE(pous.at(0).name + QLatin1Char(' ') + pous.at(0).pouType,
             QStringLiteral("Clamp function"));
    QCOMPARE(pous.at(1).pouType, QStringLiteral("functionBlock"));
    QCOMPARE(pous.at(1).languages, QStringList {QStringLiteral("IL")});
    QCOMPARE(pous.at(2).languages, QStringList {QStringLiteral("FBD")});
    QCOMPARE(project.dataTypes(), QStringList {QStringLiteral("Percent")});
    // The result is an index among all bodies, not among the FBD ones: the ST body is 0, the IL
    // body 1 and the FBD body 2. The same number is passed to CFBDTc6Reader::diagram further down.
    QCOMPARE(project.firstFbdBody(), 2);
    QVERIFY(project.bodyText(0).contains(QLatin1String("IF Value > High THEN")));
    QCOMPARE(project.bodyText(1), QStringLiteral("LD Enable\nST Light"));
    // The project's own blocks, with their interface as pins.
    const CFBDBlockType *clamp = project.blockType(QStringLiteral("Clamp"));
    // blockType gives null for a name it does not know, so the pointer is checked before its pins
    // are read.
    QVERIFY(clamp);
    QCOMPARE(clamp->kind, CFBDBlockType::Function);
    QCOMPARE(clamp->inputs.size(), 2);
    QCOMPARE(clamp->outputs.first().type, CFBDPinType::Int);
    const CFBDBlockType *blinker = project.blockType(QStringLiteral("Blinker"));
    QVERIFY(blinker);
    QCOMPARE(blinker->kind, CFBDBlockType::FunctionBlock);
    // Ticks, the in-out parameter of Blinker, comes after its plain inputs and is marked by a flag
    // instead of being held in a list of its own.
    QVERIFY(blinker->inputs.last().inOut);
    // Functions and function blocks can be placed in a diagram and programs cannot. Three POUs
    // therefore give two block types, and asking for Plant gives null.
    QCOMPARE(project.blockTypes().size(), 2);
    QVERIFY(!project.blockType(QStringLiteral("Plant")));

    CFBDDiagram plant;
    QVERIFY2(CFBDTc6Reader::diagram(project, 2, &plant, &error), qPrintable(error));
    QCOMPARE(plant.pouName, QStringLiteral("Plant"));
    QCOMPARE(plant.variables.size(), 7);
    QCOMPARE(plant.variables.first().initialValue, QStringLiteral("5"));
    // Neither type is stored with the FBD elements. The pin of variable 1 takes its type from the
    // declaration in Plant, and the first input of block 2 from the interface of Clamp.
    QCOMPARE(plant.element(1)->outputs.first().type, CFBDPinType::Int);
    QCOMPARE(plant.element(2)->inputs.first().type, CFBDPinType::Int);
    QVERIFY(plant.warnings.isEmpty());

    // A program whose own body is SFC: kept, and its action's FBD body opens.
    CFBDProject sequence;
    QVERIFY(CFBDTc6Reader::readProject(bytesOf(fixture(QStringLiteral("action_fbd.xml"))),
                                       &sequence, &error));
    // One POU can have several bodies. Here the program's own SFC body comes first, followed by
    // the bodies of its action and its transition, and bodyTitle tells them apart by adding the
    // name and the kind.
    QCOMPARE(sequence.bodies().size(), 3);
    QCOMPARE(sequence.bodies().at(0).language, QStringLiteral("SFC"));
    QVERIFY(sequence.isKeptOnly(0));
    QCOMPARE(sequence.bodyTitle(1), QStringLiteral("Sequence.Filling (action)"));
    QCOMPARE(sequence.bodyTitle(2), QStringLiteral("Sequence.IsFull (transition)"));
    QCOMPARE(sequence.firstFbdBody(), 1);
    // An SFC body is kept in the file but cannot be had as a diagram, so the call has to return
    // false. Body 1, which firstFbdBody names, is the one to open.
    QVERIFY(!CFBDTc6Reader::diagram(sequence, 0, &plant, &error));
}

void TestFBDFiles::severalBodiesAreWrittenTogether()
{
    // Two FBD bodies of one project, each edited, written in one go.
    const QByteArray original = wrap(inVariable("1"))
                                        .replace("</body></pou>",
                                                 "</body></pou><pou name=\"Q\" pouType=\"program\">"
                                                 "<body><FBD>"
                                                         + inVariable("1") + "</FBD></body></pou>");
    // Both programs contain an element with localId 1, as ids have to be unique within one body
    // and not across the project. The two diagrams must therefore be told apart by their body and
    // never by the ids of their elements.
    CFBDProject project;
    QString error;
    QVERIFY2(CFBDTc6Reader::readProject(original, &project, &error), qPrintable(error));
    QCOMPARE(project.bodies().size(), 2);
    CFBDDiagram first, second;
    QVERIFY(CFBDTc6Reader::diagram(project, 0, &first, &error));
    QVERIFY(CFBDTc6Reader::diagram(project, 1, &second, &error));
    first.elements[1].name = QStringLiteral("B");
    second.moveElement(1, QPointF(30, 40));
    // setDiagram puts an edited diagram back into the project, and the writer is then given the
    // project. Both calls have to come before the save, or an edit would be missing from it.
    QVERIFY(project.setDiagram(first, &error));
    QVERIFY(project.setDiagram(second, &error));
    const QByteArray saved = CFBDTc6Writer::toByteArray(project, &error);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    const QStringList changes = canonical::difference(original, saved);
    // Two edits replace one line each: the removed text A of P and the removed position of Q come
    // first, then the new text and the new position. That is why index 0 belongs to P and index 3
    // to Q.
    QCOMPARE(changes.size(), 4);
    QVERIFY2(changes.at(0).contains(
                     QLatin1String("pou[P]/body/FBD/inVariable[1]/expression text:A")),
             qPrintable(changes.at(0)));
    QVERIFY2(changes.at(3).contains(
                     QLatin1String("pou[Q]/body/FBD/inVariable[1]/position {}x=30 {}y=40")),
             qPrintable(changes.at(3)));
    // A diagram of another project is not taken.
    CFBDDiagram stranger = load(fixture(QStringLiteral("feedback.xml")));
    // The diagram comes from another file, and taking it would write its elements into a body they
    // do not belong to. The call has to refuse it by returning false.
    QVERIFY(!project.setDiagram(stranger, &error));
}

void TestFBDFiles::libraryBlocksWithOtherPinsAreAccepted()
{
    const CFBDDiagram diagram = load(fixture(QStringLiteral("en_eno.xml")));
    // Block 3 is a MOVE that the file gives EN and ENO. They come first in their lists, so they
    // move the block's own pins up by one: OUT is output 1 here and not 0.
    const CFBDElement *move = diagram.element(3);
    QVERIFY(move);
    QCOMPARE(move->inputs.first().name, QStringLiteral("EN"));
    QCOMPARE(move->inputs.first().type, CFBDPinType::Bool);
    QCOMPARE(move->outputs.first().name, QStringLiteral("ENO"));
    QCOMPARE(move->executionOrderId, qint64(1));
    // The wire without a formal parameter leaves OUT, the first output
    // that is not ENO.
    QCOMPARE(diagram.wires.at(diagram.wireInto(4, 0)).fromPin, 1);
    const CFBDElement *counter = diagram.element(6);
    // The counter has EN in front of the five inputs CU, CD, R, LD and PV, which makes six. PV is
    // the last of them at index 5 and is the one with type Int.
    QCOMPARE(counter->inputs.size(), 6);
    QCOMPARE(counter->inputs.at(5).type, CFBDPinType::Int);
    // Unknown: pins as the file gives them, and a warning.
    const CFBDElement *vendor = diagram.element(7);
    // The in-out pin STATE is counted on both sides. RAW and STATE are the two inputs, and STATE
    // is one of the two outputs.
    QCOMPARE(vendor->inputs.size(), 2);
    QCOMPARE(vendor->outputs.size(), 2);
    QCOMPARE(diagram.warnings.size(), 1);
    QVERIFY2(diagram.warnings.first().contains(QLatin1String("VENDOR_SCALE")),
             qPrintable(diagram.warnings.first()));
}

void TestFBDFiles::pinsSpelledInAnotherCaseAreTheLibrarysPins()
{
    const QString path = fixture(QStringLiteral("mixed_case_pins.xml"));
    const CFBDDiagram diagram = load(path);
    const CFBDElement *add = diagram.element(3);
    QVERIFY(add);
    // The number of pins is the real test. If the names were compared with regard to case, the
    // block would have the library's IN1, IN2 and OUT and the three from the file as well.
    QVERIFY2(add->inputs.size() == 2 && add->outputs.size() == 1,
             "In1, in2 and Out are IN1, IN2 and OUT, not pins beside them");
    QCOMPARE(add->inputs.at(0).name, QStringLiteral("In1"));
    QCOMPARE(add->inputs.at(1).name, QStringLiteral("in2"));
    QCOMPARE(add->outputs.at(0).name, QStringLiteral("Out"));
    QVERIFY2(add->inputs.at(1).type == add->outputs.at(0).type,
             "the pins take the library's types");
    QCOMPARE(wireList(diagram),
             (QStringList {QStringLiteral("1.0>3.In1"), QStringLiteral("2.0>3.in2"),
                           QStringLiteral("3.Out>4.0")}));
    // A pin the library does not know would be a reason for a warning, so an empty list shows that
    // the spelling alone is not treated as one.
    QVERIFY2(diagram.warnings.isEmpty(), qPrintable(diagram.warnings.join(QLatin1Char('\n'))));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    QString error;
    QVERIFY2(CFBDDiagramStore::saveFile(copy, diagram, &error), qPrintable(error));
    // Byte for byte, but for the header the writer stamps on each save.
    auto body = [](const QByteArray &bytes) {
        // Splits the file into lines and drops the two header lines, which hold the time of the
        // save. This relies on both header tags standing on lines of their own, as nothing else on
        // such a line would be compared.
        QList<QByteArray> lines = bytes.split('\n');
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QByteArray &line) {
                                       return line.contains("<fileHeader ")
                                               || line.contains("<contentHeader ");
                                   }),
                    lines.end());
        return lines;
    };
    QVERIFY2(body(bytesOf(copy)) == body(bytesOf(path)),
             "saved unchanged, the file keeps its spelling");
}

void TestFBDFiles::vendorNamespacesAreDeclaredOnce()
{
    const QByteArray original = bytesOf(fixture(QStringLiteral("vendor_adddata.xml")));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    // An edit inside the block that carries vendor data.
    diagram.elements[2].inputs[0].negated = true;
    // The negation changes the line of the input and the move changes the position. Each is
    // removed once and added once, which gives the four changes counted below.
    diagram.moveElement(2, QPointF(150, 40));
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    // The prefixes are declared once in the saved file. If the rewritten block carried its own
    // copy of the declarations, the counts would go up although the meaning of the document stayed
    // the same.
    QCOMPARE(saved.count("xmlns:v="), 1);
    QCOMPARE(saved.count("xmlns:p="), 1);
    QVERIFY(saved.contains("<?vendor-tool keep=\"this\"?>"));
    const QStringList changes = canonical::difference(original, saved);
    QCOMPARE(changes.size(), 4);
    for (const QString &line : changes)
        QVERIFY2(!line.contains(QLatin1String("vendor.example.com")), qPrintable(line));
}

void TestFBDFiles::textXmlCannotCarryIsReplacedNotWrittenRaw()
{
    CFBDDiagram diagram = load(fixture(QStringLiteral("negated_pins.xml")));
    // All characters with a meaning in XML, and an "&amp;" that is already plain text. It must
    // come back letter for letter, so the writer has to escape the ampersand again and may not
    // take it for an existing reference.
    const QString markup = QStringLiteral("<b>&amp; \"quoted\" 'x'</b>");
    diagram.elements[3].name = markup;
    // Two characters no XML file can hold, not even as a reference: NUL and half of a surrogate
    // pair. The casts to ushort pick the QChar constructor that takes a code unit.
    diagram.elements[1].name = QStringLiteral("nul") + QChar(ushort(0)) + QChar(ushort(0xd800))
            + QStringLiteral("end");
    diagram.businessType = QStringLiteral("type\x01");

    CFBDDiagram back;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(CFBDTc6Writer::toByteArray(diagram), &back, &error),
             qPrintable(error));
    QCOMPARE(back.element(3)->name, markup);
    const QChar replacement(ushort(0xfffd));
    // Each bad code unit becomes one U+FFFD, so the text keeps its length and the characters
    // around the bad ones stay in place.
    QCOMPARE(back.element(1)->name,
             QStringLiteral("nul") + replacement + replacement + QStringLiteral("end"));
    QCOMPARE(back.businessType, QStringLiteral("type") + replacement);
}

void TestFBDFiles::newLocalIdsAreOnesTheReaderTakesBack_data()
{
    // The body is the content of the FBD element and is wrapped by the test. The second column
    // holds the ids expected next, and its length is also the number of ids the test asks for.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<qint64>>("fresh");

    // xsd:unsignedLong: beyond int.
    QTest::newRow("after 2^31-1") << inVariable("2147483647")
                                  << QList<qint64> {2147483648LL, 2147483649LL};
    // The largest id taken: the smallest free ones, around those in use.
    QTest::newRow("after the largest the model holds")
            << inVariable("1") + inVariable("9223372036854775807", "50") + inVariable("0", "90")
            << QList<qint64> {2, 3};
}

void TestFBDFiles::newLocalIdsAreOnesTheReaderTakesBack()
{
    QFETCH(QByteArray, body);
    QFETCH(QList<qint64>, fresh);
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(wrap(body), &diagram, &error), qPrintable(error));
    // Asks for several ids at once without inserting anything in between. With 0, 1 and
    // 9223372036854775807 in use there is nothing above the largest, so the answer is 2 and 3.
    // With 2147483647 alone it simply counts on to 2147483648 and 2147483649.
    const QVector<qint64> ids = diagram.freeLocalIds(int(fresh.size()));
    QCOMPARE(QList<qint64>(ids.cbegin(), ids.cend()), fresh);
    QCOMPARE(diagram.nextLocalId(), fresh.first());
    for (qint64 id : ids) {
        // The first element of the map serves as a pattern, and its copy gets the new id. The y
        // offset grows with the number of elements, 40 and then 80 for the row with one element,
        // so the copies do not lie on top of each other.
        CFBDElement element = diagram.elements.first();
        element.localId = id;
        element.position += QPointF(0, 40 * double(diagram.elements.size()));
        diagram.elements.insert(id, element);
    }
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(saved, &back, &error), qPrintable(error));
    for (qint64 id : ids)
        QVERIFY2(back.element(id), qPrintable(QString::number(id)));
}

void TestFBDFiles::carriageReturnsAndTabsComeBackAsTheyWere()
{
    // A CR in a text, and a tab, a line feed and a CR in an attribute, are
    // only themselves when written as references; a CR of a processing
    // instruction is a line break to every reader.
    const QByteArray body = inVariable("1").replace(">A<", ">A&#xd;B&#13;&#10;C\tD<")
            + "<?vendor a\r\nb\rc?>"
            + "<block localId=\"2\" typeName=\"TON\" instanceName=\"t&#9;1&#10;2&#13;3\">"
              "<position x=\"60\" y=\"10\"/><inputVariables/><inOutVariables/>"
              "<outputVariables/></block>";
    // What the references in the body stand for: A, CR, B, CR, LF, C, tab, D. The tab is written
    // raw in the text, where XML keeps it as it is.
    const QString expression = QStringLiteral("A\rB\r\nC\tD");
    // In an attribute the tab and the line feed need references as well, because a parser turns
    // raw ones into blanks. Without them the instance name would come back with blanks in place of
    // the tab, the line feed and the CR.
    const QString instance = QStringLiteral("t\t1\n2\r3");
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(wrap(body), &diagram, &error), qPrintable(error));
    QCOMPARE(diagram.element(1)->name, expression);
    QCOMPARE(diagram.element(2)->name, instance);
    const QByteArray first = CFBDTc6Writer::toByteArray(diagram, &error);
    // In a text the line feed and the tab may be written raw, and the CR alone goes out as a
    // reference. The next check covers the processing instruction, where references do not exist:
    // "a\r\nb\rc" becomes three lines split by line feeds.
    QVERIFY2(first.contains("A&#13;B&#13;\nC\tD"), first.constData());
    QVERIFY2(first.contains("<?vendor a\nb\nc?>"), first.constData());
    QVERIFY2(!first.contains('\r'), "a raw CR is read back as a line feed");
    QVERIFY2(validity(first).isEmpty(), qPrintable(validity(first)));

    // Read back, by us and by another reader, and saved again: the same.
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(first, &back, &error), qPrintable(error));
    QCOMPARE(back.element(1)->name, expression);
    QCOMPARE(back.element(2)->name, instance);
    // canonical::lines parses the file by itself, so this does not depend on CFBDTc6Reader undoing
    // what CFBDTc6Writer did.
    QVERIFY2(canonical::lines(first).join(QLatin1Char('\n')).contains(expression),
             "another reader reads the CR");
    QCOMPARE(canonical::lines(CFBDTc6Writer::toByteArray(back)), canonical::lines(first));

    // Edited texts take the same way out.
    back.elements[1].name = QStringLiteral("X\rY\tZ");
    // The first save could have copied the texts from the source document. These values are new,
    // so the writer has to choose the references on its own, for a text and for an attribute.
    back.elements[2].name = QStringLiteral("i\tj\nk\rl");
    CFBDDiagram edited;
    QVERIFY2(CFBDTc6Reader::read(CFBDTc6Writer::toByteArray(back), &edited, &error),
             qPrintable(error));
    QCOMPARE(edited.element(1)->name, back.element(1)->name);
    QCOMPARE(edited.element(2)->name, back.element(2)->name);
}

void TestFBDFiles::wellFormedEdgeCasesLoadAndSaveAsXml_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray project = wrap(inVariable("1"));
    // Has to be letter for letter the first line that wrap writes, since rows below cut it off by
    // its length or replace it by its text.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // One byte more than the declaration is cut so that its line feed goes too and the file starts
    // with the project tag.
    QTest::newRow("no declaration") << project.mid(declaration.size() + 1);
    // The three bytes are the UTF-8 byte order mark. The declaration after them still counts as
    // standing at the very start of the file.
    QTest::newRow("after a byte order mark") << "\xef\xbb\xbf" + project;
    QTest::newRow("single quotes, standalone, blanks") << QByteArray(project).replace(
            declaration, "<?xml  version='1.1' encoding='utf-8' standalone='yes' ?>");
    // A processing instruction whose name only looks like the declaration's.
    QTest::newRow("<?xm ...?>") << "<?xm version=\"1.0\"?>\n" + project.mid(declaration.size() + 1);
    // Every TC6 element under a prefix the root declares; the xml prefix.
    QString prefixed = QString::fromUtf8(project);
    // The pattern matches a "<" or "</" before a letter, so opening and closing tags get the
    // prefix while "<?xml" is left alone. "</FBD>" becomes "</ppx:FBD>".
    prefixed.replace(QRegularExpression(QStringLiteral("<(/?)(?=[A-Za-z])")),
                     QStringLiteral("<\\1ppx:"));
    // The default namespace of the root is turned into a declaration of the prefix. This has to
    // come after the prefixing, as the text it looks for already contains "ppx:project".
    prefixed.replace(QStringLiteral("<ppx:project xmlns="),
                     QStringLiteral("<ppx:project xmlns:ppx="));
    // Adds a comment whose paragraph uses xml:lang. The prefix xml is the one prefix that needs no
    // declaration, so the reader may not refuse it as undeclared. The xhtml prefix is declared on
    // the spot.
    prefixed.replace(QStringLiteral("</ppx:inVariable>"),
                     QStringLiteral("</ppx:inVariable><ppx:comment localId=\"2\" height=\"20\" "
                                    "width=\"50\"><ppx:position x=\"1\" y=\"40\"/><ppx:content>"
                                    "<xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\" "
                                    "xml:lang=\"en\">a</xhtml:p></ppx:content></ppx:comment>"));
    QTest::newRow("TC6 under a prefix, and xml:lang") << prefixed.toUtf8();
    QTest::newRow("<?xml-stylesheet ...?>")
            << wrap(inVariable("1"))
                       .replace("\n<project", "\n<?xml-stylesheet href=\"a.css\"?><project");
}

void TestFBDFiles::wellFormedEdgeCasesLoadAndSaveAsXml()
{
    QFETCH(QByteArray, data);
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(data, &diagram, &error), qPrintable(error));
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    // The saved bytes are read into the same diagram, which the second read replaces. It shows
    // that what the writer makes of such a file is accepted by our own reader too.
    QVERIFY2(CFBDTc6Reader::read(saved, &diagram, &error), qPrintable(error));
}

void TestFBDFiles::aTc6Version20ExportOpensAndStaysInItsNamespace()
{
    const QByteArray original = bytesOf(fixture(QStringLiteral("tc6_v20_export.xml")));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(original, &diagram, &error), qPrintable(error));
    QCOMPARE(kindList(diagram),
             strings({"1:inVariable", "2:inVariable", "3:inVariable", "4:block LT", "5:block AND",
                      "6:outVariable"}));
    QCOMPARE(wireList(diagram).size(), 5);
    // Gives access to the whole project a diagram was read from, here to the ST body next to the
    // FBD one, without reading the file again.
    const CFBDProject project = CFBDProject::of(diagram);
    QCOMPARE(project.bodies().size(), 2);
    QCOMPARE(project.bodyText(1), QStringLiteral("Alarms := Level > 95;"));

    // A move and a new element: what is new is in the file's own namespace.
    diagram.moveElement(6, QPointF(330, 50));
    // A copy of variable 3 is taken, so it has its pins and its expression, and it needs its own
    // id and place before it is inserted. The element did not exist in the file, which forces the
    // writer to create XML in the older namespace.
    CFBDElement added = *diagram.element(3);
    added.localId = diagram.nextLocalId();
    added.position = QPointF(20, 160);
    diagram.elements.insert(added.localId, added);
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    // The identifier of the newer schema may not occur anywhere, which covers elements the writer
    // creates and also any declaration it could add.
    QVERIFY2(!saved.contains("tc6_0201"), "the file stays TC6 2.0");
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    const QStringList changes = canonical::difference(original, saved);
    QVERIFY2(!changes.isEmpty(), "the edit is saved");
    for (const QString &line : changes) {
        // Lines for text content are left out of this check. The others are tested from the third
        // character on, behind the "- " or "+ " sign, for the older namespace.
        if (!line.contains(QLatin1String(" text:")))
            QVERIFY2(line.mid(2).startsWith(
                             QLatin1String("{http://www.plcopen.org/xml/tc6_0200}project/")),
                     qPrintable(line));
    }
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(saved, &back, &error), qPrintable(error));
    QVERIFY(back.element(added.localId));
    QCOMPARE(back.element(6)->position, QPointF(330, 50));
}

void TestFBDFiles::aProjectWithoutFbdBodyOpensAndSavesAsItWas()
{
    const QString path = fixture(QStringLiteral("ui_text_only.xml"));
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(path, &diagram, &error), qPrintable(error));
    // A project without an FBD body is not an error. The diagram is empty but keeps its project,
    // and body -1 says that there is nothing to put elements into.
    QVERIFY(diagram.elements.isEmpty());
    QVERIFY(diagram.project);
    QCOMPARE(diagram.body, -1);
    QCOMPARE(diagram.name, QStringLiteral("text only"));
    const CFBDProject project = CFBDProject::of(diagram);
    QCOMPARE(project.bodies().size(), 2);
    QCOMPARE(project.bodyText(0), QStringLiteral("Count := Count + 1;\nLamp := Count MOD 10 < 5;"));
    QCOMPARE(project.bodyText(1), QStringLiteral("LD A\nAND B\nST Both"));

    const QByteArray original = bytesOf(path);
    QByteArray saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    // Saving with nothing to edit must not add an FBD body or touch the text bodies, so the list
    // of differences has to be empty.
    QCOMPARE(canonical::difference(original, saved), QStringList());
    // The host's business type still goes into the file.
    diagram.businessType = QStringLiteral("Plant");
    // The business type belongs to the project and not to a body, so it can be saved although body
    // is -1. After reading it back the body index is still -1.
    saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(validity(saved).isEmpty(), qPrintable(validity(saved)));
    CFBDDiagram back;
    QVERIFY2(CFBDTc6Reader::read(saved, &back, &error), qPrintable(error));
    QCOMPARE(back.businessType, QStringLiteral("Plant"));
    QCOMPARE(back.body, -1);
}

void TestFBDFiles::hostileFilesAreRefused_data()
{
    // The message is the start of the expected error. Rows can stop before a limit or the parser's
    // own words, while the line number at the front is part of each.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    const QByteArray doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE project [<!ENTITY a \""
            + QByteArray(4000, 'a') + "\">]>\n<project>" + QByteArray("&a;").repeated(1000)
            + "</project>\n";
    QTest::newRow("DTD with an entity")
            << doctype << "Line 2: the file has a document type declaration";
    // The elements are closed correctly, so nothing but the depth is wrong with this file. The
    // limit of 256 in the message has to be enforced while reading, long before 100000 levels are
    // built up.
    QTest::newRow("nested 100000 deep")
            << wrap("<inVariable localId=\"1\"><position x=\"1\" y=\"1\"/><expression>"
                    + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)
                    + "</expression></inVariable>")
            << "Line 5: elements are nested deeper than 256";
    // One byte more than MaxTextBytes, so the row fails if the limit is compared with the wrong
    // sign or is off by one.
    QTest::newRow("a text over the limit") << wrap(
            "<inVariable localId=\"1\"><position x=\"1\" y=\"1\"/><expression>"
            + QByteArray(CFBDTc6Reader::MaxTextBytes + 1, 'x') + "</expression></inVariable>")
                                           << "Line 5: a text is longer than";
    // The parser lets these through; written back, no other tool could read them.
    QTest::newRow("control character in a comment")
            << wrap("<!-- a\x1a b -->\n" + inVariable("1"))
            << "Line 5: a character that XML does not allow";
    QTest::newRow("one character after the root")
            << wrap(inVariable("1")) + "$"
            << "Line 8: there is more after the project element";
    QTest::newRow("NUL after the root") << wrap(inVariable("1")) + QByteArray("\n\0\0", 3)
                                        << "Line 9: a NUL character, which XML does not allow";
    // The byte c3 opens a sequence of two bytes, and 28 is an ordinary parenthesis and not the
    // second byte. A decoder that put in a replacement character without a word would change the
    // text on the next save.
    QTest::newRow("bytes that are not UTF-8")
            << wrap("<comment localId=\"1\" height=\"20\" width=\"50\"><position x=\"1\" "
                    "y=\"1\"/><content><xhtml:p "
                    "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\xc3\x28"
                    "</xhtml:p></content></comment>")
            << "Line 5: a character that XML does not allow, or bytes that are not UTF-8";
    // Converting text to a double accepts "nan" and "inf" in Qt, so the reader has to refuse them
    // itself. As a coordinate either would spoil later calculations.
    QTest::newRow("x is nan") << wrap(inVariable("1", "nan")) << "Line 5: x 'nan' is not a number";
    QTest::newRow("y is inf") << wrap(inVariable("1", "0", "inf"))
                              << "Line 5: y 'inf' is not a number";
    // A finite double, but far beyond what an int holds. The range has to be checked before any
    // conversion, as converting such a value to an int is undefined.
    QTest::newRow("x is 1e308") << wrap(inVariable("1", "1e308"))
                                << "Line 5: x 1e308 is out of range";
    // One less than the smallest 32-bit integer.
    QTest::newRow("y below int") << wrap(inVariable("1", "0", "-2147483649"))
                                 << "Line 5: y -2147483649 is out of range";
    QTest::newRow("bend point far away") << wrap(
            inVariable("1")
            + "\n<outVariable localId=\"2\"><position x=\"1\" y=\"1\"/>"
              "<connectionPointIn><connection refLocalId=\"1\"><position x=\"5e6\" y=\"0\"/>"
              "</connection></connectionPointIn><expression>B</expression></outVariable>")
                                         << "Line 6: x 5e6 is out of range";
    // One more than the largest unsigned 64-bit number, so it is not an id by the schema either.
    QTest::newRow("localId 2^64") << wrap(inVariable("18446744073709551616"))
                                  << "Line 5: localId '18446744073709551616' is not a number "
                                     "from 0 to 18446744073709551615";
    // Valid by the schema but one more than a qint64 can hold, hence a message of its own. The
    // value one below it is accepted, as newLocalIdsAreOnesTheReaderTakesBack shows.
    QTest::newRow("localId 2^63")
            << wrap(inVariable("9223372036854775808"))
            << "Line 5: localId 9223372036854775808 is larger than 9223372036854775807, the "
               "largest the editor holds";
    QTest::newRow("negative localId")
            << wrap(inVariable("-1")) << "Line 5: localId '-1' is not a number";
    QTest::newRow("localId twice") << wrap(inVariable("1") + "\n" + inVariable("1", "50"))
                                   << "Line 6: localId 1 is used twice";
    QTest::newRow("two entries for one pin") << wrap(
            inVariable("1")
            + "\n<block localId=\"2\" typeName=\"AND\"><position x=\"1\" y=\"1\"/>"
              "<inputVariables>\n<variable "
              "formalParameter=\"IN1\"><connectionPointIn/></variable>\n"
              "<variable formalParameter=\"IN1\"><connectionPointIn><connection refLocalId=\"1\"/>"
              "</connectionPointIn></variable></inputVariables><inOutVariables/><outputVariables/>"
              "</block>") << "Line 8: block 2 lists pin 'IN1' twice";
    QTest::newRow("an element after the root") << wrap(inVariable("1"), "<project/>\n")
                                               << "Line 8: there is more after the project element";
    QTest::newRow("text after the root")
            << wrap(inVariable("1"), "junk\n") << "Line 8: there is more after the project element";
    QTest::newRow("TC6 1.0") << bytesOf(fixture(QStringLiteral("other_namespace.xml")))
                             << "Line 3: this is a PLCopen TC6 XML version 1.0 project";
    // The message ends after the line number because the rest is the parser's own wording, which
    // can change with the library.
    QTest::newRow("malformed") << bytesOf(fixture(QStringLiteral("malformed.xml"))) << "Line 10: ";
    QTest::newRow("dangling reference")
            << bytesOf(fixture(QStringLiteral("dangling_reference.xml")))
            << "Line 13: a connection names localId 99";
    QTest::newRow("empty") << QByteArray() << "Line 1: the file holds no XML element";
    // nbsp is a name from HTML. XML itself knows five names, and others need a document type
    // declaration, which the reader refuses anyway.
    QTest::newRow("an entity without a DTD")
            << wrap(inVariable("1")
                    + "\n<comment localId=\"2\" width=\"1\" height=\"1\"><position "
                      "x=\"0\" y=\"0\"/><content>a&nbsp;b</content></comment>")
            << "Line 6: '&nbsp' is not a reference XML knows without a DTD";
    QTest::newRow("a reference to NUL")
            << wrap(inVariable("1").replace(">A<", ">A&#0;B<"))
            << "Line 5: '&#0;' stands for a character XML does not allow";
    // References are checked in attributes as well as in texts. The previous row covers a text and
    // this one an attribute.
    QTest::newRow("a reference to U+FFFE")
            << wrap(inVariable("1").replace("<position", "<position a=\"&#xFFFE;\""))
            << "Line 5: '&#xFFFE;' stands for a character XML does not allow";
    // Not XML, though the parser reads it: a declaration anywhere but at the
    // very start, or not as XML spells it; "--" in a comment; CDATA outside.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // A single blank in front is enough, because the declaration must be the first thing in the
    // file. A byte order mark is the exception, as wellFormedEdgeCasesLoadAndSaveAsXml_data shows.
    QTest::newRow("declaration after a blank")
            << " " + wrap(inVariable("1"))
            << "Line 1: the XML declaration <?xml ...?> is not at the very start of the file";
    QTest::newRow("declaration after a comment")
            << "<!-- c -->\n" + wrap(inVariable("1"))
            << "Line 2: the XML declaration <?xml ...?> is not at the very start of the file";
    QTest::newRow("declaration twice")
            << declaration + "\n" + wrap(inVariable("1"))
            << "Line 2: the XML declaration <?xml ...?> is not at the very start of the file";
    QTest::newRow("declaration after the root")
            << wrap(inVariable("1"), declaration)
            << "Line 8: the XML declaration <?xml ...?> is not at the very start of the file";
    // Names that spell xml in any mix of case are reserved, so this is refused as a name and not
    // read as an ordinary processing instruction. "<?xm" and "<?xml-stylesheet" are other names
    // and are accepted.
    QTest::newRow("declaration in capitals")
            << wrap(inVariable("1")).replace("<?xml", "<?XML")
            << "Line 1: <?XML ...?> takes a name XML keeps for its declaration";
    // Takes the version out and leaves the encoding first. The row with the two swapped ends in
    // the same message, since the version has to come first in both cases.
    QTest::newRow("declaration without its version")
            << wrap(inVariable("1")).replace("version=\"1.0\" ", "")
            << "Line 1: the XML declaration does not start with its version";
    QTest::newRow("declaration of version 2.0")
            << wrap(inVariable("1")).replace("version=\"1.0\"", "version=\"2.0\"")
            << "Line 1: the XML declaration names version '2.0'";
    QTest::newRow("declaration in another order")
            << wrap(inVariable("1"))
                       .replace(declaration, "<?xml encoding=\"UTF-8\" version=\"1.0\"?>")
            << "Line 1: the XML declaration does not start with its version";
    // The unknown attribute stands between version and encoding. After the version the declaration
    // may go on with encoding or standalone or end, so author is reported at the point where it
    // should have ended.
    QTest::newRow("declaration with a made-up attribute")
            << wrap(inVariable("1")).replace("encoding=", "author=\"me\" encoding=")
            << "Line 1: the XML declaration has author where it ends";
    QTest::newRow("declaration standalone maybe")
            << wrap(inVariable("1")).replace("\"UTF-8\"", "\"UTF-8\" standalone=\"maybe\"")
            << "Line 1: the XML declaration's standalone is 'maybe', not yes or no";
    QTest::newRow("declaration with a blank in the encoding")
            << wrap(inVariable("1")).replace("\"UTF-8\"", "\"UTF 8\"")
            << "Line 1: the XML declaration's encoding 'UTF 8' is not an encoding name";
    QTest::newRow("a comment with --")
            << wrap("<!-- a -- b -->\n" + inVariable("1")) << "Line 5: a comment holds \"--\"";
    // The comment closes with three dashes, so its text ends in a dash right before the "-->". The
    // row before it has the two dashes in the middle.
    QTest::newRow("a comment before the root ending in -")
            << wrap(inVariable("1")).replace("\n<project", "\n<!-- a --->\n<project")
            << "Line 2: a comment holds \"--\" or ends in \"-\"";
    QTest::newRow("CDATA after the root")
            << wrap(inVariable("1"), "<![CDATA[ ]]>")
            << "Line 8: there is a CDATA section outside the project element";
    // Nor namespace-well-formed: kept, no namespace-aware tool reads them.
    QTest::newRow("a prefix declared nowhere")
            << wrap(inVariable("1")
                    + "<comment localId=\"2\" height=\"20\" width=\"50\"><position "
                      "x=\"1\" y=\"1\"/><content><xhtml:p>a</xhtml:p></content>"
                      "</comment>")
            << "Line 5: the prefix of xhtml:p is declared nowhere (xmlns:xhtml)";
    QTest::newRow("an attribute's prefix declared nowhere")
            << wrap(inVariable("1").replace("<position", "<position v:z=\"1\""))
            << "Line 5: the prefix of v:z is declared nowhere (xmlns:v)";
    // The prefix v is declared here, so the name is refused for its second colon and not for an
    // undeclared prefix.
    QTest::newRow("a name with two colons")
            << wrap(inVariable("1").replace("<position", "<position xmlns:v=\"u\" v:a:b=\"1\""))
            << "Line 5: 'v:a:b' is not a name XML namespaces allow";
    QTest::newRow("a prefix declared empty")
            << wrap(inVariable("1").replace("<position", "<position xmlns:v=\"\""))
            << "Line 5: xmlns:v declares a prefix for no namespace";
    QTest::newRow("an attribute twice")
            << wrap("<inVariable localId=\"1\" localId=\"2\"><position x=\"1\" y=\"1\"/>"
                    "<connectionPointOut/><expression>A</expression></inVariable>")
            << "Line 5: <inVariable> has attribute localId twice";
    // A boolean in XML Schema is true, false, 1 or 0. Taking another word for false would silently
    // drop a negation and turn the logic of the diagram around.
    QTest::newRow("negated is maybe")
            << wrap("<inVariable localId=\"1\" negated=\"maybe\"><position x=\"1\" y=\"1\"/>"
                    "<connectionPointOut/><expression>A</expression></inVariable>")
            << "Line 5: negated 'maybe' is not a boolean";
}

void TestFBDFiles::hostileFilesAreRefused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    CFBDDiagram diagram;
    // The name is set before the read to show that a refused file leaves the caller's diagram as
    // it was. The last line of the test checks it.
    diagram.name = QStringLiteral("kept");
    QString error;
    QVERIFY(!CFBDTc6Reader::read(data, &diagram, &error));
    // Just the start is compared, as the data rows give it. The failure message is cut to 300
    // characters, since an error may quote a long piece of the file.
    QVERIFY2(error.startsWith(message), qPrintable(error.left(300)));
    QCOMPARE(diagram.name, QStringLiteral("kept"));
}

void TestFBDFiles::xmlsOwnReferencesAndCdataAreRead()
{
    // '&' is ST's AND: in CDATA, in a comment and escaped it is no reference.
    const QByteArray body = inVariable("1").replace(">A<", ">A &amp; B &#38; &#x26;<")
            + "\n<!-- a & b -->\n<comment localId=\"2\" width=\"1\" height=\"1\"><position x=\"0\" "
              "y=\"0\"/><content><xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">"
              "<![CDATA[IF a & b THEN]]></xhtml:p></content></comment>";
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(wrap(body), &diagram, &error), qPrintable(error));
    // "&amp;", "&#38;" and "&#x26;" are three ways to write one character, and all three come back
    // as "&". The text of element 2 comes from a CDATA section, where the ampersand stands for
    // itself.
    QCOMPARE(diagram.element(1)->name, QStringLiteral("A & B & &"));
    QCOMPARE(diagram.element(2)->name, QStringLiteral("IF a & b THEN"));
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram);
    // The saved file may write the CDATA text in another form, such as escaped. Compared as
    // canonical lines, the content has to be the same as before.
    QCOMPARE(canonical::lines(saved), canonical::lines(wrap(body)));
}

void TestFBDFiles::aFileLargerThanTheLimitIsNotRead()
{
    // Whitespace after a valid project: only the size is wrong.
    QByteArray data = wrap(inVariable("1"));
    // Fills the array up to exactly MaxFileBytes + 1 bytes. Whitespace after the root element is
    // allowed, so no other rule can refuse the file first.
    data.append(QByteArray(CFBDTc6Reader::MaxFileBytes - data.size() + 1, ' '));
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    CFBDDiagram diagram;
    QString error;
    QVERIFY(!CFBDTc6Reader::read(&buffer, &diagram, &error));
    QVERIFY2(error.startsWith(QLatin1String("Line 1: the file is larger than")), qPrintable(error));
    // The buffer works on the array it was given by pointer, so taking one byte off here shortens
    // what it reads to exactly MaxFileBytes. That size must be accepted, which pins the limit from
    // both sides.
    data.chop(1);
    // The refused read may have moved the position, and the second read has to start at the first
    // byte.
    QVERIFY(buffer.seek(0));
    QVERIFY2(CFBDTc6Reader::read(&buffer, &diagram, &error), qPrintable(error));
}

// Supplies main(), which creates the application object and runs the slots. The .moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header; without it the meta-object code would be missing when linking.
QTEST_MAIN(TestFBDFiles)
#include "tst_fbdfiles.moc"
