#include "rules/cfbddiagramcheck.h"

#include "document/cfbdproject.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbddeclarationrules.h"
#include "rules/cfbdidentifier.h"
#include "rules/cfbdwiringrule.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDDiagramCheck", text);
}

// IEC names are not case sensitive.
QString key(const QString &name)
{
    return name.trimmed().toUpper();
}

bool isLiteral(const QString &expression)
{
    const QString text = expression.trimmed();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    return first.isDigit() || first == QLatin1Char('\'') || first == QLatin1Char('"')
            || ((first == QLatin1Char('-') || first == QLatin1Char('+')) && text.size() > 1
                && text.at(1).isDigit())
            || text.contains(QLatin1Char('#')) || key(text) == QLatin1String("TRUE")
            || key(text) == QLatin1String("FALSE");
}

// The variable a plain reference names: "x", "fb.Q", "a[3]" -> x, fb, a.
// Empty for a literal or anything else.
QString referencedName(const QString &expression)
{
    const QString text = expression.trimmed();
    if (isLiteral(text))
        return QString();
    int end = 0;
    while (end < text.size()
           && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
        ++end;
    const QString root = text.left(end);
    if (end < text.size() && text.at(end) != QLatin1Char('.') && text.at(end) != QLatin1Char('['))
        return QString();
    return CFBDIdentifier::isValid(root) ? root : QString();
}

QString describe(const CFBDElement &element)
{
    switch (element.kind) {
    case CFBDElement::Block:
        return element.name.isEmpty()
                ? QStringLiteral("%1 (%2)").arg(element.typeName).arg(element.localId)
                : element.name;
    case CFBDElement::Return:
        return QStringLiteral("RETURN (%1)").arg(element.localId);
    default:
        break;
    }
    return element.name.trimmed().isEmpty() ? QString::number(element.localId)
                                            : element.name.trimmed();
}

class Checker
{
public:
    Checker(const CFBDDiagram &diagram, const std::atomic<bool> *stop) : d(diagram), m_stop(stop)
    {
        for (const CFBDVariable &variable : d.variables)
            declared.insert(key(variable.name), &variable);
        // A function's body writes its result into the variable named after
        // it, which the return type declares rather than a variable list.
        if (d.pouType == QLatin1String("function") && !d.pouName.isEmpty()
            && !declared.contains(key(d.pouName))) {
            result.name = d.pouName;
            result.type = d.returnType;
            const CFBDBlockType *own = d.project ? d.project->blockType(d.pouName) : nullptr;
            if (result.type.isEmpty() && own && !own->outputs.isEmpty())
                result.type = CFBDPinType::name(own->outputs.first().type);
            result.section = CFBDVariable::Output;
            declared.insert(key(result.name), &result);
        }
    }

    QVector<CFBDProblem> run()
    {
        declarations();
        for (const CFBDElement &element : d.elements) {
            if (stopped())
                return {};
            checkElement(element);
        }
        wires();
        if (stopped())
            return {};
        sameNames();
        writtenTwice();
        loops();
        if (stopped())
            return {};
        std::stable_sort(problems.begin(), problems.end(),
                         [](const CFBDProblem &a, const CFBDProblem &b) {
                             return a.elementId < b.elementId;
                         });
        return problems;
    }

private:
    bool stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }
    void add(CFBDProblem::Severity severity, qint64 id, const QString &text)
    {
        problems.append(CFBDProblem {severity, id, text});
    }
    bool connected(const CFBDElement &element, int input) const
    {
        return element.inputs.at(input).foreignRefId >= 0
                || d.wireInto(element.localId, input) >= 0;
    }
    const CFBDVariable *declaration(const QString &name) const
    {
        return declared.value(key(name), nullptr);
    }
    // The type a variable element carries: its declaration's, if the
    // editor knows that type, else its pin's.
    CFBDPinType::Type typeOf(const CFBDElement &element, const CFBDPin &pin) const
    {
        if (element.kind == CFBDElement::Block)
            return pin.type;
        CFBDPinType::Type type = pin.type;
        const QString name = element.name.trimmed();
        if (const CFBDVariable *variable = declaration(name)) {
            if (key(variable->name) == key(name))
                CFBDPinType::fromName(variable->type, &type);
        }
        return type;
    }

    // The type the wiring rule sees at a pin where it says more than the
    // declaration.
    CFBDPinType::Type narrowest(CFBDPinType::Type declared, const CFBDPinRef &pin) const
    {
        const CFBDPinType::Type bound = CFBDWiringRule::typeAt(d, pin);
        return CFBDPinType::isGeneric(declared) && !CFBDPinType::isGeneric(bound) ? bound
                                                                                  : declared;
    }

    void declarations();
    void checkElement(const CFBDElement &element);
    void checkBlock(const CFBDElement &element);
    void checkVariable(const CFBDElement &element);
    void checkName(const CFBDElement &element, const QString &what);
    void wires();
    void sameNames();
    void writtenTwice();
    void loops();

    const CFBDDiagram &d;
    const std::atomic<bool> *m_stop;
    QHash<QString, const CFBDVariable *> declared;
    QVector<CFBDProblem> problems;
    CFBDVariable result;
};

