#include "window/cfbdruncommands.h"

#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagrammodel.h"
#include "run/cfbdsimulationcontroller.h"
#include "window/cfbdactionset.h"
#include "window/cfbdprojectnavigator.h"

#include <QtWidgets/qaction.h>

CFBDRunCommands::CFBDRunCommands(CFBDSimulationController *simulation, CFBDDiagramEditor *editor,
                                 CFBDDiagramScene *scene, CFBDProjectNavigator *navigator,
                                 CFBDActionSet *actions, QObject *parent)
    : QObject(parent), m_simulation(simulation), m_editor(editor), m_scene(scene),
      m_navigator(navigator), m_actions(actions)
{
    using Id = CFBDActionSet::Id;
    auto on = [this](Id id, auto slot) {
        connect(m_actions->action(id), &QAction::triggered, this, slot);
    };
    on(Id::Run, [this] { start(); });
    on(Id::Stop, [this] { m_simulation->stop(); });
    on(Id::Pause, [this] {
        if (m_simulation->isPaused())
            m_simulation->resume();
        else
            m_simulation->pause();
    });
    on(Id::StepScan, [this] { m_simulation->stepScan(); });
    on(Id::StepBlock, [this] { m_simulation->stepElement(); });
    on(Id::ReleaseForced, [this] { m_simulation->releaseAll(); });
    on(Id::ToggleBreakpoint, [this] { toggleBreakpoints(); });
    connect(simulation, &CFBDSimulationController::stateChanged, this,
            &CFBDRunCommands::showRunState);
    connect(simulation, &CFBDSimulationController::message, this, &CFBDRunCommands::message);
    connect(simulation, &CFBDSimulationController::runningChanged, this, [this](bool running) {
        showRunState();
        emit message(
                running ? tr("Running: click a variable, or select it and press Enter, to force it")
                        : tr("Stopped"));
    });
    // Another diagram in place (opened, switched to another body, reloaded):
    // what ran and where it stopped belonged to the last one.
    connect(editor->model(), &CFBDDiagramModel::modelReset, this, [this] {
        m_simulation->stop();
        m_simulation->clearBreakpoints();
    });
}

void CFBDRunCommands::start()
{
    if (m_simulation->isRunning() || !m_scene->hasSheet())
        return;
    emit aboutToStart();
    QString error;
    if (!m_simulation->start(m_editor->diagram(), m_navigator->resolver(), &error))
        emit message(tr("Cannot run %1: %2").arg(m_editor->diagram().name, error));
}

void CFBDRunCommands::toggleBreakpoints()
{
    bool any = false;
    for (qint64 id : m_scene->selectedElements()) {
        const CFBDElement *element = m_editor->diagram().element(id);
        if (element && element->kind == CFBDElement::Block) {
            m_simulation->toggleBreakpoint(id);
            any = true;
        }
    }
    if (!any)
        emit message(tr("Select a block to set a breakpoint on"));
}

void CFBDRunCommands::showRunState()
{
    const CFBDActionSet::RunState state = !m_simulation->isRunning() ? CFBDActionSet::Stopped
            : m_simulation->isPaused()                               ? CFBDActionSet::Paused
                                                                     : CFBDActionSet::Running;
    m_actions->setRunState(state, m_simulation->isInScan());
}
