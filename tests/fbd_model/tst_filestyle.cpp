// An edited project is written in its file's own style: line ends,
// indentation and attribute quotes, in the parts the editor changed or
// added as much as in the rest.

#include "document/cfbddiagram.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qtest.h>

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(FBD_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture as another tool may write it: each two leading spaces a tab,
// attributes in single quotes, lines ended by CRLF.
QByteArray restyled(QByteArray bytes, bool tabs, bool single, bool crlf)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        if (tabs) {
            int spaces = 0;
            while (spaces < line.size() && line.at(spaces) == ' ')
                ++spaces;
            line = QByteArray(spaces / 2, '\t') + line.mid(spaces);
        }
        if (single)
            line = QString::fromUtf8(line)
                           .replace(QRegularExpression(QStringLiteral("=\"([^\"]*)\"")),
                                    QStringLiteral("='\\1'"))
                           .toUtf8();
    }
    return lines.join(crlf ? "\r\n" : "\n");
}

// The line holding text, without its line end.
QByteArray lineWith(const QList<QByteArray> &lines, const QByteArray &text, int *index = nullptr)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(text)) {
            if (index)
                *index = i;
            return lines.at(i);
        }
    }
    return QByteArray();
}

QByteArray indentOf(const QByteArray &line)
{
    int i = 0;
    while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t'))
        ++i;
    return line.left(i);
}

} // namespace

class TestFileStyle : public QObject
{
    Q_OBJECT

private slots:
    void editedPartsAreWrittenInTheFilesStyle_data();
    void editedPartsAreWrittenInTheFilesStyle();
    void theXmlDeclarationIsKeptAsTheFileSpellsIt_data();
    void theXmlDeclarationIsKeptAsTheFileSpellsIt();
    void aSpaceBeforeTheEndOfEmptyElementsIsKept_data();
    void aSpaceBeforeTheEndOfEmptyElementsIsKept();
    void anEditInPlaceWritesWhatTheWholeTreePatchedWrites_data();
    void anEditInPlaceWritesWhatTheWholeTreePatchedWrites();
    void aSaveAfterASaveWritesWhatOneSaveOfBothEditsWrites_data();
    void aSaveAfterASaveWritesWhatOneSaveOfBothEditsWrites();
};

void TestFileStyle::editedPartsAreWrittenInTheFilesStyle_data()
{
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("crlf");
    QTest::newRow("LF, two spaces, double quotes") << false << false << false;
    QTest::newRow("CRLF, tabs, single quotes") << true << true << true;
    QTest::newRow("CRLF, two spaces, double quotes") << false << false << true;
}

