#include "rules/cfbdwiringrule.h"

#include "rules/cfbdtimeoverload.h"
#include "types/cfbdpintype.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>

#include <algorithm>
#include <vector>

struct CFBDWiringRule::Batch::Cache
{
    const CFBDDiagram *diagram = nullptr;
    Cache *outer = nullptr;
    bool declaredRead = false;
    QHash<QString, CFBDPinType::Type> declared;
    // The answers by element, then pin (index, side) and the depth asked at:
    // the answer at a depth is what the walk from there finds. An element's
    // answers are a run of `bound` from its offset, one byte each (unknown:
    // -1), so that the many asked of a large diagram take little room.
    QHash<qint64, int> offsets;
    std::vector<qint8> bound;
};

static_assert(CFBDPinType::AnyChars < 127, "a pin type is kept in a byte");

namespace {

thread_local CFBDWiringRule::Batch::Cache *batch = nullptr;

CFBDWiringRule::Batch::Cache *cacheFor(const CFBDDiagram &diagram)
{
    return batch && batch->diagram == &diagram ? batch : nullptr;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDWiringRule", text);
}

// Far enough for any chain a person draws; a feedback loop ends here.
const int bindingDepth = 8;

bool isVariable(CFBDElement::Kind kind)
{
    return kind == CFBDElement::InVariable || kind == CFBDElement::OutVariable
            || kind == CFBDElement::InOutVariable;
}

CFBDPinType::Type declaredType(const CFBDDiagram &diagram, const QString &expression)
{
    const QString name = expression.trimmed();
    if (CFBDWiringRule::Batch::Cache *cache = cacheFor(diagram)) {
        if (!cache->declaredRead) {
            // The first declaration of a name that names a type, as below.
            for (const CFBDVariable &variable : diagram.variables) {
                CFBDPinType::Type type;
                const QString key = variable.name.toUpper();
                if (!cache->declared.contains(key)
                    && CFBDPinType::fromName(variable.type.trimmed(), &type))
                    cache->declared.insert(key, type);
            }
            cache->declaredRead = true;
        }
        return cache->declared.value(name.toUpper(), CFBDPinType::Any);
    }
    for (const CFBDVariable &variable : diagram.variables) {
        CFBDPinType::Type type;
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0
            && CFBDPinType::fromName(variable.type.trimmed(), &type))
            return type;
    }
    return CFBDPinType::Any;
}

CFBDPinType::Type boundType(const CFBDDiagram &diagram, const CFBDPinRef &ref, int depth);

bool isOverloaded(const CFBDDiagram &diagram, const CFBDPinRef &ref)
{
    const CFBDElement *owner = diagram.element(ref.elementId);
    return owner && owner->kind == CFBDElement::Block
            && CFBDTimeOverload::isOverloaded(owner->typeName);
}

CFBDTimeOverload::Role roleOf(const CFBDDiagram &diagram, const CFBDPinRef &ref)
{
    const CFBDPin *pin = diagram.pin(ref);
    return CFBDTimeOverload::roleOf(pin ? pin->name : QString(), ref.output);
}

// What feeds the first and the second inputs of an ADD, SUB, MUL or DIV,
// leaving out the input asked about (a wire into it is what is checked).
struct Feeds
{
    CFBDPinType::Type first = CFBDPinType::Any;
    CFBDPinType::Type second = CFBDPinType::Any;
};

Feeds feedsOf(const CFBDDiagram &diagram, const CFBDPinRef &ref, int depth)
{
    Feeds feeds;
    const CFBDElement *owner = diagram.element(ref.elementId);
    for (int index = 0; owner && index < owner->inputs.size(); ++index) {
        const QString &name = owner->inputs.at(index).name;
        if ((!ref.output && index == ref.index)
            || name.compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0)
            continue;
        const int wire = diagram.wireInto(ref.elementId, index);
        if (wire < 0)
            continue;
        const CFBDWire &feed = diagram.wires.at(wire);
        const CFBDPinType::Type type
                = boundType(diagram, {feed.fromId, true, feed.fromPin}, depth + 1);
        CFBDPinType::Type &slot = CFBDTimeOverload::roleOf(name, false) == CFBDTimeOverload::First
                ? feeds.first
                : feeds.second;
        if (CFBDPinType::isGeneric(slot))
            slot = type;
    }
    return feeds;
}

CFBDPinType::Type walkBinding(const CFBDDiagram &diagram, const CFBDPinRef &ref, int depth);

CFBDPinType::Type boundType(const CFBDDiagram &diagram, const CFBDPinRef &ref, int depth)
{
    CFBDWiringRule::Batch::Cache *cache = cacheFor(diagram);
    const CFBDElement *owner = cache ? diagram.element(ref.elementId) : nullptr;
    const int pins = owner ? int(std::max(owner->inputs.size(), owner->outputs.size())) : 0;
    if (!owner || ref.index < 0 || ref.index >= pins || depth < 0 || depth > bindingDepth)
        return walkBinding(diagram, ref, depth);
    auto offset = cache->offsets.constFind(ref.elementId);
    if (offset == cache->offsets.constEnd()) {
        offset = cache->offsets.insert(ref.elementId, int(cache->bound.size()));
        cache->bound.resize(cache->bound.size() + size_t(pins) * 2 * (bindingDepth + 1), -1);
    }
    const size_t at = size_t(*offset)
            + size_t((ref.index * 2 + (ref.output ? 1 : 0)) * (bindingDepth + 1) + depth);
    if (cache->bound.at(at) >= 0)
        return CFBDPinType::Type(cache->bound.at(at));
    const CFBDPinType::Type type = walkBinding(diagram, ref, depth);
    // The walk may have grown the table: the place is found again.
    cache->bound[size_t(*cache->offsets.constFind(ref.elementId))
                 + size_t((ref.index * 2 + (ref.output ? 1 : 0)) * (bindingDepth + 1) + depth)]
            = qint8(type);
    return type;
}

