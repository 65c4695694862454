#include "files/cfbdprojectdifference.h"

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qcoreapplication.h>

namespace {

// The body as the project holds it: its edited diagram, else the file's.
CFBDDiagram bodyOf(const CFBDProject &project, int body)
{
    for (const CFBDDiagram &edited : project.editedDiagrams()) {
        if (edited.body == body)
            return edited;
    }
    CFBDDiagram diagram;
    CFBDTc6Reader::diagram(project, body, &diagram, nullptr);
    return diagram;
}

bool sameBody(const CFBDDiagram &a, const CFBDDiagram &b)
{
    return a.elements == b.elements && a.wires == b.wires;
}

} // namespace

QStringList CFBDProjectDifference::changedParts(const CFBDProject &from, const CFBDProject &to,
                                                int except)
{
    QStringList parts;
    const int bodies = int(std::min(from.bodies().size(), to.bodies().size()));
    for (int body = 0; body < bodies; ++body) {
        if (body == except || from.isKeptOnly(body))
            continue;
        const bool same = from.isFbd(body) ? sameBody(bodyOf(from, body), bodyOf(to, body))
                                           : from.bodyText(body) == to.bodyText(body);
        if (!same)
            parts.append(to.bodyTitle(body));
    }
    const int pous = int(std::min(from.pous().size(), to.pous().size()));
    const int open
            = except >= 0 && except < from.bodies().size() ? from.bodies().at(except).pou : -1;
    for (int pou = 0; pou < pous; ++pou) {
        if (pou == open)
            continue;
        const QString name = to.pous().at(pou).name;
        if (from.pous().at(pou).name != name || from.pouVariables(pou) != to.pouVariables(pou))
            parts.append(QCoreApplication::translate("CFBDProjectDifference", "%1 (declarations)")
                                 .arg(name));
    }
    return parts;
}
