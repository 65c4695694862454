#include "window/cfbdactionset.h"

#include "style/cfbdiconpainter.h"

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qwidget.h>

#include <initializer_list>

namespace {

// A curved arrow, pointing left for undo and right for redo, in the tool
// icons' 24 x 24 box and colours.
QIcon historyIcon(bool forward)
{
    QIcon icon;
    for (int side : {16, 24, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 24.0, side / 24.0);
        if (forward) {
            painter.translate(24, 0);
            painter.scale(-1, 1);
        }
        QPainterPath arc;
        arc.moveTo(6, 10);
        arc.cubicTo(10, 4, 20, 5, 20, 13);
        arc.cubicTo(20, 17, 17, 19, 13, 19);
        painter.setPen(QPen(QColor(0x2b, 0x55, 0x8c), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arc);
        QPainterPath head;
        head.moveTo(3, 5);
        head.lineTo(10, 11);
        head.lineTo(3, 13);
        head.closeSubpath();
        painter.fillPath(head, QColor(0x2b, 0x55, 0x8c));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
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
    newDiagram = withIcon(make("actionNew", tr("&New Diagram"), true), Icon::New);
    newDiagram->setShortcut(QKeySequence::New);
    // Opening is looking: without permission the diagram opens read-only.
    open = withIcon(make("actionOpen", tr("&Open Diagram..."), false), Icon::Open);
    open->setShortcut(QKeySequence::Open);
    save = withIcon(make("actionSave", tr("&Save Diagram"), true), Icon::Save);
    save->setShortcut(QKeySequence::Save);
    saveAs = make("actionSaveAs", tr("Save Diagram &As..."), true);
    saveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // Pictures and print-outs show the diagram as it is: looking, allowed
    // without permission, once there is a diagram to show.
    exportDiagram = make("actionExport", tr("&Export..."), false);
    print = make("actionPrint", tr("&Print..."), false);
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));

    check = withIcon(make("actionCheck", tr("&Check Diagram"), false), Icon::Check);
    check->setShortcut(QKeySequence(Qt::Key_F7));
    run = withIcon(make("actionRun", tr("&Run"), false), Icon::Run);
    run->setShortcut(QKeySequence(Qt::Key_F5));
    // Enabled once a diagram is open; running changes nothing in the file.
    run->setEnabled(false);
    run->setToolTip(tr("Run: open a diagram first"));

    undo = make("actionUndo", tr("&Undo"), false);
    undo->setIcon(historyIcon(false));
    undo->setShortcut(QKeySequence::Undo);
    redo = make("actionRedo", tr("&Redo"), false);
    redo->setIcon(historyIcon(true));
    // Ctrl+Shift+Z as well as the platform's own (Ctrl+Y on some).
    redo->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});

    cut = withIcon(make("actionCut", tr("Cu&t"), true), Icon::Cut);
    cut->setShortcut(QKeySequence::Cut);
    copy = withIcon(make("actionCopy", tr("&Copy"), false), Icon::Copy);
    copy->setShortcut(QKeySequence::Copy);
    paste = withIcon(make("actionPaste", tr("&Paste"), true), Icon::Paste);
    paste->setShortcut(QKeySequence::Paste);
    remove = withIcon(make("actionDelete", tr("&Delete"), true), Icon::Delete);
    remove->setShortcut(QKeySequence::Delete);
    selectAll = make("actionSelectAll", tr("Select &All"), false);
    selectAll->setShortcut(QKeySequence::SelectAll);
    rename = make("actionRename", tr("Re&name"), true);
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    disconnectPin = make("actionDisconnectPin", tr("&Disconnect Pin"), true);

    const struct
    {
        const char *name;
        const char *text;
        Icon::Shape shape;
    } alignments[] = {{"actionAlignLeft", "Align &Left", Icon::AlignLeft},
                      {"actionAlignCenter", "Align &Centre", Icon::AlignCenter},
                      {"actionAlignRight", "Align &Right", Icon::AlignRight},
                      {"actionAlignTop", "Align &Top", Icon::AlignTop},
                      {"actionAlignMiddle", "Align &Middle", Icon::AlignMiddle},
                      {"actionAlignBottom", "Align &Bottom", Icon::AlignBottom}};
    for (int i = 0; i < 6; ++i)
        align[i] = withIcon(make(alignments[i].name, tr(alignments[i].text), true),
                            alignments[i].shape);

    zoomIn = withIcon(make("actionZoomIn", tr("Zoom &In"), false), Icon::ZoomIn);
    // Ctrl+= as well, since + needs Shift on most keyboards.
    zoomIn->setShortcuts(
            {QKeySequence(QKeySequence::ZoomIn), QKeySequence(QStringLiteral("Ctrl+="))});
    zoomOut = withIcon(make("actionZoomOut", tr("Zoom &Out"), false), Icon::ZoomOut);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    zoomFit = withIcon(make("actionZoomFit", tr("&Fit Sheet"), false), Icon::ZoomFit);
    zoomFit->setShortcut(QKeySequence(QStringLiteral("Ctrl+9")));
    zoomActual = withIcon(make("actionZoomActual", tr("&Actual Size"), false), Icon::ZoomActual);
    zoomActual->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    upLevel = withIcon(make("actionUpLevel", tr("&Up to Parent Diagram"), false), Icon::Hierarchy);
    upLevel->setEnabled(false);
    upLevel->setShortcut(QKeySequence(QStringLiteral("Alt+Up")));
    upLevel->setToolTip(tr("Up to Parent Diagram: open a user block's body by double-clicking "
                           "the block first"));

    for (QAction *action : qAsConst(m_all)) {
        // Shortcuts belong to the editor, not to the host window around it.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(action);
    }
    setEditPermission(false);
    setDiagramOpen(false);
}

