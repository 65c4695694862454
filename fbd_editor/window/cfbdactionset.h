#ifndef CFBDACTIONSET_H
#define CFBDACTIONSET_H

#include "fbd_editor_global.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

class QAction;
class QMenuBar;
class QToolBar;
class QWidget;

// Every command of the editor window, with its text, icon and shortcut, in
// one place. The actions are added to the window itself, so their shortcuts
// work wherever focus is inside it, also with the menu bar hidden; the
// edit permission switches the ones that change the diagram.
class FBD_EDITOR_EXPORT CFBDActionSet : public QObject
{
    Q_OBJECT

public:
    explicit CFBDActionSet(QWidget *window);

    void setEditPermission(bool permitted);
    // The undo actions carry the name of the step they undo ("Undo Move").
    void setUndoState(bool canUndo, const QString &undoText, bool canRedo, const QString &redoText);
    // Export and Print need a diagram to draw.
    void setDiagramOpen(bool open);
    QList<QAction *> all() const { return m_all; }
    // The menus, with the panels' show/hide toggles under View; the tool
    // bar's groups.
    void fillMenuBar(QMenuBar *bar, const QList<QAction *> &panelToggles) const;
    void fillToolBar(QToolBar *toolBar) const;

    QAction *newDiagram;
    QAction *open;
    QAction *save;
    QAction *saveAs;
    QAction *exportDiagram;
    QAction *print;
    QAction *check;
    QAction *run;
    QAction *undo;
    QAction *redo;
    QAction *cut;
    QAction *copy;
    QAction *paste;
    QAction *remove;
    QAction *selectAll;
    QAction *rename;
    QAction *disconnectPin;
    QAction *align[6];
    QAction *zoomIn;
    QAction *zoomOut;
    QAction *zoomFit;
    QAction *zoomActual;
    QAction *upLevel;

private:
    QAction *make(const char *name, const QString &text, bool editing);

    QWidget *m_window;
    bool m_permitted = false;
    QList<QAction *> m_all;
    // Everything that changes the diagram; the permission switches these.
    QList<QAction *> m_editing;
};

#endif // CFBDACTIONSET_H
