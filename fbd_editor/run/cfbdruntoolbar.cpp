#include "run/cfbdruntoolbar.h"

#include "run/cfbdsimulationcontroller.h"

#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlabel.h>

CFBDRunToolBar::CFBDRunToolBar(CFBDSimulationController *simulation,
                               const QList<QAction *> &stepping, const QList<QAction *> &forcing,
                               QWidget *parent)
    : QToolBar(tr("Run"), parent), m_simulation(simulation)
{
    setObjectName(QStringLiteral("runToolBar"));
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    addActions(stepping);
    addSeparator();
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("runSpeedBox"));
    m_speed->addItem(tr("Real time"), int(CFBDSimulationController::RealTime));
    m_speed->addItem(tr("10 times"), int(CFBDSimulationController::TenTimes));
    m_speed->addItem(tr("As fast as possible"), int(CFBDSimulationController::Fastest));
    m_speed->setToolTip(tr("Simulation speed: real time runs one scan per cycle time"));
    addWidget(m_speed);
    addActions(forcing);
    addSeparator();
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("runClockLabel"));
    m_clock->setToolTip(tr("Completed scans and the simulated clock"));
    m_clock->setMargin(4);
    addWidget(m_clock);

    connect(m_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        m_simulation->setSpeed(CFBDSimulationController::Speed(m_speed->currentData().toInt()));
    });
    connect(simulation, &CFBDSimulationController::stateChanged, this, &CFBDRunToolBar::showClock);
    showClock();
}

void CFBDRunToolBar::showClock()
{
    m_clock->setText(m_simulation->isRunning() ? m_simulation->clockText() : QString());
}
