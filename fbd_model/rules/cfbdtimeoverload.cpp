#include "rules/cfbdtimeoverload.h"

namespace {

using T = CFBDPinType;

struct Form
{
    const char *block;
    T::Type first;
    T::Type second;
    T::Type result;
    const char *function;
};

// The first form of a block for a given first input is the one a block
// with only that input known takes (SUB(TOD, ?) subtracts a TIME).
const Form forms[] = {
        {"ADD", T::Time, T::Time, T::Time, "ADD_TIME"},
        {"ADD", T::TimeOfDay, T::Time, T::TimeOfDay, "ADD_TOD_TIME"},
        {"ADD", T::DateAndTime, T::Time, T::DateAndTime, "ADD_DT_TIME"},
        {"SUB", T::Time, T::Time, T::Time, "SUB_TIME"},
        {"SUB", T::Date, T::Date, T::Time, "SUB_DATE_DATE"},
        {"SUB", T::TimeOfDay, T::Time, T::TimeOfDay, "SUB_TOD_TIME"},
        {"SUB", T::TimeOfDay, T::TimeOfDay, T::Time, "SUB_TOD_TOD"},
        {"SUB", T::DateAndTime, T::Time, T::DateAndTime, "SUB_DT_TIME"},
        {"SUB", T::DateAndTime, T::DateAndTime, T::Time, "SUB_DT_DT"},
        {"MUL", T::Time, T::AnyNum, T::Time, "MUL_TIME"},
        {"DIV", T::Time, T::AnyNum, T::Time, "DIV_TIME"},
        {"ADD", T::Ltime, T::Ltime, T::Ltime, "ADD_LTIME"},
        {"ADD", T::LtimeOfDay, T::Ltime, T::LtimeOfDay, "ADD_LTOD_LTIME"},
        {"ADD", T::LdateAndTime, T::Ltime, T::LdateAndTime, "ADD_LDT_LTIME"},
        {"SUB", T::Ltime, T::Ltime, T::Ltime, "SUB_LTIME"},
        {"SUB", T::Ldate, T::Ldate, T::Ltime, "SUB_LDATE_LDATE"},
        {"SUB", T::LtimeOfDay, T::Ltime, T::LtimeOfDay, "SUB_LTOD_LTIME"},
        {"SUB", T::LtimeOfDay, T::LtimeOfDay, T::Ltime, "SUB_LTOD_LTOD"},
        {"SUB", T::LdateAndTime, T::Ltime, T::LdateAndTime, "SUB_LDT_LTIME"},
        {"SUB", T::LdateAndTime, T::LdateAndTime, T::Ltime, "SUB_LDT_LDT"},
        {"MUL", T::Ltime, T::AnyNum, T::Ltime, "MUL_LTIME"},
        {"DIV", T::Ltime, T::AnyNum, T::Ltime, "DIV_LTIME"},
};

bool isTimeType(T::Type type)
{
    return T::isTimeOrDate(type);
}

// A known type matches a column when it is the column's type or a member
// of its group; a type not known yet (a group) when the two overlap.
bool matches(T::Type known, T::Type column)
{
    if (T::isGeneric(known))
        return T::fits(known, column);
    return T::isGeneric(column) ? T::isMember(known, column) : known == column;
}

bool sameBlock(const Form &form, const QString &typeName)
{
    return typeName.compare(QLatin1String(form.block), Qt::CaseInsensitive) == 0;
}

bool sums(const char *function)
{
    return CFBDTimeOverload::sumsFurtherInputs(QLatin1String(function));
}

// The form's type at a pin; Any where the form has no such pin.
T::Type column(const Form &form, CFBDTimeOverload::Role role)
{
    switch (role) {
    case CFBDTimeOverload::First:
        return form.first;
    case CFBDTimeOverload::Second:
        return form.second;
    case CFBDTimeOverload::Further:
        return sums(form.function) ? form.second : T::Any;
    case CFBDTimeOverload::Result:
        break;
    }
    return form.result;
}

} // namespace

bool CFBDTimeOverload::isOverloaded(const QString &typeName)
{
    for (const Form &form : forms) {
        if (sameBlock(form, typeName))
            return true;
    }
    return false;
}

CFBDTimeOverload::Role CFBDTimeOverload::roleOf(const QString &pinName, bool output)
{
    if (output)
        return Result;
    if (pinName.compare(QLatin1String("IN1"), Qt::CaseInsensitive) == 0)
        return First;
    return pinName.compare(QLatin1String("IN2"), Qt::CaseInsensitive) == 0 ? Second : Further;
}

bool CFBDTimeOverload::sumsFurtherInputs(const QString &function)
{
    return function == QLatin1String("ADD_TIME") || function == QLatin1String("ADD_LTIME");
}

QString CFBDTimeOverload::function(const QString &typeName, T::Type first, T::Type second)
{
    if (!isTimeType(first) && !isTimeType(second))
        return QString();
    for (const Form &form : forms) {
        if (sameBlock(form, typeName) && matches(first, form.first) && matches(second, form.second))
            return QLatin1String(form.function);
    }
    return QString();
}

QString CFBDTimeOverload::functionGiving(const QString &typeName, T::Type result)
{
    for (const Form &form : forms) {
        if (sameBlock(form, typeName) && form.result == result)
            return QLatin1String(form.function);
    }
    return QString();
}

T::Type CFBDTimeOverload::typeAt(const QString &typeName, Role role, T::Type first, T::Type second)
{
    if (!isTimeType(first) && !isTimeType(second))
        return T::Any;
    T::Type found = T::Any;
    for (const Form &form : forms) {
        if (!sameBlock(form, typeName) || !matches(first, form.first)
            || !matches(second, form.second))
            continue;
        const T::Type type = column(form, role);
        if (type == T::Any || (found != T::Any && found != type))
            return T::Any;
        found = type;
    }
    return found;
}

bool CFBDTimeOverload::admits(const QString &typeName, Role role, T::Type type, T::Type first,
                              T::Type second)
{
    if (role == First)
        first = type;
    else if (role == Second || role == Further)
        second = type;
    for (const Form &form : forms) {
        if (!sameBlock(form, typeName) || !matches(first, form.first)
            || !matches(second, form.second))
            continue;
        const T::Type at = column(form, role);
        if (at != T::Any && matches(type, at))
            return true;
    }
    return false;
}
