#ifndef CFBDSIMULATIONCONTROLLER_H
#define CFBDSIMULATIONCONTROLLER_H

#include "canvas/cfbddiagramscene.h"
#include "engine/cfbdengine.h"
#include "fbd_editor_global.h"
#include "run/cfbdforceeditor.h"
#include "rules/cfbdproblem.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>

#include <functional>

class CFBDLiveValueItem;
class QTimer;

// Runs the open diagram on the canvas: the engine scans it on a timer, the
// canvas shows the values as they change, and clicking an input variable
// forces it. The diagram is not edited while it runs; the window keeps the
// edit permission aside and gives it back on stop(). Only what a scan
// changed is redrawn, so that a large diagram keeps up with real time.
class FBD_EDITOR_EXPORT CFBDSimulationController : public QObject
{
    Q_OBJECT

public:
    enum Speed { RealTime, TenTimes, Fastest };

    // Asks for a value to force: the text entered, or a null string when
    // cancelled. The window's question hooks answer it.
    using ValueQuestion = std::function<QString(const QString &title, const QString &label,
                                                const QString &suggestion)>;

    CFBDSimulationController(CFBDDiagramScene *scene, ValueQuestion askValue,
                             QObject *parent = nullptr);
    ~CFBDSimulationController() override;

    // False, with *error naming what cannot run, when the diagram cannot
    // be compiled; nothing starts then.
    bool start(const CFBDDiagram &diagram, const CFBDEngine::Resolver &resolver, QString *error);
    void stop();
    bool isRunning() const { return m_running; }
    bool isPaused() const;
    // Stopped in the middle of a scan, before nextElement().
    bool isInScan() const { return m_engine.inScan(); }

    void pause();
    void resume();
    // Between scans: one whole scan; inside one: the rest of it.
    void stepScan();
    // The next element only.
    void stepElement();
    void setSpeed(Speed speed);
    Speed speed() const { return m_speed; }

    // Breakpoints may be set before running; they belong to the diagram.
    void toggleBreakpoint(qint64 elementId);
    bool hasBreakpoint(qint64 elementId) const { return m_breakpoints.contains(elementId); }
    void clearBreakpoints();

    // A BOOL variable flips its forced value; another type is typed as a
    // literal beside it (an empty one releases it). False when the element
    // is no variable element naming a variable of the program.
    bool force(qint64 elementId);
    // Any type typed as a literal beside the variable: Enter forces it,
    // Shift+Enter writes it once. Without a view on the canvas, asked for.
    bool editValue(qint64 elementId);
    // A literal of the variable's type forced, or written once; an empty
    // text releases it. False, with the reason said, when it is no literal
    // of the type.
    bool applyLiteral(const QString &variable, const QString &text, bool once = false);
    CFBDForceEditor *valueEditor() const { return m_valueEditor; }
    void releaseAll();

    const CFBDEngine &engine() const { return m_engine; }
    // What the engine warned of when the run started, for the Problems
    // panel: a block run as a stub on the element itself, the rest (a
    // stub in a called body, undeclared variables) on the diagram.
    const QVector<CFBDProblem> &runProblems() const { return m_runProblems; }
    // "Scan 12, T#1200ms".
    QString clockText() const;
    // The overlays, for looking at what is shown.
    CFBDLiveValueItem *wireValueItem(qint64 toId, int toPin) const;
    CFBDLiveValueItem *pinValueItem(qint64 elementId, int output) const;
    CFBDLiveValueItem *stoppedHereItem() const { return m_stoppedHere; }

signals:
    void runningChanged(bool running);
    // Paused, stepped, stopped at a breakpoint, or a scan ran.
    void stateChanged();
    void message(const QString &text);
    // A run started with warnings (runProblems()).
    void warned(const QVector<CFBDProblem> &problems);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void afterRun(CFBDEngine::Result result, bool everything);
    void showAll();
    void showOutput(qint64 elementId, int output, bool repaint = true);
    void showStopped();
    // A new canvas style: the labels are measured again in its font.
    void restyle();
    void markBreakpoint(qint64 elementId, bool on);
    void removeOverlays();
    QString variableOf(qint64 elementId) const;
    // The label of a forced output variable, made when first forced.
    void showForcedOutputs();
    void collectWarnings();

    QPointer<CFBDDiagramScene> m_scene;
    ValueQuestion m_askValue;
    QTimer *m_timer;
    CFBDEngine m_engine;
    CFBDDiagram m_diagram;
    bool m_running = false;
    bool m_paused = false;
    Speed m_speed = RealTime;
    QSet<qint64> m_breakpoints;
    // By output pin: its label, and the overlays of the wires it feeds.
    QHash<QPair<qint64, int>, CFBDLiveValueItem *> m_pinItems;
    QHash<QPair<qint64, int>, QVector<CFBDLiveValueItem *>> m_wireItemsByOutput;
    QHash<QPair<qint64, int>, CFBDLiveValueItem *> m_wireItemsByInput;
    CFBDLiveValueItem *m_stoppedHere = nullptr;
    // Output variables by element: their label, shown while forced.
    QHash<qint64, CFBDLiveValueItem *> m_outputLabels;
    QPointer<CFBDForceEditor> m_valueEditor;
    QVector<CFBDProblem> m_runProblems;
};

#endif // CFBDSIMULATIONCONTROLLER_H
