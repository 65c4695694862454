// Run with live values against the engine alone, on a chain of 10,000 NOT
// blocks between an input and an output variable. Two cases: the input
// flips every scan, so every wire changes colour every scan (the worst
// case for the canvas), and the input stays, so nothing changes and only
// the scan itself costs. Scans per second for each, as medians of several
// runs; the ratios are what to read.

#include "cfbdmainwindow.h"
#include "document/cfbddiagram.h"
#include "engine/cfbdengine.h"
#include "files/cfbddiagramstore.h"
#include "rules/cfbdblocklibrary.h"
#include "run/cfbdsimulationcontroller.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtWidgets/qapplication.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const int blockCount = 10000;
const int columns = 100;
const int scans = 40;
const int runs = 5;

CFBDDiagram generate()
{
    CFBDDiagram diagram;
    diagram.name = QStringLiteral("runbench");
    diagram.businessType = QStringLiteral("Bench");
    diagram.variables.append({QStringLiteral("X"), CFBDVariable::Local, QStringLiteral("BOOL"),
                              QString(), QString(), false, false});
    diagram.variables.append({QStringLiteral("Y"), CFBDVariable::Local, QStringLiteral("BOOL"),
                              QString(), QString(), false, false});
    const CFBDBlockType *notType = CFBDBlockLibrary::find(QStringLiteral("NOT"));
    CFBDElement in = CFBDBlockLibrary::instantiate(
            *CFBDBlockLibrary::find(CFBDBlockLibrary::inVariableName()));
    in.localId = 1;
    in.name = QStringLiteral("X");
    in.position = QPointF(0, 0);
    diagram.elements.insert(1, in);
    for (int i = 0; i < blockCount; ++i) {
        CFBDElement element = CFBDBlockLibrary::instantiate(*notType);
        element.localId = i + 2;
        element.inputs[0].type = CFBDPinType::Bool;
        element.outputs[0].type = CFBDPinType::Bool;
        const int column = i % columns;
        const int row = i / columns;
        element.position = QPointF(column * 140.0 + 140, row * 100.0);
        diagram.elements.insert(element.localId, element);
        diagram.wires.append({qint64(i + 1), 0, qint64(i + 2), 0, {}});
    }
    CFBDElement out = CFBDBlockLibrary::instantiate(
            *CFBDBlockLibrary::find(CFBDBlockLibrary::outVariableName()));
    out.localId = blockCount + 2;
    out.name = QStringLiteral("Y");
    out.position = QPointF(columns * 140 + 140, 0);
    diagram.elements.insert(out.localId, out);
    diagram.wires.append({qint64(blockCount + 1), 0, out.localId, 0, {}});
    return diagram;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Scans per second of work(), which runs one scan.
double scansPerSecond(const std::function<void(int)> &work)
{
    std::vector<double> rates;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < scans; ++i)
            work(i);
        rates.push_back(scans * 1e9 / double(std::max<qint64>(1, timer.nsecsElapsed())));
    }
    return median(rates);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(folder.path()));
    const CFBDDiagram diagram = generate();
    QString error;
    if (!CFBDDiagramStore(folder.path()).save(diagram, &error)) {
        out << "cannot save: " << error << '\n';
        return 1;
    }

    CFBDEngine engine;
    if (!engine.compile(diagram, &error)) {
        out << "cannot compile: " << error << '\n';
        return 1;
    }
    const QString x = QStringLiteral("X");
    const double engineFlip = scansPerSecond([&](int i) {
        engine.setForced(x, CFBDValue::ofBool(i % 2));
        engine.scan();
    });
    const double engineStill = scansPerSecond([&](int) { engine.scan(); });
    // What reading every output once costs: the window's share of a scan
    // in which everything changed, before any repaint.
    const double readsPerSecond = scansPerSecond([&](int) {
        for (const CFBDElement &element : diagram.elements) {
            for (int i = 0; i < element.outputs.size(); ++i)
                engine.pinValue(CFBDPinRef {element.localId, true, i});
        }
    });

    CFBDMainWindow window;
    window.resize(1348, 844);
    window.show();
    window.slotInit(QStringLiteral("Bench"), diagram.name);
    QCoreApplication::processEvents();
    auto *simulation = window.findChild<CFBDSimulationController *>(QStringLiteral("simulation"));
    if (!simulation || !simulation->start(diagram, CFBDEngine::Resolver(), &error)) {
        out << "cannot run: " << error << '\n';
        return 1;
    }
    simulation->pause();
    // What the window does for each scan: the scan, the changed items, and
    // a repaint of what is on show.
    CFBDEngine &running = const_cast<CFBDEngine &>(simulation->engine());
    const double windowFlip = scansPerSecond([&](int i) {
        running.setForced(x, CFBDValue::ofBool(i % 2));
        simulation->stepScan();
        QCoreApplication::processEvents();
    });
    const double windowStill = scansPerSecond([&](int) {
        simulation->stepScan();
        QCoreApplication::processEvents();
    });
    simulation->stop();

    out << "run, " << blockCount << " NOT blocks in a chain, scans per second (median of " << runs
        << " runs of " << scans << " scans)\n";
    out << QStringLiteral("  every wire changes: engine %1, window with live values %2, ratio %3\n")
                    .arg(engineFlip, 0, 'f', 0)
                    .arg(windowFlip, 0, 'f', 0)
                    .arg(engineFlip / windowFlip, 0, 'f', 1);
    out << QStringLiteral("  nothing changes:    engine %1, window with live values %2, ratio %3\n")
                    .arg(engineStill, 0, 'f', 0)
                    .arg(windowStill, 0, 'f', 0)
                    .arg(engineStill / windowStill, 0, 'f', 1);
    out << QStringLiteral("  reading every output once: %1 ms, of %2 ms per scan in the window\n")
                    .arg(1000 / readsPerSecond, 0, 'f', 1)
                    .arg(1000 / windowFlip, 0, 'f', 1);
    out << QStringLiteral("  real time needs 10 scans per second: %1\n")
                    .arg(windowFlip >= 10 ? QStringLiteral("kept") : QStringLiteral("not kept"));
    return 0;
}
