#ifndef CFBDSTPARSER_H
#define CFBDSTPARSER_H

#include "fbd_model_global.h"
#include "st/cfbdsterror.h"
#include "st/cfbdststatement.h"

// Reads a Structured Text body (the statements of a POU; its variables
// come from the POU's interface) into statements and expressions, by
// recursive descent over the grammar of IEC 61131-3: each precedence
// level of the expression grammar is one function, from OR at the bottom
// to unary operators, ** above them and calls and parentheses at the top.
// The engine's ST compiler works on what it returns.
class FBD_MODEL_EXPORT CFBDStParser
{
public:
    // False with *error at the first token that does not fit.
    static bool parse(const QString &text, CFBDStStatement::List *body, CFBDStError *error);
    static bool parseExpression(const QString &text, std::unique_ptr<CFBDStExpression> *expression,
                                CFBDStError *error);
    // The expression with every operation in parentheses, "(A + (B * C))",
    // so that a reader (or a test) sees how it was grouped.
    static QString toText(const CFBDStExpression &expression);
};

#endif // CFBDSTPARSER_H
