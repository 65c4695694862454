#include "canvas/cfbdkeyboardwiring.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdcanvasediting.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdspokenelement.h"
#include "document/cfbddiagrammodel.h"
#include "rules/cfbdwiringrule.h"

#include <QtCore/qhash.h>
#include <QtGui/qevent.h>

#include <algorithm>

CFBDKeyboardWiring::CFBDKeyboardWiring(CFBDKeyboardFocus *focus, CFBDCanvasEditing *editor)
    : QObject(focus), m_focus(focus), m_editor(editor)
{
    const CFBDDiagramModel *model = editor->canvasModel();
    connect(model, &CFBDDiagramModel::modelReset, this, [this] {
        // The items are gone with their hints.
        m_hinted.clear();
        cancel();
    });
    connect(model, &CFBDDiagramModel::elementRemoved, this, [this](qint64 id) {
        m_hinted.removeAll(id);
        if (id == m_start.elementId || id == m_end.elementId)
            cancel();
    });
    editor->watchReadWrite(this, [this](bool readWrite) {
        if (!readWrite)
            cancel();
    });
}

QVector<CFBDPinRef> CFBDKeyboardWiring::pinsOf(qint64 id) const
{
    QVector<CFBDPinRef> pins;
    const CFBDElement *element = m_editor->canvasModel()->diagram().element(id);
    if (!element)
        return pins;
    for (const bool output : {false, true}) {
        const QVector<CFBDPin> &side = output ? element->outputs : element->inputs;
        for (int i = 0; i < side.size(); ++i) {
            if (!side.at(i).hidden)
                pins.append({id, output, i});
        }
    }
    return pins;
}

bool CFBDKeyboardWiring::begin()
{
    cancel();
    const QVector<CFBDPinRef> pins = pinsOf(m_focus->focusedElement());
    if (pins.isEmpty())
        return false;
    // Most wires leave an output: the first free one, else the first; an
    // element without outputs starts from its first free input.
    const CFBDDiagram &diagram = m_editor->canvasModel()->diagram();
    const QVector<CFBDWire> wires = diagram.wiresOf(pins.first().elementId);
    auto wired = [&wires](const CFBDPinRef &pin) {
        return std::any_of(wires.cbegin(), wires.cend(), [&pin](const CFBDWire &wire) {
            return pin.output ? wire.fromId == pin.elementId && wire.fromPin == pin.index
                              : wire.toId == pin.elementId && wire.toPin == pin.index;
        });
    };
    CFBDPinRef first = pins.first();
    bool found = false;
    for (const bool output : {true, false}) {
        for (const bool free : {true, false}) {
            for (const CFBDPinRef &pin : pins) {
                if (!found && pin.output == output && (!free || !wired(pin))) {
                    first = pin;
                    found = true;
                }
            }
        }
    }
    m_start = first;
    m_end = CFBDPinRef();
    m_choosingEnd = false;
    show();
    return true;
}

void CFBDKeyboardWiring::cancel()
{
    if (!isActive())
        return;
    m_start = CFBDPinRef();
    m_end = CFBDPinRef();
    m_choosingEnd = false;
    show();
}

bool CFBDKeyboardWiring::keyPressed(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_choosingEnd)
            connectChosen();
        else
            chooseEndOn(m_start.elementId);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveTo(m_focus->next(m_focus->focusedElement(),
                             key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier), true));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier)
            stepPin(key == Qt::Key_Down ? 1 : -1);
        else
            moveTo(m_focus->neighbour(m_focus->focusedElement(), key));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Never a nudge while a wire is being chosen.
        moveTo(m_focus->neighbour(m_focus->focusedElement(), key));
        return true;
    default:
        return false;
    }
}

void CFBDKeyboardWiring::moveTo(qint64 id)
{
    if (id < 0)
        return;
    m_focus->setFocusedElement(id);
    chooseEndOn(id);
}

void CFBDKeyboardWiring::chooseEndOn(qint64 id)
{
    m_choosingEnd = true;
    m_end = CFBDPinRef();
    const QVector<CFBDPinRef> pins = pinsOf(id);
    for (const CFBDPinRef &pin : pins) {
        if (pin == m_start)
            continue;
        if (!m_end.isValid())
            m_end = pin;
        if (fits(pin)) {
            m_end = pin;
            break;
        }
    }
    show();
}

void CFBDKeyboardWiring::stepPin(int step)
{
    CFBDPinRef &chosen = m_choosingEnd ? m_end : m_start;
    QVector<CFBDPinRef> pins = pinsOf(m_focus->focusedElement());
    if (m_choosingEnd)
        pins.removeAll(m_start);
    if (pins.isEmpty())
        return;
    const int at = pins.indexOf(chosen);
    chosen = pins.at(at < 0 ? 0 : (at + step + pins.size()) % pins.size());
    show();
}

