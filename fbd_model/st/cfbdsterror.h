#ifndef CFBDSTERROR_H
#define CFBDSTERROR_H

#include <QtCore/qstring.h>

// What is wrong with a Structured Text body and where: the line and column
// (from 1) in the body's text as the file holds it, so that a message
// leads the user to the place in the file or in the text view.
struct CFBDStError
{
    int line = 0;
    int column = 0;
    QString message;

    bool isSet() const { return !message.isEmpty(); }
    // "line 3, column 7: expected ';'".
    QString text() const
    {
        return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
    }
};

#endif // CFBDSTERROR_H
