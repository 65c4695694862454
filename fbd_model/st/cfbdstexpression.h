#ifndef CFBDSTEXPRESSION_H
#define CFBDSTEXPRESSION_H

#include <QtCore/qstring.h>

#include <memory>
#include <vector>

// One node of a Structured Text expression as the parser builds it and
// the engine's ST compiler reads it: a literal, a name, a member or array
// element, an operator with its operands or a call with its arguments.
// Each node keeps where it starts, for the messages of type errors.
struct CFBDStExpression
{
    enum Kind {
        Literal,
        // text: the variable's or instance's name as written.
        Name,
        // operands[0] is the instance or structure, text the member.
        Member,
        // operands[0] is the array, the rest its subscripts.
        Index,
        // text: "-", "NOT"; operands[0].
        Unary,
        // text: the operator in upper case ("+", "MOD", "AND", "<>");
        // operands[0] and [1].
        Binary,
        // text: the function's name; arguments.
        Call
    };

    // One argument of a call: positional (no name), formal input
    // (IN := x) or output (Q => y, value the variable written).
    struct Argument
    {
        QString name;
        bool output = false;
        std::unique_ptr<CFBDStExpression> value;
        int line = 0;
        int column = 0;
    };

    Kind kind = Literal;
    QString text;
    int line = 0;
    int column = 0;
    std::vector<std::unique_ptr<CFBDStExpression>> operands;
    std::vector<Argument> arguments;
};

#endif // CFBDSTEXPRESSION_H
