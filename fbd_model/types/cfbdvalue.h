#ifndef CFBDVALUE_H
#define CFBDVALUE_H

#include "fbd_model_global.h"
#include "types/cfbdpintype.h"

#include <QtCore/qstring.h>

// One value of an elementary type, as the engine hands it out and takes it
// in: what a wire carries after a scan, what a variable is forced to. Times
// and dates count milliseconds (dates from 1970-01-01, times of day from
// midnight), the long ones (LTIME, LDATE, LTOD, LDT) nanoseconds; integers
// are held sign- or zero-extended to 64 bits, a CHAR or WCHAR as its code.
class FBD_MODEL_EXPORT CFBDValue
{
public:
    CFBDValue() = default;
    static CFBDValue ofBool(bool value);
    static CFBDValue ofInt(CFBDPinType::Type type, qint64 value);
    static CFBDValue ofReal(CFBDPinType::Type type, double value);
    static CFBDValue ofString(const QString &text);
    // Text of a string type: STRING or WSTRING.
    static CFBDValue ofText(CFBDPinType::Type type, const QString &text);
    // The type's default: FALSE, 0, 0.0, T#0ms, D#1970-01-01, ''.
    static CFBDValue defaultOf(CFBDPinType::Type type);

    // Reads an IEC literal ("TRUE", "42", "16#FF", "INT#-3", "3.5",
    // "T#1s300ms", "D#2024-05-01", "TOD#12:30:00", "DT#2024-05-01-12:30:00",
    // "'text'", "LTIME#1d2h", "LTOD#12:30:00.000000001", "\"wide $0041\"",
    // "CHAR#'A'") as the given type. False, with *error saying why, when the
    // text is no literal of that type or lies outside its range.
    static bool fromLiteral(const QString &text, CFBDPinType::Type type, CFBDValue *value,
                            QString *error = nullptr);
    // The type a literal names by its own form, as far as it does: a plain
    // integer reads as DINT and a plain real as LREAL. False when it is no
    // literal at all.
    static bool literalType(const QString &text, CFBDPinType::Type *type);

    bool isValid() const { return m_valid; }
    CFBDPinType::Type type() const { return m_type; }
    bool toBool() const { return m_int != 0; }
    // Integers, bit strings, times and dates; a ULINT above the signed range
    // comes out wrapped.
    qint64 toInt() const { return m_int; }
    quint64 toUnsigned() const { return quint64(m_int); }
    double toReal() const { return m_real; }
    QString toText() const { return m_text; }
    // The value in IEC literal form: TRUE, 42, 3.5, T#300ms, 'text'.
    QString toLiteral() const;

    bool operator==(const CFBDValue &other) const;
    bool operator!=(const CFBDValue &other) const { return !(*this == other); }

private:
    CFBDPinType::Type m_type = CFBDPinType::Bool;
    bool m_valid = false;
    qint64 m_int = 0;
    double m_real = 0;
    QString m_text;
};

#endif // CFBDVALUE_H
