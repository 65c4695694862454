#include "engine/cfbddeclaredtype.h"

#include <QtCore/qregularexpression.h>

bool CFBDDeclaredType::parse(const QString &text, CFBDDeclaredType *out)
{
    static const QRegularExpression subrange(QStringLiteral(
            "^\\s*(\\w+)\\s*\\(\\s*([-+]?\\d+)\\s*\\.\\.\\s*([-+]?\\d+)\\s*\\)\\s*$"));
    static const QRegularExpression enumeration(
            QStringLiteral("^\\s*(\\w*)\\s*\\(\\s*([A-Za-z_]\\w*(?:\\s*,\\s*[A-Za-z_]\\w*)*)\\s*\\)"
                           "\\s*$"));
    CFBDDeclaredType type;
    QRegularExpressionMatch m = subrange.match(text);
    if (m.hasMatch()) {
        if (!CFBDPinType::fromName(m.captured(1), &type.base) || !CFBDPinType::isInteger(type.base))
            return false;
        type.lower = m.captured(2).toLongLong();
        type.upper = m.captured(3).toLongLong();
        if (type.lower > type.upper)
            return false;
        *out = type;
        return true;
    }
    m = enumeration.match(text);
    if (!m.hasMatch())
        return false;
    type.base = CFBDPinType::Int;
    type.enumName = m.captured(1);
    for (const QString &value : m.captured(2).split(QLatin1Char(',')))
        type.values.append(value.trimmed());
    if (type.values.size() > 32767)
        return false;
    type.upper = type.values.size() - 1;
    *out = type;
    return true;
}

int CFBDDeclaredType::ordinal(const QString &text) const
{
    QString name = text.trimmed();
    const int hash = name.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        if (name.left(hash).compare(enumName, Qt::CaseInsensitive) != 0)
            return -1;
        name = name.mid(hash + 1);
    }
    for (int k = 0; k < values.size(); ++k) {
        if (values.at(k).compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

QString CFBDDeclaredType::initialLiteral(const QString &initial) const
{
    if (values.isEmpty() || initial.trimmed().isEmpty())
        return initial;
    const int k = ordinal(initial);
    return k >= 0 ? QString::number(k) : initial;
}
