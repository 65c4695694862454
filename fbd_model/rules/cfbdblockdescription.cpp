#include "rules/cfbdblockdescription.h"

#include "rules/cfbdblocklibrary.h"
#include "types/cfbdpintype.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>

#include <utility>

namespace {

const char *const context = "CFBDBlockDescription";

struct Text
{
    const char *typeName;
    const char *text;
};

// The library's own entries; the conversions, truncations, BCD codings and
// typed counters made from lists are described by pattern below.
const Text texts[] = {
        {"AND",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Bitwise AND of all inputs: OUT is TRUE only when every input is TRUE")},
        {"OR",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Bitwise OR of all inputs: OUT is TRUE when any input is TRUE")},
        {"XOR",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Bitwise exclusive OR of all inputs: OUT is TRUE when an odd number "
                           "of inputs is TRUE")},
        {"NOT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Bitwise negation: OUT is IN with every bit inverted")},
        {"SHL",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Shift left: OUT is IN shifted left by N bits, zeros filled in on "
                           "the right")},
        {"SHR",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Shift right: OUT is IN shifted right by N bits, zeros filled in on "
                           "the left")},
        {"ROL",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Rotate left: OUT is IN rotated left by N bits, the bits leaving on "
                           "the left entering on the right")},
        {"ROR",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Rotate right: OUT is IN rotated right by N bits, the bits leaving on "
                           "the right entering on the left")},
        {"SR",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Set-dominant bistable: S1 sets Q1, R resets it; S1 wins when both "
                           "are TRUE")},
        {"RS",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Reset-dominant bistable: S sets Q1, R1 resets it; R1 wins when both "
                           "are TRUE")},
        {"R_TRIG",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Rising edge detection: Q is TRUE for one execution when CLK "
                           "changes from FALSE to TRUE")},
        {"F_TRIG",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Falling edge detection: Q is TRUE for one execution when CLK "
                           "changes from TRUE to FALSE")},
        {"CTU",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Up counter: each rising edge of CU counts CV up, R resets it to 0; "
                           "Q is TRUE when CV >= PV")},
        {"CTD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Down counter: each rising edge of CD counts CV down, LD loads PV; "
                           "Q is TRUE when CV <= 0")},
        {"CTUD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Up-down counter: CU counts CV up, CD counts it down, R resets it "
                           "to 0, LD loads PV; QU is CV >= PV, QD is CV <= 0")},
        {"TP",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Pulse timer: a rising edge of IN makes Q TRUE for the time PT; ET is "
                           "the elapsed time")},
        {"TON",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "On-delay timer: Q turns TRUE when IN has been TRUE for PT; ET is the "
                           "elapsed time")},
        {"TOF",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Off-delay timer: Q turns TRUE with IN and FALSE when IN has been "
                           "FALSE for PT; ET is the elapsed time")},
        {"GT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Greater than: OUT is TRUE when each input is greater than the next "
                           "(IN1 > IN2 > ...)")},
        {"GE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Greater or equal: OUT is TRUE when each input is greater than or "
                           "equal to the next (IN1 >= IN2 >= ...)")},
        {"EQ",
         QT_TRANSLATE_NOOP("CFBDBlockDescription", "Equal: OUT is TRUE when all inputs are equal")},
        {"LE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Less or equal: OUT is TRUE when each input is less than or equal to "
                           "the next (IN1 <= IN2 <= ...)")},
        {"LT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Less than: OUT is TRUE when each input is less than the next "
                           "(IN1 < IN2 < ...)")},
        {"NE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Not equal: OUT is TRUE when IN1 and IN2 differ")},
        {"ADD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription", "Addition: OUT is the sum of all inputs")},
        {"SUB", QT_TRANSLATE_NOOP("CFBDBlockDescription", "Subtraction: OUT is IN1 - IN2")},
        {"MUL",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Multiplication: OUT is the product of all inputs")},
        {"DIV",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Division: OUT is IN1 / IN2; a division of integers truncates toward "
                           "zero")},
        {"MOD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Modulo: OUT is the remainder of IN1 divided by IN2, 0 when IN2 is 0")},
        {"ABS",
         QT_TRANSLATE_NOOP("CFBDBlockDescription", "Absolute value: OUT is IN without its sign")},
        {"SQRT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription", "Square root: OUT is the square root of IN")},
        {"LN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Natural logarithm: OUT is the logarithm of IN to base e")},
        {"LOG",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Common logarithm: OUT is the logarithm of IN to base 10")},
        {"EXP",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Natural exponential: OUT is e raised to the power IN")},
        {"SIN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Sine: OUT is the sine of the angle IN, in radians")},
        {"COS",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Cosine: OUT is the cosine of the angle IN, in radians")},
        {"TAN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Tangent: OUT is the tangent of the angle IN, in radians")},
        {"ASIN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Arc sine: OUT is the angle, in radians, whose sine is IN")},
        {"ACOS",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Arc cosine: OUT is the angle, in radians, whose cosine is IN")},
        {"ATAN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Arc tangent: OUT is the angle, in radians, whose tangent is IN")},
        {"EXPT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Exponentiation: OUT is IN1 raised to the power IN2")},
        {"ADD_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Duration addition: OUT is the duration IN1 + IN2")},
        {"SUB_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Duration subtraction: OUT is the duration IN1 - IN2")},
        {"MOVE", QT_TRANSLATE_NOOP("CFBDBlockDescription", "Assignment: OUT is a copy of IN")},
        {"SEL",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Binary selection: OUT is IN0 when G is FALSE and IN1 when G is TRUE")},
        {"MAX",
         QT_TRANSLATE_NOOP("CFBDBlockDescription", "Maximum: OUT is the largest of the inputs")},
        {"MIN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription", "Minimum: OUT is the smallest of the inputs")},
        {"LIMIT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Limitation: OUT is IN kept between the minimum MN and the maximum "
                           "MX")},
        {"MUX",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Multiplexer: OUT is the input K selects, IN0 when K is 0, IN1 when "
                           "K is 1 and so on")},
        {"TRUNC",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Truncation: OUT is IN without its fraction, rounded toward zero")},
        {"LEN",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Length: OUT is the number of characters of IN")},
        {"LEFT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Left part: OUT is the first L characters of IN")},
        {"RIGHT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Right part: OUT is the last L characters of IN")},
        {"MID",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Middle part: OUT is L characters of IN from the P-th character on")},
        {"CONCAT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Concatenation: OUT is the inputs joined in order")},
        {"INSERT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Insertion: OUT is IN1 with IN2 inserted after its P-th character")},
        {"DELETE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Deletion: OUT is IN without the L characters from its P-th "
                           "character on")},
        {"REPLACE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Replacement: OUT is IN1 with the L characters from its P-th "
                           "character on replaced by IN2")},
        {"FIND",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Search: OUT is the position of the first occurrence of IN2 in IN1, "
                           "0 when there is none")},
        {"MUL_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Duration multiplication: OUT is the duration IN1 times IN2")},
        {"DIV_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Duration division: OUT is the duration IN1 divided by IN2")},
        {"ADD_TOD_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Time of day plus duration: OUT is the time of day IN1 "
                           "later by IN2")},
        {"ADD_DT_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date and time plus duration: OUT is IN1 later by IN2")},
        {"SUB_DATE_DATE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date difference: OUT is the duration from date IN2 to "
                           "date IN1")},
        {"SUB_TOD_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Time of day minus duration: OUT is the time of day IN1 "
                           "earlier by IN2")},
        {"SUB_TOD_TOD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Time of day difference: OUT is the duration from IN2 to "
                           "IN1")},
        {"SUB_DT_TIME",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date and time minus duration: OUT is IN1 earlier by IN2")},
        {"SUB_DT_DT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date and time difference: OUT is the duration from IN2 to "
                           "IN1")},
        {"CONCAT_DATE_TOD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date and time of day joined: OUT is the date IN1 at the "
                           "time of day IN2")},
        {"DATE_AND_TIME_TO_TIME_OF_DAY",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Time of day part: OUT is the time of day "
                           "of the date and time IN")},
        {"DATE_AND_TIME_TO_DATE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date part: OUT is the date of the date and time "
                           "IN")},
        {"CONCAT_DATE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date from its parts: OUT is the date YEAR-MONTH-DAY")},
        {"CONCAT_TOD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Time of day from its parts: OUT is "
                           "HOUR:MINUTE:SECOND.MILLISECOND")},
        {"CONCAT_DT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date and time from its parts: OUT is the date and time from "
                           "YEAR to MILLISECOND")},
        {"SPLIT_DATE",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date into its parts: the YEAR, MONTH and DAY of IN")},
        {"SPLIT_TOD",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Time of day into its parts: the HOUR, MINUTE, SECOND and "
                           "MILLISECOND of IN")},
        {"SPLIT_DT",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Date and time into its parts: the YEAR to MILLISECOND of IN")},
        {"DAY_OF_WEEK",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Day of the week: OUT is the weekday of the date IN, 0 for "
                           "Sunday to 6 for Saturday")},
        {"inVariable",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Input variable: brings the value of a variable or a literal "
                           "into the diagram")},
        {"outVariable",
         QT_TRANSLATE_NOOP("CFBDBlockDescription",
                           "Output variable: writes the value on its input to a "
                           "variable")},
};

