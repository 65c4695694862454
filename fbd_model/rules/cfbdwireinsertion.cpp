#include "rules/cfbdwireinsertion.h"

#include "rules/cfbdwiringrule.h"

namespace {

QVector<CFBDWire> refuse(QString *refusal, const QString &why)
{
    if (refusal)
        *refusal = why;
    return {};
}

} // namespace

QVector<CFBDWire> CFBDWireInsertion::wires(const CFBDDiagram &diagram, qint64 elementId,
                                           const Target &target, QString *refusal)
{
    const CFBDElement *element = diagram.element(elementId);
    if (!element || !target.isValid())
        return refuse(refusal, QString());
    if (!target.isWire()) {
        const CFBDPinRef input {elementId, false, target.input};
        CFBDWire made;
        if (CFBDWiringRule::check(diagram, target.output, input, &made) != CFBDWiringRule::WireFits)
            return refuse(refusal, CFBDWiringRule::refusal(diagram, target.output, input));
        return {made};
    }
    CFBDDiagram without = diagram;
    const int index = without.wireInto(target.wire.toId, target.wire.toPin);
    if (index < 0 || without.wires.at(index) != target.wire)
        return refuse(refusal, QString());
    without.wires.remove(index);
    const CFBDPinRef source {target.wire.fromId, true, target.wire.fromPin};
    const CFBDPinRef sink {target.wire.toId, false, target.wire.toPin};
    // Said for the furthest it got: no output fitting a fitting input, else
    // no input fitting at all.
    QString noInput;
    QString noOutput;
    for (int i = 0; i < element->inputs.size(); ++i) {
        CFBDWire in;
        const CFBDPinRef input {elementId, false, i};
        if (CFBDWiringRule::check(without, source, input, &in) != CFBDWiringRule::WireFits) {
            if (noInput.isEmpty())
                noInput = CFBDWiringRule::refusal(without, source, input);
            continue;
        }
        // What the input binds (a generic block's type) holds for its outputs.
        CFBDDiagram fed = without;
        fed.wires.append(in);
        for (int j = 0; j < element->outputs.size(); ++j) {
            CFBDWire out;
            const CFBDPinRef output {elementId, true, j};
            if (CFBDWiringRule::check(fed, output, sink, &out) == CFBDWiringRule::WireFits)
                return {in, out};
            if (noOutput.isEmpty())
                noOutput = CFBDWiringRule::refusal(fed, output, sink);
        }
    }
    return refuse(refusal, noOutput.isEmpty() ? noInput : noOutput);
}
