#include "tc6/cfbdtc6text.h"

#include <QtCore/qcoreapplication.h>

#include <cmath>

QString CFBDTc6Text::xmlSafe(const QString &text)
{
    QString safe = text;
    for (int i = 0; i < safe.size(); ++i) {
        const QChar ch = safe.at(i);
        const ushort code = ch.unicode();
        bool bad = (code < 0x20 && code != 0x9 && code != 0xa && code != 0xd) || code == 0xfffe
                || code == 0xffff;
        if (ch.isHighSurrogate()) {
            if (i + 1 < safe.size() && safe.at(i + 1).isLowSurrogate())
                ++i;
            else
                bad = true;
        } else if (ch.isLowSurrogate()) {
            bad = true;
        }
        if (bad)
            safe[i] = QChar(ushort(0xfffd));
    }
    return safe;
}

void CFBDTc6Text::appendEscapingCarriageReturns(QByteArray *to, const char *data, size_t size)
{
    const char *const end = data + size;
    while (data < end) {
        const void *found = std::memchr(data, '\r', size_t(end - data));
        const char *cr = found ? static_cast<const char *>(found) : end;
        to->append(data, int(cr - data));
        if (cr == end)
            break;
        to->append("&#13;", 5);
        data = cr + 1;
    }
}

QString CFBDTc6Text::dtdRefusal(int line)
{
    return QCoreApplication::translate("CFBDTc6Text",
                                       "Line %1: the file has a document type declaration (DTD); "
                                       "PLCopen projects have none")
            .arg(line);
}

std::string CFBDTc6Text::decimal(qreal value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(qint64(value));
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return utf8(text);
}
