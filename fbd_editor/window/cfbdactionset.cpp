#include "window/cfbdactionset.h"

#include "style/cfbdiconpainter.h"

#include <QtCore/qhash.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qwidget.h>

#include <initializer_list>

namespace {

// A shortcut written as text, read once for the process: every window
// has the same keys.
QKeySequence keys(const char *text)
{
    static QHash<QString, QKeySequence> read;
    const QString key = QLatin1String(text);
    auto found = read.constFind(key);
    if (found == read.cend())
        found = read.insert(key, QKeySequence(key));
    return found.value();
}

} // namespace

CFBDActionSet::CFBDActionSet(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("actionSet"));
    using Icon = CFBDIconPainter;
    auto withIcon = [](QAction *action, Icon::Shape shape) {
        action->setIcon(Icon::icon(shape));
        return action;
    };
    withIcon(make(NewDiagram, "actionNew", tr("&New Diagram")), Icon::New)
            ->setShortcut(QKeySequence::New);
    withIcon(make(Open, "actionOpen", tr("&Open Diagram...")), Icon::Open)
            ->setShortcut(QKeySequence::Open);
    withIcon(make(Save, "actionSave", tr("&Save Diagram")), Icon::Save)
            ->setShortcut(QKeySequence::Save);
    make(SaveAs, "actionSaveAs", tr("Save Diagram &As..."))->setShortcut(keys("Ctrl+Shift+S"));
    make(Export, "actionExport", tr("&Export..."));
    make(ExportStructuredText, "actionExportStructuredText", tr("Export as Structured &Text..."));
    make(Print, "actionPrint", tr("&Print..."))->setShortcut(keys("Ctrl+P"));

    withIcon(make(Check, "actionCheck", tr("&Check Diagram")), Icon::Check)
            ->setShortcut(QKeySequence(Qt::Key_F7));
    withIcon(make(Run, "actionRun", tr("&Run")), Icon::Run)->setShortcut(QKeySequence(Qt::Key_F5));

    withIcon(make(Undo, "actionUndo", tr("&Undo")), Icon::Undo)->setShortcut(QKeySequence::Undo);
    // Ctrl+Shift+Z as well as the platform's own (Ctrl+Y on some).
    withIcon(make(Redo, "actionRedo", tr("&Redo")), Icon::Redo)
            ->setShortcuts({keys("Ctrl+Shift+Z"), keys("Ctrl+Y")});

    withIcon(make(Cut, "actionCut", tr("Cu&t")), Icon::Cut)->setShortcut(QKeySequence::Cut);
    withIcon(make(Copy, "actionCopy", tr("&Copy")), Icon::Copy)->setShortcut(QKeySequence::Copy);
    withIcon(make(Paste, "actionPaste", tr("&Paste")), Icon::Paste)
            ->setShortcut(QKeySequence::Paste);
    withIcon(make(Delete, "actionDelete", tr("&Delete")), Icon::Delete)
            ->setShortcut(QKeySequence::Delete);
    make(SelectAll, "actionSelectAll", tr("Select &All"))->setShortcut(QKeySequence::SelectAll);
    make(Rename, "actionRename", tr("Re&name"))->setShortcut(QKeySequence(Qt::Key_F2));
    make(DisconnectPin, "actionDisconnectPin", tr("&Disconnect Pin"));
    // New elements at the mouse, or amid what is on show.
    make(AddInVariable, "actionAddInVariable", tr("Add &Input Variable"))
            ->setShortcut(keys("Ctrl+Shift+I"));
    make(AddOutVariable, "actionAddOutVariable", tr("Add &Output Variable"))
            ->setShortcut(keys("Ctrl+Shift+O"));
    make(AddComment, "actionAddComment", tr("Add Co&mment"))->setShortcut(keys("Ctrl+Shift+K"));
    // Looking only: always allowed.
    make(Find, "actionFind", tr("&Find..."))->setShortcut(QKeySequence::Find);
    make(Replace, "actionReplace", tr("R&eplace..."))->setShortcut(keys("Ctrl+H"));
    make(WhereUsed, "actionWhereUsed", tr("Where &Used"))->setShortcut(keys("Shift+F12"));

    const struct
    {
        const char *name;
        const char *text;
        Id id;
        Icon::Shape shape;
    } alignments[]
            = {{"actionAlignLeft", QT_TR_NOOP("Align &Left"), AlignLeft, Icon::AlignLeft},
               {"actionAlignCenter", QT_TR_NOOP("Align &Centre"), AlignCentre, Icon::AlignCenter},
               {"actionAlignRight", QT_TR_NOOP("Align &Right"), AlignRight, Icon::AlignRight},
               {"actionAlignTop", QT_TR_NOOP("Align &Top"), AlignTop, Icon::AlignTop},
               {"actionAlignMiddle", QT_TR_NOOP("Align &Middle"), AlignMiddle, Icon::AlignMiddle},
               {"actionAlignBottom", QT_TR_NOOP("Align &Bottom"), AlignBottom, Icon::AlignBottom}};
    for (const auto &alignment : alignments)
        withIcon(make(alignment.id, alignment.name, tr(alignment.text)), alignment.shape);

    // Ctrl+= as well, since + needs Shift on most keyboards.
    withIcon(make(ZoomIn, "actionZoomIn", tr("Zoom &In")), Icon::ZoomIn)
            ->setShortcuts({QKeySequence(QKeySequence::ZoomIn), keys("Ctrl+=")});
    withIcon(make(ZoomOut, "actionZoomOut", tr("Zoom &Out")), Icon::ZoomOut)
            ->setShortcut(QKeySequence::ZoomOut);
    withIcon(make(ZoomFit, "actionZoomFit", tr("&Fit Sheet")), Icon::ZoomFit)
            ->setShortcut(keys("Ctrl+9"));
    withIcon(make(ZoomActual, "actionZoomActual", tr("&Actual Size")), Icon::ZoomActual)
            ->setShortcut(keys("Ctrl+0"));
    withIcon(make(UpLevel, "actionUpLevel", tr("&Up to Parent Diagram")), Icon::Hierarchy)
            ->setShortcut(keys("Alt+Up"));

    // The run controls show as text in their own tool bar.
    make(Stop, "actionStop", tr("&Stop"))->setShortcut(keys("Shift+F5"));
    make(Pause, "actionPause", tr("&Pause"))->setShortcut(QKeySequence(Qt::Key_F6));
    make(StepScan, "actionStep", tr("S&tep Scan"))->setShortcut(QKeySequence(Qt::Key_F10));
    make(StepBlock, "actionStepElement", tr("Step &Block"))->setShortcut(QKeySequence(Qt::Key_F11));
    make(ReleaseForced, "actionReleaseForced", tr("&Release Forced"));
    make(ToggleBreakpoint, "actionToggleBreakpoint", tr("Toggle &Breakpoint"))
            ->setShortcut(QKeySequence(Qt::Key_F9));
    action(Stop)->setToolTip(tr("Stop the simulation; the diagram can be edited again"));
    action(StepBlock)->setToolTip(tr("Run the next element only"));
    action(ReleaseForced)->setToolTip(tr("Release every forced variable"));
    action(ToggleBreakpoint)->setToolTip(tr("Stop each scan before the selected block runs"));
    make(ExecutionOrder, "actionExecutionOrder", tr("Set Execution &Order"))->setCheckable(true);
    action(ExecutionOrder)
            ->setToolTip(tr("Show the execution order and click the elements in the order they "
                            "are to run"));

    for (QAction *each : m_actions) {
        // Shortcuts belong to the editor, not to the host window around it.
        each->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(each);
    }
    update();
}

