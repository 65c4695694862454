#ifndef CFBDRUNCOMMANDS_H
#define CFBDRUNCOMMANDS_H

#include <QtCore/qobject.h>

class CFBDActionSet;
class CFBDDiagramEditor;
class CFBDDiagramScene;
class CFBDProjectNavigator;
class CFBDSimulationController;

// What the run actions do: Run starts the open diagram with the project's
// own blocks resolved, the stepping controls drive the controller,
// breakpoints go on the selected blocks, and the action set learns the run
// state so that it can switch the actions. The controller lives in run/,
// which cannot see the window's actions; this is where the two meet.
class CFBDRunCommands : public QObject
{
    Q_OBJECT

public:
    CFBDRunCommands(CFBDSimulationController *simulation, CFBDDiagramEditor *editor,
                    CFBDDiagramScene *scene, CFBDProjectNavigator *navigator,
                    CFBDActionSet *actions, QObject *parent);

    void start();
    void toggleBreakpoints();

signals:
    // Just before a run starts: the canvas must be what is on show.
    void aboutToStart();
    void message(const QString &text);

private:
    void showRunState();

    CFBDSimulationController *m_simulation;
    CFBDDiagramEditor *m_editor;
    CFBDDiagramScene *m_scene;
    CFBDProjectNavigator *m_navigator;
    CFBDActionSet *m_actions;
};

#endif // CFBDRUNCOMMANDS_H
