#include "types/cfbdstringtype.h"

#include <QtCore/qregularexpression.h>

bool CFBDStringType::parse(const QString &text, CFBDPinType::Type *type, int *length)
{
    static const QRegularExpression pattern(
            QStringLiteral("^\\s*(W?STRING)\\s*(?:\\[\\s*(\\d+)\\s*\\]|\\(\\s*(\\d+)\\s*\\))\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const qint64 n = (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toLongLong(&ok);
    if (!ok || n < 1 || n > maxLength)
        return false;
    *type = m.captured(1).size() == 7 ? CFBDPinType::Wstring : CFBDPinType::String;
    *length = int(n);
    return true;
}
