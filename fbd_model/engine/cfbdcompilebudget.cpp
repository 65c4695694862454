#include "engine/cfbdcompilebudget.h"

#include "rules/cfbdblocklibrary.h"
#include "st/cfbdstlexer.h"
#include "types/cfbdstringtype.h"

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
bool isSt(const CFBDDiagram &body)
{
    return body.language == QLatin1String("ST");
}

qint64 ownOperations(const CFBDDiagram &body)
{
    // A slot and a spare for each variable.
    qint64 count = 2 * qint64(body.variables.size());
    // An ST body makes at most a few instructions of each character.
    if (isSt(body))
        count = plus(count, 4 * qint64(body.text.size()));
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

std::vector<CFBDCompileBudget::Call> CFBDCompileBudget::calls(const CFBDDiagram &body)
{
    std::vector<Call> found;
    if (!isSt(body)) {
        for (const CFBDElement &e : body.elements) {
            if (callsBody(e))
                found.push_back({e.typeName, e.name});
        }
        return found;
    }
    // An ST body holds an instance for each variable of a function block
    // type, and compiles a function's body at each call of it.
    for (const CFBDVariable &v : body.variables) {
        CFBDPinType::Type elementary = CFBDPinType::Any;
        int length = 0;
        if (!CFBDPinType::fromName(v.type.trimmed(), &elementary)
            && !CFBDStringType::parse(v.type, &elementary, &length)
            && !CFBDBlockLibrary::find(v.type.trimmed().toUpper()))
            found.push_back({v.type.trimmed(), v.name});
    }
    std::vector<CFBDStToken> tokens;
    CFBDStError error;
    if (!CFBDStLexer::tokenize(body.text, &tokens, &error))
        return found;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind == CFBDStToken::Identifier && tokens[i + 1].isSymbol("(")
            && !CFBDBlockLibrary::find(tokens[i].text.toUpper()))
            found.push_back({tokens[i].text, tokens[i].text});
    }
    return found;
}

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
    for (const Call &e : calls(body)) {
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
        const std::vector<Call> here = calls(*at);
        const Call *heaviest = nullptr;
        qint64 most = -1;
        qint64 below = 0;
        for (const Call &e : here) {
            const auto known = m_costs.constFind(e.typeName);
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
