#ifndef CFBDWIREROUTES_H
#define CFBDWIREROUTES_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qhash.h>
#include <QtCore/qline.h>
#include <QtCore/qrect.h>

// The route a wire the editor makes is stored with, worked out from the
// diagram alone: at right angles around the elements in its way and off the
// other wires' stored runs, as the canvas routes a wire that has no route.
// Stored in the wire, it is what the canvas then draws and what the file
// holds, so that another tool draws the same bends and never a diagonal.
// One object routes a batch (a paste, a move) against one index of the
// diagram, so that a large batch in a large diagram stays near linear.
class FBD_MODEL_EXPORT CFBDWireRoutes
{
public:
    // diagram as it is now; changed: elements as they will be (moved,
    // reshaped or new), in place of the diagram's. The stored runs of the
    // diagram's wires into the inputs of made are not avoided: those wires
    // are the ones being replaced.
    CFBDWireRoutes(const CFBDDiagram &diagram, const QVector<CFBDElement> &changed,
                   const QVector<CFBDWire> &made);

    // The wire with points: its own if it has them, else the route from its
    // output's pin to its input's, stored input end first. Each route made
    // is avoided by the next.
    CFBDWire routed(const CFBDWire &wire);

    // The wires without points given their routes, in one batch.
    static QVector<CFBDWire> routed(const CFBDDiagram &diagram, const QVector<CFBDWire> &wires,
                                    const QVector<CFBDElement> &changed = {});

private:
    using Cell = QPair<int, int>;
    struct Run
    {
        QLineF line;
        qint64 fromId;
        int fromPin;
    };

    const CFBDElement *element(qint64 id) const;
    QVector<Cell> cellsOf(const QRectF &rect) const;
    void addRuns(const CFBDWire &wire);

    const CFBDDiagram &m_diagram;
    QHash<qint64, CFBDElement> m_changed;
    // Bodies and runs by the cells of a coarse grid they touch.
    QHash<Cell, QVector<qint64>> m_elements;
    QHash<Cell, QVector<int>> m_runCells;
    QVector<Run> m_runs;
};

#endif // CFBDWIREROUTES_H
