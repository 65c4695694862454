// The ST highlighting of the body text view: which parts of a body come
// out as reserved words, literals and comments, comments across lines.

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

class TestStHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void partsOfABodyAreMarked_data();
    void partsOfABodyAreMarked();
};

void TestStHighlighter::partsOfABodyAreMarked_data()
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

void TestStHighlighter::partsOfABodyAreMarked()
{
    QFETCH(QString, text);
    QFETCH(QString, marked);
    QCOMPARE(marks(text), marked);
}

QTEST_MAIN(TestStHighlighter)
#include "tst_sthighlighter.moc"
