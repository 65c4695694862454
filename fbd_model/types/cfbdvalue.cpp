#include "types/cfbdvalue.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using T = CFBDPinType;

const qint64 msPerDay = 86400000;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDValue", text);
}

bool fail(QString *error, const QString &text, const QString &what)
{
    if (error)
        *error = what.arg(text);
    return false;
}

// The prefix before '#' when it names a type ("INT#5"), and the rest.
bool splitTypedPrefix(const QString &text, T::Type *prefix, QString *rest)
{
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash <= 0)
        return false;
    T::Type type;
    if (!T::fromName(text.left(hash), &type) || T::isGeneric(type))
        return false;
    *prefix = type;
    *rest = text.mid(hash + 1);
    return true;
}

bool hasPrefix(const QString &text, std::initializer_list<const char *> prefixes, QString *rest)
{
    for (const char *prefix : prefixes) {
        const QLatin1String p(prefix);
        if (text.startsWith(p, Qt::CaseInsensitive)) {
            *rest = text.mid(p.size());
            return true;
        }
    }
    return false;
}

// A plain or based integer ("-42", "16#FF", "2#1010_0101") as a magnitude
// and a sign.
bool parseInteger(QString text, quint64 *magnitude, bool *negative)
{
    text.remove(QLatin1Char('_'));
    *negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        *negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    int base = 10;
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash > 0) {
        base = text.left(hash).toInt();
        if (base != 2 && base != 8 && base != 16)
            return false;
        text = text.mid(hash + 1);
    }
    if (text.isEmpty())
        return false;
    for (QChar c : qAsConst(text)) {
        if (!c.isLetterOrNumber())
            return false;
    }
    bool ok = false;
    *magnitude = text.toULongLong(&ok, base);
    return ok;
}

bool parseReal(QString text, double *value)
{
    text.remove(QLatin1Char('_'));
    if (text.isEmpty() || text.contains(QLatin1Char(',')))
        return false;
    bool ok = false;
    *value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(*value);
}

// "1d2h3m4s5ms", "1.5s", "-300ms": in milliseconds.
bool parseDuration(QString text, double *ms)
{
    text.remove(QLatin1Char('_'));
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    if (text.isEmpty())
        return false;
    double total = 0;
    int i = 0;
    while (i < text.size()) {
        const int start = i;
        while (i < text.size() && (text.at(i).isDigit() || text.at(i) == QLatin1Char('.')))
            ++i;
        if (i == start)
            return false;
        bool ok = false;
        const double number = QLocale::c().toDouble(text.mid(start, i - start), &ok);
        if (!ok)
            return false;
        const int unitStart = i;
        while (i < text.size() && text.at(i).isLetter())
            ++i;
        const QString unit = text.mid(unitStart, i - unitStart).toLower();
        double scale = 0;
        if (unit == QLatin1String("d"))
            scale = msPerDay;
        else if (unit == QLatin1String("h"))
            scale = 3600000;
        else if (unit == QLatin1String("m"))
            scale = 60000;
        else if (unit == QLatin1String("s"))
            scale = 1000;
        else if (unit == QLatin1String("ms"))
            scale = 1;
        else if (unit == QLatin1String("us"))
            scale = 0.001;
        else if (unit == QLatin1String("ns"))
            scale = 0.000001;
        else
            return false;
        total += number * scale;
    }
    if (!(total < 9.2e18))
        return false;
    *ms = negative ? -total : total;
    return true;
}

bool parseTimeOfDay(const QString &text, qint64 *ms)
{
    QTime time = QTime::fromString(text, QStringLiteral("H:mm:ss.zzz"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("H:mm"));
    if (!time.isValid())
        return false;
    *ms = time.msecsSinceStartOfDay();
    return true;
}

bool parseDate(const QString &text, qint64 *ms)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return false;
    *ms = QDate(1970, 1, 1).daysTo(date) * msPerDay;
    return true;
}

bool parseDateAndTime(const QString &text, qint64 *ms)
{
    // The date and the time of day are joined by the third '-'.
    int dash = -1;
    for (int i = 0, seen = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('-') && ++seen == 3) {
            dash = i;
            break;
        }
    }
    qint64 day = 0, time = 0;
    if (dash < 0 || !parseDate(text.left(dash), &day) || !parseTimeOfDay(text.mid(dash + 1), &time))
        return false;
    *ms = day + time;
    return true;
}

