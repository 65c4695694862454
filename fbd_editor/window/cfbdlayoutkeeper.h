#ifndef CFBDLAYOUTKEEPER_H
#define CFBDLAYOUTKEEPER_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

class QDockWidget;
class QMainWindow;

// Keeps the window usable at every size: when it shrinks, the docks give
// their width to the canvas, which keeps at least half; when it grows
// again, they take back the width they want.
class CFBDLayoutKeeper : public QObject
{
    Q_OBJECT

public:
    explicit CFBDLayoutKeeper(QMainWindow *window);

    // A dock and the width it has when there is room.
    void keep(QDockWidget *dock, int wantedWidth);
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Dock
    {
        QDockWidget *dock;
        int wanted;
        // Made narrower than wanted by a shrink, not by the user.
        bool squeezed;
    };
    QMainWindow *m_window;
    QList<Dock> m_docks;
};

#endif // CFBDLAYOUTKEEPER_H
