#ifndef CFBDPROBLEM_H
#define CFBDPROBLEM_H

#include <QtCore/qstring.h>

// One finding of the diagram check, for the problems panel and the marks on
// the canvas. elementId is the element it is about, or -1 when it is about
// the diagram as a whole (a declaration, say).
struct CFBDProblem
{
    enum Severity { Error, Warning };

    Severity severity = Error;
    qint64 elementId = -1;
    QString text;

    bool operator==(const CFBDProblem &other) const
    {
        return severity == other.severity && elementId == other.elementId && text == other.text;
    }
    bool operator!=(const CFBDProblem &other) const { return !(*this == other); }
};

#endif // CFBDPROBLEM_H