const char *const bcdToBinary = QT_TRANSLATE_NOOP(
        "CFBDBlockDescription",
        "BCD to binary: OUT is the number the BCD-coded bit string IN holds, a decimal digit "
        "in every four bits");
const char *const binaryToBcd = QT_TRANSLATE_NOOP(
        "CFBDBlockDescription",
        "Binary to BCD: OUT is the number IN coded as BCD, a decimal digit in every four bits");
const char *const conversion
        = QT_TRANSLATE_NOOP("CFBDBlockDescription", "Type conversion: OUT is the %1 IN as %2");
const char *const dateSeconds = QT_TRANSLATE_NOOP(
        "CFBDBlockDescription",
        "Type conversion: OUT is the %1 IN as %2, counted in seconds since 1970-01-01");
const char *const dayMilliseconds = QT_TRANSLATE_NOOP(
        "CFBDBlockDescription",
        "Type conversion: OUT is the %1 IN as %2, counted in milliseconds since midnight");
const char *const truncation = QT_TRANSLATE_NOOP(
        "CFBDBlockDescription", "Truncation: OUT is the %1 IN without its fraction, as %2");
const char *const typedCounter
        = QT_TRANSLATE_NOOP("CFBDBlockDescription", "%1 (PV and CV of type %2)");
const char *const typedTimer
        = QT_TRANSLATE_NOOP("CFBDBlockDescription", "%1 (PT and ET of type %2)");

