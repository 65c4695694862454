/*
 * Keeps registered side docks at their wanted widths, capped at a share of the window's width, and
 * refits them each time the window gets a resize event.
 */
#include "cfbdlayoutkeeper.h"

#include <QtCore/qcoreevent.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>

CFBDLayoutKeeper::CFBDLayoutKeeper(QMainWindow *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void CFBDLayoutKeeper::keep(QDockWidget *dock, int wantedWidth)
{
    m_docks.append({dock, wantedWidth});
}

void CFBDLayoutKeeper::fit()
{
    // A quarter each for the two sides, less the splitters and frames,
    // leaves the canvas half.
    const int cap = qMax(100, m_window->width() / 4 - 12);
    QList<QDockWidget *> changed;
    QList<int> widths;
    for (const Dock &entry : qAsConst(m_docks)) {
        entry.dock->setMaximumWidth(cap);
        // In a window 1000 wide the cap is 1000 / 4 - 12 = 238, so a dock wanting 280 gets 238;
        // below 448 the floor of 100 applies.
        const int width = qMin(entry.wanted, cap);
        // Hidden, floating and already fitting docks get the new maximum but are not resized.
        if (entry.dock->isVisible() && !entry.dock->isFloating() && entry.dock->width() != width) {
            changed.append(entry.dock);
            widths.append(width);
        }
    }
    if (!changed.isEmpty())
        m_window->resizeDocks(changed, widths, Qt::Horizontal);
}

bool CFBDLayoutKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}
