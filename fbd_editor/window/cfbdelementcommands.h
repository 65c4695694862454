#ifndef CFBDELEMENTCOMMANDS_H
#define CFBDELEMENTCOMMANDS_H

#include "document/cfbdelement.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class CFBDActionSet;
class CFBDCommentEditor;
class CFBDCommentHandle;
class CFBDDiagramEditor;
class CFBDDiagramScene;
class CFBDDiagramView;
class QMenu;
class QWidget;

// Making and shaping the elements that are not blocks, from the window: the
// canvas menu's Add entries at the clicked point, the Add keys at the mouse
// (or amid what is on show), a comment's text edited on the canvas and its
// box resized by a grip. Every change is asked of the editor, which may
// refuse it; while editing is not allowed nothing here offers one.
class CFBDElementCommands : public QObject
{
    Q_OBJECT

public:
    CFBDElementCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene, CFBDDiagramView *view,
                        CFBDActionSet *actions, QWidget *window);

    // One entry for each kind, placing at the scene point; a continuation
    // and a jump offer the body's connector and label names.
    void fillAddMenu(QMenu *menu, const QPointF &at);
    // A comment's text opens on the canvas; false for the other kinds,
    // whose names the inspector edits.
    bool editInPlace(qint64 id);
    // A comment being typed keeps what was typed, before editing stops.
    void keepCommentText();
    // Open while a comment's text is edited on the canvas.
    CFBDCommentEditor *commentEditor() const;

private:
    // The new element's id, selected and on show; -1 when refused. A new
    // comment opens for its text at once.
    qint64 place(const QString &typeName, const QPointF &at, const QString &name = QString());
    // The mouse's place on the canvas, or the middle of what is on show.
    QPointF pointerOrCentre() const;
    void showHandle();
    void closeCommentEditor();

    CFBDDiagramEditor *m_editor;
    CFBDDiagramScene *m_scene;
    CFBDDiagramView *m_view;
    QPointer<CFBDCommentEditor> m_commentEditor;
    QPointer<CFBDCommentHandle> m_handle;
    // Open model changes: inside one the selection is not looked at.
    int m_changing = 0;
};

#endif // CFBDELEMENTCOMMANDS_H
