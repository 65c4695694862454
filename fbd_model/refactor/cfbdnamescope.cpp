#include "refactor/cfbdnamescope.h"

#include "document/cfbdproject.h"
#include "tc6/cfbdtc6reader.h"

int CFBDNameScope::indexOf(const QVector<CFBDVariable> &variables, const QString &name)
{
    for (int index = 0; index < variables.size(); ++index) {
        if (variables.at(index).name.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

int CFBDNameScope::pouOf(const CFBDProject &project, int body)
{
    const QVector<CFBDProject::Body> bodies = project.bodies();
    return body >= 0 && body < bodies.size() ? bodies.at(body).pou : -1;
}

bool CFBDNameScope::bodyDiagram(const CFBDProject &project, const CFBDDiagram &open, int body,
                                CFBDDiagram *diagram)
{
    if (body == open.body) {
        *diagram = open;
        return true;
    }
    if (!project.isFbd(body))
        return false;
    for (const CFBDDiagram &edited : project.editedDiagrams()) {
        if (edited.body == body) {
            *diagram = edited;
            return true;
        }
    }
    if (!CFBDTc6Reader::diagram(project, body, diagram, nullptr))
        return false;
    diagram->body = body;
    return true;
}

CFBDNameScope CFBDNameScope::of(const CFBDProject &project, const CFBDDiagram &open,
                                const QString &name)
{
    CFBDNameScope scope;
    const int own = pouOf(project, open.body);
    if (project.isNull() || own < 0)
        return scope;
    const int declared = indexOf(open.variables, name);
    const bool isGlobal = indexOf(project.globals(), name) >= 0;
    scope.global = isGlobal
            && (declared < 0 || open.variables.at(declared).section == CFBDVariable::External);
    if (!scope.global) {
        scope.pous = {own};
        return scope;
    }
    for (int pou = 0; pou < project.pous().size(); ++pou) {
        const QVector<CFBDVariable> variables
                = pou == own ? open.variables : project.pouVariables(pou);
        const int index = indexOf(variables, name);
        if (index >= 0 && variables.at(index).section == CFBDVariable::External)
            scope.pous.append(pou);
    }
    if (!scope.pous.contains(own))
        scope.pous.prepend(own);
    return scope;
}
