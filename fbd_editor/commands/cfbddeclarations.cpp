#include "commands/cfbddeclarations.h"

#include "commands/cfbdprojecteditcommand.h"
#include "commands/cfbdrenamecommand.h"
#include "commands/cfbdreplacediagramcommand.h"
#include "commands/cfbdvariablescommand.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "refactor/cfbdinterfacechange.h"
#include "refactor/cfbdnamescope.h"
#include "refactor/cfbdprojectrename.h"
#include "st/cfbdstrename.h"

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
    return CFBDNameScope::indexOf(variables, name);
}

bool CFBDDeclarations::renameEverywhere(CFBDDiagramModel *model, const QString &from,
                                        const QString &to, bool declaration, QUndoCommand *step,
                                        QString *error, QString *note)
{
    const CFBDDiagram &open = model->diagram();
    const QSharedPointer<const CFBDProject> base = projectAfter(model, step);
    CFBDDiagram current = open;
    current.project = base;
    CFBDProjectEdit edit;
    if (!CFBDProjectRename::rename(base ? *base : CFBDProject(), current, from, to, &edit, error))
        return false;
    const CFBDDiagram *renamed = edit.diagram(open.body);
    if (renamed) {
        for (const CFBDElement &element : renamed->elements) {
            const CFBDElement *was = open.element(element.localId);
            if (was && was->name != element.name)
                new CFBDRenameCommand(model, element.localId, was->name, element.name, step->text(),
                                      step);
        }
        if (declaration && renamed->variables != open.variables)
            new CFBDVariablesCommand(model, open.variables, renamed->variables, step->text(), step);
    }
    const int others = int(edit.diagrams.size()) - (renamed ? 1 : 0) + int(edit.texts.size())
            + int(edit.interfaces.size());
    if (note) {
        note->clear();
        if (others > 0)
            *note = tr("Renamed %1 to %2 here and in %3 other bodies").arg(from, to).arg(others);
        if (!edit.skipped.isEmpty())
            *note += (note->isEmpty() ? QString() : QStringLiteral("; "))
                    + tr("not read, so not renamed: %1")
                              .arg(edit.skipped.join(QStringLiteral(", ")));
    }
    if (base && (others > 0 || !edit.globalFrom.isEmpty())) {
        CFBDProject project = *base;
        edit.applyTo(&project, open.body);
        new CFBDProjectEditCommand(model, base, QSharedPointer<const CFBDProject>::create(project),
                                   step->text(), step);
    }
    return true;
}

QSharedPointer<const CFBDProject> CFBDDeclarations::projectAfter(const CFBDDiagramModel *model,
                                                                 const QUndoCommand *step)
{
    QSharedPointer<const CFBDProject> base = model->diagram().project;
    for (int i = 0; i < step->childCount(); ++i) {
        if (const auto *earlier = dynamic_cast<const CFBDProjectEditCommand *>(step->child(i)))
            base = earlier->result();
    }
    return base;
}

bool CFBDDeclarations::followInterface(CFBDDiagramModel *model, const QVector<CFBDVariable> &before,
                                       const QVector<CFBDVariable> &after, QUndoCommand *step,
                                       QStringList *lost)
{
    const QSharedPointer<const CFBDProject> base = projectAfter(model, step);
    CFBDProjectEdit edit;
    if (!base || !CFBDInterfaceChange::follow(*base, model->diagram(), before, after, &edit))
        return false;
    CFBDProject project = *base;
    edit.applyTo(&project, model->diagram().body);
    new CFBDProjectEditCommand(model, base, QSharedPointer<const CFBDProject>::create(project),
                               step->text(), step);
    *lost = edit.lost;
    return true;
}

bool CFBDDeclarations::renamePou(CFBDDiagramModel *model, const QString &from, const QString &to,
                                 QUndoCommand *step, QString *error)
{
    const CFBDDiagram &open = model->diagram();
    if (!open.project) {
        *error = tr("the diagram belongs to no project");
        return false;
    }
    CFBDProjectEdit edit;
    if (!CFBDProjectRename::renamePou(*open.project, open, from, to, &edit, error))
        return false;
    CFBDProject project = *open.project;
    edit.applyTo(&project, open.body);
    // The open body's blocks change their type, which no rename of an
    // element does: the body is replaced whole, with the new project.
    CFBDDiagram next = edit.diagram(open.body) ? *edit.diagram(open.body) : open;
    next.project = QSharedPointer<const CFBDProject>::create(project);
    new CFBDReplaceDiagramCommand(model, open, next, step->text(), step);
    return true;
}

QVector<CFBDVariable> CFBDDeclarations::unusedAfterDelete(const CFBDDiagram &diagram,
                                                          const QSet<qint64> &ids)
{
    QVector<CFBDVariable> unused;
    QSet<QString> gone;
    for (qint64 id : ids) {
        const CFBDElement *element = diagram.element(id);
        if (element && element->kind == CFBDElement::Block && !element->name.isEmpty())
            gone.insert(element->name.toUpper());
    }
    if (gone.isEmpty())
        return unused;
    // What still names an instance: a block or variable element left, in
    // this body or another body of the same POU.
    QVector<CFBDDiagram> bodies = {diagram};
    const CFBDProject project = CFBDProject::of(diagram);
    const int pou = CFBDNameScope::pouOf(project, diagram.body);
    const QVector<CFBDProject::Body> all = project.bodies();
    for (int body = 0; body < all.size(); ++body) {
        CFBDDiagram other;
        if (body == diagram.body || all.at(body).pou != pou)
            continue;
        if (CFBDNameScope::bodyDiagram(project, diagram, body, &other)) {
            bodies.append(other);
            continue;
        }
        // An ST body that names the instance keeps it.
        for (const QString &name : QSet<QString>(gone)) {
            int uses = 0;
            CFBDStRename::renamed(project.bodyText(body), name, name, &uses);
            if (uses != 0)
                gone.remove(name);
        }
    }
    for (const CFBDDiagram &body : bodies) {
        for (const CFBDElement &element : body.elements) {
            if (body.body == diagram.body && ids.contains(element.localId))
                continue;
            const QString name = element.name.trimmed();
            const int dot = name.indexOf(QLatin1Char('.'));
            gone.remove((dot < 0 ? name : name.left(dot)).toUpper());
        }
    }
    for (const CFBDVariable &variable : diagram.variables) {
        if (gone.contains(variable.name.toUpper()) && variable.section == CFBDVariable::Local)
            unused.append(variable);
    }
    return unused;
}
