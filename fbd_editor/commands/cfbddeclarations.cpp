#include "commands/cfbddeclarations.h"

#include "commands/cfbdrenamecommand.h"
#include "document/cfbddiagrammodel.h"

#include <QUndoCommand>

QSet<QString> CFBDDeclarations::takenNames(const CFBDDiagram &diagram)
{
    QSet<QString> names;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == CFBDElement::Block && !element.name.isEmpty())
            names.insert(element.name.toUpper());
    }
    for (const CFBDVariable &variable : diagram.variables)
        names.insert(variable.name.toUpper());
    return names;
}

int CFBDDeclarations::indexOf(const QVector<CFBDVariable> &variables, const QString &name)
{
    for (int index = 0; index < variables.size(); ++index) {
        if (variables.at(index).name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

QString CFBDDeclarations::renamedUse(const QString &expression, const QString &from,
                                     const QString &to)
{
    const QString trimmed = expression.trimmed();
    if (trimmed.compare(from, Qt::CaseInsensitive) == 0)
        return to;
    if (trimmed.size() > from.size() && trimmed.at(from.size()) == QLatin1Char('.')
        && trimmed.left(from.size()).compare(from, Qt::CaseInsensitive) == 0)
        return to + trimmed.mid(from.size());
    return QString();
}

void CFBDDeclarations::renameUses(CFBDDiagramModel *model, const QString &from, const QString &to,
                                  qint64 skip, QUndoCommand *step)
{
    for (const CFBDElement &element : model->diagram().elements) {
        const bool usesVariables = element.kind == CFBDElement::Block
                || element.kind == CFBDElement::InVariable
                || element.kind == CFBDElement::OutVariable
                || element.kind == CFBDElement::InOutVariable;
        if (element.localId == skip || !usesVariables || element.name.isEmpty())
            continue;
        const QString renamed = element.kind == CFBDElement::Block
                ? (element.name.compare(from, Qt::CaseInsensitive) == 0 ? to : QString())
                : renamedUse(element.name, from, to);
        if (!renamed.isEmpty() && renamed != element.name)
            new CFBDRenameCommand(model, element.localId, element.name, renamed, step->text(),
                                  step);
    }
}
