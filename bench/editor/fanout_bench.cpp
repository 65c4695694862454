// Opening a diagram (and restoring it as unsaved changes) where one output feeds many inputs (a
// reset or an enable wired to every block), against the same number of blocks each fed by a
// variable of its own. The two files hold the same blocks and wires at the same places; only the
// fan-out differs, so the ratio shows what the fan-out costs, and the rows for n and 10n show
// whether that grows with n. Also: every wire taken away at once (the scene takes the fan's wire
// items off its output one by one).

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
#include <functional>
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

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Work Qt defers (the item index, posted events) belongs to the step.
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Opening as the host does, after another diagram, so that every sample
// reads the file afresh.
double openMs(CFBDMainWindow &window, const QString &name)
{
    window.slotInit(QStringLiteral("Bench"), QStringLiteral("empty"));
    QCoreApplication::processEvents();
    return msOf([&] { window.slotInit(QStringLiteral("Bench"), name); });
}

// Restoring unsaved changes, as after a crash: the whole diagram replaced
// by an undo command, the scene rebuilt from it. Left as if opened, with
// nothing unsaved for the next open to ask about.
double restoreMs(CFBDDiagramEditor *editor, const CFBDDiagram &diagram)
{
    editor->replaceDiagram(CFBDDiagram());
    QCoreApplication::processEvents();
    const double ms = msOf([&] { editor->restoreChanges(diagram); });
    editor->replaceDiagram(diagram);
    editor->markSaved();
    return ms;
}

// Every wire taken away in one command, as Del of them all does; the scene takes their items
// away one by one. Undone afterwards, untimed, and left as opened.
double unwireMs(CFBDDiagramEditor *editor)
{
    const QVector<CFBDWire> wires = editor->diagram().wires;
    const double ms = msOf([&] { editor->remove({}, wires); });
    editor->undo();
    QCoreApplication::processEvents();
    editor->markSaved();
    return ms;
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

    out << "one output fanned out to n inputs against n separate inputs, opened and restored, "
           "median of "
        << runs << " runs, Qt " << qVersion() << "\n\n";
    out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7   %8 %9 %10\n")
                    .arg(QStringLiteral("n"), 8)
                    .arg(QStringLiteral("open: fanned ms"), 16)
                    .arg(QStringLiteral("separate ms"), 12)
                    .arg(QStringLiteral("ratio"), 7)
                    .arg(QStringLiteral("restore: fanned ms"), 19)
                    .arg(QStringLiteral("separate ms"), 12)
                    .arg(QStringLiteral("ratio"), 7)
                    .arg(QStringLiteral("unwire: fanned ms"), 18)
                    .arg(QStringLiteral("separate ms"), 12)
                    .arg(QStringLiteral("ratio"), 7);
    for (int n : {base, 10 * base}) {
        const CFBDDiagram diagrams[2] = {generate(n, true), generate(n, false)};
        for (const CFBDDiagram &diagram : diagrams) {
            if (!store.save(diagram, &error)) {
                out << "cannot save: " << error << '\n';
                return 1;
            }
        }
        // The two sides alternate, fanned first in one run and second in
        // the next, so that what else the machine does lands on both.
        std::vector<double> opened[2], restored[2], unwired[2];
        for (int run = 0; run < runs; ++run) {
            for (int k = 0; k < 2; ++k) {
                const int side = (run + k) % 2;
                opened[side].push_back(openMs(window, diagrams[side].name));
                if (editor->diagram().wires.size() != n) {
                    out << "the diagram did not open: " << editor->diagram().wires.size()
                        << " wires\n";
                    return 1;
                }
                restored[side].push_back(restoreMs(editor, CFBDDiagram(editor->diagram())));
                unwired[side].push_back(unwireMs(editor));
            }
        }
        const double open[2] = {median(opened[0]), median(opened[1])};
        const double restore[2] = {median(restored[0]), median(restored[1])};
        const double unwire[2] = {median(unwired[0]), median(unwired[1])};
        out << QStringLiteral("%1 %2 %3 %4   %5 %6 %7   %8 %9 %10\n")
                        .arg(n, 8)
                        .arg(open[0], 16, 'f', 1)
                        .arg(open[1], 12, 'f', 1)
                        .arg(open[0] / open[1], 7, 'f', 2)
                        .arg(restore[0], 19, 'f', 1)
                        .arg(restore[1], 12, 'f', 1)
                        .arg(restore[0] / restore[1], 7, 'f', 2)
                        .arg(unwire[0], 18, 'f', 1)
                        .arg(unwire[1], 12, 'f', 1)
                        .arg(unwire[0] / unwire[1], 7, 'f', 2);
    }
    return 0;
}
