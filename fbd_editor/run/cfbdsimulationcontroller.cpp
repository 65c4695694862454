#include "run/cfbdsimulationcontroller.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbdwireitem.h"
#include "run/cfbdforceeditor.h"
#include "run/cfbdlivevalueitem.h"
#include "run/cfbdvaluelabelplacer.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicssceneevent.h>
#include <QtWidgets/qgraphicsview.h>

namespace {

// As fast as possible still hands the window back this often, so that it
// repaints and takes the Stop button.
const qint64 fastSliceMs = 25;
const int manyChanges = 256;

QPair<qint64, int> keyOf(qint64 id, int pin)
{
    return qMakePair(id, pin);
}

CFBDLiveValueItem *childOfKind(QGraphicsItem *parent, CFBDLiveValueItem::Kind kind)
{
    if (!parent)
        return nullptr;
    const QList<QGraphicsItem *> children = parent->childItems();
    for (QGraphicsItem *child : children) {
        if (child->type() == CFBDLiveValueItem::Type
            && static_cast<CFBDLiveValueItem *>(child)->kind() == kind)
            return static_cast<CFBDLiveValueItem *>(child);
    }
    return nullptr;
}

} // namespace

CFBDSimulationController::CFBDSimulationController(CFBDDiagramScene *scene, ValueQuestion askValue,
                                                   QObject *parent)
    : QObject(parent), m_scene(scene), m_askValue(std::move(askValue)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("simulation"));
    m_timer->setObjectName(QStringLiteral("simulationTimer"));
    connect(m_timer, &QTimer::timeout, this, &CFBDSimulationController::tick);
    scene->installEventFilter(this);
    connect(scene, &CFBDDiagramScene::canvasStyleChanged, this, &CFBDSimulationController::restyle);
}

CFBDSimulationController::~CFBDSimulationController() = default;

bool CFBDSimulationController::isPaused() const
{
    return m_running && m_paused;
}

bool CFBDSimulationController::start(const CFBDDiagram &diagram,
                                     const CFBDEngine::Resolver &resolver, QString *error)
{
    stop();
    if (!m_engine.compile(diagram, error, resolver))
        return false;
    m_diagram = diagram;
    m_engine.clearBreakpoints();
    for (qint64 id : qAsConst(m_breakpoints)) {
        if (diagram.element(id))
            m_engine.setBreakpoint(id);
    }
    m_engine.setTrackChanges(true);

    for (const CFBDWire &wire : diagram.wires) {
        CFBDWireItem *wireItem = m_scene->wireItemInto(wire.toId, wire.toPin);
        if (!wireItem)
            continue;
        auto *overlay = new CFBDLiveValueItem(CFBDLiveValueItem::WireValue, wireItem);
        m_wireItemsByOutput[keyOf(wire.fromId, wire.fromPin)].append(overlay);
        m_wireItemsByInput.insert(keyOf(wire.toId, wire.toPin), overlay);
    }
    for (const CFBDElement &element : diagram.elements) {
        CFBDBlockItem *block = m_scene->itemFor(element.localId);
        if (!block)
            continue;
        for (int i = 0; i < element.outputs.size(); ++i) {
            const QPointF at = block->mapFromScene(block->pinScenePos(true, i));
            auto *label = new CFBDLiveValueItem(CFBDLiveValueItem::PinValue, block, at);
            label->setAlwaysLabelled(element.kind == CFBDElement::InVariable);
            m_pinItems.insert(keyOf(element.localId, i), label);
        }
    }
    m_running = true;
    m_paused = false;
    showAll();
    // Placed once their values give them their size.
    for (auto label = m_pinItems.constBegin(); label != m_pinItems.constEnd(); ++label) {
        QList<const CFBDWireItem *> wires;
        for (const CFBDLiveValueItem *overlay : m_wireItemsByOutput.value(label.key())) {
            if (overlay->parentItem() && overlay->parentItem()->type() == CFBDWireItem::Type)
                wires.append(static_cast<const CFBDWireItem *>(overlay->parentItem()));
        }
        CFBDValueLabelPlacer::place(label.value(), wires);
    }
    setSpeed(m_speed);
    emit runningChanged(true);
    emit stateChanged();
    collectWarnings();
    return true;
}

