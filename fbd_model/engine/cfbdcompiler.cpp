#include "engine/cfbdcompiler.h"

#include "engine/cfbdcompilebudget.h"
#include "engine/cfbddeclaredtype.h"
#include "engine/cfbdprogram.h"
#include "engine/cfbdstcompiler.h"
#include "engine/cfbdstructmembers.h"
#include "engine/library/cfbdbistablesandedges.h"
#include "engine/library/cfbdbitlogic.h"
#include "engine/library/cfbdconversion.h"
#include "engine/library/cfbdselection.h"
#include "engine/library/cfbdstandardlibrary.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdidentifier.h"
#include "rules/cfbdtimeoverload.h"
#include "types/cfbdstringtype.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qset.h>

#include <algorithm>
#include <memory>
#include <queue>
#include <set>

namespace {

using T = CFBDPinType;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDEngine", text);
}

// An output of an element: where an input's value comes from.
struct Source
{
    qint64 id = -1;
    int pin = -1;
    bool isValid() const { return id >= 0; }
};

// What the compiler learns of one element on the way.
struct Node
{
    const CFBDElement *element = nullptr;
    const CFBDBlockType *library = nullptr;
    // A function or function block of the project.
    bool user = false;
    // A block of a type nothing here knows: its outputs are variables
    // that hold what the user sets.
    bool stub = false;
    CFBDDiagram body;
    // A variable element: which variable, or the literal it holds.
    int variable = -1;
    bool literal = false;
    QString literalText;
    // Runs as an operation (blocks, writing variables, negated reads).
    bool runs = false;
    // Resolved sources of the element's inputs.
    QVector<Source> sources;
    // For an instance member (inVariable "T1.Q") or a continuation: the
    // output it stands for.
    Source alias;
    QVector<T::Type> outTypes;
    QVector<int> outSlots;
    QVector<int> inSlots;
    // The member of the generic group the block computes with.
    T::Type group = T::Any;
    // An extensible ADD that became ADD_TIME or ADD_LTIME: its further
    // inputs are added too.
    bool sumsFurtherInputs = false;
    int order = -1;
    // Outputs that carry a whole structure, by pin: a structure's variable
    // element (and what its input writes), a structure a call gives.
    QHash<int, CFBDStructMembers::Value> structOut;
};

bool elementary(T::Type type)
{
    return !T::isGeneric(type);
}

// The compiling of one body, in the steps run() takes. A block calling a
// function or function block of the project compiles that body with a
// BodyCompiler of its own, one level deeper.
struct BodyCompiler
{
    const CFBDDiagram &diagram;
    // The bodies of the project's types, each asked for once.
    CFBDCompileBudget &bodies;
    CFBDProgram &p;
    int depth;
    // For a function: the caller's return type.
    T::Type returnType = T::Any;
    QString error;
    QMap<qint64, Node> nodes;
    QHash<QString, qint64> connectors;
    QHash<QString, qint64> instances;
    QHash<int, int> defaults;
    // The wires at each element, in the diagram's order: typing asks an
    // element for its wires, which a walk over all of them would make
    // quadratic in a large diagram.
    mutable QHash<qint64, QVector<int>> wiresAt;
    mutable bool wiresIndexed = false;
    std::unique_ptr<CFBDStructMembers> members;

    BodyCompiler(const CFBDDiagram &d, CFBDCompileBudget &b, CFBDProgram &program, int level)
        : diagram(d), bodies(b), p(program), depth(level)
    {
    }

    const QVector<int> &wiresOf(qint64 elementId) const
    {
        if (!wiresIndexed) {
            for (int k = 0; k < diagram.wires.size(); ++k) {
                const CFBDWire &w = diagram.wires.at(k);
                wiresAt[w.fromId].append(k);
                if (w.toId != w.fromId)
                    wiresAt[w.toId].append(k);
            }
            wiresIndexed = true;
        }
        static const QVector<int> none;
        const auto it = wiresAt.constFind(elementId);
        return it == wiresAt.constEnd() ? none : it.value();
    }

    QString where(const CFBDElement &e) const
    {
        QString text;
        switch (e.kind) {
        case CFBDElement::Block:
            text = tr("block %1 (%2)").arg(e.localId).arg(e.typeName);
            break;
        case CFBDElement::InVariable:
        case CFBDElement::OutVariable:
        case CFBDElement::InOutVariable:
            text = tr("variable element %1 (%2)").arg(e.localId).arg(e.name);
            break;
        default:
            text = tr("element %1").arg(e.localId);
            break;
        }
        if (depth > 0 && !diagram.pouName.isEmpty())
            text = tr("%1 in %2").arg(text, diagram.pouName);
        return text;
    }

    bool fail(const CFBDElement &e, const QString &what)
    {
        error = tr("%1: %2").arg(where(e), what);
        return false;
    }

    int variableIndex(const QString &name) const
    {
        return p.variableIndex.value(name.trimmed().toUpper(), -1);
    }

    bool addVariable(const QString &name, T::Type type, CFBDVariable::Section section,
                     const QString &initial)
    {
        CFBDProgram::Variable v;
        v.name = name;
        v.type = type;
        v.section = section;
        v.slot = p.alloc(type);
        v.scratch = p.alloc(type);
        CFBDValue value = CFBDValue::defaultOf(type);
        if (!initial.trimmed().isEmpty()) {
            QString why;
            if (!CFBDValue::fromLiteral(initial, type, &value, &why)) {
                error = tr("variable %1: initial value %2").arg(name, why);
                return false;
            }
        }
        p.write(v.slot, value);
        p.variableIndex.insert(name.trimmed().toUpper(), int(p.variables.size()));
        p.variables.push_back(v);
        return true;
    }

    bool variables()
    {
        for (const CFBDVariable &v : diagram.variables) {
            T::Type type;
            CFBDDeclaredType declared;
            int length = 0;
            const bool ranged = !CFBDPinType::fromName(v.type, &type)
                    && CFBDDeclaredType::parse(v.type, &declared);
            if (ranged)
                type = declared.base;
            else if (!CFBDStringType::parse(v.type, &type, &length)
                     && (!CFBDPinType::fromName(v.type, &type) || !elementary(type)))
                continue; // instances, and types the engine does not hold
            if (p.variableIndex.contains(v.name.toUpper())) {
                error = tr("variable %1 is declared twice").arg(v.name);
                return false;
            }
            // A subrange starts at its lower bound unless told otherwise.
            QString initial = declared.initialLiteral(v.initialValue);
            if (ranged && initial.trimmed().isEmpty())
                initial = QString::number(declared.lower);
            if (!addVariable(v.name, type, v.section, initial))
                return false;
            if (length > 0) {
                CFBDProgram::Variable &var = p.variables.back();
                var.maxLength = length;
                QString &text = p.strings[size_t(p.values[size_t(var.slot)].i)];
                text.truncate(length);
            }
            if (ranged) {
                CFBDProgram::Variable &var = p.variables.back();
                var.ranged = true;
                var.lower = declared.lower;
                var.upper = declared.upper;
                const qint64 start = p.values[size_t(var.slot)].i;
                if (start < var.lower || start > var.upper) {
                    error = tr("variable %1: initial value %2 lies outside %3..%4")
                                    .arg(v.name)
                                    .arg(start)
                                    .arg(var.lower)
                                    .arg(var.upper);
                    return false;
                }
            }
        }
        // A function's result is the variable named after it.
        if (elementary(returnType) && !diagram.pouName.isEmpty()
            && !p.variableIndex.contains(diagram.pouName.toUpper()))
            return addVariable(diagram.pouName, returnType, CFBDVariable::Output, QString());
        return true;
    }

