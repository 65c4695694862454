#include "refactor/cfbdprojectedit.h"

#include "document/cfbdproject.h"

bool CFBDProjectEdit::isEmpty() const
{
    return diagrams.isEmpty() && texts.isEmpty() && interfaces.isEmpty() && globalFrom.isEmpty()
            && types.isEmpty() && pouNames.isEmpty();
}

const CFBDDiagram *CFBDProjectEdit::diagram(int body) const
{
    for (const CFBDDiagram &each : diagrams) {
        if (each.body == body)
            return &each;
    }
    return nullptr;
}

void CFBDProjectEdit::applyTo(CFBDProject *project, int skip) const
{
    for (const CFBDDiagram &each : diagrams) {
        if (each.body != skip)
            project->setDiagram(each);
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        project->setBodyText(it.key(), it.value());
    for (auto it = interfaces.cbegin(); it != interfaces.cend(); ++it)
        project->setPouVariables(it.key(), it.value());
    for (auto it = pouNames.cbegin(); it != pouNames.cend(); ++it)
        project->renamePou(it.key(), it.value());
    for (const CFBDBlockType &type : types)
        project->setBlockType(type);
    if (!globalFrom.isEmpty())
        project->renameGlobal(globalFrom, globalTo);
}