void CFBDKeyboardWiring::connectChosen()
{
    if (!m_end.isValid())
        return;
    const CFBDPinRef from = m_start;
    const CFBDPinRef to = m_end;
    const int taken = takenWire();
    const CFBDWire wire
            = taken >= 0 ? m_editor->canvasModel()->diagram().wires.at(taken) : CFBDWire();
    cancel();
    if (taken >= 0)
        m_editor->reconnect(wire, to);
    else
        m_editor->connectPins(from, to);
}

int CFBDKeyboardWiring::takenWire() const
{
    return m_start.output
            ? -1
            : m_editor->canvasModel()->diagram().wireInto(m_start.elementId, m_start.index);
}

CFBDKeyboardWiring::Ends CFBDKeyboardWiring::endsWith(const CFBDPinRef &pin) const
{
    // From an input that has its wire, as with the mouse, that wire's end
    // moves: judged without the wire, from the end that stays.
    const CFBDDiagram &diagram = m_editor->canvasModel()->diagram();
    const int taken = takenWire();
    if (taken < 0)
        return {diagram, m_start, pin};
    const CFBDWire &wire = diagram.wires.at(taken);
    Ends ends {diagram, pin.output ? m_start : CFBDPinRef {wire.fromId, true, wire.fromPin}, pin};
    ends.diagram.wires.remove(taken);
    return ends;
}

bool CFBDKeyboardWiring::fits(const CFBDPinRef &pin) const
{
    if (pin == m_start)
        return false;
    const Ends ends = endsWith(pin);
    return CFBDWiringRule::check(ends.diagram, ends.fixed, ends.pin) == CFBDWiringRule::WireFits;
}

void CFBDKeyboardWiring::show()
{
    // The start's pin is ringed; while the other end is chosen, that
    // element's pins are lit or faint by whether the wire fits them.
    const CFBDDiagram &diagram = m_editor->canvasModel()->diagram();
    struct Hints
    {
        QVector<CFBDBlockItem::PinHint> inputs;
        QVector<CFBDBlockItem::PinHint> outputs;
    };
    QHash<qint64, Hints> hints;
    auto mark = [&diagram, &hints](const CFBDPinRef &pin, CFBDBlockItem::PinHint hint) {
        const CFBDElement *element = diagram.element(pin.elementId);
        if (!element)
            return;
        Hints &on = hints[pin.elementId];
        on.inputs.resize(element->inputs.size());
        on.outputs.resize(element->outputs.size());
        QVector<CFBDBlockItem::PinHint> &side = pin.output ? on.outputs : on.inputs;
        if (pin.index >= 0 && pin.index < side.size())
            side[pin.index] = hint;
    };
    if (m_choosingEnd) {
        const QVector<CFBDPinRef> pins = pinsOf(m_focus->focusedElement());
        for (const CFBDPinRef &pin : pins) {
            mark(pin, fits(pin) ? CFBDBlockItem::Allowed : CFBDBlockItem::Refused);
        }
        if (m_end.isValid())
            mark(m_end, CFBDBlockItem::Chosen);
    }
    if (isActive())
        mark(m_start, CFBDBlockItem::Chosen);

    CFBDDiagramScene *scene = m_focus->scene();
    for (qint64 id : qAsConst(m_hinted)) {
        CFBDBlockItem *item = scene->itemFor(id);
        if (item && !hints.contains(id))
            item->clearPinHints();
    }
    m_hinted.clear();
    for (auto it = hints.cbegin(); it != hints.cend(); ++it) {
        if (CFBDBlockItem *item = scene->itemFor(it.key())) {
            item->setPinHints(it->inputs, it->outputs);
            m_hinted.append(it.key());
        }
    }
    emit changed();
}

QString CFBDKeyboardWiring::prompt() const
{
    if (!isActive())
        return QString();
    const CFBDDiagram &diagram = m_editor->canvasModel()->diagram();
    const QString from = CFBDSpokenElement::pinLabel(diagram, m_start);
    if (!m_choosingEnd)
        return tr("Wire from %1: Up and Down choose the pin, Tab or the arrow keys the other end, "
                  "Esc cancels")
                .arg(from);
    if (!m_end.isValid())
        return tr("Wire from %1: this element has no pin for it").arg(from);
    // Named from output to input, whichever end moves.
    const Ends ends = endsWith(m_end);
    const bool outward = ends.fixed.output || !ends.pin.output;
    const QString out = CFBDSpokenElement::pinLabel(diagram, outward ? ends.fixed : ends.pin);
    const QString in = CFBDSpokenElement::pinLabel(diagram, outward ? ends.pin : ends.fixed);
    const QString refusal = CFBDWiringRule::refusal(ends.diagram, ends.fixed, ends.pin);
    return refusal.isEmpty() ? tr("Wire from %1 to %2 fits; Enter connects").arg(out, in)
                             : tr("Wire from %1 to %2: %3").arg(out, in, refusal);
}