CFBDPinType::Type walkBinding(const CFBDDiagram &diagram, const CFBDPinRef &ref, int depth)
{
    const CFBDPin *pin = diagram.pin(ref);
    if (!pin)
        return CFBDPinType::Any;
    if (!CFBDPinType::isGeneric(pin->type) || depth >= bindingDepth)
        return pin->type;
    const CFBDElement *owner = diagram.element(ref.elementId);
    if (isVariable(owner->kind)) {
        const CFBDPinType::Type declared = declaredType(diagram, owner->name);
        return CFBDPinType::fits(declared, pin->type) ? declared : pin->type;
    }
    if (owner->kind != CFBDElement::Block)
        return pin->type;
    if (CFBDTimeOverload::isOverloaded(owner->typeName)) {
        const Feeds feeds = feedsOf(diagram, ref, depth);
        const CFBDPinType::Type timed = CFBDTimeOverload::typeAt(
                owner->typeName, roleOf(diagram, ref), feeds.first, feeds.second);
        if (timed != CFBDPinType::Any)
            return timed;
    }
    // The block's other inputs of the same family, by what feeds them.
    for (int index = 0; index < owner->inputs.size(); ++index) {
        if (owner->inputs.at(index).type != pin->type || (!ref.output && index == ref.index))
            continue;
        const int wire = diagram.wireInto(ref.elementId, index);
        if (wire < 0)
            continue;
        const CFBDWire &feed = diagram.wires.at(wire);
        const CFBDPinType::Type bound
                = boundType(diagram, {feed.fromId, true, feed.fromPin}, depth + 1);
        if (!CFBDPinType::isGeneric(bound) && CFBDPinType::fits(bound, pin->type))
            return bound;
    }
    return pin->type;
}

} // namespace

CFBDWiringRule::WireCheck CFBDWiringRule::check(const CFBDDiagram &diagram, const CFBDPinRef &a,
                                                const CFBDPinRef &b, CFBDWire *wire)
{
    const CFBDPin *pinA = diagram.pin(a);
    const CFBDPin *pinB = diagram.pin(b);
    if (!pinA || !pinB)
        return NoSuchPin;
    if (!a.output && !b.output)
        return InputToInput;
    if (a.output && b.output)
        return OutputToOutput;
    const CFBDPinRef &from = a.output ? a : b;
    const CFBDPinRef &to = a.output ? b : a;
    const CFBDPin *toPin = a.output ? pinB : pinA;
    if (toPin->foreignRefId >= 0 || diagram.wireInto(to.elementId, to.index) >= 0)
        return InputTaken;
    if (!typesFit(diagram, from, to))
        return TypeMismatch;
    // A wire back into the block's own input is feedback, which FBD allows.
    if (wire) {
        wire->fromId = from.elementId;
        wire->fromPin = from.index;
        wire->toId = to.elementId;
        wire->toPin = to.index;
    }
    return WireFits;
}

QString CFBDWiringRule::text(WireCheck check)
{
    switch (check) {
    case WireFits:
        break;
    case NoSuchPin:
        return tr("Not connected: no such pin");
    case InputToInput:
        return tr("Not connected: an input cannot feed an input");
    case OutputToOutput:
        return tr("Not connected: two outputs cannot be joined");
    case InputTaken:
        return tr("Not connected: the input already has a wire");
    case TypeMismatch:
        return tr("Not connected: the types do not fit");
    }
    return QString();
}

QString CFBDWiringRule::refusal(const CFBDDiagram &diagram, const CFBDPinRef &a,
                                const CFBDPinRef &b)
{
    const WireCheck verdict = check(diagram, a, b);
    if (verdict != TypeMismatch)
        return text(verdict);
    return tr("Not connected: %1 output into %2 input")
            .arg(CFBDPinType::name(typeAt(diagram, a.output ? a : b)),
                 CFBDPinType::name(typeAt(diagram, a.output ? b : a)));
}

CFBDPinType::Type CFBDWiringRule::typeAt(const CFBDDiagram &diagram, const CFBDPinRef &pin)
{
    return boundType(diagram, pin, 0);
}

bool CFBDWiringRule::typesFit(const CFBDDiagram &diagram, const CFBDPinRef &from,
                              const CFBDPinRef &to)
{
    const CFBDPin *fromPin = diagram.pin(from);
    const CFBDPin *toPin = diagram.pin(to);
    if (!fromPin || !toPin)
        return false;
    const CFBDPinType::Type fromType = typeAt(diagram, from);
    const CFBDPinType::Type toType = typeAt(diagram, to);
    // Durations and dates into or out of an ADD, SUB, MUL or DIV, by the
    // forms of time arithmetic.
    for (const CFBDPinRef *end : {&to, &from}) {
        if (!isOverloaded(diagram, *end))
            continue;
        const Feeds feeds = feedsOf(diagram, *end, 0);
        if (CFBDTimeOverload::admits(diagram.element(end->elementId)->typeName,
                                     roleOf(diagram, *end), end == &to ? fromType : toType,
                                     feeds.first, feeds.second))
            return true;
    }
    return CFBDPinType::fits(fromPin->type, toPin->type) && CFBDPinType::fits(fromType, toType);
}

CFBDWiringRule::Batch::Batch(const CFBDDiagram &diagram) : m_cache(new Cache)
{
    m_cache->diagram = &diagram;
    m_cache->outer = batch;
    batch = m_cache.get();
}

CFBDWiringRule::Batch::~Batch()
{
    batch = m_cache->outer;
}