bool parseString(const QString &text, QString *value)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('\''))
        || !text.endsWith(QLatin1Char('\''))) {
        // Bare text, as a command line gives it.
        *value = text;
        return true;
    }
    QString out;
    for (int i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            return false;
        } else if (c != QLatin1Char('$')) {
            out.append(c);
            continue;
        }
        if (++i >= text.size() - 1)
            return false;
        const QChar e = text.at(i).toUpper();
        if (e == QLatin1Char('$') || e == QLatin1Char('\'')) {
            out.append(e);
        } else if (e == QLatin1Char('L') || e == QLatin1Char('N')) {
            out.append(QLatin1Char('\n'));
        } else if (e == QLatin1Char('R')) {
            out.append(QLatin1Char('\r'));
        } else if (e == QLatin1Char('T')) {
            out.append(QLatin1Char('\t'));
        } else if (e == QLatin1Char('P')) {
            out.append(QLatin1Char('\f'));
        } else {
            bool ok = false;
            const int code = text.mid(i, 2).toInt(&ok, 16);
            if (!ok || i + 1 >= text.size() - 1)
                return false;
            out.append(QChar(code));
            ++i;
        }
    }
    *value = out;
    return true;
}

QString realText(double value, bool single)
{
    QString text;
    if (single) {
        // The shortest form that reads back as the same REAL.
        const float f = float(value);
        for (int precision = 6; precision <= 9; ++precision) {
            text = QString::number(double(f), 'g', precision);
            if (float(text.toDouble()) == f)
                break;
        }
    } else {
        text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    }
    if (!std::isfinite(value))
        return text;
    if (!text.contains(QLatin1Char('.'))) {
        const int e = text.indexOf(QLatin1Char('e'));
        if (e < 0)
            text += QLatin1String(".0");
        else
            text.insert(e, QLatin1String(".0"));
    }
    return text;
}

QString timeOfDayText(qint64 ms)
{
    const QTime time
            = QTime::fromMSecsSinceStartOfDay(int(((ms % msPerDay) + msPerDay) % msPerDay));
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

QString dateText(qint64 ms)
{
    qint64 days = ms / msPerDay;
    if (ms < 0 && ms % msPerDay)
        --days;
    return QDate(1970, 1, 1).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

CFBDValue CFBDValue::ofBool(bool value)
{
    CFBDValue v;
    v.m_type = T::Bool;
    v.m_valid = true;
    v.m_int = value ? 1 : 0;
    return v;
}

CFBDValue CFBDValue::ofInt(CFBDPinType::Type type, qint64 value)
{
    CFBDValue v;
    v.m_type = type;
    v.m_valid = true;
    v.m_int = value;
    if (type == T::Bool)
        v.m_int = value != 0;
    return v;
}

CFBDValue CFBDValue::ofReal(CFBDPinType::Type type, double value)
{
    CFBDValue v;
    v.m_type = type;
    v.m_valid = true;
    v.m_real = type == T::Real ? double(float(value)) : value;
    return v;
}

CFBDValue CFBDValue::ofString(const QString &text)
{
    CFBDValue v;
    v.m_type = T::String;
    v.m_valid = true;
    v.m_text = text;
    return v;
}

CFBDValue CFBDValue::defaultOf(CFBDPinType::Type type)
{
    if (T::isReal(type))
        return ofReal(type, 0);
    if (type == T::String)
        return ofString(QString());
    return ofInt(type, 0);
}

bool CFBDValue::literalType(const QString &input, CFBDPinType::Type *type)
{
    const QString text = input.trimmed();
    QString rest;
    T::Type prefix;
    if (splitTypedPrefix(text, &prefix, &rest)) {
        *type = prefix;
        return true;
    }
    if (hasPrefix(text, {"TIME#", "T#"}, &rest))
        *type = T::Time;
    else if (hasPrefix(text, {"TIME_OF_DAY#", "TOD#"}, &rest))
        *type = T::TimeOfDay;
    else if (hasPrefix(text, {"DATE_AND_TIME#", "DT#"}, &rest))
        *type = T::DateAndTime;
    else if (hasPrefix(text, {"DATE#", "D#"}, &rest))
        *type = T::Date;
    else if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
             || text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        *type = T::Bool;
    else if (text.size() >= 2 && text.startsWith(QLatin1Char('\''))
             && text.endsWith(QLatin1Char('\'')))
        *type = T::String;
    else {
        quint64 magnitude;
        bool negative;
        double real;
        if (parseInteger(text, &magnitude, &negative))
            *type = T::Dint;
        else if (parseReal(text, &real))
            *type = T::Lreal;
        else
            return false;
        return true;
    }
    CFBDValue ignored;
    return fromLiteral(text, *type, &ignored);
}

bool CFBDValue::fromLiteral(const QString &input, CFBDPinType::Type type, CFBDValue *value,
                            QString *error)
{
    QString text = input.trimmed();
    const QString bad = tr("'%1' is not a value of type ") + T::name(type);
    if (T::isGeneric(type))
        return fail(error, text, tr("'%1': a value needs an elementary type"));
    T::Type prefix;
    QString rest;
    if (type != T::String && splitTypedPrefix(text, &prefix, &rest)) {
        if (prefix != type)
            return fail(error, text, bad);
        // TIME#, DATE# and the like keep their own form below.
        if (!(type == T::Time || type == T::Date || type == T::TimeOfDay || type == T::DateAndTime))
            text = rest;
    }

    CFBDValue made;
    if (type == T::Bool) {
        if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || text == QLatin1String("1"))
            made = ofBool(true);
        else if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0
                 || text == QLatin1String("0"))
            made = ofBool(false);
        else
            return fail(error, text, bad);
    } else if (T::isInteger(type) || T::isBitString(type)) {
        quint64 magnitude;
        bool negative;
        if (!parseInteger(text, &magnitude, &negative))
            return fail(error, text, bad);
        const int width = T::bitWidth(type);
        if (T::isSignedInteger(type)) {
            const quint64 limit = quint64(1) << (width - 1);
            if (negative ? magnitude > limit : magnitude >= limit)
                return fail(error, text, tr("'%1' lies outside the range of ") + T::name(type));
            made = ofInt(type, negative ? qint64(0 - magnitude) : qint64(magnitude));
        } else {
            const quint64 max = width == 64 ? ~quint64(0) : (quint64(1) << width) - 1;
            if ((negative && magnitude != 0) || magnitude > max)
                return fail(error, text, tr("'%1' lies outside the range of ") + T::name(type));
            made = ofInt(type, qint64(magnitude));
        }
    } else if (T::isReal(type)) {
        double real;
        if (!parseReal(text, &real))
            return fail(error, text, bad);
        if (type == T::Real && std::fabs(real) > double(FLT_MAX))
            return fail(error, text, tr("'%1' lies outside the range of ") + T::name(type));
        made = ofReal(type, real);
    } else if (type == T::Time) {
        double ms;
        if (!hasPrefix(text, {"TIME#", "T#"}, &rest) || !parseDuration(rest, &ms))
            return fail(error, text, bad);
        made = ofInt(type, qint64(std::llround(ms)));
    } else if (type == T::Date || type == T::TimeOfDay || type == T::DateAndTime) {
        qint64 ms = 0;
        bool ok = false;
        if (type == T::Date)
            ok = hasPrefix(text, {"DATE#", "D#"}, &rest) && parseDate(rest, &ms);
        else if (type == T::TimeOfDay)
            ok = hasPrefix(text, {"TIME_OF_DAY#", "TOD#"}, &rest) && parseTimeOfDay(rest, &ms);
        else
            ok = hasPrefix(text, {"DATE_AND_TIME#", "DT#"}, &rest) && parseDateAndTime(rest, &ms);
        if (!ok)
            return fail(error, text, bad);
        made = ofInt(type, ms);
    } else if (type == T::String) {
        QString string;
        if (!parseString(text, &string))
            return fail(error, text, bad);
        made = ofString(string);
    } else {
        return fail(error, text, bad);
    }
    *value = made;
    return true;
}

