#include "types/cfbdvalue.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstringlist.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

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

// One number and unit of a duration: "1.5" and "s" as the whole part, the
// fraction and the unit's nanoseconds.
struct DurationPart
{
    QString number;
    quint64 whole = 0;
    long double fraction = 0;
    quint64 scale = 0;
};

// "1d2h3m4s5ms6us7ns", "1.5s", "-300ms" cut into its parts; false for
// anything else, or a whole part past 64 bits.
bool durationParts(QString text, bool *negative, std::vector<DurationPart> *parts)
{
    text.remove(QLatin1Char('_'));
    *negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        *negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    if (text.isEmpty())
        return false;
    int i = 0;
    while (i < text.size()) {
        DurationPart part;
        const int start = i;
        while (i < text.size() && text.at(i).isDigit()) {
            const quint64 digit = quint64(text.at(i).digitValue());
            if (part.whole > (std::numeric_limits<quint64>::max() - digit) / 10)
                return false;
            part.whole = part.whole * 10 + digit;
            ++i;
        }
        if (i < text.size() && text.at(i) == QLatin1Char('.')) {
            long double place = 0.1L;
            for (++i; i < text.size() && text.at(i).isDigit(); ++i, place /= 10)
                part.fraction += place * text.at(i).digitValue();
        }
        if (i == start)
            return false;
        part.number = text.mid(start, i - start);
        const int unitStart = i;
        while (i < text.size() && text.at(i).isLetter())
            ++i;
        const QString unit = text.mid(unitStart, i - unitStart).toLower();
        const struct
        {
            const char *name;
            quint64 scale;
        } units[] = {{"d", 86400000000000ULL},
                     {"h", 3600000000000ULL},
                     {"m", 60000000000ULL},
                     {"s", 1000000000ULL},
                     {"ms", 1000000ULL},
                     {"us", 1000ULL},
                     {"ns", 1ULL}};
        for (const auto &known : units) {
            if (unit == QLatin1String(known.name))
                part.scale = known.scale;
        }
        if (part.scale == 0)
            return false;
        parts->push_back(part);
    }
    return true;
}

