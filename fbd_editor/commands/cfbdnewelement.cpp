#include "commands/cfbdnewelement.h"

#include "commands/cfbdnamedlinks.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDNewElement", text);
}

CFBDPin anyPin(bool inOut = false)
{
    CFBDPin pin;
    pin.type = CFBDPinType::Any;
    pin.inOut = inOut;
    return pin;
}

CFBDBlockType entry(const char *typeName, CFBDElement::Kind kind, bool input, bool output)
{
    CFBDBlockType type;
    type.typeName = QLatin1String(typeName);
    type.kind = CFBDBlockType::Variable;
    type.elementKind = kind;
    const bool inOut = kind == CFBDElement::InOutVariable;
    if (input)
        type.inputs.append(anyPin(inOut));
    if (output)
        type.outputs.append(anyPin(inOut));
    return type;
}

QSet<QString> upperNames(const CFBDDiagram &diagram, std::initializer_list<CFBDElement::Kind> kinds)
{
    QSet<QString> names;
    for (const CFBDElement &element : diagram.elements) {
        if (std::find(kinds.begin(), kinds.end(), element.kind) != kinds.end())
            names.insert(element.name.trimmed().toUpper());
    }
    return names;
}

// prefix followed by the first number from first on that no name in taken
// (upper case) has.
QString freeName(const QString &prefix, qint64 first, const QSet<QString> &taken)
{
    for (qint64 n = std::max<qint64>(first, 1);; ++n) {
        QString name = prefix + QString::number(n);
        if (!taken.contains(name.toUpper()))
            return name;
    }
}

} // namespace

const QVector<CFBDBlockType> &CFBDNewElement::types()
{
    static const QVector<CFBDBlockType> all
            = {entry("inVariable", CFBDElement::InVariable, false, true),
               entry("outVariable", CFBDElement::OutVariable, true, false),
               entry("inOutVariable", CFBDElement::InOutVariable, true, true),
               entry("connector", CFBDElement::Connector, true, false),
               entry("continuation", CFBDElement::Continuation, false, true),
               entry("comment", CFBDElement::Comment, false, false),
               entry("jump", CFBDElement::Jump, true, false),
               entry("label", CFBDElement::Label, false, false),
               entry("return", CFBDElement::Return, true, false)};
    return all;
}

const CFBDBlockType *CFBDNewElement::find(const QString &typeName)
{
    const QVector<CFBDBlockType> &all = types();
    const auto it = std::find_if(all.cbegin(), all.cend(), [&](const CFBDBlockType &type) {
        return type.typeName == typeName;
    });
    return it == all.cend() ? nullptr : &*it;
}

const CFBDBlockType *CFBDNewElement::find(CFBDElement::Kind kind)
{
    const QVector<CFBDBlockType> &all = types();
    const auto it = std::find_if(all.cbegin(), all.cend(), [&](const CFBDBlockType &type) {
        return type.elementKind == kind;
    });
    return it == all.cend() ? nullptr : &*it;
}

QString CFBDNewElement::title(CFBDElement::Kind kind)
{
    switch (kind) {
    case CFBDElement::Block:
        break;
    case CFBDElement::InVariable:
        return tr("Input variable");
    case CFBDElement::OutVariable:
        return tr("Output variable");
    case CFBDElement::InOutVariable:
        return tr("In-out variable");
    case CFBDElement::Connector:
        return tr("Connector");
    case CFBDElement::Continuation:
        return tr("Continuation");
    case CFBDElement::Comment:
        return tr("Comment");
    case CFBDElement::Jump:
        return tr("Jump");
    case CFBDElement::Label:
        return tr("Label");
    case CFBDElement::Return:
        return tr("Return");
    }
    return tr("Block");
}

QString CFBDNewElement::nameTitle(CFBDElement::Kind kind)
{
    switch (kind) {
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        return tr("Expression");
    case CFBDElement::Comment:
        return tr("Text");
    case CFBDElement::Jump:
    case CFBDElement::Label:
        return tr("Label");
    case CFBDElement::Block:
    case CFBDElement::Connector:
    case CFBDElement::Continuation:
    case CFBDElement::Return:
        break;
    }
    return tr("Name");
}

QString CFBDNewElement::description(CFBDElement::Kind kind)
{
    switch (kind) {
    case CFBDElement::Block:
        break;
    case CFBDElement::InVariable:
        return tr("Reads a variable or a constant into the diagram");
    case CFBDElement::OutVariable:
        return tr("Writes a value to a variable");
    case CFBDElement::InOutVariable:
        return tr("Writes a value to a variable and passes it on");
    case CFBDElement::Connector:
        return tr("Takes a value to the continuations of the same name");
    case CFBDElement::Continuation:
        return tr("Gives out the value of the connector of the same name");
    case CFBDElement::Comment:
        return tr("Text on the sheet, of several lines");
    case CFBDElement::Jump:
        return tr("Continues at the label of its name when its input is TRUE");
    case CFBDElement::Label:
        return tr("Where a jump of its name continues");
    case CFBDElement::Return:
        return tr("Leaves the body when its input is TRUE");
    }
    return QString();
}

CFBDElement CFBDNewElement::make(const CFBDBlockType &type, const CFBDDiagram &diagram,
                                 qint64 localId)
{
    CFBDElement element;
    element.localId = localId;
    element.kind = type.elementKind;
    element.inputs = type.inputs;
    element.outputs = type.outputs;
    // A variable's name must not be a declared one that means something
    // else, nor another variable element's.
    QSet<QString> variables = upperNames(
            diagram,
            {CFBDElement::InVariable, CFBDElement::OutVariable, CFBDElement::InOutVariable});
    for (const CFBDVariable &variable : diagram.variables)
        variables.insert(variable.name.toUpper());
    switch (element.kind) {
    case CFBDElement::Block:
    case CFBDElement::Return:
        break;
    case CFBDElement::InVariable:
        element.name = freeName(QStringLiteral("IN_"), localId, variables);
        break;
    case CFBDElement::OutVariable:
        element.name = freeName(QStringLiteral("OUT_"), localId, variables);
        break;
    case CFBDElement::InOutVariable:
        element.name = freeName(QStringLiteral("INOUT_"), localId, variables);
        break;
    case CFBDElement::Connector:
        element.name = freeName(
                QStringLiteral("C"), 1,
                upperNames(diagram, {CFBDElement::Connector, CFBDElement::Continuation}));
        break;
    case CFBDElement::Label:
        element.name = freeName(QStringLiteral("L"), 1,
                                upperNames(diagram, {CFBDElement::Label, CFBDElement::Jump}));
        break;
    case CFBDElement::Continuation:
        element.name = CFBDNamedLinks::nameToFollow(diagram, CFBDElement::Connector);
        if (element.name.isEmpty())
            element.name = QStringLiteral("C1");
        break;
    case CFBDElement::Jump:
        element.name = CFBDNamedLinks::nameToFollow(diagram, CFBDElement::Label);
        if (element.name.isEmpty())
            element.name = QStringLiteral("L1");
        break;
    case CFBDElement::Comment:
        element.name = tr("Comment");
        break;
    }
    return element;
}
