#ifndef CFBDENGINE_H
#define CFBDENGINE_H

#include "document/cfbdconfiguration.h"
#include "document/cfbddiagram.h"
#include "fbd_model_global.h"
#include "types/cfbdvalue.h"

#include <QtCore/qstringlist.h>

#include <functional>
#include <memory>

// Runs an FBD body as a PLC would: one scan evaluates every element once,
// in a fixed order, against a simulated clock, so the same diagram and
// inputs always give the same values whatever the machine's speed.
// compile() turns the diagram into a flat list of operations on a flat
// array of values, already in execution order; a scan walks that list and
// nothing else, so that a large diagram runs at a few times the speed of
// hand-written code and the window can follow it live.
class FBD_MODEL_EXPORT CFBDEngine
{
public:
    // Supplies the FBD body of a function or function block of the
    // project. False when the project has none of that name; false with
    // *reason set when it has one the engine cannot run ("its body is ST").
    using Resolver
            = std::function<bool(const QString &typeName, CFBDDiagram *body, QString *reason)>;

    enum Result {
        // The scan ran to its end; the clock has moved on.
        ScanDone,
        // The scan stopped before nextElement(): at a breakpoint or after
        // a step.
        Stopped,
        NotCompiled
    };

    CFBDEngine();
    ~CFBDEngine();
    CFBDEngine(const CFBDEngine &) = delete;
    CFBDEngine &operator=(const CFBDEngine &) = delete;

    // False, with *error naming the element and what is wrong, when the
    // diagram cannot run; the engine is then left without a program.
    bool compile(const CFBDDiagram &diagram, QString *error, const Resolver &resolver = Resolver());
    // A configuration instead of one body: its programs run at their
    // tasks' times on the engine's clock (CFBDConfigurationRun), and the
    // variables are its globals and each instance's "Instance.Variable".
    bool compileConfiguration(const CFBDConfiguration &configuration, QString *error,
                              const Resolver &resolver);
    bool isCompiled() const;
    // Whether the next compile runs a name the body uses but nothing
    // declares as a variable of its own (BOOL, or the type of what it is
    // wired to), that the user sets; off, such a name fails the compile.
    void setStubMissing(bool on);
    // What the last compile let run that needs the user's eye: one line
    // naming the block types run as stubs (no body in the project, none in
    // the library: their outputs keep their values and are set like
    // variables), one naming the undeclared variables it stood in for.
    QStringList warnings() const;
    // The undeclared names of the last compile.
    QStringList missingVariables() const;
    // The block types the last compile ran as stubs.
    QStringList stubTypes() const;
    // Back to scan 0 with every variable at its initial value; forcing and
    // breakpoints stay.
    void reset();

    void setCycleTime(qint64 ms);
    qint64 cycleTime() const;
    // Completed scans.
    qint64 scanCount() const;
    // The clock during the running (or the next) scan: scanCount() times
    // the cycle time.
    qint64 timeMs() const;

    // Runs the rest of the scan, stopping before a block with a breakpoint
    // (but not at the one it stopped at last).
    Result scan();
    // Runs the next element only.
    Result step();
    bool inScan() const;
    // Why an ST body stopped before its end in the last scan (a loop that
    // did not end, a subscript outside its array), naming the POU and the
    // line; empty when every body ran to its end.
    QString runError() const;
    // The element the stopped scan runs next; -1 between scans.
    qint64 nextElement() const;
    // The elements that run, in execution order.
    QVector<qint64> executionOrder() const;

    void setBreakpoint(qint64 elementId, bool on = true);
    void clearBreakpoints();
    QVector<qint64> breakpoints() const;

    // A forced variable holds the value from now on, whatever the diagram
    // writes to it, until clearForced().
    bool setForced(const QString &variable, const CFBDValue &value, QString *error = nullptr);
    void clearForced(const QString &variable);
    void clearAllForced();
    bool isForced(const QString &variable) const;
    // Writes once; the diagram may overwrite it.
    bool setVariable(const QString &variable, const CFBDValue &value, QString *error = nullptr);

    // The POU's variables of elementary type, in declaration order.
    QStringList variableNames() const;
    // Invalid for a name the program does not hold.
    CFBDValue variable(const QString &name) const;
    // An output's value, or the value an input read in the last scan.
    CFBDValue pinValue(const CFBDPinRef &pin) const;
    // What the wire carries: its output's value.
    CFBDValue wireValue(const CFBDWire &wire) const;

    // What changed since the start of the last scan, for a window that
    // redraws only that. Costs one copy of the values per scan, so it is
    // off until asked for.
    void setTrackChanges(bool on);
    QVector<CFBDPinRef> changedOutputs() const;
    QStringList changedVariables() const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

#endif // CFBDENGINE_H
