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
        {"SR", 1, FB, "S1:BOOL R:BOOL", "Q1:BOOL", false},
        {"RS", 1, FB, "S:BOOL R1:BOOL", "Q1:BOOL", false},
        {"R_TRIG", 2, FB, "CLK:BOOL", "Q:BOOL", false},
        {"F_TRIG", 2, FB, "CLK:BOOL", "Q:BOOL", false},
        {"CTU", 3, FB, "CU:BOOL R:BOOL PV:INT", "Q:BOOL CV:INT", false},
        {"CTD", 3, FB, "CD:BOOL LD:BOOL PV:INT", "Q:BOOL CV:INT", false},
        {"CTUD", 3, FB, "CU:BOOL CD:BOOL R:BOOL LD:BOOL PV:INT", "QU:BOOL QD:BOOL CV:INT", false},
        {"TP", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TON", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
        {"TOF", 4, FB, "IN:BOOL PT:TIME", "Q:BOOL ET:TIME", false},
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
        {"ADD_TIME", 6, F, "IN1:TIME IN2:TIME", "OUT:TIME", false},
        {"SUB_TIME", 6, F, "IN1:TIME IN2:TIME", "OUT:TIME", false},
        {"MOVE", 6, F, "IN:ANY", "OUT:ANY", false},
        {"SEL", 7, F, "G:BOOL IN0:ANY IN1:ANY", "OUT:ANY", false},
        {"MAX", 7, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:ANY_ELEMENTARY", true},
        {"MIN", 7, F, "IN1:ANY_ELEMENTARY IN2:ANY_ELEMENTARY", "OUT:ANY_ELEMENTARY", true},
        {"LIMIT", 7, F, "MN:ANY_ELEMENTARY IN:ANY_ELEMENTARY MX:ANY_ELEMENTARY",
         "OUT:ANY_ELEMENTARY", false},
        {"MUX", 7, F, "K:INT IN0:ANY IN1:ANY", "OUT:ANY", true},
        // A variable's single pin has no name, as in the file.
        {"inVariable", 9, V, "", ":ANY", false},
        {"outVariable", 9, V, ":ANY", "", false},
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

// X_TO_Y for every pair of these: the numbers, the bit strings, and TIME
// to and from the integers (as milliseconds).
const CFBDPinType::Type convertible[]
        = {CFBDPinType::Bool,  CFBDPinType::Byte,  CFBDPinType::Word,  CFBDPinType::Dword,
           CFBDPinType::Lword, CFBDPinType::Sint,  CFBDPinType::Int,   CFBDPinType::Dint,
           CFBDPinType::Lint,  CFBDPinType::Usint, CFBDPinType::Uint,  CFBDPinType::Udint,
           CFBDPinType::Ulint, CFBDPinType::Real,  CFBDPinType::Lreal, CFBDPinType::Time};

bool offersConversion(CFBDPinType::Type from, CFBDPinType::Type to)
{
    if (from == to)
        return false;
    // TIME goes only to and from the integers, as milliseconds.
    if (from == CFBDPinType::Time)
        return CFBDPinType::isInteger(to);
    if (to == CFBDPinType::Time)
        return CFBDPinType::isInteger(from);
    return true;
}

const std::vector<CFBDBlockType> &table()
{
    static const std::vector<CFBDBlockType> types = [] {
        std::vector<CFBDBlockType> built;
        built.reserve(sizeof entries / sizeof entries[0] + 256);
        const int conversions = 8;
        bool converted = false;
        for (const Entry &entry : entries) {
            // The conversions go between the selection and the variables.
            if (entry.category > conversions && !converted) {
                converted = true;
                for (CFBDPinType::Type from : convertible) {
                    for (CFBDPinType::Type to : convertible) {
                        if (!offersConversion(from, to))
                            continue;
                        CFBDBlockType type;
                        type.typeName = CFBDPinType::name(from) + QLatin1String("_TO_")
                                + CFBDPinType::name(to);
                        type.category = QCoreApplication::translate("CFBDBlockLibrary",
                                                                    categoryNames[conversions]);
                        CFBDPin in;
                        in.name = QStringLiteral("IN");
                        in.type = from;
                        CFBDPin out;
                        out.name = QStringLiteral("OUT");
                        out.type = to;
                        type.inputs = {in};
                        type.outputs = {out};
                        built.push_back(type);
                    }
                }
            }
            CFBDBlockType type;
            type.typeName = QLatin1String(entry.typeName);
            type.category = QCoreApplication::translate("CFBDBlockLibrary",
                                                        categoryNames[entry.category]);
            type.kind = entry.kind;
            type.inputs = parsePins(entry.inputs);
            type.outputs = parsePins(entry.outputs);
            type.extensible = entry.extensible;
            if (entry.kind == V)
                type.elementKind = type.inputs.isEmpty() ? CFBDElement::InVariable
                                                         : CFBDElement::OutVariable;
            built.push_back(type);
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

QVector<const CFBDBlockType *> CFBDBlockLibrary::blocks(const QString &category)
{
    QVector<const CFBDBlockType *> found;
    for (const CFBDBlockType &type : table()) {
        if (category.isEmpty() || type.category == category)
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
