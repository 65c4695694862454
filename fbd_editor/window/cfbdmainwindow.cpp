#include "window/cfbdmainwindow.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagrammodel.h"
#include "panels/cfbdbodytextview.h"
#include "panels/cfbdfindbar.h"
#include "panels/cfbdlibrarypanel.h"
#include "panels/cfbdproblemmodel.h"
#include "panels/cfbdproblempanel.h"
#include "panels/cfbdprojectpanel.h"
#include "panels/cfbdpropertytree.h"
#include "panels/cfbdvariablepanel.h"
#include "run/cfbdruntoolbar.h"
#include "run/cfbdsimulationcontroller.h"
#include "window/cfbdactionset.h"
#include "window/cfbdcanvascommands.h"
#include "window/cfbddiagramsession.h"
#include "window/cfbdelementcommands.h"
#include "window/cfbdexecutionordermode.h"
#include "window/cfbdlayoutkeeper.h"
#include "window/cfbdoutputcommands.h"
#include "window/cfbdprojectnavigator.h"
#include "window/cfbdquestions.h"
#include "window/cfbdrecoverybar.h"
#include "window/cfbdreplaceall.h"
#include "window/cfbdruncommands.h"
#include "window/cfbdshapemenu.h"
#include "window/cfbdtextlabel.h"
#include "window/cfbdtranslations.h"
#include "window/cfbdwhereusedcommands.h"

#include <QUndoStack>
#include <QtGui/qevent.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <memory>

namespace {

// The docks' widths when there is room; they give way to the canvas below.
const int libraryWidth = 280;
const int propertyWidth = 190;

} // namespace

class CFBDMainWindowPrivate
{
public:
    explicit CFBDMainWindowPrivate(CFBDMainWindow *window) : q(window) { }

    void connectActions();
    void buildMenus();
    void buildToolBar();
    void buildCentre();
    void buildDocks();
    void buildProjectPanel(QWidget *page);
    void buildStatusBar();
    void applyEditPermission();
    void updateUndoActions();
    void showName();
    void opened();

    void say(const QString &message) { messageLabel->setText(message); }
    void showSelection();
    void showElement(qint64 id);
    void runCheck();
    void find();
    void showProblems();
    void rename(qint64 id);
    void showParentDiagram();
    void showCanvas();
    void showText(const QString &title, const QString &text);
    void buildRun();
    void buildRunBar();

    // First: the texts of every part below are in the host's language.
    CFBDTranslations translations;
    CFBDMainWindow *q;
    bool editPermission = false;
    CFBDDiagramEditor *editor = nullptr;
    CFBDActionSet *actions = nullptr;
    CFBDQuestions *questions = nullptr;
    CFBDDiagramSession *session = nullptr;
    CFBDCanvasCommands *canvas = nullptr;

    QToolBar *toolBar = nullptr;
    CFBDTextLabel *diagramNameLabel = nullptr;
    CFBDRecoveryBar *recoveryBar = nullptr;
    CFBDDiagramScene *scene = nullptr;
    CFBDDiagramView *view = nullptr;
    QDockWidget *libraryDock = nullptr;
    QDockWidget *propertyDock = nullptr;
    QDockWidget *problemDock = nullptr;
    CFBDLibraryPanel *library = nullptr;
    CFBDVariablePanel *variables = nullptr;
    CFBDPropertyTree *propertyTree = nullptr;
    CFBDProblemModel *problemModel = nullptr;
    CFBDProblemPanel *problems = nullptr;
    CFBDTextLabel *businessTypeLabel = nullptr;
    CFBDTextLabel *messageLabel = nullptr;
    QLabel *zoomLabel = nullptr;
    QLabel *readOnlyLabel = nullptr;
    CFBDProjectNavigator *navigator = nullptr;
    CFBDProjectPanel *projectPanel = nullptr;
    CFBDBodyTextView *bodyText = nullptr;
    QVBoxLayout *centreLayout = nullptr;
    // Made on the first Ctrl+F.
    CFBDFindBar *findBar = nullptr;
    CFBDSimulationController *simulation = nullptr;
    CFBDRunToolBar *runBar = nullptr;
    CFBDLayoutKeeper *layoutKeeper = nullptr;
    // The diagram changes under way, and whether the selection changed
    // during them.
    int changesOpen = 0;
    bool selectionStale = false;
};