void CFBDSimulationController::collectWarnings()
{
    m_runProblems.clear();
    const QStringList warnings = m_engine.warnings();
    if (warnings.isEmpty())
        return;
    const QStringList stubs = m_engine.stubTypes();
    const auto stubText = [](const QString &type) {
        return tr("%1 has no body: it runs as a stub, its outputs keep their values").arg(type);
    };
    QStringList unplaced = stubs;
    for (const CFBDElement &element : qAsConst(m_diagram.elements)) {
        if (element.kind != CFBDElement::Block
            || !stubs.contains(element.typeName, Qt::CaseInsensitive))
            continue;
        m_runProblems.append({CFBDProblem::Warning, element.localId, stubText(element.typeName)});
        unplaced.removeAll(element.typeName);
    }
    // A stub only a called body holds, and an undeclared name, are the
    // diagram's.
    for (const QString &type : qAsConst(unplaced))
        m_runProblems.append({CFBDProblem::Warning, -1, stubText(type)});
    for (const QString &name : m_engine.missingVariables())
        m_runProblems.append(
                {CFBDProblem::Warning, -1,
                 tr("%1 is not declared: it runs as a variable set by hand").arg(name)});
    emit message(tr("Running with warnings: %1").arg(warnings.join(QLatin1String("; "))));
    emit warned(m_runProblems);
}

void CFBDSimulationController::stop()
{
    m_timer->stop();
    if (m_valueEditor)
        m_valueEditor->hide();
    removeOverlays();
    if (!m_running)
        return;
    m_running = false;
    m_paused = false;
    emit runningChanged(false);
    emit stateChanged();
}

void CFBDSimulationController::removeOverlays()
{
    // The items may have gone with a rebuilt canvas: they are found afresh
    // rather than through the pointers kept.
    m_pinItems.clear();
    m_outputLabels.clear();
    m_wireItemsByOutput.clear();
    m_wireItemsByInput.clear();
    m_stoppedHere = nullptr;
    if (!m_scene)
        return;
    const QList<QGraphicsItem *> all = m_scene->items();
    for (QGraphicsItem *item : all) {
        if (item->type() == CFBDLiveValueItem::Type
            && static_cast<CFBDLiveValueItem *>(item)->kind() != CFBDLiveValueItem::Breakpoint)
            delete item;
    }
}

void CFBDSimulationController::setSpeed(Speed speed)
{
    m_speed = speed;
    const qint64 cycle = m_engine.cycleTime();
    m_timer->setInterval(speed == RealTime ? int(cycle) : speed == TenTimes ? int(cycle / 10) : 0);
    if (m_running && !m_paused)
        m_timer->start();
    emit stateChanged();
}

void CFBDSimulationController::pause()
{
    if (!m_running || m_paused)
        return;
    m_paused = true;
    m_timer->stop();
    emit stateChanged();
}

void CFBDSimulationController::resume()
{
    if (!m_running || !m_paused)
        return;
    m_paused = false;
    delete m_stoppedHere;
    m_stoppedHere = nullptr;
    m_timer->start();
    emit stateChanged();
}

void CFBDSimulationController::stepScan()
{
    if (!m_running)
        return;
    pause();
    afterRun(m_engine.scan(), false);
}

void CFBDSimulationController::stepElement()
{
    if (!m_running)
        return;
    pause();
    afterRun(m_engine.step(), false);
}

