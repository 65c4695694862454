#include "cfbdmainwindow.h"

#include "cfbdiconpainter.h"
#include "cfbdtextlabel.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtreewidget.h>

#include <initializer_list>
#include <memory>

namespace {

// A landscape sheet in scene units; the view starts at one unit per pixel.
const QRectF sheetRect(0, 0, 1188, 840);
const qreal zoomStep = 1.25;

} // namespace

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
    void zoomBy(qreal factor);
    void zoomToSheet();

    CFBDMainWindow *q;
    bool editPermission = false;

    QAction *actionNew = nullptr;
    QAction *actionOpen = nullptr;
    QAction *actionSave = nullptr;
    QAction *actionCheck = nullptr;
    QAction *actionRun = nullptr;
    QAction *actionCut = nullptr;
    QAction *actionCopy = nullptr;
    QAction *actionPaste = nullptr;
    QAction *actionDelete = nullptr;
    QAction *actionAlign[6] = {};
    QAction *actionZoomIn = nullptr;
    QAction *actionZoomOut = nullptr;
    QAction *actionZoomFit = nullptr;
    QAction *actionZoomActual = nullptr;
    QAction *actionUpLevel = nullptr;
    // Everything that changes the diagram; the permission switches these.
    QList<QAction *> editingActions;

    QToolBar *toolBar = nullptr;
    CFBDTextLabel *diagramNameLabel = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    QGraphicsRectItem *sheet = nullptr;
    QDockWidget *libraryDock = nullptr;
    QDockWidget *propertyDock = nullptr;
    CFBDTextLabel *businessTypeLabel = nullptr;
};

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

    // Shortcuts belong to the editor, not to the host window around it.
    for (QAction *action : q->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QObject::connect(actionZoomIn, &QAction::triggered, q, [this] { zoomBy(zoomStep); });
    QObject::connect(actionZoomOut, &QAction::triggered, q, [this] { zoomBy(1 / zoomStep); });
    QObject::connect(actionZoomFit, &QAction::triggered, q, [this] { zoomToSheet(); });
    QObject::connect(actionZoomActual, &QAction::triggered, q, [this] { view->resetTransform(); });
    QObject::connect(actionDelete, &QAction::triggered, q, [this] {
        // The sheet is never selectable, so only placed items go.
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *item : selected)
            delete item;
    });
}

