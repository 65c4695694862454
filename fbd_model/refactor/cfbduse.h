#ifndef CFBDUSE_H
#define CFBDUSE_H

#include <QtCore/qstring.h>

// One place a name is used or declared, as Where Used lists it: which body,
// which element of an FBD body (or which line of an ST body), and what it
// says there.
struct CFBDUse
{
    enum Kind { Declaration, Element, TextLine };

    Kind kind = Element;
    // An index into CFBDProject::bodies(); the open body's for a diagram
    // without a project.
    int body = -1;
    qint64 elementId = -1;
    int line = 0;
    // "Main", "Main.Reset (action)".
    QString bodyTitle;
    // The element's name or type, the declaration's section and type.
    QString text;
};

#endif // CFBDUSE_H
