#include "st/cfbdstlexer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDSt", text);
}

const QSet<QString> &keywords()
{
    static const QSet<QString> words
            = {QStringLiteral("IF"),      QStringLiteral("THEN"),     QStringLiteral("ELSIF"),
               QStringLiteral("ELSE"),    QStringLiteral("END_IF"),   QStringLiteral("CASE"),
               QStringLiteral("OF"),      QStringLiteral("END_CASE"), QStringLiteral("FOR"),
               QStringLiteral("TO"),      QStringLiteral("BY"),       QStringLiteral("DO"),
               QStringLiteral("END_FOR"), QStringLiteral("WHILE"),    QStringLiteral("END_WHILE"),
               QStringLiteral("REPEAT"),  QStringLiteral("UNTIL"),    QStringLiteral("END_REPEAT"),
               QStringLiteral("EXIT"),    QStringLiteral("CONTINUE"), QStringLiteral("RETURN"),
               QStringLiteral("AND"),     QStringLiteral("OR"),       QStringLiteral("XOR"),
               QStringLiteral("NOT"),     QStringLiteral("MOD"),      QStringLiteral("VAR"),
               QStringLiteral("END_VAR")};
    return words;
}

// What a nested reading of a comment that ran to the end of the text saw:
// each opening and close, with the depth after it. A later comment of the
// same kind that opens inside that stretch is read the same way from its
// opening on, so it is known to run to the end too when the depth never
// falls back to what it was before that opening; without this, a text of
// many such comments would be read to its end once for each of them.
struct OpenTrail
{
    bool valid = false;
    bool pascal = true;
    std::vector<int> at;
    std::vector<int> depth;
    // The least depth after each event, over the events that follow it.
    std::vector<int> leastAfter;

    void finish()
    {
        leastAfter.assign(at.size(), INT_MAX);
        for (size_t k = at.size(); k-- > 1;)
            leastAfter[k - 1] = std::min(leastAfter[k], depth[k]);
        valid = true;
    }

    // Whether a nested reading of the comment opening at pos, of the kind
    // given, would run to the end.
    bool runsToTheEnd(int pos, bool ofPascal) const
    {
        if (!valid || ofPascal != pascal)
            return false;
        const auto it = std::lower_bound(at.begin(), at.end(), pos);
        if (it == at.end() || *it != pos)
            return false;
        const size_t k = size_t(it - at.begin());
        return leastAfter[k] >= depth[k];
    }
};

// Walks the text keeping the line and column of the next character.
struct Scanner
{
    const QString &text;
    int pos = 0;
    int line = 1;
    int column = 1;
    OpenTrail trail;

    QChar at(int ahead = 0) const
    {
        return pos + ahead < text.size() ? text.at(pos + ahead) : QChar();
    }
    bool atEnd() const { return pos >= text.size(); }
    void advance()
    {
        if (text.at(pos) == QLatin1Char('\n')) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        ++pos;
    }
    bool startsWith(const char *s) const
    {
        return QStringView(text).mid(pos).startsWith(QLatin1String(s));
    }
};

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
}

// A number: digits, a based integer (16#FF), a real with fraction and
// exponent. The '.' of a range (1..5) is left alone.
void scanNumber(Scanner &s)
{
    while (isDigit(s.at()) || s.at() == QLatin1Char('_'))
        s.advance();
    if (s.at() == QLatin1Char('#')) {
        s.advance();
        while (isHexDigit(s.at()) || s.at() == QLatin1Char('_'))
            s.advance();
        return;
    }
    if (s.at() == QLatin1Char('.') && isDigit(s.at(1))) {
        s.advance();
        while (isDigit(s.at()) || s.at() == QLatin1Char('_'))
            s.advance();
    }
    if ((s.at() == QLatin1Char('e') || s.at() == QLatin1Char('E'))
        && (isDigit(s.at(1))
            || ((s.at(1) == QLatin1Char('+') || s.at(1) == QLatin1Char('-'))
                && isDigit(s.at(2))))) {
        s.advance();
        s.advance();
        while (isDigit(s.at()))
            s.advance();
    }
}

