#include "refactor/cfbdinterfacechange.h"

#include "document/cfbdproject.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdroutefit.h"
#include "layout/cfbdwireroutes.h"
#include "refactor/cfbdnamescope.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>

namespace {

// Where the wire meets its output (or input) pin; for element id, on its
// old shape when one is given.
QPointF pinPoint(const CFBDDiagram &diagram, const CFBDElement *old, qint64 id,
                 const CFBDWire &wire, bool output)
{
    const qint64 at = output ? wire.fromId : wire.toId;
    const CFBDElement *element = at == id && old ? old : diagram.element(at);
    if (!element)
        return {};
    return element->position
            + (output ? CFBDBlockGeometry::outputPoint(*element, wire.fromPin)
                      : CFBDBlockGeometry::inputPoint(*element, wire.toPin));
}

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDInterfaceChange", text);
}

bool isPin(const CFBDVariable &variable)
{
    return variable.section == CFBDVariable::Input || variable.section == CFBDVariable::Output
            || variable.section == CFBDVariable::InOut;
}

QVector<CFBDVariable> pinsOf(const QVector<CFBDVariable> &variables)
{
    QVector<CFBDVariable> pins;
    for (const CFBDVariable &variable : variables) {
        if (isPin(variable))
            pins.append(variable);
    }
    return pins;
}