    bool classify()
    {
        for (const CFBDElement &e : diagram.elements) {
            Node node;
            node.element = &e;
            switch (e.kind) {
            case CFBDElement::Comment:
                continue;
            case CFBDElement::Jump:
            case CFBDElement::Label:
            case CFBDElement::Return:
                return fail(e, tr("jumps, labels and returns cannot be run"));
            case CFBDElement::Connector:
                if (connectors.contains(e.name.toUpper()))
                    return fail(e, tr("a second connector named %1").arg(e.name));
                connectors.insert(e.name.toUpper(), e.localId);
                break;
            case CFBDElement::Continuation:
                break;
            case CFBDElement::Block:
                node.runs = true;
                if (!e.name.isEmpty())
                    instances.insert(e.name.toUpper(), e.localId);
                node.library = CFBDBlockLibrary::find(e.typeName);
                if (node.library && node.library->kind == CFBDBlockType::Variable)
                    node.library = nullptr;
                if (!node.library) {
                    QString reason;
                    const CFBDDiagram *body = bodies.body(e.typeName, &reason);
                    if (!body) {
                        if (!reason.isEmpty())
                            return fail(e, tr("%1 cannot be run: %2").arg(e.typeName, reason));
                        // A body made in code has no project to lack a body.
                        if (!bodies.hasResolver() || !p.stubs)
                            return fail(e, tr("unknown block type %1").arg(e.typeName));
                        node.stub = true;
                        node.runs = false;
                        if (!p.stubs->types.contains(e.typeName, Qt::CaseInsensitive))
                            p.stubs->types.append(e.typeName);
                        break;
                    }
                    node.body = *body;
                    if (depth + 1 >= CFBDCompileBudget::maxCallDepth)
                        return fail(e, tr("%1 calls itself too deeply").arg(e.typeName));
                    node.user = true;
                }
                break;
            case CFBDElement::InVariable:
            case CFBDElement::OutVariable:
            case CFBDElement::InOutVariable:
                break;
            }
            for (const CFBDPin &pin : e.inputs) {
                if (pin.foreignRefId >= 0)
                    return fail(e,
                                tr("input %1 comes from element %2, which cannot be run")
                                        .arg(pin.name)
                                        .arg(pin.foreignRefId));
            }
            nodes.insert(e.localId, node);
        }
        return true;
    }

    // A name the body uses that nothing declares, as a variable the user
    // sets (the engine was asked to run such names).
    bool addMissing(const QString &name, T::Type type)
    {
        if (!p.stubs->missing.contains(name, Qt::CaseInsensitive))
            p.stubs->missing.append(name);
        return addVariable(name, type, CFBDVariable::Local, QString());
    }

    // The type a pin of a library block or of a project's POU takes, when
    // it is not generic; Any otherwise.
    T::Type pinType(const Node &n, const QString &pin, bool output) const
    {
        if (n.library) {
            for (const CFBDPin &lib : output ? n.library->outputs : n.library->inputs) {
                if (lib.name.compare(pin, Qt::CaseInsensitive) == 0)
                    return elementary(lib.type) ? lib.type : T::Any;
            }
            return T::Any;
        }
        if (n.user) {
            for (const CFBDVariable &v : n.body.variables) {
                T::Type declared;
                if (v.name.compare(pin, Qt::CaseInsensitive) == 0
                    && CFBDPinType::fromName(v.type, &declared) && elementary(declared))
                    return declared;
            }
        }
        return T::Any;
    }

    // What an element without a declared type of its own takes: the type
    // of the first variable or typed pin it is wired to, or BOOL.
    T::Type partnerType(const CFBDElement &e) const
    {
        for (int k : wiresOf(e.localId)) {
            const CFBDWire &w = diagram.wires.at(k);
            const bool from = w.fromId == e.localId, to = w.toId == e.localId;
            if (!from && !to)
                continue;
            const qint64 other = from ? w.toId : w.fromId;
            if (!nodes.contains(other))
                continue;
            const Node &n = nodes[other];
            const int pin = from ? w.toPin : w.fromPin;
            const QVector<CFBDPin> &pins = from ? n.element->inputs : n.element->outputs;
            if (pin < 0 || pin >= pins.size())
                continue;
            // A variable element after this one is not resolved yet.
            const int variable = n.variable >= 0 || n.element->kind == CFBDElement::Block
                    ? n.variable
                    : variableIndex(n.element->name);
            if (variable >= 0)
                return p.variables[size_t(variable)].type;
            if (elementary(pins.at(pin).type))
                return pins.at(pin).type;
            const T::Type type = pinType(n, pins.at(pin).name, !from);
            if (type != T::Any)
                return type;
        }
        return T::Bool;
    }

    // Variable elements: which variable or literal each stands for.
    bool variableElements()
    {
        for (Node &node : nodes) {
            const CFBDElement &e = *node.element;
            if (e.kind != CFBDElement::InVariable && e.kind != CFBDElement::OutVariable
                && e.kind != CFBDElement::InOutVariable)
                continue;
            const QString expression = e.name.trimmed();
            node.variable = variableIndex(expression);
            if (node.variable < 0)
                node.variable = variableIndex(CFBDStructMembers::canonical(expression));
            if (node.variable >= 0) {
                const T::Type type = p.variables[size_t(node.variable)].type;
                node.outTypes = QVector<T::Type>(e.outputs.size(), type);
                if (e.kind == CFBDElement::InVariable)
                    node.runs = !e.outputs.isEmpty() && e.outputs.first().negated;
                else
                    node.runs = !e.inputs.isEmpty() && isConnected(e.localId, 0);
                continue;
            }
            if (wholeStructure(node, expression)) {
                if (!error.isEmpty())
                    return false;
                continue;
            }
            T::Type literalType;
            if (e.kind == CFBDElement::InVariable
                && CFBDValue::literalType(expression, &literalType)) {
                node.literal = true;
                node.literalText = expression;
                node.outTypes = QVector<T::Type>(e.outputs.size(), literalType);
                continue;
            }
            const int dot = expression.indexOf(QLatin1Char('.'));
            if (e.kind == CFBDElement::InVariable && dot > 0) {
                const qint64 owner = instances.value(expression.left(dot).toUpper(), -1);
                const Node *block = owner >= 0 ? &nodes[owner] : nullptr;
                if (block) {
                    const QString member = expression.mid(dot + 1);
                    for (int i = 0; i < block->element->outputs.size(); ++i) {
                        if (block->element->outputs.at(i).name.compare(member, Qt::CaseInsensitive)
                            == 0)
                            node.alias = {owner, i};
                    }
                }
                if (node.alias.isValid())
                    continue;
            }
            if (expression.isEmpty())
                return fail(e, tr("no variable given"));
            if (!p.stubs || !p.stubs->missingAllowed || !CFBDIdentifier::isValid(expression))
                return fail(e, tr("unknown variable %1").arg(expression));
            if (!addMissing(expression, partnerType(e)))
                return false;
            node.variable = variableIndex(expression);
            const T::Type type = p.variables[size_t(node.variable)].type;
            node.outTypes = QVector<T::Type>(e.outputs.size(), type);
            node.runs = e.kind == CFBDElement::InVariable
                    ? !e.outputs.isEmpty() && e.outputs.first().negated
                    : !e.inputs.isEmpty() && isConnected(e.localId, 0);
        }
        return true;
    }

