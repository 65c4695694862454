/*
 * Builds the diagram editor's window and carries user commands between the canvas, the side panels
 * and one CFBDDiagramEditor, which holds the open diagram and its undo stack. A command typically
 * takes the selected ids from the scene and hands them to the editor; when the undo stack's index
 * moves, the undo actions and property panel are refreshed and the status message is cleared. Edit
 * permission is a single flag that applyEditPermission() spreads to the editor, the actions, the
 * canvas and the panel. The build steps depend on each other, so their order in the constructor
 * matters: the menus, for example, need the tool bar and docks.
 */
#include "cfbdmainwindow.h"

#include "cfbdblockgeometry.h"
#include "cfbdblocklibrary.h"
#include "cfbdblocklist.h"
#include "cfbddiagrameditor.h"
#include "cfbddiagrammodel.h"
#include "cfbddiagramscene.h"
#include "cfbddiagramstore.h"
#include "cfbdiconpainter.h"
#include "cfbdpropertytree.h"
#include "cfbdtextlabel.h"

#include <QUndoStack>
#include <QtCore/qmimedata.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qinputdialog.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtreewidget.h>

#include <initializer_list>
#include <memory>

namespace {

// Zooming out uses 1 / 1.25 = 0.8, so one step in and one step out cancel each other unless
// zoomBy() hits a limit.
const qreal zoomStep = 1.25;

// Copy and paste must agree on this type. Paste looks for nothing else, so ordinary text on the
// clipboard is not taken for a fragment.
QString fragmentMimeType()
{
    return QStringLiteral("application/x-fbd-fragment");
}

} // namespace

// Holds the window's state and the work behind its actions. It is not a QObject, so its lambdas
// are connected with q as their context object; they capture this, and the window's destructor
// must cut those connections before deleting it.
class CFBDMainWindowPrivate
{
public:
    explicit CFBDMainWindowPrivate(CFBDMainWindow *window) : q(window) { }

    QAction *addAction(const QString &name, const QString &text, CFBDIconPainter::Shape shape,
                       bool editing);
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildCentre();
    void buildDocks();
    void buildStatusBar();
    void applyEditPermission();
    void updateUndoActions();
    void zoomBy(qreal factor);
    void zoomToSheet();

    void say(const QString &message);
    void showDiagram(const CFBDDiagram &diagram, bool host);
    void showLibrary();
    void showSelection();
    void newDiagram();
    void openDiagram();
    void saveDiagram();
    void copySelection();
    void cutSelection();
    void pasteClipboard();
    void deleteSelection();
    void placeFromList(QListWidgetItem *item);
    void rename(qint64 id);

    CFBDMainWindow *q;
    // Follow a change of this flag with applyEditPermission(); until then the editor, the actions
    // and the canvas keep the old setting.
    bool editPermission = false;
    // The open diagram may be saved: its name is a usable file name.
    bool storable = false;
    // Blocks placed by double click since the diagram was shown. placeFromList() turns it into an
    // offset, and showDiagram() sets it back to zero.
    int placedFromList = 0;
    CFBDDiagramEditor *editor = nullptr;

    QAction *actionNew = nullptr;
    QAction *actionOpen = nullptr;
    QAction *actionSave = nullptr;
    QAction *actionCheck = nullptr;
    QAction *actionRun = nullptr;
    QAction *actionCut = nullptr;
    QAction *actionCopy = nullptr;
    QAction *actionPaste = nullptr;
    QAction *actionDelete = nullptr;
    // Left, centre, right, top, middle, bottom. buildActions() pairs these with the editor's
    // alignments by index, and buildMenus() puts a separator after index 2.
    QAction *actionAlign[6] = {};
    QAction *actionZoomIn = nullptr;
    QAction *actionZoomOut = nullptr;
    QAction *actionZoomFit = nullptr;
    QAction *actionZoomActual = nullptr;
    QAction *actionUpLevel = nullptr;
    QAction *actionUndo = nullptr;
    QAction *actionRedo = nullptr;
    QAction *actionRename = nullptr;
    // Everything that changes the diagram; the permission switches these.
    QList<QAction *> editingActions;