void CFBDMainWindowPrivate::connectActions()
{
    using Id = CFBDActionSet::Id;
    auto on = [this](Id id, auto slot) {
        QObject::connect(actions->action(id), &QAction::triggered, q, slot);
    };
    on(Id::NewDiagram, [this] { session->newDiagram(); });
    on(Id::Open, [this] { session->openDiagram(); });
    on(Id::Save, [this] { session->save(); });
    on(Id::SaveAs, [this] { session->saveAs(); });
    on(Id::Check, [this] {
        runCheck();
        problemDock->show();
        problemDock->raise();
    });
    on(Id::Find, [this] { find(); });
    on(Id::Replace, [this] {
        find();
        findBar->activateReplace();
    });
    on(Id::Undo, [this] { editor->undo(); });
    on(Id::Redo, [this] { editor->redo(); });
    on(Id::Rename, [this] {
        // F2 in a list that edits its rows (Variables) means its own row.
        auto *list = qobject_cast<QAbstractItemView *>(QApplication::focusWidget());
        if (list && list->editTriggers().testFlag(QAbstractItemView::EditKeyPressed)
            && list->currentIndex().flags().testFlag(Qt::ItemIsEditable))
            return list->edit(list->currentIndex());
        const QList<qint64> ids = scene->selectedElements();
        if (ids.size() == 1)
            rename(ids.first());
        else
            say(CFBDMainWindow::tr("Select one element to rename"));
    });
    on(Id::UpLevel, [this] { navigator->goUp(); });
}

void CFBDMainWindowPrivate::buildMenus()
{
    actions->fillMenuBar(q->menuBar(),
                         {libraryDock->toggleViewAction(), propertyDock->toggleViewAction(),
                          problemDock->toggleViewAction(), toolBar->toggleViewAction(),
                          layoutKeeper->panelsAction()});
}

void CFBDMainWindowPrivate::buildToolBar()
{
    toolBar = new QToolBar(CFBDMainWindow::tr("Diagram Tools"), q);
    toolBar->setObjectName(QStringLiteral("mainToolBar"));
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    actions->fillToolBar(toolBar);
    q->addToolBar(Qt::TopToolBarArea, toolBar);
}

