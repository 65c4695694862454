#ifndef CFBDRUNTOOLBAR_H
#define CFBDRUNTOOLBAR_H

#include "fbd_editor_global.h"

#include <QtWidgets/qtoolbar.h>

class CFBDSimulationController;
class QAction;
class QComboBox;
class QLabel;

// The controls of a running diagram, shown while it runs: the window's
// stepping and forcing actions, and beside them what belongs to running
// alone, the speed and the scan counter with the simulated clock. The
// actions come from the window, which says when they work and what they
// do; the bar only lays them out.
class FBD_EDITOR_EXPORT CFBDRunToolBar : public QToolBar
{
    Q_OBJECT

public:
    // The stepping actions come before the speed, the forcing ones after.
    CFBDRunToolBar(CFBDSimulationController *simulation, const QList<QAction *> &stepping,
                   const QList<QAction *> &forcing, QWidget *parent);

    QComboBox *speedBox() const { return m_speed; }
    QLabel *clockLabel() const { return m_clock; }

private:
    void showClock();

    CFBDSimulationController *m_simulation;
    QComboBox *m_speed;
    QLabel *m_clock;
};

#endif // CFBDRUNTOOLBAR_H
