#include "canvas/cfbdspokenelement.h"

#include <QtCore/qstringlist.h>

namespace {

// Long comments would drown the name; the description holds them whole.
const int spokenCommentLength = 60;

QString shortName(const CFBDElement &element)
{
    if (element.kind == CFBDElement::Block)
        return element.name.isEmpty() ? element.typeName : element.name;
    if (element.kind == CFBDElement::Return)
        return QStringLiteral("RETURN");
    return element.name;
}

} // namespace

QString CFBDSpokenElement::name(const CFBDElement &element)
{
    switch (element.kind) {
    case CFBDElement::Block:
        return element.name.isEmpty() ? tr("%1 block").arg(element.typeName)
                                      : tr("%1 block %2").arg(element.typeName, element.name);
    case CFBDElement::InVariable:
        return tr("Input variable %1").arg(element.name);
    case CFBDElement::OutVariable:
        return tr("Output variable %1").arg(element.name);
    case CFBDElement::InOutVariable:
        return tr("In-out variable %1").arg(element.name);
    case CFBDElement::Connector:
        return tr("Connector %1").arg(element.name);
    case CFBDElement::Continuation:
        return tr("Continuation %1").arg(element.name);
    case CFBDElement::Comment: {
        QString text = element.name.simplified();
        if (text.size() > spokenCommentLength)
            text = text.left(spokenCommentLength - 1) + QChar(0x2026);
        return tr("Comment %1").arg(text);
    }
    case CFBDElement::Jump:
        return tr("Jump to %1").arg(element.name);
    case CFBDElement::Label:
        return tr("Label %1").arg(element.name);
    case CFBDElement::Return:
        return tr("Return");
    }
    return QString();
}

QString CFBDSpokenElement::pinLabel(const CFBDDiagram &diagram, const CFBDPinRef &pin)
{
    const CFBDElement *element = diagram.element(pin.elementId);
    if (!element)
        return QString();
    const CFBDPin *found = diagram.pin(pin);
    QString owner = shortName(*element);
    if (!found || found->name.isEmpty())
        return owner;
    return owner.isEmpty() ? found->name : owner + QLatin1Char('.') + found->name;
}

QString CFBDSpokenElement::pins(const CFBDDiagram &diagram, const CFBDElement &element)
{
    const QVector<CFBDWire> wires = diagram.wiresOf(element.localId);
    QStringList parts;
    for (const bool output : {false, true}) {
        const QVector<CFBDPin> &pins = output ? element.outputs : element.inputs;
        QStringList spoken;
        for (int i = 0; i < pins.size(); ++i) {
            if (pins.at(i).hidden)
                continue;
            const QString &pin = pins.at(i).name;
            QStringList ends;
            for (const CFBDWire &wire : wires) {
                if (output && wire.fromId == element.localId && wire.fromPin == i)
                    ends.append(pinLabel(diagram, {wire.toId, false, wire.toPin}));
                else if (!output && wire.toId == element.localId && wire.toPin == i)
                    ends.append(pinLabel(diagram, {wire.fromId, true, wire.fromPin}));
            }
            const QString far = ends.join(QStringLiteral(", "));
            if (ends.isEmpty())
                spoken.append(pin.isEmpty() ? tr("not connected")
                                            : tr("%1 not connected").arg(pin));
            else if (output)
                spoken.append(pin.isEmpty() ? tr("to %1").arg(far) : tr("%1 to %2").arg(pin, far));
            else
                spoken.append(pin.isEmpty() ? tr("from %1").arg(far)
                                            : tr("%1 from %2").arg(pin, far));
        }
        if (spoken.isEmpty())
            continue;
        const QString list = spoken.join(QStringLiteral(", "));
        parts.append(output ? tr("Outputs: %1.").arg(list) : tr("Inputs: %1.").arg(list));
    }
    return parts.join(QLatin1Char(' '));
}
