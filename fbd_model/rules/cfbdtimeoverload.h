#ifndef CFBDTIMEOVERLOAD_H
#define CFBDTIMEOVERLOAD_H

#include "fbd_model_global.h"
#include "types/cfbdpintype.h"

#include <QtCore/qstring.h>

// ADD, SUB, MUL and DIV are declared for numbers, and IEC 61131-3 (table of
// the time functions) overloads them for durations and dates: ADD(TOD, TIME)
// is ADD_TOD_TIME, SUB(DT, DT) is SUB_DT_DT, MUL(TIME, ANY_NUM) is MUL_TIME.
// One table of those forms, so that wiring, Check Diagram and both compilers
// settle a block the same way. Inputs are named by their place: the first,
// the second (and every further input of an extensible block), the result.
class FBD_MODEL_EXPORT CFBDTimeOverload
{
public:
    // Further: IN3 and on of an extensible block.
    enum Role { First, Second, Further, Result };

    // Whether the block type has forms for durations and dates.
    static bool isOverloaded(const QString &typeName);
    // The role of a pin by its name: IN1 the first, IN2 the second, OUT
    // (any output) the result, any other input a further one.
    static Role roleOf(const QString &pinName, bool output);
    // The function a block stands for with inputs of these types (Any, or a
    // generic group, for an input not known yet): the first form that
    // takes them, when one of them is a duration or a date; empty when the
    // block computes on numbers or no form fits.
    static QString function(const QString &typeName, CFBDPinType::Type first,
                            CFBDPinType::Type second);
    // The first form whose result is of this type, for a block that only
    // what it feeds types; empty when none is.
    static QString functionGiving(const QString &typeName, CFBDPinType::Type result);
    // The type a pin has in every form that fits the known types, when
    // these name a duration or date and the forms agree; Any otherwise.
    static CFBDPinType::Type typeAt(const QString &typeName, Role role, CFBDPinType::Type first,
                                    CFBDPinType::Type second);
    // Whether the function adds the further inputs of an extensible ADD as
    // well: ADD_TIME and ADD_LTIME do, the others take two inputs.
    static bool sumsFurtherInputs(const QString &function);
    // Whether a form of time arithmetic takes a value of type at the pin,
    // the other inputs being what they are known as.
    static bool admits(const QString &typeName, Role role, CFBDPinType::Type type,
                       CFBDPinType::Type first, CFBDPinType::Type second);
};

#endif // CFBDTIMEOVERLOAD_H