bool scanString(Scanner &s, CFBDStError *error)
{
    const QChar quote = s.at();
    const int line = s.line, column = s.column;
    s.advance();
    while (!s.atEnd() && s.at() != quote) {
        if (s.at() == QLatin1Char('$') && s.pos + 1 < s.text.size())
            s.advance();
        s.advance();
    }
    if (s.atEnd()) {
        *error = {line, column, QCoreApplication::translate("CFBDSt", "the string is not closed")};
        return false;
    }
    s.advance();
    return true;
}

// The rest of a typed literal after its '#': what may follow depends on
// the prefix (T#1h2m, D#2024-01-31, TOD#12:00:00, DT#...-12:00, INT#-5).
bool scanTyped(Scanner &s, const QString &prefix, CFBDStError *error)
{
    const bool duration = prefix == QLatin1String("T") || prefix == QLatin1String("TIME")
            || prefix == QLatin1String("LT") || prefix == QLatin1String("LTIME");
    const bool date = prefix == QLatin1String("D") || prefix == QLatin1String("DATE")
            || prefix == QLatin1String("LD") || prefix == QLatin1String("LDATE");
    const bool timeOfDay = prefix == QLatin1String("TOD") || prefix == QLatin1String("TIME_OF_DAY")
            || prefix == QLatin1String("LTOD") || prefix == QLatin1String("LTIME_OF_DAY");
    const bool dateTime = prefix == QLatin1String("DT") || prefix == QLatin1String("DATE_AND_TIME")
            || prefix == QLatin1String("LDT") || prefix == QLatin1String("LDATE_AND_TIME");
    const int start = s.pos;
    if (duration || date || timeOfDay || dateTime) {
        if (duration && (s.at() == QLatin1Char('-') || s.at() == QLatin1Char('+')))
            s.advance();
        for (;;) {
            const QChar c = s.at();
            const bool ok = duration ? (isIdentPart(c) || c == QLatin1Char('.'))
                                     : (isDigit(c) || c == QLatin1Char(':') || c == QLatin1Char('.')
                                        || (!timeOfDay && c == QLatin1Char('-')));
            if (!ok)
                break;
            s.advance();
        }
    } else {
        if (s.at() == QLatin1Char('-') || s.at() == QLatin1Char('+'))
            s.advance();
        if (isDigit(s.at()))
            scanNumber(s);
        else if (s.at() == QLatin1Char('\'') || s.at() == QLatin1Char('"'))
            return scanString(s, error);
        else
            while (isIdentPart(s.at()))
                s.advance();
    }
    if (s.pos == start) {
        *error = {s.line, s.column,
                  QCoreApplication::translate("CFBDSt", "a literal is missing after %1#")
                          .arg(prefix)};
        return false;
    }
    return true;
}

// Skips a comment from its opening to its close. Nested, each opening
// inside needs a close of its own, and what the reading sees goes to
// trail; flat, the first close ends it. False when the text ends first.
bool skipComment(Scanner &s, OpenTrail *trail)
{
    const bool pascal = s.at() == QLatin1Char('(');
    const char *const open = pascal ? "(*" : "/*";
    const char *const close = pascal ? "*)" : "*/";
    int depth = 1;
    if (trail) {
        trail->pascal = pascal;
        trail->at.push_back(s.pos);
        trail->depth.push_back(depth);
    }
    s.advance();
    s.advance();
    while (!s.atEnd()) {
        const bool opens = trail && s.startsWith(open);
        if (opens || s.startsWith(close)) {
            depth += opens ? 1 : -1;
            if (trail) {
                trail->at.push_back(s.pos);
                trail->depth.push_back(depth);
            }
            s.advance();
            s.advance();
            if (depth == 0)
                return true;
        } else {
            s.advance();
        }
    }
    return false;
}

