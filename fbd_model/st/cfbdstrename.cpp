#include "st/cfbdstrename.h"

#include "st/cfbdstlexer.h"

#include <QtCore/qvector.h>

#include <vector>

QString CFBDStRename::renamed(const QString &text, const QString &from, const QString &to,
                              int *count)
{
    std::vector<CFBDStToken> tokens;
    CFBDStError error;
    if (count)
        *count = 0;
    if (!CFBDStLexer::tokenize(text, &tokens, &error)) {
        if (count)
            *count = -1;
        return text;
    }
    // Where each line starts, for the offset of a token's line and column.
    QVector<int> lineStarts = {0};
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            lineStarts.append(i + 1);
    }
    QVector<int> offsets;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CFBDStToken &token = tokens.at(i);
        if (token.kind != CFBDStToken::Identifier
            || token.text.compare(from, Qt::CaseInsensitive) != 0)
            continue;
        const CFBDStToken *before = i > 0 ? &tokens.at(i - 1) : nullptr;
        const CFBDStToken *after = i + 1 < tokens.size() ? &tokens.at(i + 1) : nullptr;
        if (before && before->isSymbol("."))
            continue;
        const bool formal = before && (before->isSymbol("(") || before->isSymbol(",")) && after
                && (after->isSymbol(":=") || after->isSymbol("=>"));
        if (formal)
            continue;
        offsets.append(lineStarts.value(token.line - 1) + token.column - 1);
    }
    QString result = text;
    // From the end, so that the offsets before stay right.
    for (int i = int(offsets.size()) - 1; i >= 0; --i)
        result.replace(offsets.at(i), int(from.size()), to);
    if (count)
        *count = int(offsets.size());
    return result;
}
