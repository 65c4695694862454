#ifndef CFBDSTTOKEN_H
#define CFBDSTTOKEN_H

#include <QtCore/qstring.h>

// One word of a Structured Text body as the lexer hands it to the parser:
// what it is, its text and where it starts, so that every message the
// parser or the compiler gives can point at the line and column of the
// body's text.
struct CFBDStToken
{
    enum Kind {
        End,
        Identifier,
        // A reserved word; text holds it in upper case.
        Keyword,
        // A number, time, date, string or typed literal, in text exactly as
        // written, for CFBDValue to read.
        Literal,
        // An operator or punctuation: text holds it (":=", "<=", "(").
        Symbol
    };

    Kind kind = End;
    QString text;
    int line = 1;
    int column = 1;

    bool is(Kind k, const char *t) const { return kind == k && text == QLatin1String(t); }
    bool isKeyword(const char *t) const { return is(Keyword, t); }
    bool isSymbol(const char *t) const { return is(Symbol, t); }
};

#endif // CFBDSTTOKEN_H
