// A diagram of 10,000 blocks and 10,000 wires (or as many as asked for), generated, saved, read
// back, opened in the editor window and drawn; against a baseline scene of 10,000 plain rectangles
// and 10,000 lines at the same places. Each figure is the median of several runs; the ratios are
// what to read.

#include "benchdiagram.h"
#include "cfbdmainwindow.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsitem.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// 10,000 unless FBD_BENCH_BLOCKS says otherwise (100000 for the large row);
// FBD_BENCH_RUNS sets the runs a figure is the median of.
int blockCount = 10000;
int runs = 5;
using benchdiagram::placeOf;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Work Qt defers (the item index, posted events) belongs to the step.
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (qEnvironmentVariableIsSet("FBD_BENCH_VERBOSE")) {
        for (double t : times)
            QTextStream(stderr) << t << ' ';
        QTextStream(stderr) << '\n';
    }
    return median(times);
}

void render(QGraphicsScene *scene, const QRectF &source, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), source, Qt::KeepAspectRatio);
}

void buildBaseline(QGraphicsScene *scene)
{
    scene->clear();
    for (int i = 0; i < blockCount; ++i)
        scene->addRect(QRectF(placeOf(i), QSizeF(70, 60)), QPen(Qt::black), QBrush(Qt::white));
    for (int i = 0; i < blockCount; ++i) {
        const QPointF from = placeOf(i) + QPointF(80, 30);
        const QPointF to = placeOf((i + 1) % blockCount) + QPointF(-10, 30);
        scene->addLine(QLineF(from, to), QPen(Qt::black, 1.5));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (qEnvironmentVariableIntValue("FBD_BENCH_BLOCKS") > 0)
        blockCount = qEnvironmentVariableIntValue("FBD_BENCH_BLOCKS");
    if (qEnvironmentVariableIntValue("FBD_BENCH_RUNS") > 0)
        runs = qEnvironmentVariableIntValue("FBD_BENCH_RUNS");

    QTemporaryDir folder;
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(folder.path()));
    const CFBDDiagram diagram = benchdiagram::chainOfAdds(blockCount);
    QString error;
    const CFBDDiagramStore store(folder.path());

    const double writeMs = timeMs([&] { store.save(diagram, &error); });
    QFile file(store.pathFor(diagram.name));
    const qint64 bytes = file.size();
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    const double readMs = timeMs([&] {
        CFBDDiagram back;
        CFBDTc6Reader::read(data, &back, &error);
    });

    // The editor: slotInit reads the file and builds the scene from it.
    CFBDMainWindow window;
    window.resize(1348, 844);
    window.show();
    QCoreApplication::processEvents();
    auto *view = window.findChild<QGraphicsView *>(QStringLiteral("diagramView"));
    auto *editor = window.findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
    const double openMs = timeMs([&] { window.slotInit(QStringLiteral("Bench"), diagram.name); });
    // The store refuses files over its limit (100,000 blocks are beyond it).
    const bool opened = editor->diagram().elements.size() == blockCount;
    const double buildMs = timeMs([&] { editor->replaceDiagram(diagram); });
    QGraphicsScene *ours = view->scene();
    if (ours->items().size() != 2 * blockCount + 1) {
        out << "unexpected scene: " << ours->items().size() << " items\n";
        return 1;
    }

    QGraphicsScene baseline;
    const double baselineBuildMs = timeMs([&] { buildBaseline(&baseline); });

    const QRectF all = baseline.itemsBoundingRect().united(ours->itemsBoundingRect());
    const QRectF oneToOne(0, 0, 1000, 700);
    const QSize fitSize(1600, 1200);
    const double fitOurs = timeMs([&] { render(ours, all, fitSize); });
    const double fitBase = timeMs([&] { render(&baseline, all, fitSize); });
    const double zoomOurs = timeMs([&] { render(ours, oneToOne, oneToOne.size().toSize()); });
    const double zoomBase = timeMs([&] { render(&baseline, oneToOne, oneToOne.size().toSize()); });
    // The window's own canvas, as the user sees it, at actual size.
    const double viewMs = timeMs([&] { view->viewport()->repaint(); });

    out << "FBD editor benchmark: " << blockCount << " blocks, " << diagram.wires.size()
        << " wires, median of " << runs << " runs, Qt " << qVersion() << "\n\n";
    out << QStringLiteral("%1 %2 %3 %4\n")
                    .arg(QStringLiteral("step"), -36)
                    .arg(QStringLiteral("ours ms"), 10)
                    .arg(QStringLiteral("baseline"), 10)
                    .arg(QStringLiteral("ratio"), 7);
    auto row = [&](const QString &name, double ours, double base) {
        out << QStringLiteral("%1 %2 %3 %4\n")
                        .arg(name, -36)
                        .arg(ours, 10, 'f', 1)
                        .arg(base > 0 ? QString::number(base, 'f', 1) : QStringLiteral("-"), 10)
                        .arg(base > 0 ? QString::number(ours / base, 'f', 2) : QStringLiteral("-"),
                             7);
    };
    row(QStringLiteral("write file (%1 KiB)").arg(bytes / 1024), writeMs, 0);
    row(QStringLiteral("read file"), readMs, 0);
    row(QStringLiteral("build scene vs plain items"), buildMs, baselineBuildMs);
    if (opened)
        row(QStringLiteral("open (read + build) vs plain items"), openMs, baselineBuildMs);
    else
        out << "open: refused, the file is over the store's limit\n";
    row(QStringLiteral("draw all, fitted to 1600x1200"), fitOurs, fitBase);
    row(QStringLiteral("draw 1000x700 at actual size"), zoomOurs, zoomBase);
    row(QStringLiteral("repaint the window's canvas"), viewMs, 0);
    return 0;
}
