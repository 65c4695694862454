#include "rules/cfbdidentifier.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDIdentifier", text);
}

bool isLetter(QChar ch)
{
    const ushort c = ch.unicode();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(QChar ch)
{
    return ch.unicode() >= '0' && ch.unicode() <= '9';
}

const QSet<QString> &keywords()
{
    static const QSet<QString> words = [] {
        const char *const list[] = {"ABS",
                                    "ACTION",
                                    "AND",
                                    "ANY",
                                    "ANY_BIT",
                                    "ANY_DATE",
                                    "ANY_DERIVED",
                                    "ANY_ELEMENTARY",
                                    "ANY_INT",
                                    "ANY_MAGNITUDE",
                                    "ANY_NUM",
                                    "ANY_REAL",
                                    "ANY_STRING",
                                    "ARRAY",
                                    "AT",
                                    "BOOL",
                                    "BY",
                                    "BYTE",
                                    "CASE",
                                    "CONFIGURATION",
                                    "CONSTANT",
                                    "DATE",
                                    "DATE_AND_TIME",
                                    "DINT",
                                    "DO",
                                    "DT",
                                    "DWORD",
                                    "ELSE",
                                    "ELSIF",
                                    "END_ACTION",
                                    "END_CASE",
                                    "END_CONFIGURATION",
                                    "END_FOR",
                                    "END_FUNCTION",
                                    "END_FUNCTION_BLOCK",
                                    "END_IF",
                                    "END_PROGRAM",
                                    "END_REPEAT",
                                    "END_RESOURCE",
                                    "END_STEP",
                                    "END_STRUCT",
                                    "END_TRANSITION",
                                    "END_TYPE",
                                    "END_VAR",
                                    "END_WHILE",
                                    "EN",
                                    "ENO",
                                    "EXIT",
                                    "FALSE",
                                    "F_EDGE",
                                    "FOR",
                                    "FROM",
                                    "FUNCTION",
                                    "FUNCTION_BLOCK",
                                    "IF",
                                    "INITIAL_STEP",
                                    "INT",
                                    "INTERVAL",
                                    "LINT",
                                    "LREAL",
                                    "LWORD",
                                    "MOD",
                                    "NOT",
                                    "OF",
                                    "ON",
                                    "OR",
                                    "PRIORITY",
                                    "PROGRAM",
                                    "READ_ONLY",
                                    "READ_WRITE",
                                    "REAL",
                                    "REPEAT",
                                    "RESOURCE",
                                    "RETAIN",
                                    "RETURN",
                                    "R_EDGE",
                                    "SINGLE",
                                    "SINT",
                                    "STEP",
                                    "STRING",
                                    "STRUCT",
                                    "TASK",
                                    "THEN",
                                    "TIME",
                                    "TIME_OF_DAY",
                                    "TO",
                                    "TOD",
                                    "TRANSITION",
                                    "TRUE",
                                    "TYPE",
                                    "UDINT",
                                    "UINT",
                                    "ULINT",
                                    "UNTIL",
                                    "USINT",
                                    "VAR",
                                    "VAR_ACCESS",
                                    "VAR_CONFIG",
                                    "VAR_EXTERNAL",
                                    "VAR_GLOBAL",
                                    "VAR_INPUT",
                                    "VAR_IN_OUT",
                                    "VAR_OUTPUT",
                                    "VAR_TEMP",
                                    "WHILE",
                                    "WITH",
                                    "WORD",
                                    "WSTRING",
                                    "XOR"};
        QSet<QString> set;
        for (const char *word : list)
            set.insert(QLatin1String(word));
        return set;
    }();
    return words;
}

} // namespace

bool CFBDIdentifier::isKeyword(const QString &name)
{
    return keywords().contains(name.toUpper());
}

QString CFBDIdentifier::check(const QString &name)
{
    if (name.isEmpty())
        return tr("a name cannot be empty");
    const QChar first = name.at(0);
    if (!isLetter(first) && first != QLatin1Char('_'))
        return tr("a name must start with a letter or an underscore");
    for (int i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        if (ch == QLatin1Char('_')) {
            if (i + 1 < name.size() && name.at(i + 1) == QLatin1Char('_'))
                return tr("a name cannot hold two underscores in a row");
            continue;
        }
        if (!isLetter(ch) && !isDigit(ch))
            return tr("a name can hold only letters A-Z, digits and underscores, not '%1'").arg(ch);
    }
    if (name.endsWith(QLatin1Char('_')))
        return tr("a name cannot end with an underscore");
    if (isKeyword(name))
        return tr("'%1' is a keyword of the language").arg(name);
    return QString();
}

QString CFBDIdentifier::fromText(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        if (isLetter(ch) || isDigit(ch))
            out.append(ch);
        else if (!out.isEmpty() && !out.endsWith(QLatin1Char('_')))
            out.append(QLatin1Char('_'));
    }
    while (out.endsWith(QLatin1Char('_')))
        out.chop(1);
    if (out.isEmpty())
        return QStringLiteral("Diagram");
    if (isDigit(out.at(0)) || isKeyword(out))
        out.prepend(QLatin1String("P_"));
    return out;
}