    bool isConnected(qint64 id, int pin) const { return diagram.wireInto(id, pin) >= 0; }

    // --- structures ---

    // A variable element that names a whole structure stands for its
    // members; false when the expression names none.
    bool wholeStructure(Node &node, const QString &expression)
    {
        const CFBDElement &e = *node.element;
        const QString name = CFBDStructMembers::canonical(expression);
        const auto it = diagram.structures.constFind(name);
        if (it == diagram.structures.constEnd())
            return false;
        if (!members)
            members.reset(new CFBDStructMembers(p));
        node.structOut.insert(0, members->of(name, it.value()));
        node.outTypes = QVector<T::Type>(e.outputs.size(), T::Any);
        if (e.kind == CFBDElement::InVariable && !e.outputs.isEmpty() && e.outputs.first().negated)
            fail(e, tr("a %1 variable cannot be negated").arg(it.value()));
        else if (!e.inputs.isEmpty() && e.inputs.first().storage != CFBDPin::NoStorage)
            fail(e, tr("a %1 variable cannot be set or reset").arg(it.value()));
        node.runs = e.kind != CFBDElement::InVariable && !e.inputs.isEmpty()
                && isConnected(e.localId, 0);
        return true;
    }

    const CFBDStructMembers::Value *structAt(const Source &s) const
    {
        if (!s.isValid())
            return nullptr;
        const Node &from = nodes[s.id];
        const auto it = from.structOut.constFind(s.pin);
        return it == from.structOut.constEnd() ? nullptr : &it.value();
    }

    // What input i gives a structure of to's type; false, with the error
    // naming both types, when it reads another.
    bool structInput(const Node &n, int i, const CFBDStructMembers::Value &to,
                     CFBDStructMembers::Value *from)
    {
        const Source s = n.sources.at(i);
        const CFBDStructMembers::Value *have = structAt(s);
        if (have && CFBDStructMembers::sameType(*have, to)) {
            *from = *have;
            return true;
        }
        return fail(*n.element,
                    tr("input %1 takes %2, not %3")
                            .arg(n.element->inputs.at(i).name, to.type,
                                 have ? have->type : T::name(sourceType(s))));
    }

    // Copies each member of from into the same member of to; a member
    // that is a variable is written as a variable element writes it.
    bool moveMembers(const Node &n, const CFBDStructMembers::Value &from,
                     const CFBDStructMembers::Value &to, int element)
    {
        QVector<int> at;
        QString missing;
        if (!CFBDStructMembers::pair(from, to, &at, &missing))
            return fail(*n.element, tr("%1 has no member %2").arg(from.type, missing.mid(1)));
        for (int k = 0; k < to.members.size(); ++k) {
            const CFBDStructMembers::Member &into = to.members.at(k);
            CFBDOperation op;
            op.fn = CFBDSelection::move(into.type);
            op.a = from.members.at(at.at(k)).slot;
            op.out = into.slot;
            const int placed = place(op, element);
            if (into.variable >= 0)
                wrote(into.variable, placed, element);
        }
        return true;
    }

    // The operation placed writes the variable: forcing moves it, and a
    // subrange is checked after it.
    void wrote(int variable, int placed, int element)
    {
        CFBDProgram::Variable &var = p.variables[size_t(variable)];
        var.writers.push_back(placed);
        if (var.ranged) {
            CFBDOperation check;
            check.fn = &CFBDProgram::checkRange;
            check.state = variable;
            place(check, element);
        }
        if (var.maxLength > 0) {
            CFBDOperation cut;
            cut.fn = &CFBDProgram::cutString;
            cut.state = variable;
            place(cut, element);
        }
    }

    // Follows continuations and instance members to the output that gives
    // the value.
    bool resolve(Source s, Source *to, int hops = 0)
    {
        while (s.isValid()) {
            if (++hops > 1000) {
                error = tr("connectors lead round in a circle");
                return false;
            }
            const Node &node = nodes[s.id];
            if (node.alias.isValid()) {
                s = node.alias;
                continue;
            }
            if (node.element->kind == CFBDElement::Continuation) {
                const qint64 connector = connectors.value(node.element->name.toUpper(), -1);
                if (connector < 0)
                    return fail(*node.element, tr("no connector named %1").arg(node.element->name));
                const int wire = diagram.wireInto(connector, 0);
                s = wire >= 0
                        ? Source {diagram.wires.at(wire).fromId, diagram.wires.at(wire).fromPin}
                        : Source();
                continue;
            }
            break;
        }
        *to = s;
        return true;
    }

    bool sources()
    {
        for (Node &node : nodes) {
            const CFBDElement &e = *node.element;
            node.sources.resize(e.inputs.size());
            for (int i = 0; i < e.inputs.size(); ++i) {
                const int wire = diagram.wireInto(e.localId, i);
                if (wire < 0)
                    continue;
                const CFBDWire &w = diagram.wires.at(wire);
                if (!nodes.contains(w.fromId))
                    return fail(e,
                                tr("input %1 is wired to element %2, which is not there")
                                        .arg(e.inputs.at(i).name)
                                        .arg(w.fromId));
                if (!resolve({w.fromId, w.fromPin}, &node.sources[i]))
                    return false;
            }
        }
        return true;
    }

    // --- execution order ---

    struct Key
    {
        double y, x;
        qint64 id;
        bool operator<(const Key &o) const
        {
            if (y != o.y)
                return y < o.y;
            if (x != o.x)
                return x < o.x;
            return id < o.id;
        }
        bool operator>(const Key &o) const { return o < *this; }
    };

    Key keyOf(const Node &n) const
    {
        return {n.element->position.y(), n.element->position.x(), n.element->localId};
    }