QString translated(const char *text)
{
    return QCoreApplication::translate(context, text);
}

const char *ownText(const QString &typeName)
{
    static const QHash<QString, const char *> byName = [] {
        QHash<QString, const char *> built;
        for (const Text &t : texts)
            built.insert(QLatin1String(t.typeName), t.text);
        return built;
    }();
    return byName.value(typeName);
}

// The text of a block the library makes from a list, by its name.
QString patternText(const QString &typeName)
{
    if (typeName.startsWith(QLatin1String("BCD_TO_"))
        || typeName.contains(QLatin1String("_BCD_TO_")))
        return translated(bcdToBinary);
    if (typeName.endsWith(QLatin1String("_TO_BCD")) || typeName.contains(QLatin1String("_TO_BCD_")))
        return translated(binaryToBcd);
    // CTU_DINT: the counter's own text, with its type.
    const int underscore = typeName.lastIndexOf(QLatin1Char('_'));
    if (underscore > 0) {
        const QString base = typeName.left(underscore);
        if (base == QLatin1String("CTU") || base == QLatin1String("CTD")
            || base == QLatin1String("CTUD"))
            return translated(typedCounter)
                    .arg(translated(ownText(base)), typeName.mid(underscore + 1));
        if (base == QLatin1String("TP") || base == QLatin1String("TON")
            || base == QLatin1String("TOF"))
            return translated(typedTimer)
                    .arg(translated(ownText(base)), typeName.mid(underscore + 1));
    }
    // DT_TO_UDINT, UDINT_TO_TOD: what the integer counts.
    const QStringList ends = typeName.split(QLatin1String("_TO_"));
    CFBDPinType::Type from, to;
    if (ends.size() == 2 && CFBDPinType::fromName(ends.first(), &from)
        && CFBDPinType::fromName(ends.last(), &to)
        && (CFBDPinType::isInteger(from) || CFBDPinType::isInteger(to))) {
        const CFBDPinType::Type date = CFBDPinType::isInteger(from) ? to : from;
        if (date == CFBDPinType::TimeOfDay)
            return translated(dayMilliseconds).arg(ends.first(), ends.last());
        if (date == CFBDPinType::Date || date == CFBDPinType::DateAndTime)
            return translated(dateSeconds).arg(ends.first(), ends.last());
    }
    for (const auto &joint : {std::make_pair(QLatin1String("_TRUNC_"), truncation),
                              std::make_pair(QLatin1String("_TO_"), conversion)}) {
        const int at = typeName.indexOf(joint.first);
        if (at > 0)
            return translated(joint.second)
                    .arg(typeName.left(at), typeName.mid(at + joint.first.size()));
    }
    return QString();
}

} // namespace

QString CFBDBlockDescription::of(const QString &typeName)
{
    if (!CFBDBlockLibrary::find(typeName))
        return QString();
    if (const char *text = ownText(typeName))
        return translated(text);
    // The long forms of the time functions (ADD_LTIME, SUB_LDT_LDT...) do
    // what their short forms do, in nanoseconds.
    QStringList parts = typeName.toUpper().split(QLatin1Char('_'));
    bool isLong = false;
    for (QString &part : parts) {
        if (part == QLatin1String("LTIME") || part == QLatin1String("LTOD")
            || part == QLatin1String("LDT") || part == QLatin1String("LDATE")) {
            part.remove(0, 1);
            isLong = true;
        }
    }
    if (isLong) {
        if (const char *text = ownText(parts.join(QLatin1Char('_'))))
            return translated(text);
    }
    return patternText(typeName);
}
