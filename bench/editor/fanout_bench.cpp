// Opening a diagram (and restoring it as unsaved changes) where one output feeds many inputs (a
// reset or an enable wired to every block), against the same number of blocks each fed by a
// variable of its own. The two files hold the same blocks and wires at the same places; only the
// fan-out differs, so the ratio shows what the fan-out costs, and the rows for n and 10n show
// whether that grows with n.

#include "cfbdmainwindow.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtWidgets/qapplication.h>

#include <algorithm>
#include <vector>

namespace {

const int columns = 20;

CFBDElement inVariable(qint64 id, const QString &name, const QPointF &at)
{
    CFBDElement element;
    element.localId = id;
    element.kind = CFBDElement::InVariable;
    element.name = name;
    element.position = at;
    CFBDPin out;
    out.name = QStringLiteral("OUT");
    element.outputs.append(out);
    return element;
}

// n AND blocks in a grid; the first input of each reads one shared variable (fanned) or a
// variable of its own beside the block (separate).
CFBDDiagram generate(int n, bool fanned)
{
    CFBDDiagram diagram;
    diagram.name = fanned ? QStringLiteral("fanned") : QStringLiteral("separate");
    diagram.businessType = QStringLiteral("Bench");
    const CFBDBlockType *gate = CFBDBlockLibrary::find(QStringLiteral("AND"));
    const qint64 shared = 1;
    if (fanned)
        diagram.elements.insert(shared, inVariable(shared, QStringLiteral("Reset"), {0, 0}));
    for (int i = 0; i < n; ++i) {
        const int column = i % columns, row = i / columns;
        const QPointF at(200 + column * 160, row * 100);
        CFBDElement block = CFBDBlockLibrary::instantiate(*gate);
        block.localId = 2 * i + 2;
        block.position = at;
        diagram.elements.insert(block.localId, block);
        qint64 from = shared;
        if (!fanned) {
            from = 2 * i + 3;
            diagram.elements.insert(
                    from, inVariable(from, QStringLiteral("R%1").arg(i), at - QPointF(90, 0)));
        }
        diagram.wires.append({from, 0, block.localId, 0, {}});
    }
    return diagram;
}

// Restoring unsaved changes, as after a crash: the whole diagram replaced
// by an undo command, the scene rebuilt from it.
double restoreMs(CFBDDiagramEditor *editor, const CFBDDiagram &diagram, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        editor->replaceDiagram(CFBDDiagram());
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        editor->restoreChanges(diagram);
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Left as opened, with nothing unsaved for the next open to ask about.
    editor->replaceDiagram(diagram);
    editor->markSaved();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double openMs(CFBDMainWindow &window, const QString &name, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // Another name first, so that every run opens the file afresh.
        window.slotInit(QStringLiteral("Bench"), QStringLiteral("empty"));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.slotInit(QStringLiteral("Bench"), name);
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int base = qEnvironmentVariableIntValue("FBD_BENCH_FANOUT") > 0
            ? qEnvironmentVariableIntValue("FBD_BENCH_FANOUT")
            : 100;
    const int runs = qEnvironmentVariableIntValue("FBD_BENCH_RUNS") > 0
            ? qEnvironmentVariableIntValue("FBD_BENCH_RUNS")
            : 5;

    QTemporaryDir folder;
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(folder.path()));
    const CFBDDiagramStore store(folder.path());
    CFBDDiagram empty;
    empty.name = QStringLiteral("empty");
    empty.businessType = QStringLiteral("Bench");
    QString error;
    if (!store.save(empty, &error)) {
        out << "cannot save: " << error << '\n';
        return 1;
    }

    CFBDMainWindow window;
    window.resize(1348, 844);
    window.show();
    QCoreApplication::processEvents();
    auto *editor = window.findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));

    out << "open, one output fanned out to n inputs against n separate inputs, median of " << runs
        << " runs, Qt " << qVersion() << "\n\n";
    out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7\n")
                    .arg(QStringLiteral("n"), 8)
                    .arg(QStringLiteral("open: fanned ms"), 16)
                    .arg(QStringLiteral("separate ms"), 12)
                    .arg(QStringLiteral("ratio"), 7)
                    .arg(QStringLiteral("restore: fanned ms"), 19)
                    .arg(QStringLiteral("separate ms"), 12)
                    .arg(QStringLiteral("ratio"), 7);
    for (int n : {base, 10 * base}) {
        double ms[2] = {0, 0};
        double restored[2] = {0, 0};
        for (bool fanned : {true, false}) {
            const CFBDDiagram diagram = generate(n, fanned);
            if (!store.save(diagram, &error)) {
                out << "cannot save: " << error << '\n';
                return 1;
            }
            ms[fanned ? 0 : 1] = openMs(window, diagram.name, runs);
            if (editor->diagram().wires.size() != n) {
                out << "the diagram did not open: " << editor->diagram().wires.size() << " wires\n";
                return 1;
            }
            restored[fanned ? 0 : 1] = restoreMs(editor, CFBDDiagram(editor->diagram()), runs);
        }
        out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7\n")
                        .arg(n, 8)
                        .arg(ms[0], 16, 'f', 1)
                        .arg(ms[1], 12, 'f', 1)
                        .arg(ms[0] / ms[1], 7, 'f', 2)
                        .arg(restored[0], 19, 'f', 1)
                        .arg(restored[1], 12, 'f', 1)
                        .arg(restored[0] / restored[1], 7, 'f', 2);
    }
    return 0;
}