void Checker::declarations()
{
    QHash<QString, int> seen;
    for (const CFBDVariable &variable : d.variables) {
        const QString why = CFBDIdentifier::check(variable.name);
        if (!why.isEmpty())
            add(CFBDProblem::Error, -1,
                tr("The variable name \"%1\" is not valid: %2").arg(variable.name, why));
        if (++seen[key(variable.name)] == 2)
            add(CFBDProblem::Error, -1, tr("%1 is declared more than once").arg(variable.name));
        // A value the file's author typed with a unit or a typo ("0.5 ft")
        // would stop every compiler; say so here rather than at Run.
        const QString value = CFBDDeclarationRules::checkInitialValue(variable, d);
        if (!value.isEmpty())
            add(CFBDProblem::Error, -1, value);
    }
}

void Checker::checkName(const CFBDElement &element, const QString &what)
{
    const QString why = CFBDIdentifier::check(element.name);
    if (!why.isEmpty())
        add(CFBDProblem::Error, element.localId,
            tr("The %1 \"%2\" is not valid: %3").arg(what, element.name, why));
}

void Checker::checkElement(const CFBDElement &element)
{
    switch (element.kind) {
    case CFBDElement::Block:
        checkBlock(element);
        break;
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        checkVariable(element);
        break;
    case CFBDElement::Connector:
    case CFBDElement::Continuation: {
        const bool connector = element.kind == CFBDElement::Connector;
        checkName(element, connector ? tr("connector name") : tr("continuation name"));
        const CFBDElement::Kind partner
                = connector ? CFBDElement::Continuation : CFBDElement::Connector;
        const bool paired = std::any_of(
                d.elements.cbegin(), d.elements.cend(), [&](const CFBDElement &other) {
                    return other.kind == partner && key(other.name) == key(element.name);
                });
        if (connector && !element.inputs.isEmpty() && !connected(element, 0))
            add(CFBDProblem::Warning, element.localId,
                tr("Connector %1 has nothing wired into it").arg(describe(element)));
        if (!paired && connector)
            add(CFBDProblem::Warning, element.localId,
                tr("Connector %1 has no continuation").arg(describe(element)));
        else if (!paired)
            add(CFBDProblem::Error, element.localId,
                tr("Continuation %1 has no connector to take its value from")
                        .arg(describe(element)));
        break;
    }
    case CFBDElement::Jump: {
        const bool found = std::any_of(
                d.elements.cbegin(), d.elements.cend(), [&](const CFBDElement &other) {
                    return other.kind == CFBDElement::Label && key(other.name) == key(element.name);
                });
        if (!found)
            add(CFBDProblem::Error, element.localId,
                tr("Jump to %1: there is no such label").arg(describe(element)));
        break;
    }
    case CFBDElement::Label:
        checkName(element, tr("label"));
        break;
    case CFBDElement::Comment:
    case CFBDElement::Return:
        break;
    }
}