void TestFileStyle::editedPartsAreWrittenInTheFilesStyle()
{
    QFETCH(bool, tabs);
    QFETCH(bool, single);
    QFETCH(bool, crlf);
    const QByteArray source = restyled(fixture("tall_block.xml"), tabs, single, crlf);
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(source, &diagram, &error), qPrintable(error));

    // A variable moved (its wire's route rewritten), the comment removed,
    // a block added with a wire into it, a declaration added.
    diagram.elements[2].position += QPointF(20, 0);
    diagram.elements.remove(1);
    CFBDElement add = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QStringLiteral("ADD")));
    add.localId = 12;
    add.position = QPointF(600, 300);
    diagram.elements.insert(add.localId, add);
    diagram.insertWire({3, 0, 12, 0, {}});
    diagram.variables.append({QStringLiteral("Extra"), CFBDVariable::Local, QStringLiteral("INT"),
                              QString(), QString(), false, false});
    const QByteArray written = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!written.isEmpty(), qPrintable(error));

    if (crlf)
        QVERIFY2(written.count("\r\n") == written.count('\n'), "a line ends in LF alone");
    else
        QVERIFY2(!written.contains('\r'), "a CR in an LF file");
    const QRegularExpression otherQuote(single ? QStringLiteral("\\w=\"")
                                               : QStringLiteral("\\w='"));
    QVERIFY2(!QString::fromUtf8(written).contains(otherQuote), written.constData());

    QList<QByteArray> lines = written.split('\n');
    for (QByteArray &line : lines)
        line = line.endsWith('\r') ? line.chopped(1) : line;
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line end
    for (const QByteArray &line : qAsConst(lines)) {
        const QByteArray indent = indentOf(line);
        QVERIFY2(!line.trimmed().isEmpty(), "an empty line");
        QVERIFY2(tabs ? !indent.contains(' ') : (!indent.contains('\t') && indent.size() % 2 == 0),
                 line.constData());
    }
    const char quote = single ? '\'' : '"';
    auto attribute = [quote](const char *name, const char *value) {
        return QByteArray(name) + '=' + quote + value + quote;
    };
    // The new block on its own line, indented as its neighbours, its
    // children one step deeper; the new declaration as the others.
    int at = -1;
    const QByteArray block = lineWith(lines, attribute("localId", "12"), &at);
    QVERIFY2(!block.isEmpty(), written.constData());
    QCOMPARE(indentOf(block), indentOf(lineWith(lines, attribute("localId", "10"))));
    const QByteArray unit = tabs ? "\t" : "  ";
    QCOMPARE(lines.at(at + 1).trimmed().left(9), QByteArray("<position"));
    QCOMPARE(indentOf(lines.at(at + 1)), indentOf(block) + unit);
    QCOMPARE(indentOf(lineWith(lines, attribute("name", "Extra"))),
             indentOf(lineWith(lines, attribute("name", "Pump"))));
    // The rewritten route's points, one to a line, inside its connection.
    const QByteArray connection = lineWith(lines, attribute("refLocalId", "2"), &at);
    QVERIFY(!connection.isEmpty());
    QCOMPARE(indentOf(lines.at(at + 1)), indentOf(connection) + unit);
    QVERIFY2(lines.at(at + 1).trimmed().startsWith("<position"), lines.at(at + 1).constData());

    // What the edit did not touch is as it was, byte for byte.
    const int pous = source.indexOf("<pous>");
    const int tail = source.indexOf("<instances>");
    QVERIFY(written.contains(
            source.mid(source.indexOf("<types>"), pous - source.indexOf("<types>"))));
    QVERIFY(written.endsWith(source.mid(tail)));
    CFBDDiagram reread;
    QVERIFY2(CFBDTc6Reader::read(written, &reread, &error), qPrintable(error));
    QCOMPARE(reread.element(2)->position, QPointF(120, 135));
    QVERIFY(reread.element(12));
}

void TestFileStyle::theXmlDeclarationIsKeptAsTheFileSpellsIt_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QByteArray>("written");
    const QByteArray single = "<?xml version='1.0' encoding='utf-8'?>";
    QTest::newRow("single quotes, lower case") << single << single;
    const QByteArray lower = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    QTest::newRow("double quotes, lower case") << lower << lower;
    const QByteArray bare = "<?xml version=\"1.0\"?>";
    QTest::newRow("no encoding") << bare << bare;
    // Read as Latin-1 and written as UTF-8, so it must say so.
    QTest::newRow("another encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void TestFileStyle::theXmlDeclarationIsKeptAsTheFileSpellsIt()
{
    QFETCH(QByteArray, declaration);
    QFETCH(QByteArray, written);
    QByteArray source = fixture("tall_block.xml");
    source.replace(0, source.indexOf('\n'), declaration);
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(source, &diagram, &error), qPrintable(error));
    diagram.elements[2].position += QPointF(20, 0);
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    QCOMPARE(saved.left(saved.indexOf('\n')), written);
}

void TestFileStyle::aSpaceBeforeTheEndOfEmptyElementsIsKept_data()
{
    QTest::addColumn<bool>("spaced");
    QTest::newRow("<a x=\"1\" />") << true;
    QTest::newRow("<a x=\"1\"/>") << false;
}

