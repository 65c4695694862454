#include "refactor/cfbdprojectrename.h"

#include "document/cfbdproject.h"
#include "refactor/cfbdnamescope.h"
#include "rules/cfbdidentifier.h"
#include "st/cfbdstrename.h"

#include <QtCore/qcoreapplication.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDProjectRename", text);
}

bool usesVariables(CFBDElement::Kind kind)
{
    return kind == CFBDElement::Block || kind == CFBDElement::InVariable
            || kind == CFBDElement::OutVariable || kind == CFBDElement::InOutVariable;
}

// An ST body's uses by its tokens; text the lexer cannot read is named.
void renameInText(const CFBDProject &project, int body, const QString &from, const QString &to,
                  CFBDProjectEdit *edit)
{
    int count = 0;
    const QString text = CFBDStRename::renamed(project.bodyText(body), from, to, &count);
    if (count < 0)
        edit->skipped.append(project.bodyTitle(body));
    if (count > 0) {
        edit->texts.insert(body, text);
        edit->changed.append(QCoreApplication::translate("CFBDProjectRename", "%1: its text (%2)")
                                     .arg(project.bodyTitle(body))
                                     .arg(count));
    }
}

} // namespace

QString CFBDProjectRename::renamedUse(const QString &expression, const QString &from,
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

QVector<qint64> CFBDProjectRename::renameIn(CFBDDiagram *diagram, const QString &from,
                                            const QString &to, bool declared)
{
    QVector<qint64> changed;
    for (CFBDElement &element : diagram->elements) {
        if (!usesVariables(element.kind) || element.name.isEmpty())
            continue;
        const QString renamed = element.kind == CFBDElement::Block
                ? (element.name.compare(from, Qt::CaseInsensitive) == 0 ? to : QString())
                : renamedUse(element.name, from, to);
        if (!renamed.isEmpty() && renamed != element.name) {
            element.name = renamed;
            changed.append(element.localId);
        }
    }
    const int index = declared ? CFBDNameScope::indexOf(diagram->variables, from) : -1;
    if (index >= 0)
        diagram->variables[index].name = to;
    return changed;
}

bool CFBDProjectRename::rename(const CFBDProject &project, const CFBDDiagram &open,
                               const QString &from, const QString &to, CFBDProjectEdit *edit,
                               QString *error)
{
    *edit = CFBDProjectEdit();
    *error = CFBDIdentifier::check(to);
    if (!error->isEmpty())
        return false;
    const CFBDNameScope scope = CFBDNameScope::of(project, open, from);
    const bool sameName = from.compare(to, Qt::CaseInsensitive) == 0;
    const auto taken = [&](const QVector<CFBDVariable> &variables) {
        return !sameName && CFBDNameScope::indexOf(variables, to) >= 0;
    };
    if (scope.pous.isEmpty()) {
        if (taken(open.variables)) {
            *error = tr("%1 is already declared").arg(to);
            return false;
        }
        CFBDDiagram renamed = open;
        if (!renameIn(&renamed, from, to, true).isEmpty() || renamed.variables != open.variables)
            edit->diagrams.append(renamed);
        return true;
    }
    if (scope.global && taken(project.globals())) {
        *error = tr("a global is already called %1").arg(to);
        return false;
    }
    const QVector<CFBDProject::Pou> pous = project.pous();
    const QVector<CFBDProject::Body> bodies = project.bodies();
    const int own = CFBDNameScope::pouOf(project, open.body);
    for (int pou : scope.pous) {
        if (taken(pou == own ? open.variables : project.pouVariables(pou))) {
            *error = tr("%1 is already declared in %2").arg(to, pous.at(pou).name);
            return false;
        }
    }
    for (int pou : scope.pous) {
        bool hasFbd = false;
        for (int body = 0; body < bodies.size(); ++body) {
            if (bodies.at(body).pou != pou)
                continue;
            const QString title = project.bodyTitle(body);
            CFBDDiagram diagram;
            if (CFBDNameScope::bodyDiagram(project, open, body, &diagram)) {
                hasFbd = true;
                const CFBDDiagram was = diagram;
                for (qint64 id : renameIn(&diagram, from, to, true))
                    edit->changed.append(tr("%1: element %2").arg(title).arg(id));
                if (diagram.sameContent(was) && diagram.variables == was.variables)
                    continue;
                edit->diagrams.append(diagram);
            } else if (bodies.at(body).language == QLatin1String("ST")) {
                renameInText(project, body, from, to, edit);
            }
        }
        if (!hasFbd) {
            QVector<CFBDVariable> variables = project.pouVariables(pou);
            const int index = CFBDNameScope::indexOf(variables, from);
            if (index >= 0) {
                variables[index].name = to;
                edit->interfaces.insert(pou, variables);
            }
        }
    }
    if (scope.global) {
        edit->globalFrom = from;
        edit->globalTo = to;
    }
    return true;
}

bool CFBDProjectRename::renamePou(const CFBDProject &project, const CFBDDiagram &open,
                                  const QString &from, const QString &to, CFBDProjectEdit *edit,
                                  QString *error)
{
    *edit = CFBDProjectEdit();
    *error = CFBDIdentifier::check(to);
    if (!error->isEmpty())
        return false;
    const QVector<CFBDProject::Pou> pous = project.pous();
    int renamed = -1;
    for (int pou = 0; pou < pous.size(); ++pou) {
        const QString &name = pous.at(pou).name;
        if (name.compare(from, Qt::CaseInsensitive) == 0)
            renamed = pou;
        else if (name.compare(to, Qt::CaseInsensitive) == 0) {
            *error = tr("a POU is already called %1").arg(to);
            return false;
        }
    }
    for (const QString &type : project.dataTypes()) {
        if (type.compare(to, Qt::CaseInsensitive) == 0) {
            *error = tr("a data type is already called %1").arg(to);
            return false;
        }
    }
    if (renamed < 0) {
        *error = tr("the project has no POU %1").arg(from);
        return false;
    }
    const auto retype = [&](QVector<CFBDVariable> *variables) {
        bool changed = false;
        for (CFBDVariable &variable : *variables) {
            if (variable.type.trimmed().compare(from, Qt::CaseInsensitive) == 0) {
                variable.type = to;
                changed = true;
            }
        }
        return changed;
    };
    const QVector<CFBDProject::Body> bodies = project.bodies();
    QVector<bool> hasFbd(pous.size(), false);
    for (int body = 0; body < bodies.size(); ++body) {
        const int pou = bodies.at(body).pou;
        const QString title = project.bodyTitle(body);
        CFBDDiagram diagram;
        if (CFBDNameScope::bodyDiagram(project, open, body, &diagram)) {
            hasFbd[pou] = true;
            bool changed = retype(&diagram.variables);
            if (pou == renamed) {
                diagram.pouName = to;
                changed = true;
            }
            for (CFBDElement &element : diagram.elements) {
                if (element.kind == CFBDElement::Block
                    && element.typeName.compare(from, Qt::CaseInsensitive) == 0) {
                    element.typeName = to;
                    edit->changed.append(tr("%1: element %2").arg(title).arg(element.localId));
                    changed = true;
                }
            }
            if (changed)
                edit->diagrams.append(diagram);
        } else if (bodies.at(body).language == QLatin1String("ST")) {
            renameInText(project, body, from, to, edit);
        }
    }
    for (int pou = 0; pou < pous.size(); ++pou) {
        QVector<CFBDVariable> variables = project.pouVariables(pou);
        if (!hasFbd.at(pou) && retype(&variables))
            edit->interfaces.insert(pou, variables);
    }
    edit->pouNames.insert(renamed, to);
    return true;
}
