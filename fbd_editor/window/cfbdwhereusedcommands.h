#ifndef CFBDWHEREUSEDCOMMANDS_H
#define CFBDWHEREUSEDCOMMANDS_H

#include "fbd_editor_global.h"

#include <QtCore/qobject.h>

class CFBDActionSet;
class CFBDDiagramEditor;
class CFBDDiagramScene;
class CFBDProjectNavigator;
class CFBDVariablePanel;
class CFBDWhereUsedList;
class QDockWidget;
class QMainWindow;

// Where Used (Shift+F12, the canvas's and the Variables panel's context
// menus): lists every use of the declaration or block type in front of the
// user, the selected element's or the Variables panel's current row, in a
// dock below the canvas made on first use. A row activated asks the window
// to show that place.
class FBD_EDITOR_EXPORT CFBDWhereUsedCommands : public QObject
{
    Q_OBJECT

public:
    CFBDWhereUsedCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                          CFBDProjectNavigator *navigator, CFBDActionSet *actions,
                          CFBDVariablePanel *variables, QMainWindow *window);

    // Lists the uses of name; an empty name: what is in front of the user.
    void list(const QString &name = QString());

signals:
    // elementId -1: the body alone (an ST line, a declaration).
    void placeWanted(int body, qint64 elementId);
    void message(const QString &text);

private:
    QString wanted() const;

    CFBDDiagramEditor *m_editor;
    CFBDDiagramScene *m_scene;
    CFBDProjectNavigator *m_navigator;
    CFBDActionSet *m_actions;
    CFBDVariablePanel *m_variables;
    QMainWindow *m_window;
    QDockWidget *m_dock = nullptr;
    CFBDWhereUsedList *m_list = nullptr;
};

#endif // CFBDWHEREUSEDCOMMANDS_H