    std::vector<qint64> order()
    {
        // Explicit execution order ids chain those elements together; data
        // flow orders the rest around them; a loop is cut at the element
        // that comes first by position, whose feedback input then reads
        // the previous scan.
        QHash<qint64, QSet<qint64>> after;
        QHash<qint64, int> pending;
        std::vector<qint64> explicitIds;
        for (const Node &node : nodes) {
            if (!node.runs)
                continue;
            pending.insert(node.element->localId, 0);
            if (node.element->executionOrderId != 0)
                explicitIds.push_back(node.element->localId);
        }
        std::sort(explicitIds.begin(), explicitIds.end(), [&](qint64 a, qint64 b) {
            const CFBDElement &ea = *nodes[a].element, &eb = *nodes[b].element;
            if (ea.executionOrderId != eb.executionOrderId)
                return ea.executionOrderId < eb.executionOrderId;
            return keyOf(nodes[a]) < keyOf(nodes[b]);
        });
        auto link = [&](qint64 from, qint64 to) {
            if (from == to || after[from].contains(to))
                return;
            after[from].insert(to);
            ++pending[to];
        };
        for (size_t i = 1; i < explicitIds.size(); ++i)
            link(explicitIds[i - 1], explicitIds[i]);
        for (const Node &node : nodes) {
            if (!node.runs)
                continue;
            const bool ordered = node.element->executionOrderId != 0;
            for (const Source &s : node.sources) {
                if (!s.isValid() || !pending.contains(s.id))
                    continue;
                if (ordered && nodes[s.id].element->executionOrderId != 0)
                    continue;
                link(s.id, node.element->localId);
            }
        }
        std::priority_queue<Key, std::vector<Key>, std::greater<Key>> ready;
        std::set<Key> waiting;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            if (it.value() == 0)
                ready.push(keyOf(nodes[it.key()]));
            else
                waiting.insert(keyOf(nodes[it.key()]));
        }
        std::vector<qint64> result;
        QSet<qint64> done;
        while (result.size() < size_t(pending.size())) {
            if (ready.empty()) {
                const Key k = *waiting.begin();
                waiting.erase(waiting.begin());
                ready.push(k);
            }
            const Key k = ready.top();
            ready.pop();
            if (done.contains(k.id))
                continue;
            done.insert(k.id);
            waiting.erase(k);
            result.push_back(k.id);
            for (qint64 next : after.value(k.id)) {
                if (done.contains(next))
                    continue;
                if (--pending[next] == 0) {
                    waiting.erase(keyOf(nodes[next]));
                    ready.push(keyOf(nodes[next]));
                }
            }
        }
        return result;
    }

    // --- types ---

    T::Type sourceType(const Source &s) const
    {
        if (!s.isValid())
            return T::Any;
        const Node &n = nodes[s.id];
        return s.pin < n.outTypes.size() ? n.outTypes.at(s.pin) : T::Any;
    }

    bool isLiteral(const Source &s) const { return s.isValid() && nodes[s.id].literal; }

    // The pins that take the block's generic member: those declared with a
    // generic type in the library, and the extra inputs of an extensible
    // block.
    bool genericInput(const Node &n, int i) const
    {
        const int lib = libraryIndex(n, i, false);
        if (lib >= 0)
            return n.library->inputs.at(lib).type == family(n);
        return n.library->extensible && !isEnPin(n.element->inputs.at(i).name)
                && T::isGeneric(n.library->inputs.last().type);
    }

    // An output that takes the block's generic member; ENO and the outputs
    // of a fixed type say nothing of it.
    bool genericOutput(const Node &n, int i) const
    {
        if (i < 0 || i >= n.element->outputs.size() || isEnoPin(n.element->outputs.at(i).name))
            return false;
        const int lib = libraryIndex(n, i, true);
        return lib >= 0 && T::isGeneric(n.library->outputs.at(lib).type);
    }

    static bool isEnPin(const QString &name)
    {
        return name.compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0;
    }
    static bool isEnoPin(const QString &name)
    {
        return name.compare(QLatin1String("ENO"), Qt::CaseInsensitive) == 0;
    }

    int libraryIndex(const Node &n, int i, bool output) const
    {
        const QVector<CFBDPin> &lib = output ? n.library->outputs : n.library->inputs;
        const QString &name = (output ? n.element->outputs : n.element->inputs).at(i).name;
        for (int k = 0; k < lib.size(); ++k) {
            if (lib.at(k).name.compare(name, Qt::CaseInsensitive) == 0)
                return k;
        }
        return -1;
    }

    // A generic input of another group than the block's (N of SHL, L of
    // LEFT, IN2 of EXPT) takes the widest member the others go into; the
    // function reads it as that type.
    static T::Type secondGroupType(T::Type group)
    {
        return T::isMember(T::Lreal, group) ? T::Lreal : T::Lint;
    }

    T::Type family(const Node &n) const
    {
        for (const CFBDPin &pin : n.library->inputs) {
            if (T::isGeneric(pin.type))
                return pin.type;
        }
        return T::Any;
    }

    // The widest of the types, or Any when none takes all the others.
    static T::Type widest(const QVector<T::Type> &types)
    {
        for (T::Type candidate : types) {
            bool all = true;
            for (T::Type other : types)
                all = all && CFBDConversion::widens(other, candidate);
            if (all)
                return candidate;
        }
        return T::Any;
    }

    // ADD, SUB, MUL and DIV fed a duration or date become the function of
    // time arithmetic they stand for (ADD of a TOD and a TIME is
    // ADD_TOD_TIME), before anything types them.
    void settleOverload(Node &n, const QString &function)
    {
        const CFBDBlockType *timed = CFBDBlockLibrary::find(function);
        if (!timed)
            return;
        n.sumsFurtherInputs
                = n.library->extensible && CFBDTimeOverload::sumsFurtherInputs(function);
        n.library = timed;
    }

    void overloadByInputs(Node &n)
    {
        if (!CFBDTimeOverload::isOverloaded(n.library->typeName))
            return;
        T::Type first = T::Any, second = T::Any;
        for (int i = 0; i < n.sources.size(); ++i) {
            const QString &name = n.element->inputs.at(i).name;
            if (isEnPin(name))
                continue;
            T::Type &known = CFBDTimeOverload::roleOf(name, false) == CFBDTimeOverload::First
                    ? first
                    : second;
            if (known == T::Any)
                known = sourceType(n.sources.at(i));
        }
        settleOverload(n, CFBDTimeOverload::function(n.library->typeName, first, second));
    }

    void inferForward(Node &n)
    {
        overloadByInputs(n);
        QVector<T::Type> strong, weak;
        for (int i = 0; i < n.sources.size(); ++i) {
            if (!genericInput(n, i))
                continue;
            const T::Type t = sourceType(n.sources.at(i));
            if (!elementary(t))
                continue;
            (isLiteral(n.sources.at(i)) ? weak : strong).append(t);
        }
        if (!strong.isEmpty())
            n.group = widest(strong) != T::Any ? widest(strong) : strong.first();
        else if (!weak.isEmpty() && n.group == T::Any)
            n.group = T::Any; // decided after the backward pass
        setOutTypes(n);
    }

    void setOutTypes(Node &n)
    {
        n.outTypes.resize(n.element->outputs.size());
        for (int i = 0; i < n.element->outputs.size(); ++i) {
            const int lib = libraryIndex(n, i, true);
            if (isEnoPin(n.element->outputs.at(i).name))
                n.outTypes[i] = T::Bool;
            else if (lib >= 0 && !T::isGeneric(n.library->outputs.at(lib).type))
                n.outTypes[i] = n.library->outputs.at(lib).type;
            else
                n.outTypes[i] = n.group;
        }
    }

    // A generic block nothing concrete feeds takes its type from what it
    // feeds.
    void inferBackward(Node &n)
    {
        for (int k : wiresOf(n.element->localId)) {
            const CFBDWire &w = diagram.wires.at(k);
            if (w.fromId != n.element->localId || !nodes.contains(w.toId)
                || !genericOutput(n, w.fromPin))
                continue;
            const Node &to = nodes[w.toId];
            T::Type wanted = T::Any;
            if (to.variable >= 0)
                wanted = p.variables[size_t(to.variable)].type;
            else if (to.library && w.toPin < to.element->inputs.size()) {
                const int lib = libraryIndex(to, w.toPin, false);
                if (lib >= 0 && !T::isGeneric(to.library->inputs.at(lib).type))
                    wanted = to.library->inputs.at(lib).type;
                else if (genericInput(to, w.toPin))
                    wanted = to.group;
            }
            if (elementary(wanted) && CFBDTimeOverload::isOverloaded(n.library->typeName)
                && !T::isMember(wanted, family(n))) {
                settleOverload(n, CFBDTimeOverload::functionGiving(n.library->typeName, wanted));
                setOutTypes(n);
                if (!CFBDTimeOverload::isOverloaded(n.library->typeName))
                    return;
            }
            if (elementary(wanted) && T::isMember(wanted, family(n))) {
                n.group = wanted;
                setOutTypes(n);
                return;
            }
        }
    }

    void inferDefault(Node &n)
    {
        QVector<T::Type> weak;
        for (int i = 0; i < n.sources.size(); ++i) {
            if (genericInput(n, i) && isLiteral(n.sources.at(i)))
                weak.append(sourceType(n.sources.at(i)));
        }
        const T::Type fam = family(n);
        if (!weak.isEmpty() && T::isMember(widest(weak), fam))
            n.group = widest(weak);
        else if (T::isMember(T::Dint, fam))
            n.group = T::Dint;
        else if (T::isMember(T::Lreal, fam))
            n.group = T::Lreal;
        else if (T::isMember(T::Time, fam))
            n.group = T::Time;
        else if (T::isMember(T::String, fam))
            n.group = T::String;
        else
            n.group = T::Bool;
        setOutTypes(n);
    }

    bool userTypes(Node &n)
    {
        const CFBDElement &e = *n.element;
        n.outTypes.resize(e.outputs.size());
        for (int i = 0; i < e.outputs.size(); ++i) {
            const QString &name = e.outputs.at(i).name;
            T::Type type = e.outputs.at(i).type;
            for (const CFBDVariable &v : n.body.variables) {
                T::Type declared;
                if (v.name.compare(name, Qt::CaseInsensitive) == 0
                    && CFBDPinType::fromName(v.type, &declared))
                    type = declared;
            }
            if (isEnoPin(name))
                type = T::Bool;
            n.outTypes[i] = type;
        }
        return true;
    }

    // A stub's outputs are variables named after the instance (or, for a
    // function, the type and the element) and the pin: the type the file
    // gives the pin, or that of what the output feeds, or BOOL. ENO says
    // the block ran.
    static QString stubName(const CFBDElement &e, int output)
    {
        const QString owner = e.name.trimmed().isEmpty()
                ? QStringLiteral("%1_%2").arg(e.typeName).arg(e.localId)
                : e.name.trimmed();
        return QStringLiteral("%1.%2").arg(owner, e.outputs.at(output).name);
    }

    bool stubOutputs(Node &n)
    {
        const CFBDElement &e = *n.element;
        n.outTypes.resize(e.outputs.size());
        for (int i = 0; i < e.outputs.size(); ++i) {
            const CFBDPin &pin = e.outputs.at(i);
            T::Type type = isEnoPin(pin.name) ? T::Bool : pin.type;
            if (!elementary(type)) {
                type = T::Bool;
                for (int k : wiresOf(e.localId)) {
                    const CFBDWire &w = diagram.wires.at(k);
                    if (w.fromId != e.localId || w.fromPin != i || !nodes.contains(w.toId))
                        continue;
                    const Node &to = nodes[w.toId];
                    if (w.toPin < 0 || w.toPin >= to.element->inputs.size())
                        continue;
                    const CFBDPin &in = to.element->inputs.at(w.toPin);
                    const T::Type wanted = to.variable >= 0
                            ? p.variables[size_t(to.variable)].type
                            : (elementary(in.type) ? in.type : pinType(to, in.name, false));
                    if (elementary(wanted)) {
                        type = wanted;
                        break;
                    }
                }
            }
            const QString name = stubName(e, i);
            if (variableIndex(name) >= 0)
                return fail(e, tr("a second %1").arg(name));
            if (!addVariable(name, type, CFBDVariable::Output,
                             isEnoPin(pin.name) ? QStringLiteral("TRUE") : QString()))
                return false;
            n.outTypes[i] = type;
        }
        return true;
    }

    bool types(const std::vector<qint64> &sequence)
    {
        for (Node &n : nodes) {
            if (n.stub && !stubOutputs(n))
                return false;
            if (n.user)
                userTypes(n);
            else if (n.library)
                setOutTypes(n);
            else if (n.element->kind == CFBDElement::Connector
                     || n.element->kind == CFBDElement::Continuation
                     || (n.alias.isValid() && n.outTypes.isEmpty()))
                n.outTypes = QVector<T::Type>(n.element->outputs.size(), T::Any);
        }
        for (qint64 id : sequence) {
            Node &n = nodes[id];
            if (n.library)
                inferForward(n);
        }
        for (auto it = sequence.crbegin(); it != sequence.crend(); ++it) {
            Node &n = nodes[*it];
            if (n.library && n.group == T::Any)
                inferBackward(n);
        }
        for (qint64 id : sequence) {
            Node &n = nodes[id];
            if (n.library) {
                if (n.group == T::Any)
                    inferForward(n);
                if (n.group == T::Any)
                    inferDefault(n);
                if (!T::isMember(n.group, family(n)) && family(n) != T::Any)
                    return fail(*n.element,
                                tr("takes %1, not %2").arg(T::name(family(n)), T::name(n.group)));
            }
        }
        // Aliases show the type of what they stand for.
        for (Node &n : nodes) {
            if (n.element->kind == CFBDElement::Continuation || (n.alias.isValid() && !n.literal)) {
                Source s;
                resolve({n.element->localId, 0}, &s);
                for (T::Type &t : n.outTypes)
                    t = sourceType(s);
            }
        }
        return true;
    }

    // --- emitting operations ---

    int constant(T::Type type)
    {
        auto it = defaults.constFind(int(type));
        if (it != defaults.constEnd())
            return it.value();
        const int slot = p.alloc(type);
        p.markLiteral(slot);
        defaults.insert(int(type), slot);
        return slot;
    }

    int place(CFBDOperation op, int element)
    {
        op.element = element;
        if (op.a < 0 && op.count > 0)
            op.a = p.args[size_t(op.args)];
        if (op.b < 0 && op.count > 1)
            op.b = p.args[size_t(op.args) + size_t(1)];
        op.code = CFBDOperation::inlineCode(op);
        p.ops.push_back(op);
        return int(p.ops.size() - 1);
    }

    // The slot an input reads, after conversion, negation and edge
    // detection; -1 with error set when the types do not fit.
    int inputSlot(Node &n, int i, T::Type wanted, int element)
    {
        const CFBDPin &pin = n.element->inputs.at(i);
        const Source s = n.sources.at(i);
        int slot;
        if (!s.isValid() && isEnPin(pin.name)) {
            // EN is declared BOOL := TRUE: left open, it lets the block run.
            slot = p.alloc(T::Bool);
            p.write(slot, CFBDValue::ofBool(true));
        } else if (!s.isValid()) {
            slot = constant(wanted);
        } else if (isLiteral(s)) {
            CFBDValue value;
            QString why;
            if (!CFBDValue::fromLiteral(nodes[s.id].literalText, wanted, &value, &why)) {
                fail(*n.element, tr("input %1: %2").arg(pin.name, why));
                return -1;
            }
            slot = p.alloc(wanted);
            p.write(slot, value);
            p.markLiteral(slot);
        } else {
            const Node &from = nodes[s.id];
            slot = from.outSlots.value(s.pin, -1);
            const T::Type have = sourceType(s);
            if (const CFBDStructMembers::Value *value = structAt(s)) {
                fail(*n.element,
                     tr("input %1 takes %2, not %3").arg(pin.name, T::name(wanted), value->type));
                return -1;
            }
            if (slot < 0) {
                fail(*n.element, tr("input %1 reads an output that gives no value").arg(pin.name));
                return -1;
            }
            if (have != wanted) {
                if (!CFBDConversion::widens(have, wanted)
                    || !CFBDConversion::convert(have, wanted)) {
                    fail(*n.element,
                         tr("input %1 takes %2, not %3")
                                 .arg(pin.name, T::name(wanted), T::name(have)));
                    return -1;
                }
                CFBDOperation op;
                op.fn = CFBDConversion::convert(have, wanted);
                op.a = slot;
                op.out = p.alloc(wanted);
                place(op, element);
                slot = op.out;
            }
        }
        if (pin.negated) {
            if (!T::isBitString(wanted)) {
                fail(*n.element,
                     tr("input %1 of type %2 cannot be negated").arg(pin.name, T::name(wanted)));
                return -1;
            }
            CFBDOperation op;
            op.fn = CFBDBitLogic::bitNot(wanted);
            op.a = slot;
            op.out = p.alloc(wanted);
            place(op, element);
            slot = op.out;
        }
        if (pin.edge != CFBDPin::NoEdge) {
            if (wanted != T::Bool) {
                fail(*n.element,
                     tr("input %1 of type %2 cannot detect edges").arg(pin.name, T::name(wanted)));
                return -1;
            }
            CFBDOperation op;
            op.fn = pin.edge == CFBDPin::Rising ? &CFBDBistablesAndEdges::rTrig
                                                : &CFBDBistablesAndEdges::fTrig;
            op.a = slot;
            op.out = p.alloc(T::Bool);
            op.state = p.alloc(T::Bool);
            // Like F_TRIG, a falling edge is not seen before the input was
            // TRUE once.
            p.values[size_t(op.state)].i = pin.edge == CFBDPin::Falling;
            place(op, element);
            slot = op.out;
        }
        return slot;
    }

    // Outputs that are negated or stored are written through a raw slot.
    void outputPost(Node &n, int element, const QVector<int> &raw)
    {
        for (int i = 0; i < n.element->outputs.size(); ++i) {
            const CFBDPin &pin = n.element->outputs.at(i);
            int from = raw.at(i);
            if (from == n.outSlots.at(i))
                continue;
            const T::Type type = n.outTypes.at(i);
            if (pin.negated) {
                CFBDOperation op;
                op.fn = CFBDBitLogic::bitNot(type);
                op.a = from;
                op.out = pin.storage == CFBDPin::NoStorage ? n.outSlots.at(i) : p.alloc(type);
                place(op, element);
                from = op.out;
            }
            if (pin.storage != CFBDPin::NoStorage) {
                CFBDOperation op;
                op.fn = pin.storage == CFBDPin::Set ? &CFBDBistablesAndEdges::setIf
                                                    : &CFBDBistablesAndEdges::resetIf;
                op.a = from;
                op.out = n.outSlots.at(i);
                place(op, element);
            }
        }
    }

    bool checkQualifiable(const Node &n)
    {
        for (int i = 0; i < n.element->outputs.size(); ++i) {
            const CFBDPin &pin = n.element->outputs.at(i);
            if ((pin.negated || pin.storage != CFBDPin::NoStorage)
                && !(pin.storage == CFBDPin::NoStorage ? T::isBitString(n.outTypes.at(i))
                                                       : n.outTypes.at(i) == T::Bool))
                return fail(*n.element,
                            tr("output %1 of type %2 cannot be negated or stored")
                                    .arg(pin.name, T::name(n.outTypes.at(i))));
        }
        return true;
    }

    bool emitLibraryBlock(Node &n, int element)
    {
        const CFBDElement &e = *n.element;
        const CFBDBlockOperation block = CFBDStandardLibrary::find(*n.library, n.group);
        CFBDOperation op;
        op.fn = block.fn;
        if (!op.fn)
            return fail(e, tr("cannot compute with %1").arg(T::name(n.group)));
        if (!checkQualifiable(n))
            return false;

        // Inputs in the library's order, then the extra ones in the
        // element's; a library input the element lacks reads the default.
        std::vector<int> inputs;
        std::vector<int> taken(size_t(e.inputs.size()), 0);
        auto wantedType = [&](int libIndex) {
            const T::Type t = n.library->inputs.at(libIndex).type;
            if (!T::isGeneric(t))
                return t;
            return t == family(n) ? n.group : secondGroupType(t);
        };
        for (int k = 0; k < n.library->inputs.size(); ++k) {
            int found = -1;
            for (int i = 0; i < e.inputs.size(); ++i) {
                if (!taken[size_t(i)]
                    && e.inputs.at(i).name.compare(n.library->inputs.at(k).name,
                                                   Qt::CaseInsensitive)
                            == 0)
                    found = i;
            }
            int slot;
            if (found >= 0) {
                taken[size_t(found)] = 1;
                slot = inputSlot(n, found, wantedType(k), element);
                n.inSlots[found] = slot;
            } else {
                slot = constant(wantedType(k));
            }
            if (slot < 0)
                return false;
            inputs.push_back(slot);
        }
        for (int i = 0; i < e.inputs.size(); ++i) {
            if (taken[size_t(i)])
                continue;
            if (isEnPin(e.inputs.at(i).name)) {
                op.en = n.inSlots[i] = inputSlot(n, i, T::Bool, element);
                if (op.en < 0)
                    return false;
                continue;
            }
            if (!n.library->extensible && !n.sumsFurtherInputs)
                return fail(e, tr("has no input %1").arg(e.inputs.at(i).name));
            const T::Type last = n.library->inputs.last().type;
            const int slot = inputSlot(n, i, T::isGeneric(last) ? n.group : last, element);
            if (slot < 0)
                return false;
            n.inSlots[i] = slot;
            inputs.push_back(slot);
        }

        QVector<int> raw(e.outputs.size(), -1);
        std::vector<int> outputs(size_t(n.library->outputs.size()), -1);
        for (int i = 0; i < e.outputs.size(); ++i) {
            const CFBDPin &pin = e.outputs.at(i);
            raw[i] = pin.negated || pin.storage != CFBDPin::NoStorage ? p.alloc(n.outTypes.at(i))
                                                                      : n.outSlots.at(i);
            if (isEnoPin(pin.name)) {
                op.eno = raw[i];
                continue;
            }
            const int lib = libraryIndex(n, i, true);
            if (lib < 0)
                return fail(e, tr("has no output %1").arg(pin.name));
            outputs[size_t(lib)] = raw[i];
        }
        for (size_t k = 0; k < outputs.size(); ++k) {
            if (outputs[k] < 0)
                outputs[k] = p.alloc(T::isGeneric(n.library->outputs.at(int(k)).type)
                                             ? n.group
                                             : n.library->outputs.at(int(k)).type);
        }
        op.args = int(p.args.size());
        op.count = int(inputs.size());
        p.args.insert(p.args.end(), inputs.begin(), inputs.end());
        op.outs = int(p.args.size());
        p.args.insert(p.args.end(), outputs.begin(), outputs.end());
        op.out = outputs.empty() ? -1 : outputs.front();
        op.c = inputs.size() > 2 ? inputs[2] : -1;
        op.out2 = outputs.size() > 1 ? outputs[1] : -1;
        for (int k = 0; k < block.stateWords; ++k) {
            const int slot = p.alloc(T::Lint);
            if (k == 0) {
                op.state = slot;
                p.values[size_t(slot)].i = block.firstState;
            }
        }
        place(op, element);
        outputPost(n, element, raw);
        return true;
    }

    bool emitUserBlock(Node &n, int element)
    {
        const CFBDElement &e = *n.element;
        CFBDProgram::Call call;
        call.body.reset(new CFBDProgram);
        call.body->now = p.now;
        call.body->fault = p.fault;
        call.body->stubs = p.stubs;
        call.function = n.body.pouType.compare(QLatin1String("function"), Qt::CaseInsensitive) == 0;
        BodyCompiler inner(n.body, bodies, *call.body, depth + 1);
        if (call.function) {
            for (int i = 0; i < e.outputs.size(); ++i) {
                if (!isEnoPin(e.outputs.at(i).name)) {
                    inner.returnType = n.outTypes.at(i);
                    break;
                }
            }
        }
        if (!inner.run()) {
            error = tr("%1: %2").arg(where(e), inner.error);
            return false;
        }
        p.shareExternals(&call);
        if (!checkQualifiable(n))
            return false;
        std::unique_ptr<CFBDStructMembers> callee;
        if (!n.body.structures.isEmpty())
            callee.reset(new CFBDStructMembers(*call.body));
        // In-outs of a structure type, copied back to the caller's
        // variables after the call.
        QVector<std::pair<CFBDStructMembers::Value, CFBDStructMembers::Value>> copyBack;
        CFBDOperation op;
        op.fn = &CFBDProgram::call;
        for (int i = 0; i < e.inputs.size(); ++i) {
            const QString &name = e.inputs.at(i).name;
            if (isEnPin(name)) {
                op.en = n.inSlots[i] = inputSlot(n, i, T::Bool, element);
                if (op.en < 0)
                    return false;
                continue;
            }
            const int v = inner.variableIndex(name);
            const QString key = callee ? CFBDStructMembers::canonical(name) : QString();
            if (v < 0 && callee && n.body.structures.contains(key)) {
                const CFBDStructMembers::Value param
                        = callee->of(key, n.body.structures.value(key));
                const CFBDVariable::Section section = param.members.isEmpty()
                        ? CFBDVariable::Input
                        : call.body->variables[size_t(param.members.first().variable)].section;
                if (section != CFBDVariable::Input && section != CFBDVariable::InOut)
                    return fail(e, tr("%1 has no input %2").arg(e.typeName, name));
                CFBDStructMembers::Value from;
                // A structure left open keeps the members it has.
                if (!n.sources.at(i).isValid())
                    continue;
                if (!structInput(n, i, param, &from))
                    return false;
                QVector<int> at;
                QString missing;
                if (!CFBDStructMembers::pair(from, param, &at, &missing))
                    return fail(e, tr("%1 has no member %2").arg(from.type, missing.mid(1)));
                for (int k = 0; k < param.members.size(); ++k)
                    call.in.emplace_back(from.members.at(at.at(k)).slot, param.members.at(k).slot);
                if (section == CFBDVariable::InOut) {
                    CFBDStructMembers::Value back = param;
                    for (CFBDStructMembers::Member &m : back.members) {
                        const int slot = p.alloc(m.type);
                        call.out.emplace_back(m.slot, slot);
                        m.slot = slot;
                        m.variable = -1;
                    }
                    copyBack.append({back, from});
                }
                continue;
            }
            if (v < 0
                || (call.body->variables[size_t(v)].section != CFBDVariable::Input
                    && call.body->variables[size_t(v)].section != CFBDVariable::InOut))
                return fail(e, tr("%1 has no input %2").arg(e.typeName, name));
            const CFBDProgram::Variable &var = call.body->variables[size_t(v)];
            // An unconnected input of a function block keeps its value.
            if (!n.sources.at(i).isValid() && !call.function)
                continue;
            const int slot = inputSlot(n, i, var.type, element);
            if (slot < 0)
                return false;
            n.inSlots[i] = slot;
            call.in.emplace_back(slot, var.slot);
        }
        QVector<int> raw(e.outputs.size(), -1);
        for (int i = 0; i < e.outputs.size(); ++i) {
            const CFBDPin &pin = e.outputs.at(i);
            raw[i] = pin.negated || pin.storage != CFBDPin::NoStorage ? p.alloc(n.outTypes.at(i))
                                                                      : n.outSlots.at(i);
            if (isEnoPin(pin.name)) {
                op.eno = raw[i];
                continue;
            }
            int v = inner.variableIndex(pin.name);
            const QString key = callee ? CFBDStructMembers::canonical(pin.name) : QString();
            if (v < 0 && callee && n.body.structures.contains(key)) {
                CFBDStructMembers::Value result = callee->of(key, n.body.structures.value(key));
                if (!result.members.isEmpty()
                    && call.body->variables[size_t(result.members.first().variable)].section
                            == CFBDVariable::Input)
                    return fail(e, tr("%1 has no output %2").arg(e.typeName, pin.name));
                for (CFBDStructMembers::Member &m : result.members) {
                    const int slot = p.alloc(m.type);
                    call.out.emplace_back(m.slot, slot);
                    m.slot = slot;
                    m.variable = -1;
                }
                n.structOut.insert(i, result);
                continue;
            }
            if (v < 0 && call.function)
                v = inner.variableIndex(n.body.pouName);
            if (v < 0 || call.body->variables[size_t(v)].section == CFBDVariable::Input)
                return fail(e, tr("%1 has no output %2").arg(e.typeName, pin.name));
            call.out.emplace_back(call.body->variables[size_t(v)].slot, raw[i]);
        }
        call.body->finish();
        op.state = int(p.calls.size());
        p.calls.push_back(std::move(call));
        place(op, element);
        for (const auto &members : copyBack) {
            if (!moveMembers(n, members.first, members.second, element))
                return false;
        }
        outputPost(n, element, raw);
        return true;
    }

    bool emitVariableWrite(Node &n, int element)
    {
        if (n.structOut.contains(0)) {
            const CFBDStructMembers::Value to = n.structOut.value(0);
            CFBDStructMembers::Value from;
            return structInput(n, 0, to, &from) && moveMembers(n, from, to, element);
        }
        CFBDProgram::Variable &var = p.variables[size_t(n.variable)];
        const CFBDPin &pin = n.element->inputs.first();
        if (pin.storage != CFBDPin::NoStorage && var.type != T::Bool)
            return fail(*n.element,
                        tr("a %1 variable cannot be set or reset").arg(T::name(var.type)));
        const int from = inputSlot(n, 0, var.type, element);
        if (from < 0)
            return false;
        n.inSlots[0] = from;
        CFBDOperation op;
        op.a = from;
        op.out = var.slot;
        if (pin.storage == CFBDPin::Set)
            op.fn = &CFBDBistablesAndEdges::setIf;
        else if (pin.storage == CFBDPin::Reset)
            op.fn = &CFBDBistablesAndEdges::resetIf;
        else
            op.fn = CFBDSelection::move(var.type);
        wrote(n.variable, place(op, element), element);
        return true;
    }

    bool emitAll(const std::vector<qint64> &sequence)
    {
        // Output values first: a feedback input reads one that is written
        // later in the scan.
        for (Node &n : nodes) {
            const CFBDElement &e = *n.element;
            n.inSlots = QVector<int>(e.inputs.size(), -1);
            n.outSlots = QVector<int>(e.outputs.size(), -1);
            if (n.stub) {
                for (int i = 0; i < e.outputs.size(); ++i)
                    n.outSlots[i] = p.variables[size_t(variableIndex(stubName(e, i)))].slot;
            } else if (n.variable >= 0 && !(e.kind == CFBDElement::InVariable && n.runs)) {
                n.outSlots.fill(p.variables[size_t(n.variable)].slot);
            } else if (n.literal) {
                for (int i = 0; i < e.outputs.size(); ++i) {
                    n.outSlots[i] = p.alloc(n.outTypes.at(i));
                    CFBDValue value;
                    CFBDValue::fromLiteral(n.literalText, n.outTypes.at(i), &value);
                    p.write(n.outSlots[i], value);
                }
            } else if (n.runs) {
                for (int i = 0; i < e.outputs.size(); ++i) {
                    if (elementary(n.outTypes.value(i, T::Any)))
                        n.outSlots[i] = p.alloc(n.outTypes.at(i));
                }
            }
        }
        for (Node &n : nodes) {
            if (n.runs || n.literal || n.variable >= 0 || n.stub)
                continue;
            Source s;
            if (!resolve({n.element->localId, 0}, &s))
                return false;
            if (s.isValid() && nodes[s.id].outSlots.size() > s.pin)
                n.outSlots.fill(nodes[s.id].outSlots.at(s.pin));
        }
        for (size_t k = 0; k < sequence.size(); ++k) {
            Node &n = nodes[sequence[k]];
            const int element = int(k);
            const CFBDElement &e = *n.element;
            bool ok = true;
            if (e.kind == CFBDElement::Block)
                ok = n.user ? emitUserBlock(n, element) : emitLibraryBlock(n, element);
            else if (e.kind == CFBDElement::InVariable) {
                const CFBDProgram::Variable &var = p.variables[size_t(n.variable)];
                if (!T::isBitString(var.type))
                    return fail(e, tr("a %1 variable cannot be negated").arg(T::name(var.type)));
                CFBDOperation op;
                op.fn = CFBDBitLogic::bitNot(var.type);
                op.a = var.slot;
                op.out = n.outSlots.first();
                place(op, element);
            } else {
                ok = emitVariableWrite(n, element);
            }
            if (!ok)
                return false;
        }
        p.order = sequence;
        return true;
    }

    bool run()
    {
        if (diagram.language == QLatin1String("ST")) {
            if (returnType == T::Any)
                CFBDPinType::fromName(diagram.returnType, &returnType);
            // What the text calls comes from the bodies already counted.
            CFBDEngine::Resolver resolver;
            if (bodies.hasResolver())
                resolver = [this](const QString &typeName, CFBDDiagram *body, QString *reason) {
                    const CFBDDiagram *found = bodies.body(typeName, reason);
                    if (found)
                        *body = *found;
                    return found != nullptr;
                };
            return variables() && CFBDStCompiler::compile(diagram, resolver, p, depth, &error);
        }
        if (!variables() || !classify() || !variableElements() || !sources())
            return false;
        const std::vector<qint64> sequence = order();
        return types(sequence) && emitAll(sequence);
    }
};

} // namespace

