#ifndef CFBDSTRUCTMEMBERS_H
#define CFBDSTRUCTMEMBERS_H

#include "types/cfbdpintype.h"

#include <QtCore/qmap.h>
#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

struct CFBDProgram;

// A variable of a structure type runs as one variable per member ("S.A",
// "S.Inner.B", "S.List[1]"). A wire in a diagram that carries the whole
// structure carries all of them: this finds a structure's members among a
// compiled body's variables and pairs them with another's by their path.
class CFBDStructMembers
{
public:
    struct Member
    {
        // What follows the structure's name: ".A", ".Inner.B".
        QString path;
        CFBDPinType::Type type = CFBDPinType::Bool;
        int slot = -1;
        // The body's variable that holds it; -1 for a value in passing.
        int variable = -1;
    };
    // A structure at a pin or in a variable: its type as declared and its
    // members.
    struct Value
    {
        QString type;
        QVector<Member> members;
        bool isValid() const { return !type.isEmpty(); }
    };

    explicit CFBDStructMembers(const CFBDProgram &program);

    // The members of the variable name (as CFBDDiagram::structures names
    // it), of the type given.
    Value of(const QString &name, const QString &type) const;
    // An expression as the variables' names are written: "a [1,2] .b"
    // to "A[1, 2].B".
    static QString canonical(const QString &expression);
    static bool sameType(const Value &a, const Value &b);
    // The member of from at each path of to, false with the path of one
    // from lacks.
    static bool pair(const Value &from, const Value &to, QVector<int> *fromIndex, QString *missing);

private:
    const CFBDProgram &m_program;
    // Every variable by its name in upper case, sorted so that the members
    // of one structure lie together.
    QMap<QString, int> m_byName;
};

#endif // CFBDSTRUCTMEMBERS_H