// The pin of that name on a side, any case, or -1.
int pinIndex(const QVector<CFBDPin> &pins, const QString &name)
{
    for (int i = 0; i < pins.size(); ++i) {
        if (pins.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// For each old pin, its place among the new ones, or -1; the new pins take
// what the old ones of the same name had drawn (negation, edge, hiding).
QVector<int> placesAfter(const QVector<CFBDPin> &old, QVector<CFBDPin> *made,
                         const QHash<QString, QString> &renames)
{
    QVector<int> places;
    for (const CFBDPin &pin : old) {
        const QString name = renames.value(pin.name.toUpper(), pin.name);
        const int index = pinIndex(*made, name);
        places.append(index);
        if (index >= 0) {
            CFBDPin &now = (*made)[index];
            now.negated = pin.negated;
            now.edge = pin.edge;
            now.storage = pin.storage;
            now.hidden = pin.hidden;
            now.foreignRefId = pin.foreignRefId;
            now.foreignParameter = pin.foreignParameter;
        }
    }
    return places;
}

} // namespace

CFBDBlockType CFBDInterfaceChange::typeWith(const CFBDBlockType &was,
                                            const QVector<CFBDVariable> &after)
{
    CFBDBlockType type = was;
    type.inputs.clear();
    type.outputs.clear();
    if (was.kind == CFBDBlockType::Function && !was.outputs.isEmpty())
        type.outputs.append(was.outputs.first());
    for (const CFBDVariable &variable : after) {
        CFBDPin pin;
        pin.name = variable.name;
        pin.inOut = variable.section == CFBDVariable::InOut;
        CFBDPinType::fromName(variable.type, &pin.type);
        if (variable.section == CFBDVariable::Input || pin.inOut)
            type.inputs.append(pin);
        if (variable.section == CFBDVariable::Output || pin.inOut)
            type.outputs.append(pin);
    }
    return type;
}

QVector<CFBDWire> CFBDInterfaceChange::reshape(CFBDDiagram *diagram, qint64 id,
                                               const CFBDBlockType &type,
                                               const QHash<QString, QString> &renames)
{
    CFBDElement &element = diagram->elements[id];
    const CFBDElement before = element;
    QVector<CFBDPin> inputs = type.inputs;
    QVector<CFBDPin> outputs = type.outputs;
    const QVector<int> inPlaces = placesAfter(element.inputs, &inputs, renames);
    const QVector<int> outPlaces = placesAfter(element.outputs, &outputs, renames);
    if (inputs.size() != element.inputs.size() || outputs.size() != element.outputs.size()) {
        // Laid out anew: the file's size and pin places were for other pins.
        element.size = QSizeF();
        for (QVector<CFBDPin> *side : {&inputs, &outputs}) {
            for (CFBDPin &pin : *side)
                pin.placed = false;
        }
    } else {
        for (int i = 0; i < inputs.size(); ++i) {
            const int from = int(inPlaces.indexOf(i));
            inputs[i].placed = from >= 0 && element.inputs.at(from).placed;
            inputs[i].relPosition = from >= 0 ? element.inputs.at(from).relPosition : QPointF();
        }
        for (int i = 0; i < outputs.size(); ++i) {
            const int from = int(outPlaces.indexOf(i));
            outputs[i].placed = from >= 0 && element.outputs.at(from).placed;
            outputs[i].relPosition = from >= 0 ? element.outputs.at(from).relPosition : QPointF();
        }
    }
    element.inputs = inputs;
    element.outputs = outputs;
    QVector<CFBDWire> lost;
    struct Shifted
    {
        CFBDWire wire;
        QPointF from;
        QPointF to;
    };
    QVector<Shifted> shifted;
    const QVector<CFBDWire> wires = diagram->wires;
    diagram->wires.clear();
    for (const CFBDWire &was : wires) {
        CFBDWire wire = was;
        bool kept = true;
        if (wire.toId == id) {
            wire.toPin = inPlaces.value(wire.toPin, -1);
            kept = wire.toPin >= 0;
        }
        if (wire.fromId == id && kept) {
            wire.fromPin = outPlaces.value(wire.fromPin, -1);
            kept = wire.fromPin >= 0;
        }
        if (kept)
            diagram->insertWire(wire);
        else
            lost.append(was);
        if (kept && (wire.toId == id || wire.fromId == id))
            shifted.append({wire, pinPoint(*diagram, &before, id, was, true),
                            pinPoint(*diagram, &before, id, was, false)});
    }
    // A wire whose pin moved is stored as the canvas will draw it: a route
    // bent to the pin's new place, or routed there if it had none.
    for (const Shifted &shift : qAsConst(shifted)) {
        const int index = diagram->wireInto(shift.wire.toId, shift.wire.toPin);
        CFBDWire &wire = diagram->wires[index];
        const QPointF from = pinPoint(*diagram, nullptr, id, wire, true);
        const QPointF to = pinPoint(*diagram, nullptr, id, wire, false);
        if (from == shift.from && to == shift.to)
            continue;
        if (wire.points.isEmpty()) {
            wire = CFBDWireRoutes::routed(*diagram, {wire}).first();
        } else {
            const QVector<QPointF> route(wire.points.crbegin(), wire.points.crend());
            const QVector<QPointF> fitted
                    = CFBDRouteFit::fit(route, shift.from, from, shift.to, to);
            wire.points = QVector<QPointF>(fitted.crbegin(), fitted.crend());
        }
    }
    return lost;
}

bool CFBDInterfaceChange::follow(const CFBDProject &project, const CFBDDiagram &open,
                                 const QVector<CFBDVariable> &before,
                                 const QVector<CFBDVariable> &after, CFBDProjectEdit *edit)
{
    const CFBDBlockType *was = project.blockType(open.pouName);
    const QVector<CFBDVariable> oldPins = pinsOf(before);
    const QVector<CFBDVariable> newPins = pinsOf(after);
    if (!was || oldPins == newPins)
        return false;
    // Renamed in place: the same line of the same section, its old name gone.
    QHash<QString, QString> renames;
    if (before.size() == after.size()) {
        for (int i = 0; i < before.size(); ++i) {
            const CFBDVariable &from = before.at(i);
            const CFBDVariable &to = after.at(i);
            if (isPin(from) && from.section == to.section && from.name != to.name
                && CFBDNameScope::indexOf(after, from.name) < 0)
                renames.insert(from.name.toUpper(), to.name);
        }
    }
    const CFBDBlockType type = typeWith(*was, after);
    edit->types.append(type);
    const QVector<CFBDProject::Body> bodies = project.bodies();
    for (int body = 0; body < bodies.size(); ++body) {
        CFBDDiagram diagram;
        if (body == open.body || !CFBDNameScope::bodyDiagram(project, open, body, &diagram))
            continue;
        bool changed = false;
        const QList<qint64> ids = diagram.elements.keys();
        for (qint64 id : ids) {
            const CFBDElement &element = diagram.elements[id];
            if (element.kind != CFBDElement::Block
                || element.typeName.compare(type.typeName, Qt::CaseInsensitive) != 0)
                continue;
            const CFBDElement old = element;
            for (const CFBDWire &wire : reshape(&diagram, id, type, renames)) {
                const bool input = wire.toId == id;
                const CFBDPin &pin
                        = input ? old.inputs.value(wire.toPin) : old.outputs.value(wire.fromPin);
                const QString block = old.name.isEmpty() ? old.typeName : old.name;
                edit->lost.append(tr("%1: %2.%3").arg(project.bodyTitle(body), block, pin.name));
            }
            changed |= diagram.elements.value(id) != old;
        }
        if (changed) {
            edit->changed.append(project.bodyTitle(body));
            edit->diagrams.append(diagram);
        }
    }
    return true;
}
