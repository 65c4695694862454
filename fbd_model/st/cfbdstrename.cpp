#include "st/cfbdstrename.h"

#include "st/cfbdstlexer.h"

#include <vector>

bool CFBDStRename::uses(const QString &text, const QString &name, QVector<int> *offsets,
                        QVector<int> *lines)
{
    std::vector<CFBDStToken> tokens;
    CFBDStError error;
    if (!CFBDStLexer::tokenize(text, &tokens, &error))
        return false;
    // Where each line starts, for the offset of a token's line and column.
    QVector<int> lineStarts = {0};
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            lineStarts.append(i + 1);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CFBDStToken &token = tokens.at(i);
        if (token.kind != CFBDStToken::Identifier
            || token.text.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const CFBDStToken *before = i > 0 ? &tokens.at(i - 1) : nullptr;
        const CFBDStToken *after = i + 1 < tokens.size() ? &tokens.at(i + 1) : nullptr;
        if (before && before->isSymbol("."))
            continue;
        const bool formal = before && (before->isSymbol("(") || before->isSymbol(",")) && after
                && (after->isSymbol(":=") || after->isSymbol("=>"));
        if (formal)
            continue;
        offsets->append(lineStarts.value(token.line - 1) + token.column - 1);
        lines->append(token.line);
    }
    return true;
}

QString CFBDStRename::renamed(const QString &text, const QString &from, const QString &to,
                              int *count)
{
    QVector<int> offsets, lines;
    if (!uses(text, from, &offsets, &lines)) {
        if (count)
            *count = -1;
        return text;
    }
    QString result = text;
    // From the end, so that the offsets before stay right.
    for (int i = int(offsets.size()) - 1; i >= 0; --i)
        result.replace(offsets.at(i), int(from.size()), to);
    if (count)
        *count = int(offsets.size());
    return result;
}

QVector<int> CFBDStRename::lines(const QString &text, const QString &name)
{
    QVector<int> offsets, found;
    uses(text, name, &offsets, &found);
    return found;
}
