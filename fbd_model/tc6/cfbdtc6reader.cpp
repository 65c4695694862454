#include "tc6/cfbdtc6reader.h"

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"

#include <QtCore/qcoreapplication.h>

namespace {

bool takeDiagram(const CFBDProject &project, CFBDDiagram *diagram, QString *error)
{
    const int body = project.firstFbdBody();
    if (body < 0) {
        if (error)
            *error = QCoreApplication::translate("CFBDTc6Reader",
                                                 "the project has no POU with an FBD body");
        return false;
    }
    CFBDDiagram made;
    if (!project.diagram(body, &made, error))
        return false;
    *diagram = made;
    return true;
}

} // namespace

bool CFBDTc6Reader::read(QIODevice *device, CFBDDiagram *diagram, QString *error)
{
    CFBDProject project;
    return CFBDProject::read(device, &project, error) && takeDiagram(project, diagram, error);
}

bool CFBDTc6Reader::read(const QByteArray &data, CFBDDiagram *diagram, QString *error)
{
    CFBDProject project;
    return CFBDProject::read(data, &project, error) && takeDiagram(project, diagram, error);
}