bool CFBDCompiler::compileBody(const CFBDDiagram &body, const CFBDEngine::Resolver &resolver,
                               CFBDProgram *program, int depth, CFBDPinType::Type returnType,
                               QString *error)
{
    CFBDCompileBudget bodies(resolver);
    BodyCompiler compiler(body, bodies, *program, depth);
    compiler.returnType = returnType;
    if (compiler.run())
        return true;
    *error = compiler.error;
    return false;
}

bool CFBDCompiler::compile(const CFBDDiagram &diagram, const CFBDEngine::Resolver &resolver,
                           CFBDProgram *program, PinSlots *pins, QString *error)
{
    // Counted before anything is allocated: a program of blocks that
    // instantiate each other can ask for more than any host has.
    CFBDCompileBudget budget(resolver);
    if (!budget.admits(diagram, error))
        return false;
    BodyCompiler compiler(diagram, budget, *program, 0);
    if (!compiler.run()) {
        if (error)
            *error = compiler.error;
        return false;
    }
    program->finish();
    pins->clear();
    for (const Node &n : compiler.nodes) {
        for (int i = 0; i < n.outSlots.size(); ++i) {
            if (n.outSlots.at(i) >= 0)
                pins->emplace_back(CFBDPinRef {n.element->localId, true, i}, n.outSlots.at(i));
        }
        for (int i = 0; i < n.inSlots.size(); ++i) {
            if (n.inSlots.at(i) >= 0)
                pins->emplace_back(CFBDPinRef {n.element->localId, false, i}, n.inSlots.at(i));
        }
    }
    return true;
}