    QToolBar *toolBar = nullptr;
    CFBDTextLabel *diagramNameLabel = nullptr;
    CFBDDiagramScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    QDockWidget *libraryDock = nullptr;
    QDockWidget *propertyDock = nullptr;
    QComboBox *categoryBox = nullptr;
    CFBDBlockList *blockList = nullptr;
    CFBDPropertyTree *propertyTree = nullptr;
    CFBDTextLabel *businessTypeLabel = nullptr;
    CFBDTextLabel *messageLabel = nullptr;
};

// The action belongs to q, which deletes it. Passing true for editing puts it on the list that
// applyEditPermission() switches; an action that changes the diagram but is left off that list
// would stay enabled in a read-only window.
QAction *CFBDMainWindowPrivate::addAction(const QString &name, const QString &text,
                                          CFBDIconPainter::Shape shape, bool editing)
{
    QAction *action = new QAction(CFBDIconPainter::icon(shape), text, q);
    action->setObjectName(name);
    if (editing)
        editingActions.append(action);
    return action;
}

void CFBDMainWindowPrivate::buildActions()
{
    using Icon = CFBDIconPainter;
    actionNew = addAction(QStringLiteral("actionNew"), CFBDMainWindow::tr("&New Diagram"),
                          Icon::New, true);
    actionNew->setShortcut(QKeySequence::New);
    actionOpen = addAction(QStringLiteral("actionOpen"), CFBDMainWindow::tr("&Open Diagram..."),
                           Icon::Open, true);
    actionOpen->setShortcut(QKeySequence::Open);
    actionSave = addAction(QStringLiteral("actionSave"), CFBDMainWindow::tr("&Save Diagram"),
                           Icon::Save, true);
    actionSave->setShortcut(QKeySequence::Save);

    actionCheck = addAction(QStringLiteral("actionCheck"), CFBDMainWindow::tr("&Check Diagram"),
                            Icon::Check, false);
    actionRun
            = addAction(QStringLiteral("actionRun"), CFBDMainWindow::tr("&Run"), Icon::Run, false);

    actionCut = addAction(QStringLiteral("actionCut"), CFBDMainWindow::tr("Cu&t"), Icon::Cut, true);
    actionCut->setShortcut(QKeySequence::Cut);
    // Copying only reads the diagram, so this action is not an editing one and works without
    // permission.
    actionCopy = addAction(QStringLiteral("actionCopy"), CFBDMainWindow::tr("&Copy"), Icon::Copy,
                           false);
    actionCopy->setShortcut(QKeySequence::Copy);
    actionPaste = addAction(QStringLiteral("actionPaste"), CFBDMainWindow::tr("&Paste"),
                            Icon::Paste, true);
    actionPaste->setShortcut(QKeySequence::Paste);
    actionDelete = addAction(QStringLiteral("actionDelete"), CFBDMainWindow::tr("&Delete"),
                             Icon::Delete, true);
    actionDelete->setShortcut(QKeySequence::Delete);

    actionAlign[0] = addAction(QStringLiteral("actionAlignLeft"), CFBDMainWindow::tr("Align &Left"),
                               Icon::AlignLeft, true);
    actionAlign[1] = addAction(QStringLiteral("actionAlignCenter"),
                               CFBDMainWindow::tr("Align &Centre"), Icon::AlignCenter, true);
    actionAlign[2] = addAction(QStringLiteral("actionAlignRight"),
                               CFBDMainWindow::tr("Align &Right"), Icon::AlignRight, true);
    actionAlign[3] = addAction(QStringLiteral("actionAlignTop"), CFBDMainWindow::tr("Align &Top"),
                               Icon::AlignTop, true);
    actionAlign[4] = addAction(QStringLiteral("actionAlignMiddle"),
                               CFBDMainWindow::tr("Align &Middle"), Icon::AlignMiddle, true);
    actionAlign[5] = addAction(QStringLiteral("actionAlignBottom"),
                               CFBDMainWindow::tr("Align &Bottom"), Icon::AlignBottom, true);

    actionZoomIn = addAction(QStringLiteral("actionZoomIn"), CFBDMainWindow::tr("Zoom &In"),
                             Icon::ZoomIn, false);
    actionZoomIn->setShortcut(QKeySequence::ZoomIn);
    actionZoomOut = addAction(QStringLiteral("actionZoomOut"), CFBDMainWindow::tr("Zoom &Out"),
                              Icon::ZoomOut, false);
    actionZoomOut->setShortcut(QKeySequence::ZoomOut);
    actionZoomFit = addAction(QStringLiteral("actionZoomFit"), CFBDMainWindow::tr("&Fit Sheet"),
                              Icon::ZoomFit, false);
    actionZoomActual = addAction(QStringLiteral("actionZoomActual"),
                                 CFBDMainWindow::tr("&Actual Size"), Icon::ZoomActual, false);
    actionUpLevel = addAction(QStringLiteral("actionUpLevel"),
                              CFBDMainWindow::tr("&Up to Parent Diagram"), Icon::Hierarchy, false);
    // Not on the tool bar, so without icons of their own.
    actionUndo = new QAction(CFBDMainWindow::tr("&Undo"), q);
    // Undo and redo are left out of editingActions because permission alone does not decide their
    // state; updateUndoActions() also asks the stack.
    actionUndo->setObjectName(QStringLiteral("actionUndo"));
    actionUndo->setShortcut(QKeySequence::Undo);
    actionRedo = new QAction(CFBDMainWindow::tr("&Redo"), q);
    actionRedo->setObjectName(QStringLiteral("actionRedo"));
    actionRedo->setShortcut(QKeySequence::Redo);
    actionRename = new QAction(CFBDMainWindow::tr("Re&name"), q);
    actionRename->setObjectName(QStringLiteral("actionRename"));
    actionRename->setShortcut(QKeySequence(Qt::Key_F2));
    editingActions.append(actionRename);

    // Shortcuts belong to the editor, not to the host window around it.
    for (QAction *action : q->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    // The lambdas look up scene and view when they run, not now. Both are still null at this
    // point, as buildCentre() comes later.
    QObject::connect(actionZoomIn, &QAction::triggered, q, [this] { zoomBy(zoomStep); });
    QObject::connect(actionZoomOut, &QAction::triggered, q, [this] { zoomBy(1 / zoomStep); });
    QObject::connect(actionZoomFit, &QAction::triggered, q, [this] { zoomToSheet(); });
    QObject::connect(actionZoomActual, &QAction::triggered, q, [this] { view->resetTransform(); });
    QObject::connect(actionDelete, &QAction::triggered, q, [this] { deleteSelection(); });
    QObject::connect(actionNew, &QAction::triggered, q, [this] { newDiagram(); });
    QObject::connect(actionOpen, &QAction::triggered, q, [this] { openDiagram(); });
    QObject::connect(actionSave, &QAction::triggered, q, [this] { saveDiagram(); });
    QObject::connect(actionCut, &QAction::triggered, q, [this] { cutSelection(); });
    QObject::connect(actionCopy, &QAction::triggered, q, [this] { copySelection(); });
    QObject::connect(actionPaste, &QAction::triggered, q, [this] { pasteClipboard(); });
    QObject::connect(actionUndo, &QAction::triggered, q, [this] { editor->undo(); });
    QObject::connect(actionRedo, &QAction::triggered, q, [this] { editor->redo(); });
    QObject::connect(actionRename, &QAction::triggered, q, [this] {
        const QList<qint64> ids = scene->selectedElements();
        // The panel edits one name at a time, so an empty or multiple selection only brings up a
        // hint.
        if (ids.size() == 1)
            rename(ids.first());
        else
            say(CFBDMainWindow::tr("Select one element to rename"));
    });
    // The order must match that of actionAlign, since the loop below joins the two by index.
    const CFBDDiagramEditor::Alignment alignments[]
            = {CFBDDiagramEditor::AlignLeft,   CFBDDiagramEditor::AlignCentre,
               CFBDDiagramEditor::AlignRight,  CFBDDiagramEditor::AlignTop,
               CFBDDiagramEditor::AlignMiddle, CFBDDiagramEditor::AlignBottom};
    for (int i = 0; i < 6; ++i) {
        // A copy for each pass, captured by value: the array is gone once buildActions() returns,
        // while the lambda lives as long as its connection.
        const CFBDDiagramEditor::Alignment alignment = alignments[i];
        QObject::connect(actionAlign[i], &QAction::triggered, q, [this, alignment] {
            // The hint about the selection is given only when editing is allowed. In a read-only
            // window the number of selected elements would not be the reason.
            if (!editor->align(alignment, scene->selectedElements()) && editor->isReadWrite())
                say(CFBDMainWindow::tr("Select two or more elements to align"));
        });
    }
}

// Runs after buildToolBar() and buildDocks(), because the View menu takes the toggle actions of
// the tool bar and of both docks. The other entries are the same QAction objects the tool bar
// uses, so enabling or disabling one shows in both places.
void CFBDMainWindowPrivate::buildMenus()
{
    QMenuBar *bar = q->menuBar();
    QMenu *file = bar->addMenu(CFBDMainWindow::tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->addActions({actionNew, actionOpen, actionSave});

    QMenu *edit = bar->addMenu(CFBDMainWindow::tr("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions({actionUndo, actionRedo});
    edit->addSeparator();
    edit->addActions({actionCut, actionCopy, actionPaste, actionDelete});
    edit->addSeparator();
    edit->addAction(actionRename);
    edit->addSeparator();
    QMenu *align = edit->addMenu(CFBDMainWindow::tr("&Align"));
    align->setObjectName(QStringLiteral("menuAlign"));
    for (QAction *action : actionAlign) {
        align->addAction(action);
        // Index 2 is the last of the three horizontal alignments; the vertical ones follow the
        // separator.
        if (action == actionAlign[2])
            align->addSeparator();
    }

    QMenu *viewMenu = bar->addMenu(CFBDMainWindow::tr("&View"));
    viewMenu->setObjectName(QStringLiteral("menuView"));
    viewMenu->addActions({actionZoomIn, actionZoomOut});
    viewMenu->addSeparator();
    viewMenu->addActions({actionZoomFit, actionZoomActual});
    viewMenu->addSeparator();
    viewMenu->addAction(libraryDock->toggleViewAction());
    viewMenu->addAction(propertyDock->toggleViewAction());
    viewMenu->addAction(toolBar->toggleViewAction());

    QMenu *diagram = bar->addMenu(CFBDMainWindow::tr("&Diagram"));
    diagram->setObjectName(QStringLiteral("menuDiagram"));
    diagram->addActions({actionCheck, actionRun});
    diagram->addSeparator();
    diagram->addAction(actionUpLevel);
}

void CFBDMainWindowPrivate::buildToolBar()
{
    toolBar = new QToolBar(CFBDMainWindow::tr("Diagram Tools"), q);
    toolBar->setObjectName(QStringLiteral("mainToolBar"));
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Each inner list is one group of buttons. To add a button, put its action into a group; the
    // loop below takes care of the separators.
    const std::initializer_list<std::initializer_list<QAction *>> groups
            = {{actionNew, actionOpen, actionSave},
               {actionCheck, actionRun},
               {actionCut, actionCopy, actionPaste, actionDelete},
               {actionAlign[0], actionAlign[1], actionAlign[2], actionAlign[3], actionAlign[4],
                actionAlign[5]},
               {actionZoomIn, actionZoomOut},
               {actionZoomFit, actionZoomActual},
               {actionUpLevel}};
    // A separator goes before each group but the first, so seven groups get six separators and
    // none stands at either end.
    bool first = true;
    for (const auto &group : groups) {
        if (!first)
            toolBar->addSeparator();
        first = false;
        for (QAction *action : group)
            toolBar->addAction(action);
    }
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
    // A changed copy of the label's own font, so the heading keeps the family and size and only
    // becomes bold.
    QFont headingFont = diagramNameLabel->font();
    headingFont.setBold(true);
    diagramNameLabel->setFont(headingFont);
    diagramNameLabel->setMargin(4);
    diagramNameLabel->hide(); // no diagram open yet
    layout->addWidget(diagramNameLabel);

    // The scene is given the editor, which therefore has to exist before this step. It is a child
    // of q, because a QGraphicsView does not own the scene it shows.
    scene = new CFBDDiagramScene(editor, q);
    scene->setObjectName(QStringLiteral("diagramScene"));
    view = new QGraphicsView(scene, centre);
    view->setObjectName(QStringLiteral("diagramView"));
    view->setBackgroundBrush(QColor(0xdf, 0xe5, 0xec));
    view->setRenderHint(QPainter::Antialiasing);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setAlignment(Qt::AlignCenter);
    // The stretch of 1 gives spare height to the view, while the heading above keeps its natural
    // height.
    layout->addWidget(view, 1);

    q->setCentralWidget(centre);
    // The property panel follows the canvas through this signal, so code that selects elements in
    // the scene need not refresh the panel itself.
    QObject::connect(scene, &QGraphicsScene::selectionChanged, q, [this] { showSelection(); });
    QObject::connect(scene, &CFBDDiagramScene::renameRequested, q,
                     [this](qint64 id) { rename(id); });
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
    // Without scroll buttons, a dock too narrow for the tab titles shortens them with an ellipsis,
    // as set on the next line.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideRight);

    QTreeWidget *project = new QTreeWidget(tabs);
    project->setObjectName(QStringLiteral("projectTree"));
    project->setHeaderHidden(true);
    tabs->addTab(project, CFBDMainWindow::tr("Project"));

    QTreeWidget *variables = new QTreeWidget(tabs);
    variables->setObjectName(QStringLiteral("variableTree"));
    variables->setHeaderLabels({CFBDMainWindow::tr("Name"), CFBDMainWindow::tr("Type")});
    variables->setRootIsDecorated(false);
    tabs->addTab(variables, CFBDMainWindow::tr("Variables"));

    // The block library; its list fills once a diagram is open to place into.
    QWidget *blocks = new QWidget(tabs);
    blocks->setObjectName(QStringLiteral("blockPage"));
    QVBoxLayout *blockLayout = new QVBoxLayout(blocks);
    blockLayout->setContentsMargins(4, 4, 4, 4);
    blockLayout->setSpacing(4);
    categoryBox = new QComboBox(blocks);
    categoryBox->setObjectName(QStringLiteral("blockCategoryBox"));
    // This entry must stay at index 0, which showLibrary() reads as no category filter. The
    // categories start at index 1.
    categoryBox->addItem(CFBDMainWindow::tr("All Blocks"));
    categoryBox->addItems(CFBDBlockLibrary::categories());
    blockLayout->addWidget(categoryBox);
    blockList = new CFBDBlockList(blocks);
    blockLayout->addWidget(blockList, 1);
    // Connected after the box is filled: the first addItem() moves the current index from -1 to 0
    // and would already call showLibrary().
    QObject::connect(categoryBox, QOverload<int>::of(&QComboBox::currentIndexChanged), q,
                     [this] { showLibrary(); });
    QObject::connect(blockList, &QListWidget::itemDoubleClicked, q,
                     [this](QListWidgetItem *item) { placeFromList(item); });
    tabs->addTab(blocks, CFBDMainWindow::tr("Blocks"));
    // Index 2 is the Blocks page, the third tab added. A tab inserted before it would need a new
    // number here.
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
                // When the editor turns the name down, the panel is filled again from the diagram,
                // which replaces the text the user typed with the name still in force.
                if (!editor->renameElement(id, name))
                    showSelection();
            },
            Qt::QueuedConnection);
    q->addDockWidget(Qt::RightDockWidgetArea, propertyDock);

    // Starting widths, matched by position: 280 for the library and 190 for the inspector.
    q->resizeDocks({libraryDock, propertyDock}, {280, 190}, Qt::Horizontal);
}

void CFBDMainWindowPrivate::buildStatusBar()
{
    QStatusBar *bar = q->statusBar();
    // The host frames the window; a grip would resize the host instead.
    bar->setSizeGripEnabled(false);
    // More than a display: newDiagram() and openDiagram() read the business type back from this
    // label's text.
    businessTypeLabel = new CFBDTextLabel(bar);
    businessTypeLabel->setObjectName(QStringLiteral("businessTypeLabel"));
    businessTypeLabel->setToolTip(CFBDMainWindow::tr("Business type"));
    bar->addWidget(businessTypeLabel, 1);
    // A label rather than showMessage(), which would hide the business type.
    messageLabel = new CFBDTextLabel(bar);
    messageLabel->setObjectName(QStringLiteral("statusMessageLabel"));
    // With stretches of 1 and 2, the message gets about two thirds of the bar's spare width and
    // the business type one third.
    bar->addWidget(messageLabel, 2);
}

// Passes the flag on to everything that depends on it. It uses the editor, the actions, the view
// and the property tree, so it can run only after all of them are built.
void CFBDMainWindowPrivate::applyEditPermission()
{
    editor->setReadWrite(editPermission);
    for (QAction *action : qAsConst(editingActions))
        action->setEnabled(editPermission);
    updateUndoActions();
    // The canvas stays interactive: selecting and scrolling are looking.
    view->setAcceptDrops(editPermission);
    // showElement() is given the permission together with the element, so a panel already filled
    // has to be filled again when the permission changes.
    showSelection();
}

// Called when the permission changes and when the stack's index moves, as either can change the
// answer. An empty stack disables both actions even with permission.
void CFBDMainWindowPrivate::updateUndoActions()
{
    actionUndo->setEnabled(editPermission && editor->undoStack()->canUndo());
    actionRedo->setEnabled(editPermission && editor->undoStack()->canRedo());
}

// Multiplies the view's scale by the factor, within limits. The horizontal scale m11 stands for
// both directions because this class only scales the view evenly.
void CFBDMainWindowPrivate::zoomBy(qreal factor)
{
    // Keep within a sensible range so repeated clicks cannot lose the sheet.
    const qreal current = view->transform().m11();
    const qreal next = qBound(0.05, current * factor, 20.0);
    // scale() multiplies the present transform, so it needs the ratio and not the target. At 18,
    // zooming in asks for 22.5, is held to 20 and scales by 20 / 18. A scale that fitting left
    // outside the range is brought back into it by the next step.
    view->scale(next / current, next / current);
}

// Fits the rectangle around all items in the scene, keeping the proportions. With no sheet there
// is nothing to fit, so the view goes back to actual size.
void CFBDMainWindowPrivate::zoomToSheet()
{
    if (scene->hasSheet())
        view->fitInView(scene->itemsBoundingRect(), Qt::KeepAspectRatio);
    else
        view->resetTransform();
}

void CFBDMainWindowPrivate::say(const QString &message)
{
    // No tool tip for the whole text: a tip would take a name with markup
    // for rich text.
    messageLabel->setText(message);
}

// Makes the diagram the open one and resets the view around it. With host true it replaces what is
// open unconditionally; otherwise the editor may decline, and the function returns before the
// heading, view or library change.
void CFBDMainWindowPrivate::showDiagram(const CFBDDiagram &diagram, bool host)
{
    if (host)
        editor->replaceDiagram(diagram);
    else if (!editor->openDiagram(diagram))
        return;
    diagramNameLabel->setText(diagram.name);
    diagramNameLabel->show();
    view->resetTransform();
    // Diagrams grow from the sheet's top left, so that is what to show;
    // unlike centring, it holds however the view is later resized.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    // Has to follow the change of diagram, because showLibrary() does nothing while the scene has
    // no sheet.
    showLibrary();
    placedFromList = 0;
    // Said after the diagram is set, since the handler for the undo stack's index clears the
    // message. Two entries A and B give, untranslated, "Opened with 2 element(s) not drawn (kept
    // on saving): A; B".
    if (!diagram.unsupported.isEmpty()) {
        say(CFBDMainWindow::tr("Opened with %n element(s) not drawn (kept on saving): %1", nullptr,
                               int(diagram.unsupported.size()))
                    .arg(diagram.unsupported.join(QStringLiteral("; "))));
    }
}

void CFBDMainWindowPrivate::showLibrary()
{
    if (!scene->hasSheet())
        return;
    const int index = categoryBox->currentIndex();
    // Index 0 is "All Blocks" and -1 means no current entry; both pass an empty category.
    blockList->showCategory(index <= 0 ? QString() : categoryBox->currentText());
}

// Fills the panel only when exactly one thing is selected: one element and no wire, or one wire
// and no element. Mixed, multiple and empty selections clear it.
void CFBDMainWindowPrivate::showSelection()
{
    const QList<qint64> ids = scene->selectedElements();
    const QVector<CFBDWire> wires = scene->selectedWires();
    if (ids.size() == 1 && wires.isEmpty()) {
        // The lookup can return null for an id the diagram does not have. The code then falls
        // through to showNothing(), as ids is not empty.
        if (const CFBDElement *element = editor->diagram().element(ids.first())) {
            propertyTree->showElement(*element, editPermission);
            return;
        }
    }
    if (ids.isEmpty() && wires.size() == 1) {
        propertyTree->showWire(editor->diagram(), wires.first());
        return;
    }
    propertyTree->showNothing();
}

// Only opens the name for editing; the new name arrives later through the nameEdited signal. The
// permission is checked here because the canvas can also ask for a rename, without passing through
// the disabled action.
void CFBDMainWindowPrivate::rename(qint64 id)
{
    if (!editor->isReadWrite())
        return;
    // Selecting first lets the selection signal fill the panel with this element, so that
    // editName() works on the right name.
    scene->selectElements({id});
    propertyTree->editName();
}

void CFBDMainWindowPrivate::newDiagram()
{
    if (!editor->isReadWrite())
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(q, CFBDMainWindow::tr("New Diagram"),
                                               CFBDMainWindow::tr("Diagram name:"),
                                               QLineEdit::Normal, QString(), &ok);
    // ok tells cancelling from an empty entry: cancelling ends quietly, while an empty name goes
    // on to checkName().
    if (!ok)
        return;
    const QString reason = CFBDDiagramStore::checkName(name);
    if (!reason.isEmpty()) {
        say(CFBDMainWindow::tr("Diagram name refused: %1").arg(reason));
        return;
    }
    CFBDDiagram diagram;
    diagram.name = name;
    diagram.businessType = businessTypeLabel->text();
    showDiagram(diagram, false);
    // The name has passed checkName(), so saving is allowed again even if the diagram before it
    // had a refused name.
    storable = true;
}

void CFBDMainWindowPrivate::openDiagram()
{
    if (!editor->isReadWrite())
        return;
    const CFBDDiagramStore store;
    const QStringList names = store.names();
    if (names.isEmpty()) {
        say(CFBDMainWindow::tr("No diagrams in %1").arg(store.folder()));
        return;
    }
    bool ok = false;
    // The list is not editable, so the name is one the store has just reported.
    const QString name
            = QInputDialog::getItem(q, CFBDMainWindow::tr("Open Diagram"),
                                    CFBDMainWindow::tr("Diagram:"), names, 0, false, &ok);
    if (!ok)
        return;
    CFBDDiagram diagram;
    QString error;
    // Loads into a local diagram, so a file that cannot be read leaves the open one as it is.
    if (!store.load(name, &diagram, &error)) {
        say(error);
        return;
    }
    diagram.businessType = businessTypeLabel->text();
    // Clears the old message before showDiagram(), not after, which would wipe out its note about
    // elements not drawn.
    say(QString());
    showDiagram(diagram, false);
    storable = true;
}

void CFBDMainWindowPrivate::saveDiagram()
{
    if (!editor->isReadWrite() || !scene->hasSheet())
        return;
    // This happens after slotInit() opened a diagram under a refused name. checkName() is asked
    // again to give the reason.
    if (!storable) {
        say(CFBDMainWindow::tr("Not saved: %1")
                    .arg(CFBDDiagramStore::checkName(editor->diagram().name)));
        return;
    }
    const CFBDDiagramStore store;
    QString error;
    if (!store.save(editor->diagram(), &error)) {
        say(error);
        return;
    }
    // Reached only when the store reports success, so a failed save does not mark the diagram as
    // saved.
    editor->markSaved();
    say(CFBDMainWindow::tr("Saved %1").arg(store.pathFor(editor->diagram().name)));
}

void CFBDMainWindowPrivate::copySelection()
{
    const QByteArray fragment = editor->copy(scene->selectedElements());
    // With nothing to copy, the clipboard keeps what it had.
    if (fragment.isEmpty())
        return;
    auto *data = new QMimeData;
    // The same bytes go out twice: under the private type for pasteClipboard(), and as plain text
    // for other programs. The clipboard takes ownership of data.
    data->setData(fragmentMimeType(), fragment);
    data->setText(QString::fromUtf8(fragment));
    QApplication::clipboard()->setMimeData(data);
}

// The check comes first because copySelection() has none, and a cut without permission should not
// touch the clipboard. Copying has to precede deleting, which removes what is selected.
void CFBDMainWindowPrivate::cutSelection()
{
    if (!editor->isReadWrite())
        return;
    copySelection();
    deleteSelection();
}

void CFBDMainWindowPrivate::pasteClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // mimeData() may return null, and the clipboard may hold other formats; either way the editor
    // is handed an empty fragment.
    const QByteArray fragment = data && data->hasFormat(fragmentMimeType())
            ? data->data(fragmentMimeType())
            : QByteArray();
    QList<qint64> pasted;
    const qreal offset = 2 * CFBDBlockGeometry::grid;
    // Selecting the pasted elements replaces the old selection, so a following move or delete
    // applies to the copies.
    if (editor->paste(fragment, QPointF(offset, offset), &pasted))
        scene->selectElements(pasted);
}

void CFBDMainWindowPrivate::deleteSelection()
{
    editor->remove(scene->selectedElements(), scene->selectedWires());
}

void CFBDMainWindowPrivate::placeFromList(QListWidgetItem *item)
{
    if (!scene->hasSheet())
        return;
    // Into the middle of what is on show, stepping on so that blocks placed
    // one after another do not cover each other.
    const QPointF centre = view->mapToScene(view->viewport()->rect().center());
    const qreal step = 3 * CFBDBlockGeometry::grid;
    // The offset grows by three grid units right and down for each block and starts over after
    // eight: the third block is shifted by six units, the ninth by none. The fixed 40 moves the
    // position up and left of the centre.
    const QPointF at = centre + QPointF(step, step) * (placedFromList % 8) - QPointF(40, 40);
    const qint64 id = editor->placeBlock(CFBDBlockList::typeNameOf(item), at);
    // A negative id means no block was placed, so the counter stays and the next attempt uses the
    // same spot.
    if (id >= 0) {
        ++placedFromList;
        scene->selectElements({id});
    }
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
    // From here each step uses what earlier ones made: the tool bar needs the actions, the scene
    // needs the editor, and the menus need the tool bar and docks.
    d->buildActions();
    d->buildToolBar();
    d->buildCentre();
    d->buildDocks();
    d->buildMenus();
    d->buildStatusBar();
    CFBDMainWindowPrivate *p = d;
    connect(d->editor, &CFBDDiagramEditor::refused, this, [p](const QString &why) { p->say(why); });
    const QUndoStack *undo = d->editor->undoStack();
    // Clearing the message here means that a command which changes the diagram and wants to report
    // something must speak after the change.
    connect(undo, &QUndoStack::indexChanged, this, [p] {
        p->updateUndoActions();
        p->showSelection();
        p->say(QString());
    });
    // Applies the initial state, without permission, once everything it touches exists.
    d->applyEditPermission();
    d = guard.release(); // the destructor owns it from here
}

CFBDMainWindow::~CFBDMainWindow()
{
    // The children go after this body, with d gone: none of them may call
    // back into it on the way, as the scene does when its selection empties.
    const QList<QObject *> children = findChildren<QObject *>();
    // findChildren() searches all levels, so the scene and the widgets inside the docks are
    // included. Only connections to this window are cut, which covers the lambdas because the
    // window is their context object.
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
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

    CFBDDiagram diagram;
    const QString refusal = CFBDDiagramStore::checkName(sDefaultDiagramName);
    const CFBDDiagramStore store;
    // A refused name is not looked up in the store. If the name is valid but nothing is stored
    // under it, the diagram stays empty.
    if (refusal.isEmpty() && store.contains(sDefaultDiagramName)) {
        QString error;
        if (!store.load(sDefaultDiagramName, &diagram, &error)) {
            // The file may be a good diagram of a newer tool: neither replace
            // what is open nor let a save overwrite the file.
            d->say(error);
            return;
        }
    }
    // Set after loading, so the name and business type given by the host win over those read from
    // the file.
    diagram.name = sDefaultDiagramName;
    diagram.businessType = sBussinessTypeName;
    d->businessTypeLabel->setText(sBussinessTypeName);
    // Cleared before showDiagram(), which may leave a message of its own.
    d->say(QString());
    d->showDiagram(diagram, true);
    d->storable = refusal.isEmpty();
    // This cannot hide a note about elements not drawn: with a refused name no file was loaded, so
    // there are none to report.
    if (!refusal.isEmpty())
        d->say(tr("Diagram name refused: %1; this diagram cannot be saved").arg(refusal));
}

void CFBDMainWindow::slotSetEditPermission(bool bEnable)
{
    d->editPermission = bEnable;
    d->applyEditPermission();
}

void CFBDMainWindow::closeEvent(QCloseEvent *event)
{
    // Embedded, the host owns the window and its place in the host's frame;
    // only a free-standing window may be closed by the user.
    if (parentWidget()) {
        // Ignoring the event makes close() return false and leaves the embedded window visible,
        // even when the host's own code calls it.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    event->accept();
}
