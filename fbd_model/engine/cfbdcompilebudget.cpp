#include "engine/cfbdcompilebudget.h"

#include "rules/cfbdblocklibrary.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstringlist.h>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDEngine", text);
}

// Counts stop growing just past the largest budget, so that no sum of them
// overflows however the bodies multiply.
const qint64 ceiling = CFBDCompileBudget::maxOperations + 1;

qint64 plus(qint64 a, qint64 b)
{
    return std::min(ceiling, a + b);
}

// What the compiler may make of one element at most: its operation, and a
// conversion, a negation and an edge for each input, a negation and a
// store for each output, each with a slot.
qint64 ownOperations(const CFBDDiagram &body)
{
    // A slot and a spare for each variable.
    qint64 count = 2 * qint64(body.variables.size());
    for (const CFBDElement &e : body.elements)
        count = plus(count, 1 + 3 * qint64(e.inputs.size()) + 2 * qint64(e.outputs.size()));
    return count;
}

QString bodyName(const CFBDDiagram &body, const QString &fallback)
{
    if (!body.pouName.isEmpty())
        return body.pouName;
    return body.name.isEmpty() ? fallback : body.name;
}

} // namespace

CFBDCompileBudget::CFBDCompileBudget(const CFBDEngine::Resolver &resolver)
    : m_resolver(resolver) { }

bool CFBDCompileBudget::callsBody(const CFBDElement &element)
{
    if (element.kind != CFBDElement::Block)
        return false;
    const CFBDBlockType *library = CFBDBlockLibrary::find(element.typeName);
    return !library || library->kind == CFBDBlockType::Variable;
}

const CFBDDiagram *CFBDCompileBudget::body(const QString &typeName, QString *reason)
{
    auto it = m_bodies.find(typeName);
    if (it == m_bodies.end()) {
        Resolved resolved;
        resolved.found = m_resolver && m_resolver(typeName, &resolved.body, &resolved.reason);
        it = m_bodies.insert(typeName, resolved);
    }
    if (!it->found && reason)
        *reason = it->reason;
    return it->found ? &it->body : nullptr;
}

void CFBDCompileBudget::cost(const CFBDDiagram &body, int depth, Cost *total)
{
    Cost sum;
    sum.operations = ownOperations(body);
    for (const CFBDElement &e : body.elements) {
        if (!callsBody(e))
            continue;
        const CFBDDiagram *inner = this->body(e.typeName, nullptr);
        // A type the project does not have: the compiler says so.
        if (!inner)
            continue;
        // As the compiler would, no deeper: the program is refused anyway.
        if (depth + 1 >= maxCallDepth) {
            sum.height = maxCallDepth;
            continue;
        }
        auto known = m_costs.constFind(e.typeName);
        if (known == m_costs.constEnd()) {
            Cost below;
            cost(*inner, depth + 1, &below);
            known = m_costs.insert(e.typeName, below);
        }
        sum.instances = plus(sum.instances, known->instances);
        sum.operations = plus(sum.operations, known->operations);
        sum.height = std::max(sum.height, known->height + 1);
    }
    *total = sum;
}

qint64 CFBDCompileBudget::measured(const Cost &cost, Measure measure)
{
    switch (measure) {
    case Instances:
        return cost.instances;
    case Operations:
        return cost.operations;
    case Height:
        break;
    }
    return cost.height;
}

QString CFBDCompileBudget::path(const CFBDDiagram &program, Measure measure)
{
    QStringList hops;
    const CFBDDiagram *at = &program;
    QString name = bodyName(program, tr("the program"));
    for (int level = 0; level < maxCallDepth; ++level) {
        const CFBDElement *heaviest = nullptr;
        qint64 most = -1;
        qint64 below = 0;
        for (const CFBDElement &e : at->elements) {
            const auto known = callsBody(e) ? m_costs.constFind(e.typeName) : m_costs.constEnd();
            if (known == m_costs.constEnd())
                continue;
            below = plus(below, known->operations);
            if (measured(*known, measure) > most) {
                most = measured(*known, measure);
                heaviest = &e;
            }
        }
        // A body that is large on its own is where the operations are.
        if (!heaviest || (measure == Operations && below < ownOperations(*at)))
            break;
        hops << QStringLiteral("%1.%2").arg(
                name, heaviest->name.trimmed().isEmpty() ? heaviest->typeName : heaviest->name);
        at = &m_bodies[heaviest->typeName].body;
        name = bodyName(*at, heaviest->typeName);
    }
    if (hops.isEmpty())
        hops << name;
    return hops.join(QStringLiteral(" \u2192 "));
}

bool CFBDCompileBudget::admits(const CFBDDiagram &program, QString *error)
{
    m_costs.clear();
    Cost total;
    cost(program, 0, &total);
    QString what;
    if (total.height >= maxCallDepth)
        what = tr("%1: calls nested more than %2 deep")
                       .arg(path(program, Height))
                       .arg(maxCallDepth - 1);
    else if (total.instances > maxInstances)
        what = tr("%1: more than %2 instances").arg(path(program, Instances)).arg(maxInstances);
    else if (total.operations > maxOperations)
        what = tr("%1: more than %2 operations").arg(path(program, Operations)).arg(maxOperations);
    if (what.isEmpty())
        return true;
    if (error)
        *error = what;
    return false;
}