QAction *CFBDActionSet::make(const char *name, const QString &text, bool editing)
{
    auto *action = new QAction(text, m_window);
    action->setObjectName(QLatin1String(name));
    m_all.append(action);
    if (editing)
        m_editing.append(action);
    return action;
}

void CFBDActionSet::setEditPermission(bool permitted)
{
    m_permitted = permitted;
    for (QAction *action : qAsConst(m_editing))
        action->setEnabled(permitted);
}

void CFBDActionSet::setDiagramOpen(bool open)
{
    exportDiagram->setEnabled(open);
    print->setEnabled(open);
    exportDiagram->setToolTip(open ? tr("Export the diagram as a PNG, SVG or PDF file")
                                   : tr("Export: open a diagram first"));
    print->setToolTip(open ? tr("Print the diagram (Ctrl+P)") : tr("Print: open a diagram first"));
}

void CFBDActionSet::setUndoState(bool canUndo, const QString &undoText, bool canRedo,
                                 const QString &redoText)
{
    undo->setEnabled(m_permitted && canUndo);
    redo->setEnabled(m_permitted && canRedo);
    undo->setText(undoText.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undoText));
    redo->setText(redoText.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redoText));
}

void CFBDActionSet::fillMenuBar(QMenuBar *bar, const QList<QAction *> &panelToggles) const
{
    QMenu *file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    // The disabled entries say why in their tips.
    file->setToolTipsVisible(true);
    file->addActions({newDiagram, open, save, saveAs});
    file->addSeparator();
    file->addActions({exportDiagram, print});

    QMenu *edit = bar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addActions({undo, redo});
    edit->addSeparator();
    edit->addActions({cut, copy, paste, remove, selectAll});
    edit->addSeparator();
    edit->addAction(rename);
    edit->addSeparator();
    QMenu *alignMenu = edit->addMenu(tr("&Align"));
    alignMenu->setObjectName(QStringLiteral("menuAlign"));
    for (QAction *action : align) {
        alignMenu->addAction(action);
        if (action == align[2])
            alignMenu->addSeparator();
    }

    QMenu *view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("menuView"));
    view->addActions({zoomIn, zoomOut});
    view->addSeparator();
    view->addActions({zoomFit, zoomActual});
    view->addSeparator();
    view->addActions(panelToggles);

    QMenu *diagram = bar->addMenu(tr("&Diagram"));
    diagram->setObjectName(QStringLiteral("menuDiagram"));
    // The disabled entries say why in their tips.
    diagram->setToolTipsVisible(true);
    diagram->addActions({check, run});
    diagram->addSeparator();
    diagram->addAction(upLevel);
}

void CFBDActionSet::fillToolBar(QToolBar *toolBar) const
{
    const std::initializer_list<std::initializer_list<QAction *>> groups
            = {{newDiagram, open, save},
               {check, run},
               {undo, redo, cut, copy, paste, remove},
               {align[0], align[1], align[2], align[3], align[4], align[5]},
               {zoomIn, zoomOut},
               {zoomFit, zoomActual},
               {upLevel}};
    bool first = true;
    for (const auto &group : groups) {
        if (!first)
            toolBar->addSeparator();
        first = false;
        for (QAction *action : group)
            toolBar->addAction(action);
    }
}
