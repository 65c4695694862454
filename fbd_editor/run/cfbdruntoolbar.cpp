#include "run/cfbdruntoolbar.h"

#include "run/cfbdsimulationcontroller.h"

#include <QtWidgets/qaction.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlabel.h>

CFBDRunToolBar::CFBDRunToolBar(CFBDSimulationController *simulation, QWidget *parent)
    : QToolBar(tr("Run"), parent), m_simulation(simulation)
{
    setObjectName(QStringLiteral("runToolBar"));
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto make = [this, parent](const char *name, const QString &text, const QKeySequence &keys) {
        auto *action = new QAction(text, parent);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        parent->addAction(action);
        return action;
    };
    stop = make("actionStop", tr("&Stop"), QKeySequence(QStringLiteral("Shift+F5")));
    pause = make("actionPause", tr("&Pause"), QKeySequence(Qt::Key_F6));
    step = make("actionStep", tr("S&tep Scan"), QKeySequence(Qt::Key_F10));
    stepElement = make("actionStepElement", tr("Step &Block"), QKeySequence(Qt::Key_F11));
    releaseForced = make("actionReleaseForced", tr("&Release Forced"), QKeySequence());
    breakpoint = make("actionToggleBreakpoint", tr("Toggle &Breakpoint"), QKeySequence(Qt::Key_F9));
    stop->setToolTip(tr("Stop the simulation; the diagram can be edited again"));
    releaseForced->setToolTip(tr("Release every forced variable"));
    breakpoint->setToolTip(tr("Stop each scan before the selected block runs"));
    addActions({stop, pause, step, stepElement});
    addSeparator();
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("runSpeedBox"));
    m_speed->addItem(tr("Real time"), int(CFBDSimulationController::RealTime));
    m_speed->addItem(tr("10 times"), int(CFBDSimulationController::TenTimes));
    m_speed->addItem(tr("As fast as possible"), int(CFBDSimulationController::Fastest));
    m_speed->setToolTip(tr("Simulation speed: real time runs one scan per cycle time"));
    addWidget(m_speed);
    addAction(releaseForced);
    addSeparator();
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("runClockLabel"));
    m_clock->setToolTip(tr("Completed scans and the simulated clock"));
    m_clock->setMargin(4);
    addWidget(m_clock);

    connect(stop, &QAction::triggered, simulation, &CFBDSimulationController::stop);
    connect(pause, &QAction::triggered, this, [this] {
        if (m_simulation->isPaused())
            m_simulation->resume();
        else
            m_simulation->pause();
    });
    connect(step, &QAction::triggered, simulation, &CFBDSimulationController::stepScan);
    connect(stepElement, &QAction::triggered, simulation, &CFBDSimulationController::stepElement);
    connect(releaseForced, &QAction::triggered, simulation, &CFBDSimulationController::releaseAll);
    connect(m_speed, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        m_simulation->setSpeed(CFBDSimulationController::Speed(m_speed->currentData().toInt()));
    });
    connect(simulation, &CFBDSimulationController::stateChanged, this, &CFBDRunToolBar::update);
    update();
}

void CFBDRunToolBar::update()
{
    const bool running = m_simulation->isRunning();
    for (QAction *action : {stop, pause, step, stepElement, releaseForced})
        action->setEnabled(running);
    const bool paused = m_simulation->isPaused();
    pause->setText(paused ? tr("&Resume") : tr("&Pause"));
    pause->setToolTip(paused ? tr("Resume running scans") : tr("Pause after this scan"));
    const bool inScan = m_simulation->isInScan();
    step->setText(inScan ? tr("S&tep to End of Scan") : tr("S&tep Scan"));
    step->setToolTip(inScan ? tr("Run the rest of this scan") : tr("Run one scan, then pause"));
    stepElement->setToolTip(tr("Run the next element only"));
    m_clock->setText(running ? m_simulation->clockText() : QString());
}
