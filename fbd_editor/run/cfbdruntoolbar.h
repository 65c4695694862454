#ifndef CFBDRUNTOOLBAR_H
#define CFBDRUNTOOLBAR_H

#include "fbd_editor_global.h"

#include <QtWidgets/qtoolbar.h>

class CFBDSimulationController;
class QAction;
class QComboBox;
class QLabel;

// The controls of a running diagram: Stop, Pause or Resume, a scan or the
// rest of one, a single element, the speed, and the scan counter with the
// simulated clock. Shown while the diagram runs. The breakpoint action
// lives here too, though it is offered also before running, from the
// block's context menu.
class FBD_EDITOR_EXPORT CFBDRunToolBar : public QToolBar
{
    Q_OBJECT

public:
    CFBDRunToolBar(CFBDSimulationController *simulation, QWidget *parent);

    QAction *stop;
    QAction *pause;
    QAction *step;
    QAction *stepElement;
    QAction *releaseForced;
    QAction *breakpoint;

    QComboBox *speedBox() const { return m_speed; }
    QLabel *clockLabel() const { return m_clock; }

private:
    void update();

    CFBDSimulationController *m_simulation;
    QComboBox *m_speed;
    QLabel *m_clock;
};

#endif // CFBDRUNTOOLBAR_H
