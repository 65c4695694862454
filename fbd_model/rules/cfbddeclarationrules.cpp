#include "rules/cfbddeclarationrules.h"

#include "document/cfbdproject.h"
#include "rules/cfbdblocklibrary.h"
#include "types/cfbdpintype.h"
#include "types/cfbdstringtype.h"
#include "types/cfbdvalue.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDDeclarationRules", text);
}

QStringList functionBlockTypes(const CFBDDiagram &diagram)
{
    QStringList names;
    for (const CFBDBlockType *type : CFBDBlockLibrary::blocks()) {
        if (type->kind == CFBDBlockType::FunctionBlock)
            names.append(type->typeName);
    }
    for (const CFBDBlockType &type : CFBDProject::of(diagram).blockTypes()) {
        if (type.kind == CFBDBlockType::FunctionBlock)
            names.append(type.typeName);
    }
    return names;
}

bool isFunctionBlockType(const QString &type, const CFBDDiagram &diagram)
{
    return functionBlockTypes(diagram).contains(type.trimmed(), Qt::CaseInsensitive);
}

} // namespace

QStringList CFBDDeclarationRules::typeChoices(const CFBDDiagram &diagram)
{
    QStringList choices;
    for (CFBDPinType::Type type : CFBDPinType::elementaryTypes())
        choices.append(CFBDPinType::name(type));
    choices += CFBDProject::of(diagram).dataTypes();
    choices += functionBlockTypes(diagram);
    QSet<QString> seen;
    QStringList once;
    for (const QString &choice : qAsConst(choices)) {
        if (!seen.contains(choice.toUpper())) {
            seen.insert(choice.toUpper());
            once.append(choice);
        }
    }
    return once;
}

QString CFBDDeclarationRules::checkType(const QString &type, const CFBDDiagram &diagram,
                                        QString *spelled)
{
    const QString trimmed = type.trimmed();
    // STRING[10], WSTRING[80]: a string cut to its declared length.
    CFBDPinType::Type sized = CFBDPinType::Any;
    int length = 0;
    if (CFBDStringType::parse(trimmed, &sized, &length)) {
        if (spelled)
            *spelled = QStringLiteral("%1[%2]").arg(CFBDPinType::name(sized)).arg(length);
        return QString();
    }
    for (const QString &choice : typeChoices(diagram)) {
        if (choice.compare(trimmed, Qt::CaseInsensitive) == 0) {
            if (spelled)
                *spelled = choice;
            return QString();
        }
    }
    if (trimmed.isEmpty())
        return tr("a variable needs a type");
    return tr("%1 is not a type: neither elementary nor declared in the project").arg(trimmed);
}

QString CFBDDeclarationRules::checkLocation(const QString &location, QString *spelled)
{
    const QString text = location.trimmed().toUpper();
    // Area (input, output, memory), then the size (bit when none), then the
    // address parts or '*' for one the configuration assigns.
    static const QRegularExpression address(
            QStringLiteral("^%[IQM][XBWDL]?(\\*|[0-9]+(\\.[0-9]+)*)$"));
    if (!text.isEmpty() && !address.match(text).hasMatch())
        return tr("%1 is not a direct address: write %IX0.0, %QW3, %MD10 or %I*")
                .arg(location.trimmed());
    if (spelled)
        *spelled = text;
    return QString();
}

QString CFBDDeclarationRules::checkLocationFits(const CFBDVariable &variable)
{
    const QString location = variable.location.trimmed().toUpper();
    CFBDPinType::Type type = CFBDPinType::Any;
    if (location.size() < 3 || !CFBDPinType::fromName(variable.type, &type))
        return QString();
    int width = CFBDPinType::bitWidth(type);
    if (type == CFBDPinType::Real)
        width = 32;
    else if (type == CFBDPinType::Lreal)
        width = 64;
    const QChar size = location.at(2);
    if (width == 0 || size == QLatin1Char('*'))
        return QString();
    const int sizes[] = {1, 8, 16, 32, 64};
    const int at = int(QStringLiteral("XBWDL").indexOf(size));
    // No size letter: a bit.
    const int holds = at < 0 ? 1 : sizes[at];
    if (holds == width)
        return QString();
    return tr("%1 at %2: the address holds %3 bit(s), %4 needs %5")
            .arg(variable.name, location)
            .arg(holds)
            .arg(CFBDPinType::name(type))
            .arg(width);
}

QString CFBDDeclarationRules::checkInitialValue(const CFBDVariable &variable,
                                                const CFBDDiagram &diagram)
{
    const QString value = variable.initialValue.trimmed();
    if (value.isEmpty())
        return QString();
    // An elementary type is no block's name, so the list of block types,
    // which the check would build for every declaration, is looked at only
    // for the other names.
    CFBDPinType::Type type = CFBDPinType::Any;
    const QString upper = variable.type.trimmed().toUpper();
    if (!CFBDPinType::fromName(upper, &type) || CFBDPinType::isGeneric(type)) {
        if (isFunctionBlockType(variable.type, diagram))
            return tr("%1 is an instance of %2 and takes no initial value")
                    .arg(variable.name, variable.type);
        return QString();
    }
    QString why;
    CFBDValue parsed;
    if (CFBDValue::fromLiteral(value, type, &parsed, &why))
        return QString();
    return tr("%1 is no initial value for %2 of type %3: %4")
            .arg(value, variable.name, variable.type, why);
}

bool CFBDDeclarationRules::mayRetain(CFBDVariable::Section section)
{
    return section == CFBDVariable::Input || section == CFBDVariable::Output
            || section == CFBDVariable::Local || section == CFBDVariable::Global;
}

bool CFBDDeclarationRules::mayBeConstant(CFBDVariable::Section section)
{
    return section == CFBDVariable::Local || section == CFBDVariable::External
            || section == CFBDVariable::Global;
}

QString CFBDDeclarationRules::check(const CFBDVariable &variable, const CFBDDiagram &diagram)
{
    QString why = checkType(variable.type, diagram);
    if (why.isEmpty())
        why = checkLocation(variable.location);
    if (why.isEmpty())
        why = checkLocationFits(variable);
    if (why.isEmpty())
        why = checkInitialValue(variable, diagram);
    if (why.isEmpty() && variable.retain && !mayRetain(variable.section))
        why = tr("a variable of this section cannot be RETAIN");
    if (why.isEmpty() && variable.constant && !mayBeConstant(variable.section))
        why = tr("a variable of this section cannot be CONSTANT");
    if (why.isEmpty() && variable.retain && variable.constant)
        why = tr("a variable cannot be both RETAIN and CONSTANT");
    return why;
}
