// Any bytes read as a TC6 project, its program (and a few of its other FBD
// bodies) compiled by the engine with the project's own function blocks, and
// run: a few scans, a breakpoint and a step, forcing, every value read back.
// Compiling is held to the engine's budget, so whatever the file asks for
// must be refused or run quickly; a crash, a sanitizer report (a division
// that traps, an overflow), memory beyond the limit or a timeout is a
// finding.

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qstringlist.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

QStringList valuesOf(const CFBDEngine &engine)
{
    QStringList values;
    for (const QString &name : engine.variableNames())
        values << engine.variable(name).toLiteral();
    return values;
}

// Runs the compiled program the ways the window and the simulator do.
void exercise(CFBDEngine &engine, const CFBDDiagram &diagram)
{
    engine.setCycleTime(100);
    engine.setTrackChanges(true);
    QStringList first;
    for (int i = 0; i < 3; ++i) {
        if (engine.scan() != CFBDEngine::ScanDone)
            finding("a scan without breakpoints stopped", QString::number(i));
        if (i == 0)
            first = valuesOf(engine);
    }
    const QVector<qint64> order = engine.executionOrder();
    if (!order.isEmpty()) {
        engine.setBreakpoint(order.last());
        if (engine.scan() != CFBDEngine::Stopped || engine.nextElement() != order.last())
            finding("a breakpoint did not stop the scan", QString::number(order.last()));
        engine.step();
        engine.clearBreakpoints();
        engine.scan();
    }
    engine.changedOutputs();
    engine.changedVariables();
    // Every variable forced to its own value, a scan, and let go.
    const QStringList names = engine.variableNames();
    for (const QString &name : names) {
        QString error;
        if (!engine.setForced(name, engine.variable(name), &error))
            finding("a variable refused its own value", error);
    }
    engine.scan();
    engine.clearAllForced();
    engine.clearBreakpoints();
    engine.reset();
    engine.scan();
    // A reset is a fresh start: the first scan after it gives what the
    // first scan of a newly compiled program gave.
    if (valuesOf(engine) != first)
        finding("a reset did not go back to the start",
                valuesOf(engine).join(QLatin1Char(',')) + QStringLiteral(" after a reset, ")
                        + first.join(QLatin1Char(',')) + QStringLiteral(" at first"));
    for (const CFBDWire &wire : diagram.wires)
        engine.wireValue(wire);
    for (const CFBDElement &element : diagram.elements) {
        for (int i = 0; i < element.inputs.size(); ++i)
            engine.pinValue({element.localId, false, i});
        for (int i = 0; i < element.outputs.size(); ++i)
            engine.pinValue({element.localId, true, i});
    }
    for (const QString &name : names)
        engine.variable(name).toLiteral();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    CFBDProject project;
    QString error;
    if (!CFBDTc6Reader::readProject(input, &project, &error))
        return 0;
    const CFBDEngine::Resolver resolver
            = [&project](const QString &type, CFBDDiagram *pouBody, QString *reason) {
                  return CFBDTc6Reader::pouBody(project, type, pouBody, reason);
              };
    // The first FBD program, as the simulator runs it, then each FBD body
    // (a function block's, a function's) as a program of its own, a few of
    // them.
    QVector<int> bodies;
    const int program = project.runnableBody();
    if (program >= 0 && project.isFbd(program))
        bodies.append(program);
    for (int i = 0; i < project.bodies().size() && bodies.size() < 4; ++i) {
        if (i != program && project.isFbd(i))
            bodies.append(i);
    }
    for (int body : qAsConst(bodies)) {
        CFBDDiagram diagram;
        if (!CFBDTc6Reader::diagram(project, body, &diagram, &error))
            continue;
        CFBDEngine engine;
        if (!engine.compile(diagram, &error, resolver)) {
            if (engine.isCompiled())
                finding("a refused program was kept", error);
            if (error.isEmpty())
                finding("a program was refused without a reason", diagram.name);
            continue;
        }
        exercise(engine, diagram);
    }
    return 0;
}