QAction *CFBDActionSet::make(Id id, const char *name, const QString &text)
{
    auto *made = new QAction(text, m_window);
    made->setObjectName(QLatin1String(name));
    m_actions[id] = made;
    return made;
}

QList<QAction *> CFBDActionSet::actions(std::initializer_list<Id> ids) const
{
    QList<QAction *> list;
    for (Id id : ids)
        list.append(action(id));
    return list;
}

QList<QAction *> CFBDActionSet::all() const
{
    QList<QAction *> list;
    for (QAction *each : m_actions)
        list.append(each);
    return list;
}

void CFBDActionSet::setEditPermission(bool permitted)
{
    m_permitted = permitted;
    update();
}

void CFBDActionSet::setDiagramOpen(bool open)
{
    m_diagramOpen = open;
    update();
}

void CFBDActionSet::setRunState(RunState state, bool inScan)
{
    m_runState = state;
    m_inScan = inScan;
    update();
}

void CFBDActionSet::setUndoState(bool canUndo, const QString &undoText, bool canRedo,
                                 const QString &redoText)
{
    m_canUndo = canUndo;
    m_canRedo = canRedo;
    action(Undo)->setText(undoText.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undoText));
    action(Redo)->setText(redoText.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redoText));
    update();
}

void CFBDActionSet::setParentDiagram(bool exists, const QString &title)
{
    m_hasParent = exists;
    m_parentTitle = title;
    update();
}

