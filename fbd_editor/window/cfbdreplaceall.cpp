#include "window/cfbdreplaceall.h"

#include "commands/cfbddeclarations.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbdproject.h"
#include "rules/cfbdidentifier.h"

QString CFBDReplaceAll::run(CFBDDiagramEditor *editor, const QString &text, const QString &with)
{
    const CFBDDiagram &diagram = editor->diagram();
    const int declared = CFBDDeclarations::indexOf(diagram.variables, text);
    if (declared >= 0) {
        QVector<CFBDVariable> variables = diagram.variables;
        const QString from = variables.at(declared).name;
        variables[declared].name = with;
        if (!editor->setVariables(variables))
            return QString();
        return tr("Renamed %1 to %2 in every body that uses it").arg(from, with);
    }
    const CFBDProject project = CFBDProject::of(diagram);
    for (const CFBDProject::Pou &pou : project.pous()) {
        if (pou.name.compare(text, Qt::CaseInsensitive) != 0)
            continue;
        if (!editor->renamePou(pou.name, with))
            return QString();
        return tr("Renamed %1 to %2 in every body that uses it").arg(pou.name, with);
    }
    QVector<qint64> texts;
    for (const CFBDElement &element : diagram.elements) {
        const bool literal = element.kind == CFBDElement::InVariable
                && !CFBDIdentifier::isValid(element.name.trimmed().section(QLatin1Char('.'), 0, 0));
        if ((element.kind == CFBDElement::Comment || literal)
            && element.name.contains(text, Qt::CaseInsensitive))
            texts.append(element.localId);
    }
    int replaced = 0;
    for (qint64 id : texts) {
        QString changed = editor->diagram().element(id)->name;
        changed.replace(text, with, Qt::CaseInsensitive);
        replaced += editor->renameElement(id, changed) ? 1 : 0;
    }
    return replaced == 0
            ? tr("Nothing to replace: %1 is no declared name, comment or literal here").arg(text)
            : tr("Replaced %1 in %2 comments and literals").arg(text).arg(replaced);
}
