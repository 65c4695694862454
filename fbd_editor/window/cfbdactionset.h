#ifndef CFBDACTIONSET_H
#define CFBDACTIONSET_H

#include "fbd_editor_global.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <initializer_list>

class QAction;
class QMenuBar;
class QToolBar;
class QWidget;

// Every command of the editor window, with its text, icon and shortcut, and
// the rules for when each may be used, in one place. The actions are added
// to the window itself, so their shortcuts work wherever focus is inside
// it, also with the menu bar hidden. Its users tell the set what holds (the
// window the permission and an open diagram, the run commands the run
// state, the canvas commands whether a pin has a wire); the set alone
// decides from that which actions are enabled and what they say.
class FBD_EDITOR_EXPORT CFBDActionSet : public QObject
{
    Q_OBJECT

public:
    enum Id {
        NewDiagram,
        Open,
        Save,
        SaveAs,
        Export,
        ExportStructuredText,
        Print,
        Check,
        Run,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Delete,
        SelectAll,
        Rename,
        DisconnectPin,
        AlignLeft,
        AlignCentre,
        AlignRight,
        AlignTop,
        AlignMiddle,
        AlignBottom,
        ZoomIn,
        ZoomOut,
        ZoomFit,
        ZoomActual,
        UpLevel,
        Stop,
        Pause,
        StepScan,
        StepBlock,
        ReleaseForced,
        ToggleBreakpoint,
        Find,
        AddInVariable,
        AddOutVariable,
        AddComment,
        ExecutionOrder,
        Replace,
        WhereUsed,
        IdCount
    };
    Q_ENUM(Id)

    enum RunState { Stopped, Running, Paused };
    Q_ENUM(RunState)

    explicit CFBDActionSet(QWidget *window);

    QAction *action(Id id) const { return m_actions[id]; }
    QList<QAction *> actions(std::initializer_list<Id> ids) const;
    QList<QAction *> all() const;

    // The diagram may be changed: the host's permission, and no other
    // editor holding the diagram. Nothing changes it while it runs.
    void setEditPermission(bool permitted);
    // Export, Print and Run need a diagram to draw or run.
    void setDiagramOpen(bool open);
    // Running, the diagram is not edited and the run controls work;
    // stopped mid-scan, stepping runs the rest of the scan.
    void setRunState(RunState state, bool inScan = false);
    // The undo actions carry the name of the step they undo ("Undo Move").
    void setUndoState(bool canUndo, const QString &undoText, bool canRedo, const QString &redoText);
    // Whether there is a diagram for Up to lead to, and its title.
    void setParentDiagram(bool exists, const QString &title);
    // Whether the pin a context menu was opened on holds a wire to cut.
    void setPinWired(bool wired);
    // An ST or IL body shown as text in place of the canvas: the diagram's
    // commands would act on a diagram out of sight, so they rest, and the
    // text view keeps its own keys (selecting and copying its text).
    void setTextBodyShown(bool shown);

    // Widgets that may become windows of their own (floating docks): the
    // shortcuts work there too; a dock gets them when it first floats.
    void shareWith(QWidget *widget);
    // Where focus goes when it would be lost inside the window (its widget
    // hidden or closed, a click on something that takes no focus): without
    // a focus widget no shortcut of the window works.
    void setFallbackFocus(QWidget *widget);

    // The menus, with the panels' show/hide toggles under View, each
    // filled as it is first opened; the tool bar's groups.
    void fillMenuBar(QMenuBar *bar, const QList<QAction *> &panelToggles) const;
    void fillToolBar(QToolBar *toolBar) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *make(Id id, const char *name, const QString &text);
    void update();
    void keepFocus();

    QWidget *m_window;
    QAction *m_actions[IdCount] = {};
    bool m_permitted = false;
    bool m_diagramOpen = false;
    RunState m_runState = Stopped;
    bool m_inScan = false;
    bool m_canUndo = false;
    bool m_canRedo = false;
    bool m_pinWired = true;
    bool m_hasParent = false;
    bool m_textShown = false;
    QString m_parentTitle;
    QPointer<QWidget> m_fallbackFocus;
};

#endif // CFBDACTIONSET_H