void CFBDActionSet::setPinWired(bool wired)
{
    m_pinWired = wired;
    update();
}

void CFBDActionSet::setTextBodyShown(bool shown)
{
    m_textShown = shown;
    update();
}

void CFBDActionSet::shareWith(QWidget *widget)
{
    // Docked, a dock is inside the window and hears its shortcuts already;
    // it is given them when it first floats, as most docks never do.
    auto *dock = qobject_cast<QDockWidget *>(widget);
    if (!dock || dock->isFloating()) {
        widget->addActions(all());
        return;
    }
    // Goes with the set or after the first float, whichever comes first.
    auto *once = new QObject(this);
    connect(dock, &QDockWidget::topLevelChanged, once, [this, dock, once](bool floating) {
        if (!floating || !once->parent())
            return;
        dock->addActions(all());
        once->setParent(nullptr);
        once->deleteLater();
    });
}

void CFBDActionSet::setFallbackFocus(QWidget *widget)
{
    m_fallbackFocus = widget;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Queued: a widget being hidden passes focus on after this signal.
        if (!now)
            QTimer::singleShot(0, this, [this] { keepFocus(); });
    });
    m_window->installEventFilter(this);
}

bool CFBDActionSet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        keepFocus();
    return QObject::eventFilter(watched, event);
}

void CFBDActionSet::keepFocus()
{
    if (!m_fallbackFocus || QApplication::focusWidget())
        return;
    // Only for this window: focus elsewhere in the host is not ours to move.
    const QWidget *active = QApplication::activeWindow();
    if (active && (active == m_window || m_window->isAncestorOf(active))
        && m_fallbackFocus->isVisible())
        m_fallbackFocus->setFocus(Qt::OtherFocusReason);
}

void CFBDActionSet::update()
{
    const bool running = m_runState != Stopped;
    // A running diagram is not edited; the permission comes back on Stop.
    const bool editable = m_permitted && !running && !m_textShown;
    for (Id id : {Cut, Paste, Delete, Rename, AlignLeft, AlignCentre, AlignRight, AlignTop,
                  AlignMiddle, AlignBottom})
        action(id)->setEnabled(editable);
    for (Id id : {NewDiagram, Save, SaveAs})
        action(id)->setEnabled(m_permitted && !running);
    action(Copy)->setEnabled(!m_textShown);
    action(SelectAll)->setEnabled(!m_textShown);
    action(DisconnectPin)->setEnabled(editable && m_pinWired);
    for (Id id : {AddInVariable, AddOutVariable, AddComment})
        action(id)->setEnabled(editable && m_diagramOpen);
    action(ExecutionOrder)->setEnabled(editable && m_diagramOpen);
    action(Undo)->setEnabled(editable && m_canUndo);
    action(Redo)->setEnabled(editable && m_canRedo);

    // Opening, checking, copying and zooming are looking, always allowed:
    // without permission a diagram opens read-only. Pictures, print-outs
    // and runs change nothing in the file either, once there is a diagram.
    action(Export)->setEnabled(m_diagramOpen);
    action(ExportStructuredText)->setEnabled(m_diagramOpen);
    action(ExportStructuredText)
            ->setToolTip(m_diagramOpen ? tr("Export the project as Structured Text for a runtime")
                                       : tr("Export as Structured Text: open a diagram first"));
    action(Print)->setEnabled(m_diagramOpen);
    action(Export)->setToolTip(m_diagramOpen ? tr("Export the diagram as a PNG, SVG or PDF file")
                                             : tr("Export: open a diagram first"));
    action(Print)->setToolTip(m_diagramOpen ? tr("Print the diagram (Ctrl+P)")
                                            : tr("Print: open a diagram first"));
    action(Run)->setEnabled(m_diagramOpen && !running);
    action(Run)->setToolTip(m_diagramOpen
                                    ? tr("Run (F5): simulate the open diagram with live values")
                                    : tr("Run: open a diagram first"));

    QAction *up = action(UpLevel);
    up->setEnabled(m_hasParent);
    if (m_hasParent)
        up->setToolTip(tr("Up to %1").arg(m_parentTitle));
    else if (m_diagramOpen)
        up->setToolTip(tr("Up to Parent Diagram: open a user block's body by double-clicking it"));
    else
        up->setToolTip(tr("Up to Parent Diagram: open a user block's body by double-clicking "
                          "the block first"));

    // Breakpoints may be set before running too.
    for (Id id : {Stop, Pause, StepScan, StepBlock, ReleaseForced})
        action(id)->setEnabled(running);
    const bool paused = m_runState == Paused;
    action(Pause)->setText(paused ? tr("&Resume") : tr("&Pause"));
    action(Pause)->setToolTip(paused ? tr("Resume running scans") : tr("Pause after this scan"));
    action(StepScan)->setText(m_inScan ? tr("S&tep to End of Scan") : tr("S&tep Scan"));
    action(StepScan)->setToolTip(m_inScan ? tr("Run the rest of this scan")
                                          : tr("Run one scan, then pause"));
}