void CFBDMainWindowPrivate::buildMenus()
{
    QMenuBar *bar = q->menuBar();
    QMenu *file = bar->addMenu(CFBDMainWindow::tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    file->addActions({actionNew, actionOpen, actionSave});

    QMenu *edit = bar->addMenu(CFBDMainWindow::tr("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions({actionCut, actionCopy, actionPaste, actionDelete});
    edit->addSeparator();
    QMenu *align = edit->addMenu(CFBDMainWindow::tr("&Align"));
    align->setObjectName(QStringLiteral("menuAlign"));
    for (QAction *action : actionAlign) {
        align->addAction(action);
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

    const std::initializer_list<std::initializer_list<QAction *>> groups
            = {{actionNew, actionOpen, actionSave},
               {actionCheck, actionRun},
               {actionCut, actionCopy, actionPaste, actionDelete},
               {actionAlign[0], actionAlign[1], actionAlign[2], actionAlign[3], actionAlign[4],
                actionAlign[5]},
               {actionZoomIn, actionZoomOut},
               {actionZoomFit, actionZoomActual},
               {actionUpLevel}};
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
    QFont headingFont = diagramNameLabel->font();
    headingFont.setBold(true);
    diagramNameLabel->setFont(headingFont);
    diagramNameLabel->setMargin(4);
    diagramNameLabel->hide(); // no diagram open yet
    layout->addWidget(diagramNameLabel);

    scene = new QGraphicsScene(q);
    scene->setObjectName(QStringLiteral("diagramScene"));
    view = new QGraphicsView(scene, centre);
    view->setObjectName(QStringLiteral("diagramView"));
    view->setBackgroundBrush(QColor(0xdf, 0xe5, 0xec));
    view->setRenderHint(QPainter::Antialiasing);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setAlignment(Qt::AlignCenter);
    layout->addWidget(view, 1);

    q->setCentralWidget(centre);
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

    // The block library. The stand-in ships no blocks, so the list stays
    // empty whichever category is picked.
    QWidget *blocks = new QWidget(tabs);
    blocks->setObjectName(QStringLiteral("blockPage"));
    QVBoxLayout *blockLayout = new QVBoxLayout(blocks);
    blockLayout->setContentsMargins(4, 4, 4, 4);
    blockLayout->setSpacing(4);
    QComboBox *category = new QComboBox(blocks);
    category->setObjectName(QStringLiteral("blockCategoryBox"));
    category->addItems({CFBDMainWindow::tr("All Blocks"), CFBDMainWindow::tr("Logic"),
                        CFBDMainWindow::tr("Arithmetic"), CFBDMainWindow::tr("Timers"),
                        CFBDMainWindow::tr("Comparison")});
    blockLayout->addWidget(category);
    QListWidget *list = new QListWidget(blocks);
    list->setObjectName(QStringLiteral("blockList"));
    list->setDragEnabled(true);
    blockLayout->addWidget(list, 1);
    tabs->addTab(blocks, CFBDMainWindow::tr("Blocks"));
    tabs->setCurrentIndex(2);

    libraryDock->setWidget(tabs);
    q->addDockWidget(Qt::LeftDockWidgetArea, libraryDock);

    propertyDock = new QDockWidget(CFBDMainWindow::tr("Inspector"), q);
    propertyDock->setObjectName(QStringLiteral("propertyDock"));
    propertyDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    QTreeWidget *properties = new QTreeWidget(propertyDock);
    properties->setObjectName(QStringLiteral("propertyTree"));
    properties->setColumnCount(1);
    properties->setHeaderLabels({CFBDMainWindow::tr("Property")});
    properties->setRootIsDecorated(false);
    // Grey while nothing is selected, as the panel has nothing to edit.
    QPalette grey = properties->palette();
    grey.setColor(QPalette::Base, QColor(0xe2, 0xe3, 0xe5));
    properties->setPalette(grey);
    propertyDock->setWidget(properties);
    q->addDockWidget(Qt::RightDockWidgetArea, propertyDock);

    q->resizeDocks({libraryDock, propertyDock}, {280, 190}, Qt::Horizontal);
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
}

void CFBDMainWindowPrivate::applyEditPermission()
{
    for (QAction *action : qAsConst(editingActions))
        action->setEnabled(editPermission);
    view->setInteractive(editPermission);
    view->setAcceptDrops(editPermission);
}

void CFBDMainWindowPrivate::zoomBy(qreal factor)
{
    // Keep within a sensible range so repeated clicks cannot lose the sheet.
    const qreal current = view->transform().m11();
    const qreal next = qBound(0.05, current * factor, 20.0);
    view->scale(next / current, next / current);
}

void CFBDMainWindowPrivate::zoomToSheet()
{
    if (sheet)
        view->fitInView(sheet, Qt::KeepAspectRatio);
    else
        view->resetTransform();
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
    d->buildActions();
    d->buildToolBar();
    d->buildCentre();
    d->buildDocks();
    d->buildMenus();
    d->buildStatusBar();
    d->applyEditPermission();
    d = guard.release(); // the destructor owns it from here
}

CFBDMainWindow::~CFBDMainWindow()
{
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

    d->businessTypeLabel->setText(sBussinessTypeName);
    d->diagramNameLabel->setText(sDefaultDiagramName);
    d->diagramNameLabel->show();

    // A fresh, empty diagram: whatever the previous one held goes.
    d->scene->clear();
    d->sheet = d->scene->addRect(sheetRect, QPen(QColor(0xa3, 0xab, 0xb6), 0), QBrush(Qt::white));
    d->sheet->setZValue(-1);
    d->scene->setSceneRect(sheetRect.adjusted(-40, -40, 40, 40));
    d->view->resetTransform();
    d->view->centerOn(d->sheet);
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
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    event->accept();
}
