#include "types/cfbdarraytype.h"

#include <QtCore/qregularexpression.h>
#include <QtCore/qstringlist.h>

bool CFBDArrayType::parse(const QString &text, CFBDArrayType *array)
{
    static const QRegularExpression form(
            QStringLiteral("^\\s*ARRAY\\s*\\[([^\\]]*)\\]\\s*OF\\s+(\\w+)\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression range(
            QStringLiteral("^\\s*([-+]?\\d+)\\s*\\.\\.\\s*([-+]?\\d+)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    CFBDArrayType made;
    for (const QString &part : m.captured(1).split(QLatin1Char(','))) {
        const QRegularExpressionMatch r = range.match(part);
        bool lowerOk = false, upperOk = false;
        Dimension d;
        d.lower = r.captured(1).toLongLong(&lowerOk);
        d.upper = r.captured(2).toLongLong(&upperOk);
        if (!r.hasMatch() || !lowerOk || !upperOk)
            return false;
        made.dimensions.append(d);
    }
    made.elementType = m.captured(2);
    *array = made;
    return true;
}

qint64 CFBDArrayType::elementCount(qint64 limit) const
{
    qint64 count = 1;
    for (const Dimension &d : dimensions) {
        if (d.upper < d.lower || d.length() > limit || count > limit / d.length())
            return 0;
        count *= d.length();
    }
    return count;
}

QString CFBDArrayType::elementName(const QString &array, qint64 place) const
{
    QStringList subscripts;
    for (int k = dimensions.size() - 1; k >= 0; --k) {
        const Dimension &d = dimensions.at(k);
        subscripts.prepend(QString::number(d.lower + place % d.length()));
        place /= d.length();
    }
    return QStringLiteral("%1[%2]").arg(array, subscripts.join(QLatin1String(", ")));
}

QString CFBDArrayType::text(const QString &element) const
{
    QStringList ranges;
    for (const Dimension &d : dimensions)
        ranges.append(QStringLiteral("%1..%2").arg(d.lower).arg(d.upper));
    return QStringLiteral("ARRAY [%1] OF %2").arg(ranges.join(QLatin1String(", ")), element);
}
