#ifndef CFBDSTSTATEMENT_H
#define CFBDSTSTATEMENT_H

#include "st/cfbdstexpression.h"

#include <memory>
#include <vector>

// One Structured Text statement as the parser builds it and the engine's
// ST compiler reads it; a body is a list of them. Which fields a statement
// uses depends on its kind, as noted at each.
struct CFBDStStatement
{
    using Expression = std::unique_ptr<CFBDStExpression>;
    using List = std::vector<std::unique_ptr<CFBDStStatement>>;

    enum Kind {
        // target := value.
        Assign,
        // value is the call: a function block instance (T1(IN := x)) or a
        // function whose result is dropped.
        Call,
        // branches: IF and each ELSIF; otherwise: ELSE.
        If,
        // value: the selector; branches with their labels; otherwise.
        Case,
        // target: the control variable; from, to, by (may be null); body.
        For,
        // branches[0]: the condition and the body.
        While,
        // body; value: the UNTIL condition.
        Repeat,
        Exit,
        Continue,
        Return,
        // A lone ';'.
        Empty
    };

    // A CASE label: a value, or a range when high is set.
    struct Label
    {
        Expression low;
        Expression high;
    };

    struct Branch
    {
        Expression condition;
        std::vector<Label> labels;
        List body;
    };

    Kind kind = Empty;
    int line = 0;
    int column = 0;
    Expression target;
    Expression value;
    Expression from;
    Expression to;
    Expression by;
    std::vector<Branch> branches;
    List body;
    List otherwise;
};

#endif // CFBDSTSTATEMENT_H
