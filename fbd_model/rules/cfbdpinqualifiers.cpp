#include "rules/cfbdpinqualifiers.h"

#include "document/cfbdproject.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdwiringrule.h"

namespace {

bool isFunctionBlock(const CFBDDiagram &diagram, const QString &typeName)
{
    const CFBDBlockType *type = CFBDBlockLibrary::find(typeName);
    if (!type && diagram.project)
        type = diagram.project->blockType(typeName);
    return type && type->kind == CFBDBlockType::FunctionBlock;
}

} // namespace

QVector<CFBDPinQualifiers::Qualifier> CFBDPinQualifiers::offered(const CFBDDiagram &diagram,
                                                                 const CFBDPinRef &ref)
{
    QVector<Qualifier> found;
    const CFBDElement *element = diagram.element(ref.elementId);
    if (!element || !diagram.pin(ref))
        return found;
    const bool block = element->kind == CFBDElement::Block;
    const bool variable = element->kind == CFBDElement::InVariable
            || element->kind == CFBDElement::OutVariable
            || element->kind == CFBDElement::InOutVariable;
    if (!block && !variable)
        return found;
    const CFBDPinType::Type type = CFBDWiringRule::typeAt(diagram, ref);
    const bool boolean = CFBDPinType::isMember(CFBDPinType::Bool, type);
    if (boolean || CFBDPinType::isBitString(type))
        found.append(Negated);
    if (!boolean)
        return found;
    if (block && !ref.output && isFunctionBlock(diagram, element->typeName))
        found << RisingEdge << FallingEdge;
    if (!ref.output
        && (element->kind == CFBDElement::OutVariable
            || element->kind == CFBDElement::InOutVariable))
        found << SetStorage << ResetStorage;
    return found;
}

bool CFBDPinQualifiers::holds(const CFBDPin &pin, Qualifier qualifier)
{
    switch (qualifier) {
    case Negated:
        return pin.negated;
    case RisingEdge:
        return pin.edge == CFBDPin::Rising;
    case FallingEdge:
        return pin.edge == CFBDPin::Falling;
    case SetStorage:
        return pin.storage == CFBDPin::Set;
    case ResetStorage:
        return pin.storage == CFBDPin::Reset;
    }
    return false;
}

CFBDPin CFBDPinQualifiers::with(const CFBDPin &pin, Qualifier qualifier, bool on)
{
    CFBDPin changed = pin;
    switch (qualifier) {
    case Negated:
        changed.negated = on;
        break;
    case RisingEdge:
    case FallingEdge:
        if (on)
            changed.edge = qualifier == RisingEdge ? CFBDPin::Rising : CFBDPin::Falling;
        else if (holds(pin, qualifier))
            changed.edge = CFBDPin::NoEdge;
        break;
    case SetStorage:
    case ResetStorage:
        if (on)
            changed.storage = qualifier == SetStorage ? CFBDPin::Set : CFBDPin::Reset;
        else if (holds(pin, qualifier))
            changed.storage = CFBDPin::NoStorage;
        break;
    }
    return changed;
}
