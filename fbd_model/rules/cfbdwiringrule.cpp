#include "rules/cfbdwiringrule.h"

#include "types/cfbdpintype.h"

#include <QtCore/qcoreapplication.h>

namespace {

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
    for (const CFBDVariable &variable : diagram.variables) {
        CFBDPinType::Type type;
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0
            && CFBDPinType::fromName(variable.type.trimmed(), &type))
            return type;
    }
    return CFBDPinType::Any;
}

CFBDPinType::Type boundType(const CFBDDiagram &diagram, const CFBDPinRef &ref, int depth)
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
    const CFBDPin *fromPin = a.output ? pinA : pinB;
    const CFBDPin *toPin = a.output ? pinB : pinA;
    if (toPin->foreignRefId >= 0 || diagram.wireInto(to.elementId, to.index) >= 0)
        return InputTaken;
    if (!CFBDPinType::fits(fromPin->type, toPin->type)
        || !CFBDPinType::fits(typeAt(diagram, from), typeAt(diagram, to)))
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