void Checker::checkBlock(const CFBDElement &element)
{
    const CFBDBlockType *type = CFBDBlockLibrary::find(element.typeName);
    // The project's own functions and function blocks are known types too.
    if ((!type || type->kind == CFBDBlockType::Variable) && d.project)
        type = d.project->blockType(element.typeName);
    if (!type || type->kind == CFBDBlockType::Variable)
        add(CFBDProblem::Warning, element.localId,
            tr("Unknown block type %1").arg(element.typeName));
    if (!element.name.isEmpty()) {
        checkName(element, tr("instance name"));
        if (!d.variables.isEmpty() && CFBDIdentifier::isValid(element.name)) {
            const CFBDVariable *variable = declaration(element.name);
            if (!variable)
                add(CFBDProblem::Error, element.localId,
                    tr("The instance %1 of %2 is not declared")
                            .arg(element.name, element.typeName));
            else if (key(variable->type) != key(element.typeName))
                add(CFBDProblem::Error, element.localId,
                    tr("The instance %1 is declared as %2, not %3")
                            .arg(element.name, variable->type, element.typeName));
        }
    } else if (type && type->kind == CFBDBlockType::FunctionBlock) {
        add(CFBDProblem::Error, element.localId,
            tr("The %1 block %2 has no instance name").arg(element.typeName).arg(element.localId));
    }
    for (int i = 0; i < element.inputs.size(); ++i) {
        const CFBDPin &pin = element.inputs.at(i);
        if (pin.hidden || connected(element, i))
            continue;
        // An in-out pin is the variable itself, so it must be given one. A
        // function's inputs have no value of their own; a function block's
        // keep their last one, and EN defaults to TRUE.
        if (pin.inOut)
            add(CFBDProblem::Error, element.localId,
                tr("The in-out %1 of %2 is not connected").arg(pin.name, describe(element)));
        else if (type && type->kind == CFBDBlockType::Function
                 && key(pin.name) != QLatin1String("EN"))
            add(CFBDProblem::Error, element.localId,
                tr("The input %1 of %2 is not connected").arg(pin.name, describe(element)));
    }
}

void Checker::checkVariable(const CFBDElement &element)
{
    const QString expression = element.name.trimmed();
    if (expression.isEmpty()) {
        add(CFBDProblem::Error, element.localId,
            tr("A variable without a name (%1)").arg(element.localId));
        return;
    }
    const bool written = element.kind != CFBDElement::InVariable;
    if (written && !element.inputs.isEmpty() && !connected(element, 0))
        add(CFBDProblem::Warning, element.localId, tr("Nothing is wired into %1").arg(expression));
    if (written && isLiteral(expression))
        add(CFBDProblem::Error, element.localId,
            tr("The constant %1 cannot be written").arg(expression));
    if (d.variables.isEmpty())
        return;
    const QString name = referencedName(expression);
    if (name.isEmpty())
        return;
    const CFBDVariable *variable = declaration(name);
    if (!variable) {
        add(CFBDProblem::Error, element.localId, tr("%1 is not declared").arg(name));
        return;
    }
    if (written && variable->constant && key(name) == key(expression))
        add(CFBDProblem::Error, element.localId,
            tr("%1 is declared constant and cannot be written").arg(name));
}

void Checker::wires()
{
    for (const CFBDWire &wire : d.wires) {
        if (stopped())
            return;
        const CFBDElement *from = d.element(wire.fromId);
        const CFBDElement *to = d.element(wire.toId);
        if (!from || !to || wire.fromPin < 0 || wire.fromPin >= from->outputs.size()
            || wire.toPin < 0 || wire.toPin >= to->inputs.size()) {
            add(CFBDProblem::Error, to ? wire.toId : wire.fromId,
                tr("A wire ends at a pin that does not exist"));
            continue;
        }
        const CFBDPin &out = from->outputs.at(wire.fromPin);
        const CFBDPin &in = to->inputs.at(wire.toPin);
        // Judged as wiring judges a new wire, so that a generic input is
        // held to what its block's other inputs bind it to.
        const CFBDPinRef source {wire.fromId, true, wire.fromPin};
        const CFBDPinRef sink {wire.toId, false, wire.toPin};
        if (!CFBDWiringRule::typesFit(d, source, sink)) {
            const CFBDPinType::Type fromType = narrowest(typeOf(*from, out), source);
            const CFBDPinType::Type toType = narrowest(typeOf(*to, in), sink);
            const QString source = out.name.isEmpty()
                    ? describe(*from)
                    : describe(*from) + QLatin1Char('.') + out.name;
            const QString target = in.name.isEmpty() ? describe(*to)
                                                     : describe(*to) + QLatin1Char('.') + in.name;
            add(CFBDProblem::Error, wire.toId,
                tr("The types do not fit: %1 is %2, %3 takes %4")
                        .arg(source, CFBDPinType::name(fromType), target,
                             CFBDPinType::name(toType)));
        }
    }
}

void Checker::sameNames()
{
    // Block instances, connectors and labels each need a name of their own.
    auto duplicates = [this](CFBDElement::Kind kind, const QString &text) {
        QHash<QString, QVector<qint64>> byName;
        for (const CFBDElement &element : d.elements) {
            if (element.kind == kind && !element.name.trimmed().isEmpty())
                byName[key(element.name)].append(element.localId);
        }
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            for (qint64 id : it.value())
                add(CFBDProblem::Error, id, text.arg(d.element(id)->name).arg(it.value().size()));
        }
    };
    duplicates(CFBDElement::Block, tr("%2 instances are named %1"));
    duplicates(CFBDElement::Connector, tr("%2 connectors are named %1"));
    duplicates(CFBDElement::Label, tr("%2 labels are named %1"));
}