void CFBDMainWindowPrivate::buildCentre()
{
    QWidget *centre = new QWidget(q);
    centre->setObjectName(QStringLiteral("diagramArea"));
    QVBoxLayout *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    diagramNameLabel = new CFBDTextLabel(centre);
    diagramNameLabel->setObjectName(QStringLiteral("diagramNameLabel"));
    QFont headingFont = diagramNameLabel->font();
    headingFont.setBold(true);
    diagramNameLabel->setFont(headingFont);
    diagramNameLabel->setMargin(4);
    diagramNameLabel->hide(); // no diagram open yet
    layout->addWidget(diagramNameLabel);
    recoveryBar = new CFBDRecoveryBar(centre);
    layout->addWidget(recoveryBar);

    scene = new CFBDDiagramScene(editor, q);
    scene->setObjectName(QStringLiteral("diagramScene"));
    view = new CFBDDiagramView(scene, centre);
    view->setObjectName(QStringLiteral("diagramView"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumWidth(200);
    layout->addWidget(view, 1);
    // The text view is made when a text body is first shown.
    centreLayout = layout;

    q->setCentralWidget(centre);
    // An edit that takes away thousands of selected items changes the
    // selection once for each; it is shown once, when the edit is over.
    QObject::connect(scene, &QGraphicsScene::selectionChanged, q, [this] {
        if (changesOpen > 0)
            selectionStale = true;
        else
            showSelection();
    });
    const CFBDDiagramModel *model = editor->model();
    QObject::connect(model, &CFBDDiagramModel::changeAboutToBegin, q, [this] { ++changesOpen; });
    QObject::connect(model, &CFBDDiagramModel::changeEnded, q, [this] {
        if (--changesOpen == 0 && selectionStale) {
            selectionStale = false;
            showSelection();
        }
    });
    QObject::connect(scene, &CFBDDiagramScene::renameRequested, q, [this](qint64 id) {
        if (simulation->isRunning())
            return;
        if (!navigator->openBlockBody(id))
            rename(id);
    });
    // A wire drawn by keyboard says where it would go, until it ends.
    CFBDKeyboardWiring *wiring = scene->keyboardFocus()->wiring();
    QObject::connect(wiring, &CFBDKeyboardWiring::changed, q,
                     [this, wiring, shown = QString()]() mutable {
                         const QString prompt = wiring->prompt();
                         if (!prompt.isEmpty())
                             say(prompt);
                         else if (messageLabel->text() == shown)
                             say(QString());
                         shown = prompt;
                     });
    QObject::connect(
            view, &CFBDDiagramView::contextMenuWanted, q,
            [this](const QPointF &at, const QPoint &global) { canvas->contextMenu(at, global); });
    QObject::connect(view, &CFBDDiagramView::zoomChanged, q, [this](qreal zoom) {
        zoomLabel->setText(CFBDMainWindow::tr("%1%").arg(qRound(zoom * 100)));
    });
}

void CFBDMainWindowPrivate::buildDocks()
{
    libraryDock = new QDockWidget(CFBDMainWindow::tr("Workspace"), q);
    libraryDock->setObjectName(QStringLiteral("libraryDock"));
    libraryDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    QTabWidget *tabs = new QTabWidget(libraryDock);
    tabs->setObjectName(QStringLiteral("sidePanelTabs"));
    tabs->setTabPosition(QTabWidget::South);
    tabs->setDocumentMode(true);
    tabs->setUsesScrollButtons(true);
    tabs->setElideMode(Qt::ElideRight);

    // The Project page is made when first shown: a window opens on the
    // Blocks page, and most never show it. The Variables page makes its
    // own widgets when first shown, keeping the dock's least width.
    auto *projectPage = new QWidget(tabs);
    tabs->addTab(projectPage, CFBDMainWindow::tr("Project"));
    QObject::connect(tabs, &QTabWidget::currentChanged, q, [this, tabs, projectPage](int) {
        if (tabs->currentWidget() == projectPage && !projectPanel)
            buildProjectPanel(projectPage);
    });

    variables = new CFBDVariablePanel(editor, tabs);
    tabs->addTab(variables, CFBDMainWindow::tr("Variables"));

    library = new CFBDLibraryPanel(editor->model(), tabs);
    QObject::connect(library, &CFBDLibraryPanel::placeRequested, q,
                     [this](const QString &typeName) { canvas->place(typeName); });
    tabs->addTab(library, CFBDMainWindow::tr("Blocks"));
    tabs->setCurrentIndex(2);

    libraryDock->setWidget(tabs);
    q->addDockWidget(Qt::LeftDockWidgetArea, libraryDock);

    propertyDock = new QDockWidget(CFBDMainWindow::tr("Inspector"), q);
    propertyDock->setObjectName(QStringLiteral("propertyDock"));
    propertyDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    propertyTree = new CFBDPropertyTree(propertyDock);
    propertyDock->setWidget(propertyTree);
    // Queued: the change rebuilds the panel, whose item is still being edited.
    QObject::connect(
            propertyTree, &CFBDPropertyTree::nameEdited, q,
            [this](qint64 id, const QString &name) {
                if (!editor->renameElement(id, name))
                    showSelection();
            },
            Qt::QueuedConnection);
    QObject::connect(propertyTree, &CFBDPropertyTree::pinMenuWanted, q,
                     [this](const CFBDPinRef &pin, const QPoint &at) {
                         CFBDShapeMenu::popupForPin(propertyTree, editor, pin, at);
                     });
    q->addDockWidget(Qt::RightDockWidgetArea, propertyDock);

    problemDock = new QDockWidget(CFBDMainWindow::tr("Problems"), q);
    problemDock->setObjectName(QStringLiteral("problemDock"));
    problemDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea
                                 | Qt::BottomDockWidgetArea);
    problemModel = new CFBDProblemModel(editor->model(), q);
    problemModel->setObjectName(QStringLiteral("problemModel"));
    QObject::connect(problemModel, &CFBDProblemModel::problemsChanged, q,
                     [this] { showProblems(); });
    // The list is made when the dock is first shown.
    QObject::connect(problemDock, &QDockWidget::visibilityChanged, q, [this](bool visible) {
        if (!visible || problems)
            return;
        problems = new CFBDProblemPanel(problemModel, problemDock);
        problemDock->setWidget(problems);
        // Shown and laid out now, as it would have been with the dock.
        problems->show();
        problemDock->layout()->activate();
        QObject::connect(problems, &CFBDProblemPanel::elementWanted, q,
                         [this](qint64 id) { showElement(id); });
    });
    // Out of the way until a check is asked for; below the canvas, where a
    // problem's text has the width to be read.
    q->addDockWidget(Qt::BottomDockWidgetArea, problemDock);
    problemDock->hide();

    for (QDockWidget *dock : {libraryDock, propertyDock, problemDock})
        actions->shareWith(dock);
    q->resizeDocks({libraryDock, propertyDock}, {libraryWidth, propertyWidth}, Qt::Horizontal);
    layoutKeeper = new CFBDLayoutKeeper(q);
    layoutKeeper->keep(libraryDock, libraryWidth);
    layoutKeeper->keep(propertyDock, propertyWidth);
    layoutKeeper->keepSize(problemDock);
    layoutKeeper->keepSizeWhenMade(QStringLiteral("whereUsedDock"));
}

void CFBDMainWindowPrivate::buildProjectPanel(QWidget *page)
{
    projectPanel = new CFBDProjectPanel(editor->model(), page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(projectPanel);
    projectPanel->show();
    QObject::connect(projectPanel, &CFBDProjectPanel::bodyActivated, q,
                     [this](int body) { navigator->openBody(body); });
    QObject::connect(projectPanel, &CFBDProjectPanel::pouRenameAsked, editor,
                     &CFBDDiagramEditor::renamePou);
}

void CFBDMainWindowPrivate::buildStatusBar()
{
    QStatusBar *bar = q->statusBar();
    // The host frames the window; a grip would resize the host instead.
    bar->setSizeGripEnabled(false);
    businessTypeLabel = new CFBDTextLabel(bar);
    businessTypeLabel->setObjectName(QStringLiteral("businessTypeLabel"));
    businessTypeLabel->setToolTip(CFBDMainWindow::tr("Business type"));
    bar->addWidget(businessTypeLabel, 1);
    // A label rather than showMessage(), which would hide the business type.
    messageLabel = new CFBDTextLabel(bar);
    messageLabel->setObjectName(QStringLiteral("statusMessageLabel"));
    bar->addWidget(messageLabel, 2);
    zoomLabel = new QLabel(CFBDMainWindow::tr("100%"), bar);
    zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    zoomLabel->setToolTip(CFBDMainWindow::tr("Zoom (Ctrl+wheel)"));
    bar->addPermanentWidget(zoomLabel);
    // The panels' toggle stays in reach with the menu bar hidden and the
    // window too small for the docks.
    auto *panels = new QToolButton(bar);
    panels->setObjectName(QStringLiteral("panelsButton"));
    panels->setDefaultAction(layoutKeeper->panelsAction());
    panels->setAutoRaise(true);
    bar->addPermanentWidget(panels);
    readOnlyLabel = new QLabel(CFBDMainWindow::tr("Read-only"), bar);
    readOnlyLabel->setObjectName(QStringLiteral("readOnlyLabel"));
    readOnlyLabel->hide();
    bar->addPermanentWidget(readOnlyLabel);
}

void CFBDMainWindowPrivate::applyEditPermission()
{
    const bool permitted = editPermission && !session->isLockedOut() && session->hasFbdBody();
    // A running diagram is not edited; the permission comes back on Stop.
    const bool running = simulation && simulation->isRunning();
    const bool readWrite = permitted && !running;
    editor->setReadOnlyReason(
            running ? CFBDMainWindow::tr("Not changed while the diagram runs: stop the simulation "
                                         "(Shift+F5) to edit it")
                    : QString());
    // What is being typed on the canvas is the person's work: kept while it
    // still may be, not dropped with the permission.
    if (!readWrite && editor->isReadWrite())
        canvas->elements()->keepCommentText();
    editor->setReadWrite(readWrite);
    actions->setEditPermission(permitted);
    updateUndoActions();
    // The canvas stays interactive: selecting and scrolling are looking.
    view->setAcceptDrops(readWrite);
    showSelection();
    showName();
}

void CFBDMainWindowPrivate::updateUndoActions()
{
    const QUndoStack *undo = editor->undoStack();
    actions->setUndoState(undo->canUndo(), undo->undoText(), undo->canRedo(), undo->redoText());
}

void CFBDMainWindowPrivate::showName()
{
    if (!scene->hasSheet())
        return;
    const QString name = editor->diagram().name;
    diagramNameLabel->setText(session->isModified() ? name + QLatin1Char('*') : name);
    diagramNameLabel->setToolTip(
            session->isLockedOut() ? CFBDMainWindow::tr("Read-only: %1").arg(session->holder())
                                   : QString());
    diagramNameLabel->show();
}

void CFBDMainWindowPrivate::opened()
{
    const CFBDDiagram &diagram = editor->diagram();
    showName();
    view->resetTransform();
    zoomLabel->setText(CFBDMainWindow::tr("100%"));
    // Diagrams grow from the sheet's top left, so that is what to show;
    // unlike centring, it holds however the view is later resized.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    library->setAvailable(true);
    actions->setDiagramOpen(true);
    showParentDiagram();
    problemModel->checkOpened();
    if (!session->hasFbdBody()) {
        libraryDock->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"))
                ->setCurrentWidget(projectPanel);
        say(CFBDMainWindow::tr("%1 has no FBD body: read-only; its ST and IL bodies open from "
                               "the Project tab")
                    .arg(diagram.name));
    }
    if (!diagram.unsupported.isEmpty()) {
        say(CFBDMainWindow::tr("Opened with %n element(s) not drawn (kept on saving): %1", nullptr,
                               int(diagram.unsupported.size()))
                    .arg(diagram.unsupported.join(QStringLiteral("; "))));
    }
}

void CFBDMainWindowPrivate::showParentDiagram()
{
    actions->setParentDiagram(navigator->canGoUp(), navigator->parentTitle());
    showCanvas();
}

void CFBDMainWindowPrivate::buildRun()
{
    // Through the hook as it is at the time of asking: tests replace it.
    simulation = new CFBDSimulationController(
            scene,
            [this](const QString &title, const QString &label, const QString &suggestion) {
                return questions->askText(title, label, suggestion);
            },
            q);
    auto *run = new CFBDRunCommands(simulation, editor, scene, navigator, actions, q);
    QObject::connect(run, &CFBDRunCommands::aboutToStart, q, [this] { showCanvas(); });
    QObject::connect(run, &CFBDRunCommands::message, q, [this](const QString &text) { say(text); });
    QObject::connect(
            simulation, &CFBDSimulationController::warned, q,
            [this](const QVector<CFBDProblem> &found) { problemModel->addProblems(found); });
    QObject::connect(simulation, &CFBDSimulationController::runningChanged, q,
                     [this](bool running) {
                         // The run's tool bar is made by the first run.
                         if (running && !runBar)
                             buildRunBar();
                         if (runBar)
                             runBar->setVisible(running);
                         applyEditPermission();
                     });
}

void CFBDMainWindowPrivate::buildRunBar()
{
    using Id = CFBDActionSet::Id;
    runBar = new CFBDRunToolBar(
            simulation, actions->actions({Id::Stop, Id::Pause, Id::StepScan, Id::StepBlock}),
            actions->actions({Id::ReleaseForced}), q);
    // A row of its own: beside the main tools it would not fit.
    q->addToolBarBreak(Qt::TopToolBarArea);
    q->addToolBar(Qt::TopToolBarArea, runBar);
}

void CFBDMainWindowPrivate::showCanvas()
{
    if (bodyText)
        bodyText->hide();
    view->show();
    actions->setTextBodyShown(false);
    readOnlyLabel->hide();
}

void CFBDMainWindowPrivate::showText(const QString &title, const QString &text)
{
    if (!bodyText) {
        bodyText = new CFBDBodyTextView(centreLayout->parentWidget());
        centreLayout->addWidget(bodyText, 1);
        QObject::connect(bodyText, &CFBDBodyTextView::closeRequested, q, [this] { showCanvas(); });
    }
    bodyText->showText(title, text);
    view->hide();
    bodyText->show();
}

void CFBDMainWindowPrivate::showSelection()
{
    // One block or one wire is shown; anything more is nothing to show,
    // found without listing thousands of selected items.
    const CFBDBlockItem *block = nullptr;
    const CFBDWireItem *wire = nullptr;
    int chosen = 0;
    const QList<QGraphicsItem *> items = scene->selectedItems();
    for (const QGraphicsItem *item : items) {
        if (item->type() == CFBDBlockItem::Type)
            block = static_cast<const CFBDBlockItem *>(item);
        else if (item->type() == CFBDWireItem::Type)
            wire = static_cast<const CFBDWireItem *>(item);
        else
            continue;
        if (++chosen > 1)
            break;
    }
    if (chosen == 1 && block) {
        if (const CFBDElement *element = editor->diagram().element(block->localId())) {
            propertyTree->showElement(*element, editor->isReadWrite());
            propertyTree->setCompletions(editor->diagram().variables);
            return;
        }
    }
    if (chosen == 1 && wire) {
        propertyTree->showWire(editor->diagram(), wire->wire());
        return;
    }
    propertyTree->showNothing();
}

void CFBDMainWindowPrivate::showElement(qint64 id)
{
    if (CFBDBlockItem *item = scene->itemFor(id)) {
        scene->selectElements({id});
        view->ensureVisible(item);
        propertyDock->raise();
    }
}

void CFBDMainWindowPrivate::find()
{
    if (!findBar) {
        findBar = new CFBDFindBar(
                editor->model(), [this] { return navigator->fbdBodies(); },
                centreLayout->parentWidget());
        // Under the canvas, above a text body's view.
        centreLayout->insertWidget(centreLayout->indexOf(view) + 1, findBar);
        q->addActions(findBar->stepActions());
        QObject::connect(findBar, &CFBDFindBar::elementWanted, q, [this](int body, qint64 id) {
            if (body == navigator->currentBody() || navigator->openBody(body))
                showElement(id);
        });
        QObject::connect(findBar, &CFBDFindBar::closed, q, [this] { view->setFocus(); });
        QObject::connect(findBar, &CFBDFindBar::replaceWanted, q,
                         [this](const QString &text, const QString &with) {
                             // Not the diagram hidden behind a read-only body.
                             if (bodyText && bodyText->isVisible())
                                 return say(CFBDMainWindow::tr("Not replaced: read-only body"));
                             const QString done = CFBDReplaceAll::run(editor, text, with);
                             if (!done.isEmpty())
                                 say(done);
                         });
    }
    findBar->activate();
}

void CFBDMainWindowPrivate::runCheck()
{
    problemModel->check();
}

void CFBDMainWindowPrivate::showProblems()
{
    const CFBDProblemModel *found = problemModel;
    scene->markProblems(found->elementsInError());
    problemDock->setWindowTitle(
            found->problems().isEmpty()
                    ? CFBDMainWindow::tr("Problems")
                    : CFBDMainWindow::tr("Problems (%1)").arg(found->problems().size()));
}

void CFBDMainWindowPrivate::rename(qint64 id)
{
    if (!editor->isReadWrite() || canvas->elements()->editInPlace(id))
        return;
    scene->selectElements({id});
    propertyDock->raise();
    propertyTree->editName();
}

CFBDMainWindow::CFBDMainWindow(QWidget *parent) : QMainWindow(parent), d(nullptr)
{
    // The destructor does not run if building throws; the children go with
    // the QMainWindow base, d with this guard.
    std::unique_ptr<CFBDMainWindowPrivate> guard(new CFBDMainWindowPrivate(this));
    d = guard.get();
    setObjectName(QStringLiteral("CFBDMainWindow"));
    setWindowTitle(tr("Diagram Editor"));
    setDockNestingEnabled(false);
    d->editor = new CFBDDiagramEditor(this);
    d->editor->setObjectName(QStringLiteral("diagramEditor"));
    d->questions = new CFBDQuestions(this);
    d->session = new CFBDDiagramSession(d->editor, d->questions, this);
    d->actions = new CFBDActionSet(this);
    d->navigator = new CFBDProjectNavigator(d->editor, d->session, this);
    d->editor->setBodyOpener([p = d](int body) { return p->navigator->openBody(body); });
    d->connectActions();
    d->buildToolBar();
    d->buildCentre();
    d->canvas = new CFBDCanvasCommands(d->editor, d->scene, d->view, d->actions, this);
    connect(d->canvas, &CFBDCanvasCommands::message, this,
            [p = d](const QString &text) { p->say(text); });
    auto *order = new CFBDExecutionOrderMode(
            d->editor, d->scene, d->view, d->actions->action(CFBDActionSet::ExecutionOrder), this);
    order->setObjectName(QStringLiteral("executionOrderMode"));
    connect(order, &CFBDExecutionOrderMode::message, this,
            [p = d](const QString &text) { p->say(text); });
    auto *output = new CFBDOutputCommands(d->editor, d->scene, d->questions, d->actions, this);
    connect(output, &CFBDOutputCommands::message, this,
            [p = d](const QString &text) { p->say(text); });
    d->buildDocks();
    auto *whereUsed = new CFBDWhereUsedCommands(d->editor, d->scene, d->navigator, d->actions,
                                                d->variables, this);
    connect(whereUsed, &CFBDWhereUsedCommands::message, this,
            [p = d](const QString &text) { p->say(text); });
    connect(whereUsed, &CFBDWhereUsedCommands::placeWanted, this, [p = d](int body, qint64 id) {
        if (body == p->navigator->currentBody() || p->navigator->openBody(body))
            p->showElement(id);
    });
    d->buildMenus();
    d->buildStatusBar();
    d->buildRun();
    d->actions->setFallbackFocus(d->view);
    CFBDMainWindowPrivate *p = d;
    connect(d->editor, &CFBDDiagramEditor::refused, this, [p](const QString &why) { p->say(why); });
    connect(d->editor, &CFBDDiagramEditor::told, this, [p](const QString &text) { p->say(text); });
    connect(d->session, &CFBDDiagramSession::message, this,
            [p](const QString &text) { p->say(text); });
    connect(d->session, &CFBDDiagramSession::opened, this, [p] { p->opened(); });
    connect(d->session, &CFBDDiagramSession::lockChanged, this, [p] { p->applyEditPermission(); });
    connect(d->session, &CFBDDiagramSession::aboutToSave, this,
            [p] { p->problemModel->checkWhenIdle(); });
    connect(d->session, &CFBDDiagramSession::recoveryOffered, d->recoveryBar,
            &CFBDRecoveryBar::offer);
    connect(d->session, &CFBDDiagramSession::recoveryClosed, d->recoveryBar, &QWidget::hide);
    connect(d->recoveryBar, &CFBDRecoveryBar::restoreClicked, d->session,
            &CFBDDiagramSession::restoreRecovery);
    connect(d->recoveryBar, &CFBDRecoveryBar::discardClicked, d->session,
            &CFBDDiagramSession::discardRecovery);
    connect(d->recoveryBar, &CFBDRecoveryBar::differencesClicked, this,
            [p] { p->recoveryBar->showDifferences(p->session->recoveryDifferences()); });
    // Restored unsaved changes (and their undo) put a whole diagram in
    // place without an opening: the check follows it.
    connect(d->editor->model(), &CFBDDiagramModel::changeEnded, this,
            [p](const CFBDDiagramChange &change) {
                if (change.kind == CFBDDiagramChange::ReplaceDiagram)
                    p->runCheck();
            });
    // The check of what was saved warns; it never stops the save.
    // A save may rename (Save As); the view stays where the user left it.
    connect(d->session, &CFBDDiagramSession::saved, this, [p](const QString &path) {
        p->showName();
        p->showParentDiagram();
        CFBDProblemModel *found = p->problemModel;
        auto sayFound = [p, found, path] {
            p->say(found->problems().isEmpty() ? tr("Saved %1").arg(path)
                                               : tr("Saved %1; %2").arg(path, found->summary()));
        };
        // The file is written before the check of the last edits; what it
        // finds follows when the event loop is idle.
        if (found->isCheckPending()) {
            p->say(tr("Saved %1").arg(path));
            auto *once = new QObject(p->q);
            connect(found, &CFBDProblemModel::problemsChanged, once, [once, sayFound] {
                sayFound();
                once->deleteLater();
            });
            return;
        }
        sayFound();
    });
    connect(d->navigator, &CFBDProjectNavigator::message, this,
            [p](const QString &text) { p->say(text); });
    connect(d->navigator, &CFBDProjectNavigator::navigated, this, [p] { p->showParentDiagram(); });
    connect(d->navigator, &CFBDProjectNavigator::textWanted, this,
            [p](const QString &title, const QString &text, const QString &language) {
                p->showText(title, text);
                p->actions->setTextBodyShown(true);
                p->readOnlyLabel->show();
                p->bodyText->textEdit()->setFocus();
                p->say(CFBDMainWindow::tr("%1: read-only, kept as the file has it").arg(title));
                // An ST body's syntax errors go to the Problems panel.
                if (language == QLatin1String("ST")) {
                    p->problemModel->checkText(text);
                    if (!p->problemModel->problems().isEmpty())
                        p->problemDock->show();
                }
            });
    const QUndoStack *undo = d->editor->undoStack();
    connect(undo, &QUndoStack::indexChanged, this, [p] {
        p->updateUndoActions();
        p->showSelection();
        p->say(QString());
    });
    connect(undo, &QUndoStack::cleanChanged, this, [p] { p->showName(); });
    d->applyEditPermission();
    d = guard.release(); // the destructor owns it from here
}

CFBDMainWindow::~CFBDMainWindow()
{
    // The host may delete the editor with unsaved changes; they are kept
    // for the next opening of the diagram.
    d->session->close();
    // The children go after this body, with d gone: none of them may call
    // back into it on the way, as the scene does when its selection empties.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
    // The canvas's items read the editor's document by id until they go,
    // and the editor is the older child: the canvas goes first.
    delete d->view;
    delete d->scene;
    // The widgets, actions and scene are children and go with the QObject
    // teardown; d only points at them.
    delete d;
}

void CFBDMainWindow::slotHideMenu(bool bHide)
{
    menuBar()->setHidden(bHide);
}

void CFBDMainWindow::slotInit(QString sBussinessTypeName, QString sDefaultDiagramName)
{
    if (sDefaultDiagramName.isEmpty())
        sDefaultDiagramName = QStringLiteral("untitled");
    d->say(QString());
    if (!d->session->hostOpen(sBussinessTypeName, sDefaultDiagramName))
        return;
    d->businessTypeLabel->setText(sBussinessTypeName);
}

void CFBDMainWindow::setCanvasStyle(const CFBDStyle &style)
{
    d->scene->setCanvasStyle(style);
}

void CFBDMainWindow::followPalette()
{
    d->scene->followPalette();
}

void CFBDMainWindow::slotSetEditPermission(bool bEnable)
{
    d->editPermission = bEnable;
    d->session->setEditPermission(bEnable);
    d->applyEditPermission();
}

void CFBDMainWindow::closeEvent(QCloseEvent *event)
{
    // Embedded, the host owns the window and its place in the host's frame;
    // only a free-standing window may be closed by the user, who is asked
    // about unsaved changes first.
    if (parentWidget() || !d->session->settle(tr("Close"))) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    event->accept();
}
