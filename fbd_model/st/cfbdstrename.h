#ifndef CFBDSTRENAME_H
#define CFBDSTRENAME_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

// Renames a variable in Structured Text by its tokens, so that a comment,
// a string, a longer name that starts the same, a member after a dot
// ("T1.IN" for a rename of IN) and a formal parameter of a call
// ("TON_1(IN := x)") stay as they were, and every other use of the name,
// in any case, takes the new one. The rest of the text is kept byte for
// byte.
class FBD_MODEL_EXPORT CFBDStRename
{
public:
    // The text with the uses renamed; *count gets their number. Text the
    // lexer cannot read is returned as it is, with *count -1.
    static QString renamed(const QString &text, const QString &from, const QString &to,
                           int *count = nullptr);
    // The line of each use of name, as renamed() would find them.
    static QVector<int> lines(const QString &text, const QString &name);

private:
    // False when the lexer cannot read the text.
    static bool uses(const QString &text, const QString &name, QVector<int> *offsets,
                     QVector<int> *lines);
};

#endif // CFBDSTRENAME_H
