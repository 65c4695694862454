#include "window/cfbdlayoutkeeper.h"

#include <QtCore/qcoreevent.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>

CFBDLayoutKeeper::CFBDLayoutKeeper(QMainWindow *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void CFBDLayoutKeeper::keep(QDockWidget *dock, int wantedWidth)
{
    m_docks.append({dock, wantedWidth, false});
}

void CFBDLayoutKeeper::fit()
{
    // A quarter each for the two sides, less the splitters and frames,
    // leaves the canvas half.
    const int cap = qMax(100, m_window->width() / 4 - 12);
    QList<QDockWidget *> changed;
    QList<int> widths;
    for (Dock &entry : m_docks) {
        entry.dock->setMaximumWidth(cap);
        if (!entry.dock->isVisible() || entry.dock->isFloating())
            continue;
        const int width = qMin(entry.wanted, cap);
        const int now = entry.dock->width();
        // A width the user chose is left alone unless it no longer fits.
        if (now > cap || (entry.squeezed && now < width)) {
            changed.append(entry.dock);
            widths.append(width);
            entry.squeezed = width < entry.wanted;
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