void CFBDActionSet::fillMenuBar(QMenuBar *bar, const QList<QAction *> &panelToggles) const
{
    // A window shows its menu bar, seldom its menus: each menu's entries
    // are added as it is first opened. The shortcuts are the window's and
    // work without them.
    auto menu = [bar](const QString &title, const char *name, auto fill) {
        QMenu *made = bar->addMenu(title);
        made->setObjectName(QLatin1String(name));
        auto *once = new QObject(made);
        connect(made, &QMenu::aboutToShow, once, [made, once, fill] {
            if (!once->parent())
                return;
            once->setParent(nullptr);
            once->deleteLater();
            fill(made);
        });
        return made;
    };
    QMenu *file = menu(tr("&File"), "menuFile", [this](QMenu *made) {
        made->addActions(actions({NewDiagram, Open, Save, SaveAs}));
        made->addSeparator();
        made->addActions(actions({Export, ExportStructuredText, Print}));
    });
    // The disabled entries say why in their tips.
    file->setToolTipsVisible(true);

    menu(tr("&Edit"), "menuEdit", [this](QMenu *made) {
        made->addActions(actions({Undo, Redo}));
        made->addSeparator();
        made->addActions(actions({Cut, Copy, Paste, Delete, SelectAll}));
        made->addSeparator();
        made->addAction(action(Find));
        made->addAction(action(Replace));
        made->addAction(action(WhereUsed));
        made->addSeparator();
        made->addAction(action(Rename));
        QMenu *add = made->addMenu(tr("Add &Element"));
        add->setObjectName(QStringLiteral("menuAdd"));
        add->addActions(actions({AddInVariable, AddOutVariable, AddComment}));
        made->addSeparator();
        QMenu *alignMenu = made->addMenu(tr("&Align"));
        alignMenu->setObjectName(QStringLiteral("menuAlign"));
        alignMenu->addActions(actions({AlignLeft, AlignCentre, AlignRight}));
        alignMenu->addSeparator();
        alignMenu->addActions(actions({AlignTop, AlignMiddle, AlignBottom}));
    });

    menu(tr("&View"), "menuView", [this, panelToggles](QMenu *made) {
        made->addActions(actions({ZoomIn, ZoomOut}));
        made->addSeparator();
        made->addActions(actions({ZoomFit, ZoomActual}));
        made->addSeparator();
        made->addActions(panelToggles);
    });

    QMenu *diagram = menu(tr("&Diagram"), "menuDiagram", [this](QMenu *made) {
        made->addActions(actions({Check, Run}));
        made->addAction(action(ExecutionOrder));
        made->addSeparator();
        made->addActions(actions({Stop, Pause, StepScan, StepBlock, ToggleBreakpoint}));
        made->addSeparator();
        made->addAction(action(UpLevel));
    });
    // The disabled entries say why in their tips.
    diagram->setToolTipsVisible(true);
}

void CFBDActionSet::fillToolBar(QToolBar *toolBar) const
{
    const std::initializer_list<std::initializer_list<Id>> groups
            = {{NewDiagram, Open, Save},
               {Check, Run},
               {Undo, Redo, Cut, Copy, Paste, Delete},
               {AlignLeft, AlignCentre, AlignRight, AlignTop, AlignMiddle, AlignBottom},
               {ZoomIn, ZoomOut},
               {ZoomFit, ZoomActual},
               {UpLevel}};
    bool first = true;
    for (const auto &group : groups) {
        if (!first)
            toolBar->addSeparator();
        first = false;
        toolBar->addActions(actions(group));
    }
}
