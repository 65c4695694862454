#ifndef CFBDCOMPILEBUDGET_H
#define CFBDCOMPILEBUDGET_H

#include "engine/cfbdengine.h"

#include <QtCore/qhash.h>

#include <vector>

// What a program may cost before it is compiled. Every instance of a
// function block of the project is a program of its own, so blocks that
// each hold a few instances of the next multiply: a file of a few
// kilobytes can ask for millions of instances, and compiling them would
// take the host's memory and minutes. The budget counts instances, the
// operations and slots they would need, and the depth of nesting, from
// each body once (the counts of a type are kept, not recounted per
// instance), so that such a program is refused, with the path that
// multiplies, in time linear in the bodies read and before anything is
// allocated for it. It also keeps what the resolver answered, so that each
// type's body is asked for once however many instances it has.
class CFBDCompileBudget
{
public:
    // Bodies compiled in all: the program and every instance below it.
    static const int maxInstances = 10000;
    // An upper bound of the operations and value slots of all of them.
    static const qint64 maxOperations = 4000000;
    // The program is depth 0; no body deeper than this less one is run.
    static const int maxCallDepth = 16;

    explicit CFBDCompileBudget(const CFBDEngine::Resolver &resolver);

    // False, with *error naming the path that explodes ("Main.a → FB1.b:
    // more than 10000 instances"), when the program is beyond the budget.
    bool admits(const CFBDDiagram &program, QString *error);
    // The body of a type of the project, asked of the resolver once;
    // nullptr, with *reason when the resolver gave one, when there is none.
    const CFBDDiagram *body(const QString &typeName, QString *reason);
    // Whether there is a project to ask: a body made in code has none.
    bool hasResolver() const { return bool(m_resolver); }
    // Whether the element is a block that calls a body of the project.
    static bool callsBody(const CFBDElement &element);

private:
    // A body the body asks for: an FBD block or, in ST, an instance
    // declared or a function called; name is what the path shows.
    struct Call
    {
        QString typeName;
        QString name;
    };
    static std::vector<Call> calls(const CFBDDiagram &body);

    struct Resolved
    {
        bool found = false;
        CFBDDiagram body;
        QString reason;
    };
    // What a body costs with everything below it, counted once per type.
    struct Cost
    {
        qint64 instances = 1;
        qint64 operations = 0;
        // Levels of bodies below it.
        int height = 0;
    };
    enum Measure { Instances, Operations, Height };

    void cost(const CFBDDiagram &body, int depth, Cost *total);
    QString path(const CFBDDiagram &program, Measure measure);
    static qint64 measured(const Cost &cost, Measure measure);

    CFBDEngine::Resolver m_resolver;
    QHash<QString, Resolved> m_bodies;
    QHash<QString, Cost> m_costs;
};

#endif // CFBDCOMPILEBUDGET_H
