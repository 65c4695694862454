#ifndef CFBDLAYOUTKEEPER_H
#define CFBDLAYOUTKEEPER_H

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>

class QAction;
class QDockWidget;
class QMainWindow;

// Keeps the window usable at every size and the docks as the user left
// them. A dock is as wide as the user drags it; when the window shrinks the
// docks give way so that the canvas keeps room, and when it grows again they
// take back the width the user gave them. Below a small size the side docks
// step aside (the Panels toggle brings them back, tabbed into one column).
// The widths, sides and visibility are remembered in the host's settings
// (its QCoreApplication's organisation and name), so that every window of
// the same host opens as the last one was left.
class CFBDLayoutKeeper : public QObject
{
    Q_OBJECT

public:
    explicit CFBDLayoutKeeper(QMainWindow *window);

    // A dock and the width it has when the user set none; a width, side and
    // visibility the host's settings hold win.
    void keep(QDockWidget *dock, int defaultWidth);
    // A dock that comes when it is wanted (the problems of a check, the
    // uses of a name), which the Panels toggle leaves alone: its side and
    // its size across that side (a height below the canvas, a width beside
    // it) are kept as the user leaves them.
    void keepSize(QDockWidget *dock);
    // The same for the dock of that object name when the window gets it.
    void keepSizeWhenMade(const QString &objectName);
    // Shows or hides the kept docks; checked while any is shown.
    QAction *panelsAction() const { return m_panels; }
    // Too small for docks beside the canvas.
    bool isCompact() const { return m_compact; }
    int wantedWidth(const QDockWidget *dock) const;
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Dock
    {
        QDockWidget *dock;
        int wanted;
    };
    void showPanels(bool shown);
    void setCompact(bool compact);
    void takeUserWidths();
    void save() const;
    // A dock's size across its side, and the orientation it is set in.
    int sizeOf(QDockWidget *dock) const;
    Qt::Orientation orientationOf(QDockWidget *dock) const;
    void restoreSize(QDockWidget *dock) const;
    void takeUserSizes();
    void updatePanelsAction();
    QList<Dock *> sideColumns() const;

    QMainWindow *m_window;
    QList<Dock> m_docks;
    QAction *m_panels;
    bool m_compact = false;
    // While the keeper itself lays the docks out: no user change to keep.
    bool m_arranging = false;
    // The docks' widths when a mouse button went down on the window (a
    // separator being dragged).
    QHash<QDockWidget *, int> m_pressed;
    // Which docks were shown before the window became compact.
    QHash<QDockWidget *, bool> m_shownBefore;
    QHash<QDockWidget *, Qt::DockWidgetArea> m_areaBefore;
    // The docks of keepSize(), their sizes when a mouse button went down,
    // and the names of those still to come.
    QList<QDockWidget *> m_sized;
    QHash<QDockWidget *, int> m_sizePressed;
    QStringList m_sizedNames;
};

#endif // CFBDLAYOUTKEEPER_H
