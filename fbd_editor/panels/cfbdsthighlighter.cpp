#include "panels/cfbdsthighlighter.h"

#include "st/cfbdstlexer.h"

#include <QtGui/qpalette.h>

namespace {

// The block state inside a /* */ comment; a positive state is the depth
// of (* *) comments.
const int inSlashComment = -2;

bool identChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

CFBDStHighlighter::CFBDStHighlighter(QTextDocument *document, const QPalette &palette)
    : QSyntaxHighlighter(document)
{
    m_keyword.setFontWeight(QFont::Bold);
    m_literal.setForeground(palette.color(QPalette::Link));
    m_comment.setForeground(palette.color(QPalette::PlaceholderText));
    m_comment.setFontItalic(true);
}

void CFBDStHighlighter::highlightBlock(const QString &text)
{
    int state = previousBlockState() < 0 && previousBlockState() != inSlashComment
            ? 0
            : previousBlockState();
    int i = 0;
    const int n = int(text.size());
    auto at = [&](int k) { return k < n ? text.at(k) : QChar(); };
    while (i < n) {
        const int start = i;
        if (state != 0) {
            // Inside a comment: up to its end, or the end of the line.
            while (i < n && state != 0) {
                if (state > 0 && at(i) == QLatin1Char('(') && at(i + 1) == QLatin1Char('*')) {
                    ++state;
                    i += 2;
                } else if (state > 0 && at(i) == QLatin1Char('*')
                           && at(i + 1) == QLatin1Char(')')) {
                    --state;
                    i += 2;
                } else if (state == inSlashComment && at(i) == QLatin1Char('*')
                           && at(i + 1) == QLatin1Char('/')) {
                    state = 0;
                    i += 2;
                } else {
                    ++i;
                }
            }
            setFormat(start, i - start, m_comment);
            continue;
        }
        const QChar c = at(i);
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) {
            setFormat(i, n - i, m_comment);
            break;
        }
        if ((c == QLatin1Char('(') || c == QLatin1Char('/')) && at(i + 1) == QLatin1Char('*')) {
            state = c == QLatin1Char('(') ? 1 : inSlashComment;
            i += 2;
            setFormat(start, 2, m_comment);
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n && at(i) != c)
                i += at(i) == QLatin1Char('$') ? 2 : 1;
            i = std::min(i + 1, n);
            setFormat(start, i - start, m_literal);
            continue;
        }
        if (c.isDigit() || identChar(c)) {
            while (i < n && identChar(at(i)))
                ++i;
            const QString word = text.mid(start, i - start).toUpper();
            // A typed or based literal runs on after its '#'; a number
            // takes its fraction and exponent.
            const bool number = c.isDigit();
            if (at(i) == QLatin1Char('#') || number) {
                while (i < n
                       && (identChar(at(i)) || at(i) == QLatin1Char('#')
                           || (at(i) == QLatin1Char('.') && at(i + 1) != QLatin1Char('.'))
                           || at(i) == QLatin1Char(':')
                           || ((at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+'))
                               && (at(i - 1) == QLatin1Char('#')
                                   || at(i - 1).toUpper() == QLatin1Char('E') || !number))))
                    ++i;
                setFormat(start, i - start, m_literal);
            } else if (word == QLatin1String("TRUE") || word == QLatin1String("FALSE")) {
                setFormat(start, i - start, m_literal);
            } else if (CFBDStLexer::isKeyword(word)) {
                setFormat(start, i - start, m_keyword);
            }
            continue;
        }
        ++i;
    }
    setCurrentBlockState(state);
}
