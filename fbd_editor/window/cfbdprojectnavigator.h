#ifndef CFBDPROJECTNAVIGATOR_H
#define CFBDPROJECTNAVIGATOR_H

#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "fbd_editor_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

class CFBDDiagramEditor;
class CFBDDiagramSession;

// Moves the editor between the bodies of the open project file. Each body
// is edited in its turn; the bodies left behind keep their changes in the
// project the next diagram carries, so that one Save writes them all, and
// the undo history goes on across them (the editor opens a body again
// through openBody() to undo an edit made there). Going into a user
// block's body remembers where it came from, for going back up.
class FBD_EDITOR_EXPORT CFBDProjectNavigator : public QObject
{
    Q_OBJECT

public:
    CFBDProjectNavigator(CFBDDiagramEditor *editor, CFBDDiagramSession *session,
                         QObject *parent = nullptr);

    // The open project with the changes of every body, the open one's
    // included; null for a diagram made in code.
    CFBDProject project() const;
    int currentBody() const;

    // Opens an FBD body; the others say why not through message().
    bool openBody(int body);
    // The body of the project POU an element's block type names; false
    // when the element is no block of a project POU.
    bool openBlockBody(qint64 elementId);
    bool canGoUp() const { return !m_parents.isEmpty(); }
    QString parentTitle() const;
    bool goUp();
    // Every FBD body of the project as it stands, each with this session's
    // changes (the open one as the editor has it), in file order; the open
    // diagram alone when there is no project.
    QVector<CFBDDiagram> fbdBodies() const;

    // The first FBD body of the project's function or function block of
    // that name, with this session's changes, for the engine.
    CFBDEngine::Resolver resolver() const;

signals:
    void message(const QString &text);
    // An ST or IL body to read, in place of the canvas.
    void textWanted(const QString &title, const QString &text, const QString &language);
    void navigated();

private:
    bool show(int body);
    // An FBD body with this session's changes, else as the file has it.
    bool bodyDiagram(const CFBDProject &project, int body, CFBDDiagram *diagram,
                     QString *error) const;

    CFBDDiagramEditor *m_editor;
    CFBDDiagramSession *m_session;
    QVector<int> m_parents;
    // A diagram opened while this is false came from elsewhere: the way
    // back up ends there.
    bool m_showing = false;
};

#endif // CFBDPROJECTNAVIGATOR_H
