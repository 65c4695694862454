#include "window/cfbdprojectnavigator.h"

#include "commands/cfbddiagrameditor.h"
#include "tc6/cfbdtc6reader.h"
#include "window/cfbddiagramsession.h"

#include <QUndoStack>

namespace {

// The POU body (not an action or transition) of the POU of that name.
int pouBody(const CFBDProject &project, const QString &pouName)
{
    const QVector<CFBDProject::Pou> pous = project.pous();
    const QVector<CFBDProject::Body> bodies = project.bodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const CFBDProject::Body &body = bodies.at(i);
        if (body.owner == CFBDProject::Body::PouBody && body.pou >= 0 && body.pou < pous.size()
            && pous.at(body.pou).name.compare(pouName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

CFBDProjectNavigator::CFBDProjectNavigator(CFBDDiagramEditor *editor, CFBDDiagramSession *session,
                                           QObject *parent)
    : QObject(parent), m_editor(editor), m_session(session)
{
    setObjectName(QStringLiteral("projectNavigator"));
    connect(session, &CFBDDiagramSession::opened, this, [this] {
        if (!m_showing)
            m_parents.clear();
    });
}

CFBDProject CFBDProjectNavigator::project() const
{
    const CFBDDiagram &current = m_editor->diagram();
    if (!current.project)
        return CFBDProject();
    CFBDProject project = *current.project;
    bool edited = !m_editor->undoStack()->isClean();
    for (const CFBDDiagram &diagram : project.editedDiagrams())
        edited |= diagram.body == current.body;
    if (edited)
        project.setDiagram(current);
    return project;
}

int CFBDProjectNavigator::currentBody() const
{
    return m_editor->diagram().project ? m_editor->diagram().body : -1;
}

bool CFBDProjectNavigator::openBody(int body)
{
    if (!show(body))
        return false;
    m_parents.clear();
    emit navigated();
    return true;
}

bool CFBDProjectNavigator::bodyDiagram(const CFBDProject &project, int body, CFBDDiagram *diagram,
                                       QString *error) const
{
    for (const CFBDDiagram &edited : project.editedDiagrams()) {
        if (edited.body == body) {
            *diagram = edited;
            return true;
        }
    }
    return CFBDTc6Reader::diagram(project, body, diagram, error);
}

QVector<CFBDDiagram> CFBDProjectNavigator::fbdBodies() const
{
    const CFBDProject project = this->project();
    if (project.isNull())
        return {m_editor->diagram()};
    QVector<CFBDDiagram> bodies;
    for (int i = 0; i < project.bodies().size(); ++i) {
        CFBDDiagram body;
        if (i == currentBody()) {
            bodies.append(m_editor->diagram());
        } else if (project.isFbd(i) && bodyDiagram(project, i, &body, nullptr)) {
            body.body = i;
            bodies.append(body);
        }
    }
    return bodies;
}

bool CFBDProjectNavigator::show(int body)
{
    const CFBDProject project = this->project();
    if (project.isNull() || body < 0 || body >= project.bodies().size())
        return false;
    const QString title = project.bodyTitle(body);
    const QString language = project.bodies().at(body).language;
    if (!project.isFbd(body)) {
        if (project.isKeptOnly(body))
            emit message(tr("%1 is in %2: kept in the file as it is, not edited here")
                                 .arg(title, language));
        else
            emit textWanted(tr("%1 (%2)").arg(title, language), project.bodyText(body), language);
        return false;
    }
    if (body == currentBody())
        return true;
    CFBDDiagram next;
    QString error;
    if (!bodyDiagram(project, body, &next, &error)) {
        emit message(tr("%1 cannot be opened: %2").arg(title, error));
        return false;
    }
    const CFBDDiagram &current = m_editor->diagram();
    next.project = QSharedPointer<const CFBDProject>::create(project);
    next.body = body;
    // The file's name and the host's type belong to the file, not the body.
    next.name = current.name;
    next.businessType = current.businessType;
    m_showing = true;
    // The history goes on across bodies and says what is unsaved; only
    // changes kept from before it still count on their own.
    m_session->showBody(next, m_session->isModified() && m_editor->undoStack()->isClean());
    m_showing = false;
    emit message(tr("Opened %1").arg(title));
    return true;
}

bool CFBDProjectNavigator::openBlockBody(qint64 elementId)
{
    const CFBDElement *element = m_editor->diagram().element(elementId);
    const CFBDProject project = this->project();
    if (!element || element->kind != CFBDElement::Block || project.isNull()
        || !project.blockType(element->typeName))
        return false;
    const int body = pouBody(project, element->typeName);
    if (body < 0)
        return false;
    const int from = currentBody();
    if (show(body) && body != from) {
        m_parents.append(from);
        emit navigated();
    }
    return true;
}

QString CFBDProjectNavigator::parentTitle() const
{
    return m_parents.isEmpty() ? QString() : project().bodyTitle(m_parents.last());
}

bool CFBDProjectNavigator::goUp()
{
    if (m_parents.isEmpty())
        return false;
    const int parent = m_parents.last();
    if (!show(parent))
        return false;
    m_parents.removeLast();
    emit navigated();
    return true;
}

CFBDEngine::Resolver CFBDProjectNavigator::resolver() const
{
    const CFBDProject project = this->project();
    if (project.isNull())
        return CFBDEngine::Resolver();
    return [project](const QString &typeName, CFBDDiagram *body, QString *reason) {
        if (!project.blockType(typeName))
            return false;
        const int index = pouBody(project, typeName);
        if (index < 0)
            return false;
        for (const CFBDDiagram &edited : project.editedDiagrams()) {
            if (edited.body == index) {
                *body = edited;
                return true;
            }
        }
        QString error;
        if (!CFBDTc6Reader::runnableBody(project, index, body, &error)) {
            *reason = error;
            return false;
        }
        return true;
    };
}
