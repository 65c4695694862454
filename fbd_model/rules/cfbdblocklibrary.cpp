#include "rules/cfbdblocklibrary.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>

#include <vector>

namespace {

struct Entry
{
    const char *typeName;
    int category;
    CFBDBlockType::Kind kind;
    // "NAME:TYPE" separated by spaces.
    const char *inputs;
    const char *outputs;
    bool extensible;
};

const char *const categoryNames[] = {
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Bit Logic"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Bistables"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Edge Detection"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Counters"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Timers"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Comparison"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Arithmetic"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Selection"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Type Conversion"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Character Strings"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Time and Date"),
        QT_TRANSLATE_NOOP("CFBDBlockLibrary", "Variables"),
};

const CFBDBlockType::Kind F = CFBDBlockType::Function;
const CFBDBlockType::Kind FB = CFBDBlockType::FunctionBlock;
const CFBDBlockType::Kind V = CFBDBlockType::Variable;

const Entry entries[] = {
        {"AND", 0, F, "IN1:ANY_BIT IN2:ANY_BIT", "OUT:ANY_BIT", true},
        {"OR", 0, F, "IN1:ANY_BIT IN2:ANY_BIT", "OUT:ANY_BIT", true},
        {"XOR", 0, F, "IN1:ANY_BIT IN2:ANY_BIT", "OUT:ANY_BIT", true},
        {"NOT", 0, F, "IN:ANY_BIT", "OUT:ANY_BIT", false},
        {"SHL", 0, F, "IN:ANY_BIT N:ANY_INT", "OUT:ANY_BIT", false},
        {"SHR", 0, F, "IN:ANY_BIT N:ANY_INT", "OUT:ANY_BIT", false},
        {"ROL", 0, F, "IN:ANY_BIT N:ANY_INT", "OUT:ANY_BIT", false},
        {"ROR", 0, F, "IN:ANY_BIT N:ANY_INT", "OUT:ANY_BIT", false},
        {"SR", 1, FB, "S1:BOOL R:BOOL", "Q1:BOOL", false},
        {"RS", 1, FB, "S:BOOL R1:BOOL", "Q1:BOOL", false},
        {"R_TRIG", 2, FB, "CLK:BOOL", "Q:BOOL", false},
        {"F_TRIG", 2, FB, "CLK:BOOL", "Q:BOOL", false},
        {"CTU", 3, FB, "CU:BOOL R:BOOL PV:INT", "Q:BOOL CV:INT", false},
        {"CTD", 3, FB, "CD:BOOL LD:BOOL PV:INT", "Q:BOOL CV:INT", false},
        {"CTUD", 3, FB, "CU:BOOL CD:BOOL R:BOOL LD:BOOL PV:INT", "QU:BOOL QD:BOOL CV:INT", false},
        // The typed counters (CTU_INT ... CTUD_ULINT) are made from these three.
        {"TP", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TON", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TOF", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        // The typed timers: TP_TIME as TP, TP_LTIME with a preset in LTIME.
        {"TP_TIME", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TON_TIME", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TOF_TIME", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TP_LTIME", 4, FB, "IN:BOOL PT:LTIME", "Q:BOOL ET:LTIME", false},
        {"TON_LTIME", 4, FB, "IN:BOOL PT:LTIME", "Q:BOOL ET:LTIME", false},
        {"TOF_LTIME", 4, FB, "IN:BOOL PT:LTIME", "Q:BOOL ET:LTIME", false},
        {"GT", 5, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:BOOL", true},
        {"GE", 5, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:BOOL", true},
        {"EQ", 5, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:BOOL", true},
        {"LE", 5, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:BOOL", true},
        {"LT", 5, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:BOOL", true},
        {"NE", 5, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:BOOL", false},
        {"ADD", 6, F, "IN1:ANY_NUM IN2:ANY_NUM", "OUT:ANY_NUM", true},
        {"SUB", 6, F, "IN1:ANY_NUM IN2:ANY_NUM", "OUT:ANY_NUM", false},
        {"MUL", 6, F, "IN1:ANY_NUM IN2:ANY_NUM", "OUT:ANY_NUM", true},
        {"DIV", 6, F, "IN1:ANY_NUM IN2:ANY_NUM", "OUT:ANY_NUM", false},
        {"MOD", 6, F, "IN1:ANY_INT IN2:ANY_INT", "OUT:ANY_INT", false},
        {"ABS", 6, F, "IN:ANY_NUM", "OUT:ANY_NUM", false},
        {"SQRT", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"LN", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"LOG", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"EXP", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"SIN", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"COS", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"TAN", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"ASIN", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"ACOS", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"ATAN", 6, F, "IN:ANY_REAL", "OUT:ANY_REAL", false},
        {"EXPT", 6, F, "IN1:ANY_REAL IN2:ANY_NUM", "OUT:ANY_REAL", false},
        {"ADD_TIME", 6, F, "IN1:TIME IN2:TIME", "OUT:TIME", false},
        {"SUB_TIME", 6, F, "IN1:TIME IN2:TIME", "OUT:TIME", false},
        {"MOVE", 6, F, "IN:ANY", "OUT:ANY", false},
        {"SEL", 7, F, "G:BOOL IN0:ANY IN1:ANY", "OUT:ANY", false},
        {"MAX", 7, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:ANY_ELEMENTARY", true},
        {"MIN", 7, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:ANY_ELEMENTARY", true},
        {"LIMIT", 7, F, "MN:ANY_ELEMENTARY IN:ANY_ELEMENTARY MX:ANY_ELEMENTARY",
         "OUT:ANY_ELEMENTARY", false},
        {"MUX", 7, F, "K:INT IN0:ANY IN1:ANY", "OUT:ANY", true},
        // TRUNC answers DINT: one type for a generic output the inputs do not
        // decide. The typed forms (REAL_TRUNC_INT ...) are made below.
        {"TRUNC", 8, F, "IN:ANY_REAL", "OUT:DINT", false},
        {"BYTE_BCD_TO_USINT", 8, F, "IN:BYTE", "OUT:USINT", false},
        {"WORD_BCD_TO_UINT", 8, F, "IN:WORD", "OUT:UINT", false},
        {"DWORD_BCD_TO_UDINT", 8, F, "IN:DWORD", "OUT:UDINT", false},
        {"LWORD_BCD_TO_ULINT", 8, F, "IN:LWORD", "OUT:ULINT", false},
        {"USINT_TO_BCD_BYTE", 8, F, "IN:USINT", "OUT:BYTE", false},
        {"UINT_TO_BCD_WORD", 8, F, "IN:UINT", "OUT:WORD", false},
        {"UDINT_TO_BCD_DWORD", 8, F, "IN:UDINT", "OUT:DWORD", false},
        {"ULINT_TO_BCD_LWORD", 8, F, "IN:ULINT", "OUT:LWORD", false},
        {"BCD_TO_USINT", 8, F, "IN:BYTE", "OUT:USINT", false},
        {"BCD_TO_UINT", 8, F, "IN:WORD", "OUT:UINT", false},
        {"BCD_TO_UDINT", 8, F, "IN:DWORD", "OUT:UDINT", false},
        {"BCD_TO_ULINT", 8, F, "IN:LWORD", "OUT:ULINT", false},
        {"USINT_TO_BCD", 8, F, "IN:USINT", "OUT:BYTE", false},
        {"UINT_TO_BCD", 8, F, "IN:UINT", "OUT:WORD", false},
        {"UDINT_TO_BCD", 8, F, "IN:UDINT", "OUT:DWORD", false},
        {"ULINT_TO_BCD", 8, F, "IN:ULINT", "OUT:LWORD", false},
        // LEN and FIND answer INT, as positions and lengths do everywhere here.
        {"LEN", 9, F, "IN:ANY_STRING", "OUT:INT", false},
        {"LEFT", 9, F, "IN:ANY_STRING L:ANY_INT", "OUT:ANY_STRING", false},
        {"RIGHT", 9, F, "IN:ANY_STRING L:ANY_INT", "OUT:ANY_STRING", false},
        {"MID", 9, F, "IN:ANY_STRING L:ANY_INT P:ANY_INT", "OUT:ANY_STRING", false},
        {"CONCAT", 9, F, "IN1:ANY_STRING IN2:ANY_STRING", "OUT:ANY_STRING", true},
        {"INSERT", 9, F, "IN1:ANY_STRING IN2:ANY_STRING P:ANY_INT", "OUT:ANY_STRING", false},
        {"DELETE", 9, F, "IN:ANY_STRING L:ANY_INT P:ANY_INT", "OUT:ANY_STRING", false},
        {"REPLACE", 9, F, "IN1:ANY_STRING IN2:ANY_STRING L:ANY_INT P:ANY_INT", "OUT:ANY_STRING",
         false},
        {"FIND", 9, F, "IN1:ANY_STRING IN2:ANY_STRING", "OUT:INT", false},
        {"MUL_TIME", 10, F, "IN1:TIME IN2:ANY_NUM", "OUT:TIME", false},
        {"DIV_TIME", 10, F, "IN1:TIME IN2:ANY_NUM", "OUT:TIME", false},
        {"ADD_TOD_TIME", 10, F, "IN1:TOD IN2:TIME", "OUT:TOD", false},
        {"ADD_DT_TIME", 10, F, "IN1:DT IN2:TIME", "OUT:DT", false},
        {"SUB_DATE_DATE", 10, F, "IN1:DATE IN2:DATE", "OUT:TIME", false},
        {"SUB_TOD_TIME", 10, F, "IN1:TOD IN2:TIME", "OUT:TOD", false},
        {"SUB_TOD_TOD", 10, F, "IN1:TOD IN2:TOD", "OUT:TIME", false},
        {"SUB_DT_TIME", 10, F, "IN1:DT IN2:TIME", "OUT:DT", false},
        {"SUB_DT_DT", 10, F, "IN1:DT IN2:DT", "OUT:TIME", false},
        {"CONCAT_DATE_TOD", 10, F, "IN1:DATE IN2:TOD", "OUT:DT", false},
        // The same on the long times and dates, in nanoseconds.
        {"ADD_LTIME", 10, F, "IN1:LTIME IN2:LTIME", "OUT:LTIME", false},
        {"SUB_LTIME", 10, F, "IN1:LTIME IN2:LTIME", "OUT:LTIME", false},
        {"MUL_LTIME", 10, F, "IN1:LTIME IN2:ANY_NUM", "OUT:LTIME", false},
        {"DIV_LTIME", 10, F, "IN1:LTIME IN2:ANY_NUM", "OUT:LTIME", false},
        {"ADD_LTOD_LTIME", 10, F, "IN1:LTOD IN2:LTIME", "OUT:LTOD", false},
        {"ADD_LDT_LTIME", 10, F, "IN1:LDT IN2:LTIME", "OUT:LDT", false},
        {"SUB_LDATE_LDATE", 10, F, "IN1:LDATE IN2:LDATE", "OUT:LTIME", false},
        {"SUB_LTOD_LTIME", 10, F, "IN1:LTOD IN2:LTIME", "OUT:LTOD", false},
        {"SUB_LTOD_LTOD", 10, F, "IN1:LTOD IN2:LTOD", "OUT:LTIME", false},
        {"SUB_LDT_LTIME", 10, F, "IN1:LDT IN2:LTIME", "OUT:LDT", false},
        {"SUB_LDT_LDT", 10, F, "IN1:LDT IN2:LDT", "OUT:LTIME", false},
        {"CONCAT_LDATE_LTOD", 10, F, "IN1:LDATE IN2:LTOD", "OUT:LDT", false},
        {"DATE_AND_TIME_TO_TIME_OF_DAY", 10, F, "IN:DT", "OUT:TOD", false},
        {"DATE_AND_TIME_TO_DATE", 10, F, "IN:DT", "OUT:DATE", false},
        {"CONCAT_DATE", 10, F, "YEAR:ANY_INT MONTH:ANY_INT DAY:ANY_INT", "OUT:DATE", false},
        {"CONCAT_TOD", 10, F, "HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT MILLISECOND:ANY_INT",
         "OUT:TOD", false},
        {"CONCAT_DT", 10, F,
         "YEAR:ANY_INT MONTH:ANY_INT DAY:ANY_INT HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT "
         "MILLISECOND:ANY_INT",
         "OUT:DT", false},
        {"SPLIT_DATE", 10, F, "IN:DATE", "YEAR:ANY_INT MONTH:ANY_INT DAY:ANY_INT", false},
        {"SPLIT_TOD", 10, F, "IN:TOD",
         "HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT MILLISECOND:ANY_INT", false},
        {"SPLIT_DT", 10, F, "IN:DT",
         "YEAR:ANY_INT MONTH:ANY_INT DAY:ANY_INT HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT "
         "MILLISECOND:ANY_INT",
         false},
        {"CONCAT_LTOD", 10, F, "HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT MILLISECOND:ANY_INT",
         "OUT:LTOD", false},
        {"CONCAT_LDT", 10, F,
         "YEAR:ANY_INT MONTH:ANY_INT DAY:ANY_INT HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT "
         "MILLISECOND:ANY_INT",
         "OUT:LDT", false},
        {"SPLIT_LTOD", 10, F, "IN:LTOD",
         "HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT MILLISECOND:ANY_INT", false},
        {"SPLIT_LDT", 10, F, "IN:LDT",
         "YEAR:ANY_INT MONTH:ANY_INT DAY:ANY_INT HOUR:ANY_INT MINUTE:ANY_INT SECOND:ANY_INT "
         "MILLISECOND:ANY_INT",
         false},
        {"DAY_OF_WEEK", 10, F, "IN:DATE", "OUT:ANY_INT", false},
        // A variable's single pin has no name, as in the file.
        {"inVariable", 11, V, "", ":ANY", false},
        {"outVariable", 11, V, ":ANY", "", false},
};

QVector<CFBDPin> parsePins(const char *list)
{
    QVector<CFBDPin> pins;
    const QStringList parts = QString::fromLatin1(list).split(QLatin1Char(' '));
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        const int colon = part.indexOf(QLatin1Char(':'));
        CFBDPin pin;
        pin.name = part.left(colon);
        CFBDPinType::fromName(part.mid(colon + 1), &pin.type);
        pins.append(pin);
    }
    return pins;
}

// X_TO_Y for every pair of these that offersConversion() allows.
const CFBDPinType::Type convertible[]
        = {CFBDPinType::Bool, CFBDPinType::Byte, CFBDPinType::Word, CFBDPinType::Dword,
           CFBDPinType::Lword, CFBDPinType::Sint, CFBDPinType::Int, CFBDPinType::Dint,
           CFBDPinType::Lint, CFBDPinType::Usint, CFBDPinType::Uint, CFBDPinType::Udint,
           CFBDPinType::Ulint, CFBDPinType::Real, CFBDPinType::Lreal, CFBDPinType::Time,
           CFBDPinType::Date, CFBDPinType::TimeOfDay, CFBDPinType::DateAndTime, CFBDPinType::String,
           // Named after the first twenty: the conversions of those keep their order.
           CFBDPinType::Ltime, CFBDPinType::Ldate, CFBDPinType::LtimeOfDay,
           CFBDPinType::LdateAndTime, CFBDPinType::Wstring, CFBDPinType::Char, CFBDPinType::Wchar};

bool isDate(CFBDPinType::Type type)
{
    return CFBDPinType::isMember(type, CFBDPinType::AnyDate);
}

bool shortDate(CFBDPinType::Type type)
{
    return type == CFBDPinType::Date || type == CFBDPinType::TimeOfDay
            || type == CFBDPinType::DateAndTime;
}

bool isChar(CFBDPinType::Type type)
{
    return type == CFBDPinType::Char || type == CFBDPinType::Wchar;
}

bool isDuration(CFBDPinType::Type type)
{
    return type == CFBDPinType::Time || type == CFBDPinType::Ltime;
}

// A time or date and its long form (TOD and LTOD), either way.
bool longAndShort(CFBDPinType::Type from, CFBDPinType::Type to)
{
    using T = CFBDPinType;
    const T::Type pairs[][2] = {{T::Time, T::Ltime},
                                {T::Date, T::Ldate},
                                {T::TimeOfDay, T::LtimeOfDay},
                                {T::DateAndTime, T::LdateAndTime}};
    for (const auto &pair : pairs) {
        if ((from == pair[0] && to == pair[1]) || (from == pair[1] && to == pair[0]))
            return true;
    }
    return false;
}

bool offersConversion(CFBDPinType::Type from, CFBDPinType::Type to)
{
    using T = CFBDPinType;
    if (from == to)
        return false;
    // A character to and from the other character, its string and the bit
    // strings (its code).
    if (isChar(from) || isChar(to)) {
        const T::Type other = isChar(from) ? to : from;
        const T::Type character = isChar(from) ? from : to;
        if (T::isString(other))
            return (character == T::Char) == (other == T::String);
        return isChar(other) || (T::isBitString(other) && other != T::Bool);
    }
    // Every elementary type to and from its text.
    if (T::isString(from) || T::isString(to))
        return true;
    if (longAndShort(from, to))
        return true;
    // Of the dates DT to its day and its time of day, and LDT to its; DT,
    // DATE and TOD to and from the integers, as seconds or milliseconds.
    if (isDate(from) || isDate(to))
        return (from == T::DateAndTime && (to == T::Date || to == T::TimeOfDay))
                || (T::isInteger(to) && shortDate(from)) || (T::isInteger(from) && shortDate(to))
                || (from == T::LdateAndTime && (to == T::Ldate || to == T::LtimeOfDay));
    // TIME and LTIME go only to and from the integers, as milliseconds
    // and nanoseconds.
    if (isDuration(from))
        return T::isInteger(to);
    if (isDuration(to))
        return T::isInteger(from);
    return true;
}

CFBDBlockType function(const QString &name, int category, const QVector<CFBDPin> &inputs,
                       const QVector<CFBDPin> &outputs)
{
    CFBDBlockType type;
    type.typeName = name;
    type.category = QLatin1String(categoryNames[category]);
    type.inputs = inputs;
    type.outputs = outputs;
    return type;
}

CFBDPin pin(const char *name, CFBDPinType::Type type)
{
    CFBDPin made;
    made.name = QLatin1String(name);
    made.type = type;
    return made;
}

// The conversions, and the typed truncations REAL_TRUNC_INT and the rest.
void addConversions(std::vector<CFBDBlockType> *built, int category)
{
    for (CFBDPinType::Type from : convertible) {
        for (CFBDPinType::Type to : convertible) {
            if (offersConversion(from, to))
                built->push_back(function(CFBDPinType::name(from) + QLatin1String("_TO_")
                                                  + CFBDPinType::name(to),
                                          category, {pin("IN", from)}, {pin("OUT", to)}));
        }
    }
    for (CFBDPinType::Type from : convertible) {
        if (!CFBDPinType::isReal(from))
            continue;
        for (CFBDPinType::Type to : convertible) {
            if (CFBDPinType::isInteger(to))
                built->push_back(function(CFBDPinType::name(from) + QLatin1String("_TRUNC_")
                                                  + CFBDPinType::name(to),
                                          category, {pin("IN", from)}, {pin("OUT", to)}));
        }
    }
}

// CTU_INT, CTD_INT, CTUD_INT and so on: the counters of the entries with
// PV and CV of another type.
void addTypedCounters(std::vector<CFBDBlockType> *built, const CFBDBlockType &counter)
{
    const CFBDPinType::Type types[] = {CFBDPinType::Int, CFBDPinType::Dint, CFBDPinType::Lint,
                                       CFBDPinType::Udint, CFBDPinType::Ulint};
    for (CFBDPinType::Type type : types) {
        CFBDBlockType typed = counter;
        typed.typeName += QLatin1Char('_') + CFBDPinType::name(type);
        for (QVector<CFBDPin> *pins : {&typed.inputs, &typed.outputs}) {
            for (CFBDPin &p : *pins) {
                if (p.type == CFBDPinType::Int)
                    p.type = type;
            }
        }
        built->push_back(typed);
    }
}

const std::vector<CFBDBlockType> &table()
{
    static const std::vector<CFBDBlockType> types = [] {
        std::vector<CFBDBlockType> built;
        std::vector<CFBDBlockType> typedCounters;
        built.reserve(sizeof entries / sizeof entries[0] + 512);
        const int conversions = 8;
        const int counters = 3;
        for (const Entry &entry : entries) {
            CFBDBlockType type;
            type.typeName = QLatin1String(entry.typeName);
            type.category = QLatin1String(categoryNames[entry.category]);
            type.kind = entry.kind;
            type.inputs = parsePins(entry.inputs);
            type.outputs = parsePins(entry.outputs);
            type.extensible = entry.extensible;
            if (entry.kind == V)
                type.elementKind = type.inputs.isEmpty() ? CFBDElement::InVariable
                                                         : CFBDElement::OutVariable;
            // The conversions come first in their category.
            if (entry.category == conversions && built.back().category != type.category)
                addConversions(&built, conversions);
            built.push_back(type);
            if (entry.category == counters && entry.kind == FB)
                typedCounters.push_back(type);
            // The typed counters follow the three.
            if (typedCounters.size() == 3) {
                for (const CFBDBlockType &counter : typedCounters)
                    addTypedCounters(&built, counter);
                typedCounters.clear();
            }
        }
        return built;
    }();
    return types;
}

} // namespace

QStringList CFBDBlockLibrary::categories()
{
    QStringList names;
    for (const char *name : categoryNames)
        names.append(QCoreApplication::translate("CFBDBlockLibrary", name));
    return names;
}

QString CFBDBlockLibrary::categoryName(const CFBDBlockType &type)
{
    return QCoreApplication::translate("CFBDBlockLibrary", type.category.toUtf8().constData());
}

QVector<const CFBDBlockType *> CFBDBlockLibrary::blocks(const QString &category)
{
    QVector<const CFBDBlockType *> found;
    for (const CFBDBlockType &type : table()) {
        if (category.isEmpty() || categoryName(type) == category)
            found.append(&type);
    }
    return found;
}

const CFBDBlockType *CFBDBlockLibrary::find(const QString &typeName)
{
    // The engine looks up every block of a diagram.
    static const QHash<QString, const CFBDBlockType *> byName = [] {
        QHash<QString, const CFBDBlockType *> built;
        for (const CFBDBlockType &type : table())
            built.insert(type.typeName, &type);
        return built;
    }();
    return byName.value(typeName);
}

QString CFBDBlockLibrary::inVariableName()
{
    return QStringLiteral("inVariable");
}

QString CFBDBlockLibrary::outVariableName()
{
    return QStringLiteral("outVariable");
}

CFBDElement CFBDBlockLibrary::instantiate(const CFBDBlockType &type)
{
    CFBDElement element;
    element.kind = type.elementKind;
    if (element.kind == CFBDElement::Block)
        element.typeName = type.typeName;
    element.inputs = type.inputs;
    element.outputs = type.outputs;
    return element;
}

QString CFBDBlockLibrary::nextInputName(const CFBDElement &element)
{
    if (element.inputs.isEmpty())
        return QStringLiteral("IN1");
    const QString last = element.inputs.last().name;
    int digits = 0;
    while (digits < last.size() && last.at(last.size() - 1 - digits).isDigit())
        ++digits;
    const int number = digits ? last.right(digits).toInt() : 0;
    return last.left(last.size() - digits) + QString::number(number + 1);
}
