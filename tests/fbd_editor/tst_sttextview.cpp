// ST in the body text view: which parts of a body the highlighting marks
// as reserved words, literals and comments, comments across lines; and the
// syntax error of a body shown there, in the Problems panel's model.

#include "document/cfbddiagrammodel.h"
#include "panels/cfbdproblemmodel.h"
#include "panels/cfbdsthighlighter.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextlayout.h>
#include <QtTest/qtest.h>

namespace {

// Each character of the text as k (reserved word), l (literal), c
// (comment) or '.', line by line.
QString marks(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    CFBDStHighlighter highlighter(&document, QGuiApplication::palette());
    highlighter.rehighlight();
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line(block.length() - 1, QLatin1Char('.'));
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            const QChar mark = range.format.fontItalic()
                    ? QLatin1Char('c')
                    : (range.format.fontWeight() == QFont::Bold ? QLatin1Char('k')
                                                                : QLatin1Char('l'));
            for (int i = range.start; i < range.start + range.length && i < line.size(); ++i)
                line[i] = mark;
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('|'));
}

} // namespace

class TestStTextView : public QObject
{
    Q_OBJECT

private slots:
    void partsOfABodyAreMarked_data();
    void partsOfABodyAreMarked();
    void aBodysSyntaxErrorIsAProblemAtItsLineAndColumn();
};

void TestStTextView::partsOfABodyAreMarked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");

    QTest::newRow("reserved words in any case, not names") << "IF Ifx THEN end_if"
                                                           << "kk.....kkkk.kkkkkk";
    QTest::newRow("literals") << "A := T#1s + 16#FF + 'a$'b';"
                              << ".....llll...lllll...llllll.";
    QTest::newRow("a line comment") << "A := 1; // IF"
                                    << ".....l..ccccc";
    QTest::newRow("a nested comment across lines") << "(* a (* b *)\nstill *) IF\nIF"
                                                   << "cccccccccccc|cccccccc.kk|kk";
    QTest::newRow("a block comment across lines") << "/* x\n*/ TRUE"
                                                  << "cccc|cc.llll";
}

void TestStTextView::partsOfABodyAreMarked()
{
    QFETCH(QString, text);
    QFETCH(QString, marked);
    QCOMPARE(marks(text), marked);
}

void TestStTextView::aBodysSyntaxErrorIsAProblemAtItsLineAndColumn()
{
    CFBDDiagramModel document;
    CFBDProblemModel problems(&document);
    problems.checkText(QStringLiteral("A := 1;\nIF A THEN\n  B := ;\nEND_IF;"));
    QCOMPARE(problems.problems().size(), 1);
    const CFBDProblem &found = problems.problems().first();
    QVERIFY2(found.severity == CFBDProblem::Error
                     && found.text.startsWith(QLatin1String("line 3, column 8: ")),
             qPrintable(found.text));
    problems.checkText(QStringLiteral("A := 1;"));
    QVERIFY2(problems.problems().isEmpty(), "a body that parses has no problems");
}

QTEST_MAIN(TestStTextView)
#include "tst_sttextview.moc"
