#ifndef CFBDSTLEXER_H
#define CFBDSTLEXER_H

#include "fbd_model_global.h"
#include "st/cfbdsterror.h"
#include "st/cfbdsttoken.h"

#include <vector>

// Cuts a Structured Text body into tokens: identifiers (any case, kept as
// written), the reserved words, literals whole with their type prefix
// (T#1s, 16#FF, INT#-5, 'it$'s') and operators, skipping blanks, the three
// kinds of comment (nested (* *), /* */ and //) and pragmas in braces. The
// parser then never looks at characters.
class FBD_MODEL_EXPORT CFBDStLexer
{
public:
    // False with *error at the first character that starts no token.
    static bool tokenize(const QString &text, std::vector<CFBDStToken> *tokens, CFBDStError *error);
    static bool isKeyword(const QString &upper);
};

#endif // CFBDSTLEXER_H