// Skips blanks, comments and pragmas; false at a comment left open.
// Comments nest; one that nesting leaves open at the end of the text was
// written for a compiler that does not nest them, and is read again so,
// ending at its first close.
bool skipSpace(Scanner &s, CFBDStError *error)
{
    for (;;) {
        if (s.atEnd())
            return true;
        if (s.at().isSpace()) {
            s.advance();
        } else if (s.startsWith("//")) {
            while (!s.atEnd() && s.at() != QLatin1Char('\n'))
                s.advance();
        } else if (s.startsWith("(*") || s.startsWith("/*")) {
            const int pos = s.pos, line = s.line, column = s.column;
            if (!s.trail.runsToTheEnd(pos, s.at() == QLatin1Char('('))) {
                OpenTrail trail;
                if (skipComment(s, &trail))
                    continue;
                trail.finish();
                s.trail = std::move(trail);
                s.pos = pos;
                s.line = line;
                s.column = column;
            }
            if (!skipComment(s, nullptr)) {
                *error = {line, column,
                          QCoreApplication::translate("CFBDSt", "the comment is not closed")};
                return false;
            }
        } else if (s.at() == QLatin1Char('{')) {
            const int line = s.line, column = s.column;
            while (!s.atEnd() && s.at() != QLatin1Char('}'))
                s.advance();
            if (s.atEnd()) {
                *error = {line, column,
                          QCoreApplication::translate("CFBDSt", "the pragma is not closed")};
                return false;
            }
            s.advance();
        } else {
            return true;
        }
    }
}

} // namespace

bool CFBDStLexer::isKeyword(const QString &upper)
{
    return keywords().contains(upper);
}

bool CFBDStLexer::tokenize(const QString &text, std::vector<CFBDStToken> *tokens,
                           CFBDStError *error)
{
    static const char *const symbols[]
            = {":=", "=>", "<=", ">=", "<>", "**", "..", "+", "-", "*", "/", "(", ")",
               "[",  "]",  ",",  ";",  ":",  ".",  "=",  "<", ">", "&", "^", "#"};
    Scanner s {text, 0, 1, 1, OpenTrail()};
    tokens->clear();
    for (;;) {
        if (!skipSpace(s, error))
            return false;
        CFBDStToken token;
        token.line = s.line;
        token.column = s.column;
        const int start = s.pos;
        if (s.atEnd()) {
            tokens->push_back(token);
            return true;
        }
        const QChar c = s.at();
        if (isIdentStart(c)) {
            while (isIdentPart(s.at()))
                s.advance();
            const QString word = text.mid(start, s.pos - start);
            const QString upper = word.toUpper();
            if (s.at() == QLatin1Char('#')) {
                s.advance();
                if (!scanTyped(s, upper, error))
                    return false;
                token.kind = CFBDStToken::Literal;
                token.text = text.mid(start, s.pos - start);
            } else if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                token.kind = CFBDStToken::Literal;
                token.text = upper;
            } else if (isKeyword(upper)) {
                token.kind = CFBDStToken::Keyword;
                token.text = upper;
            } else {
                token.kind = CFBDStToken::Identifier;
                token.text = word;
            }
        } else if (isDigit(c)) {
            scanNumber(s);
            token.kind = CFBDStToken::Literal;
            token.text = text.mid(start, s.pos - start);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if (!scanString(s, error))
                return false;
            token.kind = CFBDStToken::Literal;
            token.text = text.mid(start, s.pos - start);
        } else {
            for (const char *symbol : symbols) {
                if (s.startsWith(symbol)) {
                    token.kind = CFBDStToken::Symbol;
                    token.text = QLatin1String(symbol);
                    break;
                }
            }
            if (token.kind != CFBDStToken::Symbol) {
                *error = {s.line, s.column, tr("unexpected character '%1'").arg(c)};
                return false;
            }
            for (int i = 0; i < token.text.size(); ++i)
                s.advance();
        }
        tokens->push_back(token);
    }
}
