#include "rules/cfbdwiringrule.h"

#include "types/cfbdpintype.h"

#include <QtCore/qcoreapplication.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDWiringRule", text);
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
    if (!CFBDPinType::fits(fromPin->type, toPin->type))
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
    const CFBDPin *from = diagram.pin(a.output ? a : b);
    const CFBDPin *to = diagram.pin(a.output ? b : a);
    return tr("Not connected: %1 does not fit %2")
            .arg(CFBDPinType::name(from->type), CFBDPinType::name(to->type));
}