void TestFileStyle::aSpaceBeforeTheEndOfEmptyElementsIsKept()
{
    QFETCH(bool, spaced);
    QByteArray source = fixture("tall_block.xml");
    if (spaced)
        source.replace("\"/>", "\" />");
    // Text that only looks like a tag's end stays as it is.
    source.replace("<fileHeader", "<!-- keep a\"/> -->\n  <fileHeader");
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(source, &diagram, &error), qPrintable(error));
    // A moved variable and a new block: patched and added empty elements.
    diagram.elements[2].position += QPointF(20, 0);
    CFBDElement add = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QStringLiteral("ADD")));
    add.localId = 12;
    add.position = QPointF(600, 300);
    diagram.elements.insert(add.localId, add);
    const QByteArray written = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!written.isEmpty(), qPrintable(error));
    QVERIFY2(written.contains("<!-- keep a\"/> -->"), "a comment was changed");
    const QByteArray tags = QByteArray(written).replace("<!-- keep a\"/> -->", "");
    QVERIFY2(tags.count(" />") == (spaced ? tags.count("/>") : 0), tags.constData());
    QVERIFY2(tags.contains("localId=\"12\""), "the block was not written");
}

void TestFileStyle::anEditInPlaceWritesWhatTheWholeTreePatchedWrites_data()
{
    QTest::addColumn<bool>("restyle");
    QTest::addColumn<QString>("edit");
    for (const bool restyle : {false, true}) {
        const char *style = restyle ? "CRLF, tabs, single quotes: " : "LF, spaces: ";
        for (const char *edit : {"source moved", "block moved", "input negated", "wire gone",
                                 "renamed", "comment with a CR", "section added"})
            QTest::newRow(qPrintable(QString::fromLatin1(style) + QString::fromLatin1(edit)))
                    << restyle << QString::fromLatin1(edit);
    }
}

// Elements changed in place are patched apart from the tree, which is then
// written with them in their places; a declaration added as well makes the
// writer patch a copy of the whole tree. Apart from that declaration and the
// save's date, both write the same bytes.
void TestFileStyle::anEditInPlaceWritesWhatTheWholeTreePatchedWrites()
{
    QFETCH(bool, restyle);
    QFETCH(QString, edit);
    QByteArray source = fixture("tall_block.xml");
    // A block without its empty inOutVariables: a pin edit adds it, laid
    // out from the block's own indent.
    if (edit == QLatin1String("section added"))
        source.replace("<inOutVariables/>", "");
    source = restyled(source, restyle, restyle, restyle);
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(source, &diagram, &error), qPrintable(error));
    if (edit == QLatin1String("section added"))
        diagram.elements[10].inputs[0].negated = true;
    else if (edit == QLatin1String("source moved"))
        diagram.elements[3].position += QPointF(0, 20);
    else if (edit == QLatin1String("block moved"))
        diagram.elements[10].position += QPointF(40, 10);
    else if (edit == QLatin1String("input negated"))
        diagram.elements[10].inputs[1].negated = true;
    else if (edit == QLatin1String("wire gone"))
        diagram.wires.removeAt(diagram.wireInto(10, 2));
    else if (edit == QLatin1String("renamed"))
        diagram.elements[10].name = QStringLiteral("Tank<2>&\"Co\"");
    else
        diagram.elements[1].name = QStringLiteral("two\r\nlines");
    const QByteArray inPlace = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!inPlace.isEmpty(), qPrintable(error));
    diagram.variables.append({QStringLiteral("Extra"), CFBDVariable::Local, QStringLiteral("INT"),
                              QString(), QString(), false, false});
    QByteArray whole = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!whole.isEmpty(), qPrintable(error));

    const int declared = whole.indexOf("name=" + QByteArray(restyle ? "'" : "\"") + "Extra");
    QVERIFY2(declared > 0, whole.constData());
    const int lineStart = whole.lastIndexOf('\n', declared) + 1;
    whole.remove(lineStart,
                 whole.indexOf('\n', whole.indexOf("</variable>", declared)) + 1 - lineStart);
    const QRegularExpression date(QStringLiteral("modificationDateTime=.[^\"']*"));
    const QString expected = QString::fromUtf8(whole).replace(date, QStringLiteral("date"));
    const QString written = QString::fromUtf8(inPlace).replace(date, QStringLiteral("date"));
    QVERIFY2(written == expected, qPrintable(written));
    QVERIFY2(inPlace != source, "nothing was written");
}