void CFBDSimulationController::tick()
{
    if (m_speed != Fastest) {
        afterRun(m_engine.scan(), false);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    int scans = 0;
    CFBDEngine::Result result = CFBDEngine::ScanDone;
    do {
        result = m_engine.scan();
        ++scans;
    } while (result == CFBDEngine::ScanDone && clock.elapsed() < fastSliceMs);
    // Changes are tracked over the last scan only.
    afterRun(result, scans > 1);
}

void CFBDSimulationController::afterRun(CFBDEngine::Result result, bool everything)
{
    if (everything || result == CFBDEngine::Stopped) {
        showAll();
    } else {
        const QVector<CFBDPinRef> changed = m_engine.changedOutputs();
        // Past a few hundred items one repaint of what is on show costs
        // less than the canvas working out where each of them lies.
        const bool one = changed.size() > manyChanges;
        for (const CFBDPinRef &pin : changed)
            showOutput(pin.elementId, pin.index, !one);
        if (one)
            m_scene->update();
        // Forced input variables are written apart from their outputs.
        for (const QString &name : m_engine.changedVariables()) {
            for (const CFBDElement &element : qAsConst(m_diagram.elements)) {
                if (element.kind == CFBDElement::InVariable && element.name == name)
                    showOutput(element.localId, 0);
            }
        }
    }
    if (result == CFBDEngine::Stopped && !m_paused) {
        m_paused = true;
        m_timer->stop();
        const CFBDElement *at = m_diagram.element(m_engine.nextElement());
        if (at && m_breakpoints.contains(at->localId))
            emit message(tr("Breakpoint: stopped before %1")
                                 .arg(at->name.isEmpty() ? at->typeName : at->name));
    }
    showStopped();
    emit stateChanged();
}

void CFBDSimulationController::showAll()
{
    const bool one = m_pinItems.size() > manyChanges;
    for (auto it = m_pinItems.cbegin(); it != m_pinItems.cend(); ++it)
        showOutput(it.key().first, it.key().second, !one);
    for (auto it = m_wireItemsByOutput.cbegin(); it != m_wireItemsByOutput.cend(); ++it) {
        if (!m_pinItems.contains(it.key()))
            showOutput(it.key().first, it.key().second, !one);
    }
    if (one)
        m_scene->update();
    showForcedOutputs();
}

void CFBDSimulationController::showForcedOutputs()
{
    for (auto it = m_outputLabels.cbegin(); it != m_outputLabels.cend(); ++it) {
        const QString name = variableOf(it.key());
        const bool forced = m_engine.isForced(name);
        it.value()->setValue(forced ? m_engine.variable(name) : CFBDValue(), forced);
    }
}

void CFBDSimulationController::showOutput(qint64 elementId, int output, bool repaint)
{
    const QPair<qint64, int> key = keyOf(elementId, output);
    const QString variable = variableOf(elementId);
    const bool forced = !variable.isEmpty() && m_engine.isForced(variable);
    const CFBDValue value = forced ? m_engine.variable(variable)
                                   : m_engine.pinValue(CFBDPinRef {elementId, true, output});
    if (CFBDLiveValueItem *label = m_pinItems.value(key))
        label->setValue(value, forced, repaint);
    for (CFBDLiveValueItem *wire : m_wireItemsByOutput.value(key))
        wire->setValue(value, false, repaint);
}

void CFBDSimulationController::showStopped()
{
    delete m_stoppedHere;
    m_stoppedHere = nullptr;
    if (!m_engine.inScan())
        return;
    if (CFBDBlockItem *block = m_scene->itemFor(m_engine.nextElement()))
        m_stoppedHere = new CFBDLiveValueItem(CFBDLiveValueItem::StoppedHere, block);
}

void CFBDSimulationController::restyle()
{
    for (CFBDLiveValueItem *label : qAsConst(m_pinItems))
        label->restyle();
}

void CFBDSimulationController::toggleBreakpoint(qint64 elementId)
{
    CFBDBlockItem *block = m_scene->itemFor(elementId);
    if (!block)
        return;
    const bool on = !m_breakpoints.contains(elementId);
    if (on)
        m_breakpoints.insert(elementId);
    else
        m_breakpoints.remove(elementId);
    markBreakpoint(elementId, on);
    if (m_running)
        m_engine.setBreakpoint(elementId, on);
    emit stateChanged();
}

void CFBDSimulationController::markBreakpoint(qint64 elementId, bool on)
{
    CFBDBlockItem *block = m_scene->itemFor(elementId);
    CFBDLiveValueItem *mark = childOfKind(block, CFBDLiveValueItem::Breakpoint);
    if (!on) {
        delete mark;
        return;
    }
    if (!mark && block)
        new CFBDLiveValueItem(CFBDLiveValueItem::Breakpoint, block,
                              block->mapFromScene(block->sceneBody().topLeft()));
}

void CFBDSimulationController::clearBreakpoints()
{
    for (qint64 id : qAsConst(m_breakpoints))
        markBreakpoint(id, false);
    m_breakpoints.clear();
    m_engine.clearBreakpoints();
    emit stateChanged();
}

QString CFBDSimulationController::variableOf(qint64 elementId) const
{
    const CFBDElement *element = m_diagram.element(elementId);
    if (!element
        || (element->kind != CFBDElement::InVariable && element->kind != CFBDElement::OutVariable
            && element->kind != CFBDElement::InOutVariable))
        return QString();
    const QString name = element->name.trimmed();
    return m_engine.variable(name).isValid() ? name : QString();
}

bool CFBDSimulationController::force(qint64 elementId)
{
    const QString name = variableOf(elementId);
    const CFBDValue now = m_engine.variable(name);
    // Anything but a BOOL of the program is typed (or refused) there.
    if (!m_running || name.isEmpty() || now.type() != CFBDPinType::Bool)
        return editValue(elementId);
    return applyLiteral(name, CFBDValue::ofBool(!now.toBool()).toLiteral());
}

bool CFBDSimulationController::editValue(qint64 elementId)
{
    if (!m_running)
        return false;
    const QString name = variableOf(elementId);
    if (name.isEmpty()) {
        emit message(tr("Only variables of the program can be forced"));
        return false;
    }
    const CFBDBlockItem *block = m_scene->itemFor(elementId);
    QGraphicsView *view = m_scene->views().value(0);
    if (!block || !view || !view->isVisible()) {
        const QString text = m_askValue(tr("Force %1").arg(name),
                                        tr("Value of %1 (empty releases it):").arg(name),
                                        m_engine.variable(name).toLiteral());
        return !text.isNull() && applyLiteral(name, text);
    }
    if (!m_valueEditor) {
        m_valueEditor = new CFBDForceEditor(view->viewport());
        connect(m_valueEditor, &CFBDForceEditor::entered, this,
                [this](const QString &variable, const QString &text, bool once) {
                    if (applyLiteral(variable, text, once))
                        m_valueEditor->hide();
                    else
                        m_valueEditor->selectAll();
                });
    }
    // Below the variable, where its value label leaves room.
    const QRectF body = block->sceneBody();
    m_valueEditor->open(name, m_engine.variable(name).toLiteral(),
                        view->mapFromScene(body.bottomLeft()) + QPoint(0, 2));
    return true;
}

bool CFBDSimulationController::applyLiteral(const QString &name, const QString &text, bool once)
{
    const CFBDValue now = m_engine.variable(name);
    if (!m_running || !now.isValid())
        return false;
    QString error;
    bool done = true;
    if (text.trimmed().isEmpty()) {
        m_engine.clearForced(name);
    } else {
        CFBDValue value;
        done = CFBDValue::fromLiteral(text.trimmed(), now.type(), &value, &error)
                && (once ? m_engine.setVariable(name, value, &error)
                         : m_engine.setForced(name, value, &error));
    }
    if (!done) {
        emit message(once ? tr("%1 not set: %2").arg(name, error)
                          : tr("%1 not forced: %2").arg(name, error));
        return false;
    }
    // An output variable shows its forced value beside it.
    for (const CFBDElement &element : qAsConst(m_diagram.elements)) {
        if ((element.kind == CFBDElement::OutVariable || element.kind == CFBDElement::InOutVariable)
            && !m_outputLabels.contains(element.localId) && element.name.trimmed() == name) {
            if (CFBDBlockItem *block = m_scene->itemFor(element.localId)) {
                const QRectF body = block->sceneBody();
                auto *label = new CFBDLiveValueItem(
                        CFBDLiveValueItem::PinValue, block,
                        block->mapFromScene(QPointF(body.right(), body.center().y())));
                label->setAlwaysLabelled(true);
                m_outputLabels.insert(element.localId, label);
            }
        }
    }
    if (once)
        emit message(tr("%1 set to %2").arg(name, m_engine.variable(name).toLiteral()));
    else
        emit message(m_engine.isForced(name)
                             ? tr("%1 forced to %2").arg(name, m_engine.variable(name).toLiteral())
                             : tr("%1 released").arg(name));
    showAll();
    emit stateChanged();
    return true;
}

void CFBDSimulationController::releaseAll()
{
    m_engine.clearAllForced();
    showAll();
    emit stateChanged();
}

QString CFBDSimulationController::clockText() const
{
    return tr("Scan %1, %2")
            .arg(m_engine.scanCount())
            .arg(CFBDValue::ofInt(CFBDPinType::Time, m_engine.timeMs()).toLiteral());
}

CFBDLiveValueItem *CFBDSimulationController::wireValueItem(qint64 toId, int toPin) const
{
    return m_wireItemsByInput.value(keyOf(toId, toPin));
}

CFBDLiveValueItem *CFBDSimulationController::pinValueItem(qint64 elementId, int output) const
{
    return m_pinItems.value(keyOf(elementId, output));
}

bool CFBDSimulationController::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_running || watched != m_scene)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Enter or F2 on one selected variable: its value typed.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QList<qint64> selected = m_scene->selectedElements();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2)
            && selected.size() == 1 && !variableOf(selected.first()).isEmpty()) {
            editValue(selected.first());
            return true;
        }
    }
    if (event->type() == QEvent::GraphicsSceneMousePress
        || event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        CFBDBlockItem *block
                = mouse->button() == Qt::LeftButton ? m_scene->blockAt(mouse->scenePos()) : nullptr;
        if (block && !variableOf(block->localId()).isEmpty()) {
            if (event->type() == QEvent::GraphicsSceneMousePress)
                force(block->localId());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