// A duration in milliseconds, as a real number.
bool parseDuration(const QString &text, double *ms)
{
    bool negative = false;
    std::vector<DurationPart> parts;
    if (!durationParts(text, &negative, &parts))
        return false;
    double total = 0;
    for (const DurationPart &part : parts) {
        bool ok = false;
        const double number = QLocale::c().toDouble(part.number, &ok);
        if (!ok)
            return false;
        total += number * (double(part.scale) / 1e6);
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

// Text between quotes ('...' for STRING and CHAR, "..." for WSTRING and
// WCHAR), with the $ escapes: $$, $' or $", $L, $N, $P, $R, $T and a code
// of two hex digits (four in double quotes).
bool parseString(const QString &text, QString *value, QChar quote = QLatin1Char('\''))
{
    if (text.size() < 2 || !text.startsWith(quote) || !text.endsWith(quote)) {
        // Bare text, as a command line gives it.
        *value = text;
        return true;
    }
    const int hexDigits = quote == QLatin1Char('"') ? 4 : 2;
    QString out;
    for (int i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == quote) {
            return false;
        } else if (c != QLatin1Char('$')) {
            out.append(c);
            continue;
        }
        if (++i >= text.size() - 1)
            return false;
        const QChar e = text.at(i).toUpper();
        if (e == QLatin1Char('$') || e == QLatin1Char('\'') || e == QLatin1Char('"')) {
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
            const int code = text.mid(i, hexDigits).toInt(&ok, 16);
            if (!ok || i + hexDigits - 1 >= text.size() - 1)
                return false;
            out.append(QChar(code));
            i += hexDigits - 1;
        }
    }
    *value = out;
    return true;
}

// The literal form of text between the quotes of its type.
QString quoteText(const QString &text, QChar quote)
{
    const int hexDigits = quote == QLatin1Char('"') ? 4 : 2;
    QString quoted(quote);
    for (QChar c : text) {
        if (c == QLatin1Char('$'))
            quoted += QLatin1String("$$");
        else if (c == quote)
            quoted += QLatin1Char('$') + QString(quote);
        else if (c == QLatin1Char('\n'))
            quoted += QLatin1String("$N");
        else if (c == QLatin1Char('\r'))
            quoted += QLatin1String("$R");
        else if (c == QLatin1Char('\t'))
            quoted += QLatin1String("$T");
        else if (c.unicode() < 0x20)
            quoted += QStringLiteral("$%1").arg(c.unicode(), hexDigits, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + quote;
}

// Whether a * b, a + b (unsigned) overflow; else *r is the result.
bool mulOverflows(quint64 a, quint64 b, quint64 *r)
{
    if (a != 0 && b > std::numeric_limits<quint64>::max() / a)
        return true;
    *r = a * b;
    return false;
}

bool addOverflows(quint64 a, quint64 b, quint64 *r)
{
    *r = a + b;
    return *r < a;
}

const qint64 nsPerMs = 1000000;
const qint64 nsPerDay = msPerDay * nsPerMs;

// A duration in nanoseconds, exactly.
bool parseLongDuration(const QString &text, qint64 *ns)
{
    bool negative = false;
    std::vector<DurationPart> parts;
    if (!durationParts(text, &negative, &parts))
        return false;
    quint64 total = 0;
    for (const DurationPart &part : parts) {
        quint64 value = 0;
        if (mulOverflows(part.whole, part.scale, &value)
            || addOverflows(value, quint64(std::llround(part.fraction * part.scale)), &value)
            || addOverflows(total, value, &total))
            return false;
    }
    if (total > quint64(std::numeric_limits<qint64>::max()))
        return false;
    *ns = negative ? -qint64(total) : qint64(total);
    return true;
}

// "12:30", "12:30:15", "12:30:15.123456789": nanoseconds since midnight.
bool parseLongTimeOfDay(const QString &text, qint64 *ns)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    bool ok = false;
    const int hours = parts.at(0).toInt(&ok);
    if (!ok || parts.at(0).size() > 2 || hours < 0 || hours > 23)
        return false;
    const int minutes = parts.at(1).toInt(&ok);
    if (!ok || parts.at(1).size() != 2 || minutes < 0 || minutes > 59)
        return false;
    qint64 seconds = 0, fraction = 0;
    if (parts.size() == 3) {
        const QString second = parts.at(2).section(QLatin1Char('.'), 0, 0);
        const QString digits = parts.at(2).section(QLatin1Char('.'), 1);
        seconds = second.toInt(&ok);
        if (!ok || second.size() != 2 || seconds > 59 || digits.size() > 9
            || (parts.at(2).contains(QLatin1Char('.')) && digits.isEmpty()))
            return false;
        for (QChar c : digits) {
            if (!c.isDigit())
                return false;
        }
        fraction = digits.isEmpty()
                ? 0
                : (digits + QString(9 - digits.size(), QLatin1Char('0'))).toLongLong();
    }
    *ns = ((qint64(hours) * 60 + minutes) * 60 + seconds) * 1000000000LL + fraction;
    return true;
}

QString longTimeOfDayText(qint64 ns)
{
    const qint64 inDay = ((ns % nsPerDay) + nsPerDay) % nsPerDay;
    const qint64 seconds = inDay / 1000000000;
    QString text = QStringLiteral("%1:%2:%3")
                           .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                           .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                           .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (const qint64 fraction = inDay % 1000000000) {
        QString digits = QStringLiteral("%1").arg(fraction, 9, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return text;
}

// LTIME#1d2h30m, LTIME#-1s500ms, LTIME#0s.
QString longDurationText(qint64 ns)
{
    if (ns == 0)
        return QStringLiteral("LTIME#0s");
    quint64 rest = ns < 0 ? 0 - quint64(ns) : quint64(ns);
    QString text = ns < 0 ? QStringLiteral("LTIME#-") : QStringLiteral("LTIME#");
    const struct
    {
        quint64 scale;
        const char *unit;
    } units[] = {{quint64(nsPerDay), "d"},
                 {3600000000000ULL, "h"},
                 {60000000000ULL, "m"},
                 {1000000000ULL, "s"},
                 {quint64(nsPerMs), "ms"},
                 {1000, "us"},
                 {1, "ns"}};
    for (const auto &unit : units) {
        if (rest >= unit.scale) {
            text += QString::number(rest / unit.scale) + QLatin1String(unit.unit);
            rest %= unit.scale;
        }
    }
    return text;
}

qint64 floorDiv(qint64 x, qint64 y)
{
    return x / y - (x % y != 0 && (x < 0) != (y < 0) ? 1 : 0);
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

CFBDValue CFBDValue::ofText(CFBDPinType::Type type, const QString &text)
{
    CFBDValue v = ofString(text);
    v.m_type = type;
    return v;
}

CFBDValue CFBDValue::defaultOf(CFBDPinType::Type type)
{
    if (T::isReal(type))
        return ofReal(type, 0);
    if (T::isString(type))
        return ofText(type, QString());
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
    else if (hasPrefix(text, {"LTIME#", "LT#"}, &rest))
        *type = T::Ltime;
    else if (hasPrefix(text, {"LDATE#", "LD#"}, &rest))
        *type = T::Ldate;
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
    else if (text.size() >= 2 && text.startsWith(QLatin1Char('"'))
             && text.endsWith(QLatin1Char('"')))
        *type = T::Wstring;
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
    if (!T::isString(type) && splitTypedPrefix(text, &prefix, &rest)) {
        // A long time or date also reads the literal of its short type.
        const bool shorter = (type == T::Ltime && prefix == T::Time)
                || (type == T::Ldate && prefix == T::Date)
                || (type == T::LtimeOfDay && prefix == T::TimeOfDay)
                || (type == T::LdateAndTime && prefix == T::DateAndTime);
        if (prefix != type && !shorter)
            return fail(error, text, bad);
        // TIME#, DATE# and the like keep their own form below.
        if (!T::isTimeOrDate(type))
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
        double ms = 0;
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
    } else if (T::isLongTime(type)) {
        qint64 ns = 0;
        bool ok = false;
        if (type == T::Ltime) {
            ok = (hasPrefix(text, {"LTIME#", "LT#", "TIME#", "T#"}, &rest)
                  && parseLongDuration(rest, &ns));
        } else if (type == T::LtimeOfDay) {
            ok = hasPrefix(text, {"LTIME_OF_DAY#", "LTOD#", "TIME_OF_DAY#", "TOD#"}, &rest)
                    && parseLongTimeOfDay(rest, &ns);
        } else {
            const bool withTime = type == T::LdateAndTime;
            ok = withTime
                    ? hasPrefix(text, {"LDATE_AND_TIME#", "LDT#", "DATE_AND_TIME#", "DT#"}, &rest)
                    : hasPrefix(text, {"LDATE#", "LD#", "DATE#", "D#"}, &rest);
            int dash = rest.size();
            for (int i = 0, seen = 0; withTime && i < rest.size(); ++i) {
                if (rest.at(i) == QLatin1Char('-') && ++seen == 3)
                    dash = i;
            }
            qint64 dayMs = 0, time = 0;
            ok = ok && (dash < rest.size()) == withTime && parseDate(rest.left(dash), &dayMs)
                    && (!withTime || parseLongTimeOfDay(rest.mid(dash + 1), &time));
            // Nanoseconds since 1970 reach from 1677 to 2262.
            const qint64 limit = std::numeric_limits<qint64>::max() / nsPerMs - msPerDay;
            ok = ok && dayMs > -limit && dayMs < limit;
            if (ok)
                ns = dayMs * nsPerMs + time;
        }
        if (!ok)
            return fail(error, text, bad);
        made = ofInt(type, ns);
    } else if (T::isString(type)) {
        QString string;
        if (!parseString(text, &string, type == T::Wstring ? QLatin1Char('"') : QLatin1Char('\'')))
            return fail(error, text, bad);
        made = ofText(type, string);
    } else if (type == T::Char || type == T::Wchar) {
        QString string;
        if (!parseString(text, &string, type == T::Wchar ? QLatin1Char('"') : QLatin1Char('\''))
            || string.size() != 1 || (type == T::Char && string.at(0).unicode() > 0xFF))
            return fail(error, text, bad);
        made = ofInt(type, string.at(0).unicode());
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
    case T::Wstring:
        return quoteText(m_text, QLatin1Char('"'));
    case T::Char:
        return QLatin1String("CHAR#") + quoteText(QString(QChar(ushort(m_int))), QLatin1Char('\''));
    case T::Wchar:
        return QLatin1String("WCHAR#") + quoteText(QString(QChar(ushort(m_int))), QLatin1Char('"'));
    case T::Ltime:
        return longDurationText(m_int);
    case T::Ldate:
        return QStringLiteral("LDATE#") + dateText(floorDiv(m_int, nsPerMs));
    case T::LtimeOfDay:
        return QStringLiteral("LTOD#") + longTimeOfDayText(m_int);
    case T::LdateAndTime:
        return QStringLiteral("LDT#") + dateText(floorDiv(m_int, nsPerMs)) + QLatin1Char('-')
                + longTimeOfDayText(m_int);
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
    if (T::isString(m_type))
        return m_text == other.m_text;
    return m_int == other.m_int;
}