void Checker::writtenTwice()
{
    QHash<QString, QVector<qint64>> writers;
    for (const CFBDElement &element : d.elements) {
        if ((element.kind == CFBDElement::OutVariable || element.kind == CFBDElement::InOutVariable)
            && !element.inputs.isEmpty() && connected(element, 0)
            && !element.name.trimmed().isEmpty()) {
            QString name = key(element.name);
            name.remove(QLatin1Char(' '));
            writers[name].append(element.localId);
        }
    }
    for (auto it = writers.cbegin(); it != writers.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        for (qint64 id : it.value())
            add(CFBDProblem::Warning, id,
                tr("%1 is written %2 times; the last one wins")
                        .arg(d.element(id)->name.trimmed())
                        .arg(it.value().size()));
    }
}

void Checker::loops()
{
    // Strongly connected parts of the graph of wires, connectors joined to
    // their continuations, found without recursion.
    QVector<qint64> ids = d.elements.keys().toVector();
    QHash<qint64, int> index;
    for (int i = 0; i < ids.size(); ++i)
        index.insert(ids.at(i), i);
    const int n = int(ids.size());
    QVector<QVector<int>> next(n);
    QVector<bool> onItself(n, false);
    for (const CFBDWire &wire : d.wires) {
        const int a = index.value(wire.fromId, -1), b = index.value(wire.toId, -1);
        if (a < 0 || b < 0)
            continue;
        next[a].append(b);
        if (a == b) {
            onItself[a] = true;
        }
    }
    QHash<QString, QVector<int>> continuations;
    for (int i = 0; i < n; ++i) {
        const CFBDElement &element = d.elements.value(ids.at(i));
        if (element.kind == CFBDElement::Continuation)
            continuations[key(element.name)].append(i);
    }
    for (int i = 0; i < n; ++i) {
        const CFBDElement &element = d.elements.value(ids.at(i));
        if (element.kind == CFBDElement::Connector)
            next[i] += continuations.value(key(element.name));
    }

    QVector<int> order(n, -1), low(n, 0), stack;
    QVector<bool> onStack(n, false);
    int counter = 0;
    QVector<QVector<int>> parts;
    for (int root = 0; root < n; ++root) {
        if (order[root] >= 0)
            continue;
        QVector<QPair<int, int>> work {{root, 0}};
        order[root] = low[root] = counter++;
        stack.append(root);
        onStack[root] = true;
        while (!work.isEmpty()) {
            const int v = work.last().first;
            int &edge = work.last().second;
            if (edge < next[v].size()) {
                const int w = next[v].at(edge++);
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.append(w);
                    onStack[w] = true;
                    work.append({w, 0});
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            work.removeLast();
            if (!work.isEmpty())
                low[work.last().first] = std::min(low[work.last().first], low[v]);
            if (low[v] == order[v]) {
                QVector<int> part;
                int w = -1;
                do {
                    w = stack.takeLast();
                    onStack[w] = false;
                    part.append(w);
                } while (w != v);
                if (part.size() > 1 || onItself[v])
                    parts.append(part);
            }
        }
    }

    for (QVector<int> part : qAsConst(parts)) {
        std::sort(part.begin(), part.end());
        bool broken = true;
        bool throughVariable = false;
        QStringList names;
        for (int i : qAsConst(part)) {
            const CFBDElement &element = d.elements.value(ids.at(i));
            // A variable in the loop holds the value from one scan to the
            // next: an explicit feedback variable.
            if (element.kind == CFBDElement::InOutVariable)
                throughVariable = true;
            if (element.kind == CFBDElement::Block) {
                names << describe(element);
                broken = broken && element.executionOrderId > 0;
            }
        }
        if (throughVariable || broken)
            continue;
        add(CFBDProblem::Warning, ids.at(part.first()),
            tr("Feedback loop through %1 with no feedback variable or execution order to "
               "break it")
                    .arg(names.join(QStringLiteral(", "))));
    }
}

} // namespace

QVector<CFBDProblem> CFBDDiagramCheck::check(const CFBDDiagram &diagram)
{
    const CFBDWiringRule::Batch bindings(diagram);
    return Checker(diagram, nullptr).run();
}

QVector<CFBDProblem> CFBDDiagramCheck::check(const CFBDDiagram &diagram,
                                             const std::atomic<bool> &stop)
{
    const CFBDWiringRule::Batch bindings(diagram);
    return Checker(diagram, &stop).run();
}
