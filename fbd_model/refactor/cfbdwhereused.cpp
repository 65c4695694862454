#include "refactor/cfbdwhereused.h"

#include "document/cfbdproject.h"
#include "refactor/cfbdnamescope.h"
#include "refactor/cfbdprojectrename.h"
#include "rules/cfbdblocklibrary.h"
#include "st/cfbdstrename.h"

#include <QtCore/qcoreapplication.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDWhereUsed", text);
}

bool names(const CFBDElement &element, const QString &name)
{
    switch (element.kind) {
    case CFBDElement::Block:
        return element.name.compare(name, Qt::CaseInsensitive) == 0;
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        return !CFBDProjectRename::renamedUse(element.name, name, name).isEmpty();
    default:
        return false;
    }
}

void declarations(const QVector<CFBDVariable> &variables, const QString &name, bool byType,
                  int body, const QString &title, QVector<CFBDUse> *uses)
{
    for (const CFBDVariable &variable : variables) {
        const QString &compared = byType ? variable.type : variable.name;
        if (compared.trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        CFBDUse use;
        use.kind = CFBDUse::Declaration;
        use.body = body;
        use.bodyTitle = title;
        use.text = QCoreApplication::translate("CFBDWhereUsed", "%1 : %2 (declaration)")
                           .arg(variable.name, variable.type);
        uses->append(use);
    }
}

void elementUses(const CFBDDiagram &diagram, const QString &name, bool byType, const QString &title,
                 QVector<CFBDUse> *uses)
{
    for (const CFBDElement &element : diagram.elements) {
        const bool found = byType ? element.kind == CFBDElement::Block
                        && element.typeName.compare(name, Qt::CaseInsensitive) == 0
                                  : names(element, name);
        if (!found)
            continue;
        CFBDUse use;
        use.body = diagram.body;
        use.elementId = element.localId;
        use.bodyTitle = title;
        use.text = element.kind == CFBDElement::Block && !element.name.isEmpty()
                ? QCoreApplication::translate("CFBDWhereUsed", "%1 (%2)")
                          .arg(element.name, element.typeName)
                : element.kind == CFBDElement::Block ? element.typeName
                                                     : element.name;
        uses->append(use);
    }
}

} // namespace

QVector<CFBDUse> CFBDWhereUsed::of(const CFBDProject &project, const CFBDDiagram &open,
                                   const QString &name)
{
    QVector<CFBDUse> uses;
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return uses;
    const QVector<CFBDProject::Body> bodies = project.bodies();
    const int own = CFBDNameScope::pouOf(project, open.body);
    const QString openTitle = project.isNull() ? open.pouName : project.bodyTitle(open.body);
    const bool declared = CFBDNameScope::indexOf(open.variables, wanted) >= 0;
    const bool isType = !declared && (project.blockType(wanted) || CFBDBlockLibrary::find(wanted));
    if (project.isNull() || own < 0) {
        declarations(open.variables, wanted, isType, open.body, openTitle, &uses);
        elementUses(open, wanted, isType, openTitle, &uses);
        return uses;
    }
    QVector<int> pous;
    if (isType) {
        for (int pou = 0; pou < project.pous().size(); ++pou)
            pous.append(pou);
    } else {
        pous = CFBDNameScope::of(project, open, wanted).pous;
        if (CFBDNameScope::of(project, open, wanted).global) {
            for (const CFBDVariable &global : project.globals()) {
                if (global.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                    CFBDUse use;
                    use.kind = CFBDUse::Declaration;
                    use.text = tr("%1 : %2 (global)").arg(global.name, global.type);
                    uses.append(use);
                }
            }
        }
    }
    for (int pou : pous) {
        const QVector<CFBDVariable> variables
                = pou == own ? open.variables : project.pouVariables(pou);
        bool listed = false;
        for (int body = 0; body < bodies.size(); ++body) {
            if (bodies.at(body).pou != pou)
                continue;
            const QString title = project.bodyTitle(body);
            if (!listed) {
                declarations(variables, wanted, isType, body, title, &uses);
                listed = true;
            }
            CFBDDiagram diagram;
            if (CFBDNameScope::bodyDiagram(project, open, body, &diagram)) {
                elementUses(diagram, wanted, isType, title, &uses);
            } else if (bodies.at(body).language == QLatin1String("ST") && !isType) {
                for (int line : CFBDStRename::lines(project.bodyText(body), wanted)) {
                    CFBDUse use;
                    use.kind = CFBDUse::TextLine;
                    use.body = body;
                    use.line = line;
                    use.bodyTitle = title;
                    use.text = tr("line %1: %2")
                                       .arg(line)
                                       .arg(project.bodyText(body)
                                                    .split(QLatin1Char('\n'))
                                                    .value(line - 1)
                                                    .trimmed());
                    uses.append(use);
                }
            }
        }
    }
    return uses;
}