void TestFileStyle::aSaveAfterASaveWritesWhatOneSaveOfBothEditsWrites_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    for (const char *first : {"everything moved", "block moved", "block added"}) {
        for (const char *second : {"source moved", "renamed", "wire gone", "moved back"})
            QTest::newRow(qPrintable(QString::fromLatin1(first) + QStringLiteral(", then ")
                                     + QString::fromLatin1(second)))
                    << QString::fromLatin1(first) << QString::fromLatin1(second);
    }
}

namespace {

void editFirst(CFBDDiagram *diagram, const QString &edit)
{
    if (edit == QLatin1String("everything moved")) {
        for (CFBDElement &element : diagram->elements)
            element.position += QPointF(10, 0);
    } else if (edit == QLatin1String("block moved")) {
        diagram->elements[10].position += QPointF(40, 10);
    } else {
        CFBDElement add
                = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QStringLiteral("ADD")));
        add.localId = 12;
        add.position = QPointF(600, 300);
        diagram->elements.insert(add.localId, add);
        diagram->insertWire({3, 0, 12, 0, {}});
    }
}

void editSecond(CFBDDiagram *diagram, const QString &edit, const CFBDDiagram &opened)
{
    if (edit == QLatin1String("source moved"))
        diagram->elements[3].position += QPointF(0, 20);
    else if (edit == QLatin1String("renamed"))
        diagram->elements[10].name = QStringLiteral("Tank2");
    else if (edit == QLatin1String("wire gone"))
        diagram->wires.removeAt(diagram->wireInto(10, 2));
    else
        diagram->elements[10].position = opened.elements.value(10).position;
}

} // namespace

// A save after a save writes only what changed since into the bytes the
// last one wrote; what it writes is what one save of all the edits writes.
void TestFileStyle::aSaveAfterASaveWritesWhatOneSaveOfBothEditsWrites()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QByteArray source = fixture("tall_block.xml");
    CFBDDiagram opened;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(source, &opened, &error), qPrintable(error));
    CFBDDiagram diagram = opened;
    editFirst(&diagram, first);
    const QByteArray saved = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    CFBDTc6Writer::keepAsSaved(diagram, saved);
    editSecond(&diagram, second, opened);
    const QByteArray between = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!between.isEmpty(), qPrintable(error));
    // A third save finds everything where the second put it.
    CFBDTc6Writer::keepAsSaved(diagram, between);
    diagram.elements[11].position += QPointF(5, 5);
    diagram.elements[1].name = QStringLiteral("Fills the tank.");
    const QByteArray again = CFBDTc6Writer::toByteArray(diagram, &error);
    QVERIFY2(!again.isEmpty(), qPrintable(error));

    // The same edits on the file read afresh, saved once.
    CFBDDiagram once;
    QVERIFY2(CFBDTc6Reader::read(source, &once, &error), qPrintable(error));
    editFirst(&once, first);
    editSecond(&once, second, opened);
    once.elements[11].position += QPointF(5, 5);
    once.elements[1].name = QStringLiteral("Fills the tank.");
    const QByteArray expected = CFBDTc6Writer::toByteArray(once, &error);
    const QRegularExpression date(QStringLiteral("modificationDateTime=.[^\"']*"));
    const QString written = QString::fromUtf8(again).replace(date, QStringLiteral("date"));
    QVERIFY2(written == QString::fromUtf8(expected).replace(date, QStringLiteral("date")),
             qPrintable(written));
    CFBDDiagram reread;
    QVERIFY2(CFBDTc6Reader::read(again, &reread, &error), qPrintable(error));
    QCOMPARE(reread.element(10)->position, diagram.elements.value(10).position);
    QCOMPARE(reread.element(10)->name, diagram.elements.value(10).name);
}

QTEST_MAIN(TestFileStyle)
#include "tst_filestyle.moc"
