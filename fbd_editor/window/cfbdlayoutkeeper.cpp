/*
 * Lays out a main window's docks and carries their sizes, sides and visibility between the host's
 * settings and the screen. Two sets of docks are handled apart: those given to keep() are squeezed
 * and hidden by fit() as the window resizes, while those given to keepSize() only have their side
 * and size remembered. The event filter drives both: a resize leads to fit(), and a mouse press
 * followed by a release tells which docks the user dragged. Changes made by the keeper itself run
 * with m_arranging set, so that the dock signals they raise are not saved as the user's choice.
 */
#include "window/cfbdlayoutkeeper.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcoreevent.h>
#include <QtCore/qsettings.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>

namespace {

// Below this the docks beside the canvas would leave it too little room.
const int compactWidth = 760;
const int compactHeight = 480;
// What the canvas keeps at least, and what a squeezed dock keeps.
const int canvasLeast = 240;
const int dockLeast = 80;
// A separator and a dock's frame.
const int columnFrame = 8;

// Returned by value although QSettings cannot be copied: this needs the guaranteed elision of
// C++17.
QSettings hostSettings()
{
    // The host's own settings: each host remembers its own layout.
    return QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

// The object name is part of the key, so it must be set before a dock is kept, differ between
// docks and stay the same between runs: "libraryDock" and "width" give
// FbdEditor/Layout/libraryDock/width.
QString keyOf(const QDockWidget *dock, const char *what)
{
    return QStringLiteral("FbdEditor/Layout/%1/%2").arg(dock->objectName(), QLatin1String(what));
}

} // namespace

CFBDLayoutKeeper::CFBDLayoutKeeper(QMainWindow *window)
    : QObject(window), m_window(window), m_panels(new QAction(tr("&Panels"), window))
{
    m_panels->setObjectName(QStringLiteral("actionPanels"));
    m_panels->setCheckable(true);
    m_panels->setChecked(true);
    m_panels->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // This context reaches only the focus widget's ancestors within one window. A floating dock is
    // a window of its own, hence the action is added to the docks as well as to the main window.
    m_panels->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_panels->setToolTip(tr("Show or hide the panels beside the canvas (Ctrl+Shift+P)"));
    window->addAction(m_panels);
    for (QDockWidget *dock : window->findChildren<QDockWidget *>())
        dock->addAction(m_panels);
    // triggered() and not toggled(): updatePanelsAction() calls setChecked(), which would
    // otherwise come back here as a request to show or hide every panel.
    connect(m_panels, &QAction::triggered, this, &CFBDLayoutKeeper::showPanels);
    window->installEventFilter(this);
}

// Restores first and connects last, so that moving or hiding the dock here does not save a
// half-restored state. The dock must already be in the window, and should be kept once, since a
// second call would add a second entry.
void CFBDLayoutKeeper::keep(QDockWidget *dock, int defaultWidth)
{
    const QSettings settings = hostSettings();
    const int width = settings.value(keyOf(dock, "width"), defaultWidth).toInt();
    // Bounds a stored width as well as the default: 20 becomes 80, 9000 becomes 4000, and text
    // that is no number reads as 0 and so becomes 80.
    m_docks.append({dock, qBound(dockLeast, width, 4000)});
    // A missing side reads as 0, which is no dock area, and so fails the test below and leaves the
    // dock where it is.
    const auto area = Qt::DockWidgetArea(settings.value(keyOf(dock, "area"), 0).toInt());
    if ((area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        && dock->isAreaAllowed(area) && m_window->dockWidgetArea(dock) != area)
        m_window->addDockWidget(area, dock);
    // A dock not hidden on purpose shows with the window: showing it now
    // would only lay it out once more before that.
    if (settings.contains(keyOf(dock, "visible"))) {
        const bool visible = settings.value(keyOf(dock, "visible")).toBool();
        if (!visible || (dock->isHidden() && dock->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            dock->setVisible(visible);
    }
    // Through the window, which drops its children's connections before it
    // goes: a dock hidden as the window is destroyed saves nothing.
    connect(dock, &QDockWidget::visibilityChanged, m_window, [this] {
        updatePanelsAction();
        if (!m_arranging && !m_compact)
            save();
    });
    connect(dock, &QDockWidget::dockLocationChanged, m_window, [this] {
        if (!m_arranging && !m_compact)
            save();
    });
    dock->addAction(m_panels);
    updatePanelsAction();
}

void CFBDLayoutKeeper::keepSize(QDockWidget *dock)
{
    // The same dock can come by a direct call and again by name from the event filter; a second
    // pass would double its connections.
    if (m_sized.contains(dock))
        return;
    m_sized.append(dock);
    const QSettings settings = hostSettings();
    const auto area = Qt::DockWidgetArea(settings.value(keyOf(dock, "area"), 0).toInt());
    if ((area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea
         || area == Qt::BottomDockWidgetArea)
        && dock->isAreaAllowed(area) && m_window->dockWidgetArea(dock) != area)
        m_window->addDockWidget(area, dock);
    // A hidden dock takes no size: given when it is shown.
    connect(dock, &QDockWidget::visibilityChanged, m_window, [this, dock](bool visible) {
        if (visible)
            restoreSize(dock);
    });
    connect(dock, &QDockWidget::dockLocationChanged, m_window, [dock](Qt::DockWidgetArea now) {
        // A dock that is at no side leaves the stored one alone, so the last real side is what the
        // next window restores.
        if (now != Qt::NoDockWidgetArea)
            hostSettings().setValue(keyOf(dock, "area"), int(now));
    });
    if (dock->isVisible())
        restoreSize(dock);
}

// Docks that exist are taken at once; the name is then held for the event filter, which takes
// later ones when they are polished.
void CFBDLayoutKeeper::keepSizeWhenMade(const QString &objectName)
{
    for (QDockWidget *dock : m_window->findChildren<QDockWidget *>(objectName))
        keepSize(dock);
    m_sizedNames.append(objectName);
}

Qt::Orientation CFBDLayoutKeeper::orientationOf(QDockWidget *dock) const
{
    const Qt::DockWidgetArea area = m_window->dockWidgetArea(dock);
    return area == Qt::BottomDockWidgetArea || area == Qt::TopDockWidgetArea ? Qt::Vertical
                                                                             : Qt::Horizontal;
}

int CFBDLayoutKeeper::sizeOf(QDockWidget *dock) const
{
    return orientationOf(dock) == Qt::Vertical ? dock->height() : dock->width();
}

// Height and width have separate keys, so a dock moved from the bottom to a side does not take its
// old height as a width. With nothing stored, the layout's own size stands.
void CFBDLayoutKeeper::restoreSize(QDockWidget *dock) const
{
    const char *what = orientationOf(dock) == Qt::Vertical ? "height" : "width";
    const QVariant size = hostSettings().value(keyOf(dock, what));
    if (size.isValid() && !dock->isFloating())
        m_window->resizeDocks({dock}, {qBound(dockLeast, size.toInt(), 4000)}, orientationOf(dock));
}

void CFBDLayoutKeeper::takeUserSizes()
{
    QSettings settings = hostSettings();
    for (QDockWidget *dock : qAsConst(m_sized)) {
        const auto before = m_sizePressed.constFind(dock);
        if (before == m_sizePressed.cend() || dock->isHidden() || dock->isFloating())
            continue;
        // A change of one pixel is taken for rounding, not a drag: 200 to 201 is ignored, 200 to
        // 230 is stored.
        if (qAbs(sizeOf(dock) - before.value()) > 1)
            settings.setValue(keyOf(dock, orientationOf(dock) == Qt::Vertical ? "height" : "width"),
                              sizeOf(dock));
    }
    m_sizePressed.clear();
}

int CFBDLayoutKeeper::wantedWidth(const QDockWidget *dock) const
{
    for (const Dock &entry : m_docks) {
        if (entry.dock == dock)
            return entry.wanted;
    }
    return -1;
}

// The pointers lead into m_docks and hold only until that list changes. Of two docks wanting the
// same width, the one kept first stands for the column.
QList<CFBDLayoutKeeper::Dock *> CFBDLayoutKeeper::sideColumns() const
{
    // One dock for each side that shows any: docks on one side share its
    // column (stacked or tabbed), which is as wide as the widest wants.
    QList<Dock *> columns;
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
        Dock *widest = nullptr;
        for (const Dock &entry : m_docks) {
            if (entry.dock->isHidden() || entry.dock->isFloating()
                || m_window->dockWidgetArea(entry.dock) != area)
                continue;
            if (!widest || entry.wanted > widest->wanted)
                widest = const_cast<Dock *>(&entry);
        }
        if (widest)
            columns.append(widest);
    }
    return columns;
}

void CFBDLayoutKeeper::fit()
{
    if (m_arranging)
        return;
    const bool compact = m_window->width() < compactWidth || m_window->height() < compactHeight;
    if (compact != m_compact)
        setCompact(compact);
    // Read after setCompact(), which may just have hidden or shown the docks.
    const QList<Dock *> columns = sideColumns();
    if (columns.isEmpty())
        return;
    const int width = m_window->width();
    int wanted = 0;
    for (const Dock *column : columns)
        wanted += column->wanted;
    const int frames = columnFrame * int(columns.size());
    // The canvas keeps half the window, or what the user left it when that
    // is less, and never less than a usable least.
    const int canvas = qMax(canvasLeast, qMin(width / 2, width - wanted - frames));
    // Two columns wanting 400 and 300 in a window 800 wide: the canvas would be left 84, so it
    // gets 240, and the room is 800 - 240 - 16 = 544. The columns then become 400 * 544 / 700 =
    // 310 and 300 * 544 / 700 = 233. The wanted widths stay untouched, which is how the docks grow
    // back. The division is reached only when wanted exceeds room, so never with zero.
    const int room = qMax(0, width - canvas - frames);
    QList<QDockWidget *> docks;
    QList<int> widths;
    bool changed = false;
    for (const Dock *column : columns) {
        const int target
                = wanted <= room ? column->wanted : qMax(dockLeast, column->wanted * room / wanted);
        docks.append(column->dock);
        widths.append(target);
        changed = changed || qAbs(column->dock->width() - target) > 2;
    }
    // Nothing moved by more than two pixels: leaving here spares a new layout on each resize
    // event.
    if (!changed)
        return;
    m_arranging = true;
    m_window->resizeDocks(docks, widths, Qt::Horizontal);
    m_arranging = false;
}

// Entering, each dock's state is noted before it is hidden, since save() and the way back both
// rely on it. Floating docks take no room from the canvas and stay up.
void CFBDLayoutKeeper::setCompact(bool compact)
{
    m_compact = compact;
    m_arranging = true;
    if (compact) {
        m_shownBefore.clear();
        for (const Dock &entry : qAsConst(m_docks)) {
            m_shownBefore.insert(entry.dock, !entry.dock->isHidden());
            m_areaBefore.insert(entry.dock, m_window->dockWidgetArea(entry.dock));
            if (!entry.dock->isFloating())
                entry.dock->hide();
        }
    } else {
        // Back to their sides, out of the tabs a compact window made.
        for (const Dock &entry : qAsConst(m_docks)) {
            const Qt::DockWidgetArea area = m_areaBefore.value(entry.dock, Qt::NoDockWidgetArea);
            if (!entry.dock->isFloating() && area != Qt::NoDockWidgetArea)
                m_window->addDockWidget(area, entry.dock);
            // What the Panels toggle did while compact is dropped in favour of the state before. A
            // dock kept only since then has no entry and stays as it is.
            entry.dock->setVisible(m_shownBefore.value(entry.dock, !entry.dock->isHidden()));
        }
    }
    m_arranging = false;
    updatePanelsAction();
}

void CFBDLayoutKeeper::showPanels(bool shown)
{
    m_arranging = true;
    QDockWidget *first = nullptr;
    for (const Dock &entry : qAsConst(m_docks)) {
        entry.dock->setVisible(shown);
        if (!shown || entry.dock->isFloating())
            continue;
        // Compact, the panels share one column as tabs.
        if (m_compact && first)
            m_window->tabifyDockWidget(first, entry.dock);
        if (!first)
            first = entry.dock;
    }
    // The first kept dock becomes the front tab, whatever order the tabs were joined in.
    if (first)
        first->raise();
    m_arranging = false;
    updatePanelsAction();
    if (!m_compact)
        save();
    // Only after m_arranging is cleared, or fit() would return at once.
    fit();
}

void CFBDLayoutKeeper::updatePanelsAction()
{
    bool any = false;
    // isHidden() and not isVisible(): hiding the whole window makes its docks invisible, yet they
    // still count as shown.
    for (const Dock &entry : qAsConst(m_docks))
        any = any || !entry.dock->isHidden();
    m_panels->setChecked(any);
}

void CFBDLayoutKeeper::takeUserWidths()
{
    bool changed = false;
    for (Dock &entry : m_docks) {
        const auto before = m_pressed.constFind(entry.dock);
        if (before == m_pressed.cend() || entry.dock->isHidden() || entry.dock->isFloating())
            continue;
        // Compared with the width at the press, not with the wanted one: a dock wanting 400 but
        // squeezed to 310 keeps its 400 after a mere click.
        if (qAbs(entry.dock->width() - before.value()) > 1) {
            entry.wanted = entry.dock->width();
            changed = true;
        }
    }
    m_pressed.clear();
    if (changed)
        save();
}

void CFBDLayoutKeeper::save() const
{
    QSettings settings = hostSettings();
    // Only what changed: a window being shown saves what it read, and an
    // unchanged value written would have the file written again.
    auto put = [&settings](const QString &key, const QVariant &value) {
        // As text: the file gives back every value as text.
        const QVariant stored = settings.value(key);
        if (!stored.isValid() || stored.toString() != value.toString())
            settings.setValue(key, value);
    };
    for (const Dock &entry : m_docks) {
        put(keyOf(entry.dock, "width"), entry.wanted);
        // A drag can save while compact; the side and visibility written then are those from
        // before, not the tabbed column's.
        const Qt::DockWidgetArea area = m_compact
                ? m_areaBefore.value(entry.dock, Qt::NoDockWidgetArea)
                : m_window->dockWidgetArea(entry.dock);
        if (area != Qt::NoDockWidgetArea)
            put(keyOf(entry.dock, "area"), int(area));
        put(keyOf(entry.dock, "visible"),
            m_compact ? m_shownBefore.value(entry.dock, true) : !entry.dock->isHidden());
    }
}

bool CFBDLayoutKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
            fit();
            break;
        case QEvent::MouseButtonPress:
            // Perhaps on a separator between a dock and the canvas.
            m_pressed.clear();
            for (const Dock &entry : qAsConst(m_docks))
                m_pressed.insert(entry.dock, entry.dock->width());
            m_sizePressed.clear();
            for (QDockWidget *dock : qAsConst(m_sized))
                m_sizePressed.insert(dock, sizeOf(dock));
            break;
        case QEvent::MouseButtonRelease:
            takeUserWidths();
            takeUserSizes();
            break;
        // At this event the dock is fully constructed, so the cast works and the object name can
        // be compared; when a child is merely added, its constructor may still be running.
        case QEvent::ChildPolished:
            // Every dock, kept or not, hears Ctrl+Shift+P when it floats.
            if (auto *dock
                = qobject_cast<QDockWidget *>(static_cast<QChildEvent *>(event)->child())) {
                dock->addAction(m_panels);
                if (m_sizedNames.contains(dock->objectName()))
                    keepSize(dock);
            }
            break;
        default:
            break;
        }
    }
    // Events are only observed, and go on to the window.
    return QObject::eventFilter(watched, event);
}