QString CFBDValue::toLiteral() const
{
    if (!m_valid)
        return QString();
    switch (m_type) {
    case T::Bool:
        return m_int ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case T::Real:
    case T::Lreal:
        return realText(m_real, m_type == T::Real);
    case T::Time:
        return QStringLiteral("T#%1ms").arg(m_int);
    case T::Date:
        return QStringLiteral("D#") + dateText(m_int);
    case T::TimeOfDay:
        return QStringLiteral("TOD#") + timeOfDayText(m_int);
    case T::DateAndTime:
        return QStringLiteral("DT#") + dateText(m_int) + QLatin1Char('-') + timeOfDayText(m_int);
    case T::String: {
        QString quoted = m_text;
        quoted.replace(QLatin1Char('$'), QLatin1String("$$"));
        quoted.replace(QLatin1Char('\''), QLatin1String("$'"));
        quoted.replace(QLatin1Char('\n'), QLatin1String("$N"));
        quoted.replace(QLatin1Char('\r'), QLatin1String("$R"));
        quoted.replace(QLatin1Char('\t'), QLatin1String("$T"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    default:
        break;
    }
    if (T::isSignedInteger(m_type))
        return QString::number(m_int);
    return QString::number(quint64(m_int));
}

bool CFBDValue::operator==(const CFBDValue &other) const
{
    if (m_valid != other.m_valid || m_type != other.m_type)
        return false;
    if (T::isReal(m_type))
        return m_real == other.m_real;
    if (m_type == T::String)
        return m_text == other.m_text;
    return m_int == other.m_int;
}
