#ifndef CFBDWIREROUTES_H
#define CFBDWIREROUTES_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qhash.h>
#include <QtCore/qline.h>
#include <QtCore/qrect.h>

#include <functional>
#include <vector>

// The route a wire the editor makes is stored with, worked out from the
// diagram alone: at right angles around the elements in its way and off the
// other wires' stored runs, as the canvas routes a wire that has no route.
// Stored in the wire, it is what the canvas then draws and what the file
// holds, so that another tool draws the same bends and never a diagonal.
// A few wires (a connection drawn) look through the diagram once each; a
// large batch (a paste, a move of many) shares one index of it, so that
// both stay near linear in a large diagram.
class FBD_MODEL_EXPORT CFBDWireRoutes
{
public:
    // diagram as it is now; changed: elements as they will be (moved,
    // reshaped or new), in place of the diagram's. The stored runs of the
    // diagram's wires into the inputs of made are not avoided: those wires
    // are the ones being replaced. made also tells how many are to be
    // routed, and so whether an index pays.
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
    struct Run
    {
        QLineF line;
        qint64 fromId;
        int fromPin;
    };
    // An item (an index into m_elements or m_runs) by a cell of a coarse
    // grid it touches; sorted by cell.
    using CellIndex = std::vector<std::pair<quint64, int>>;

    const CFBDElement *element(qint64 id) const;
    void addRun(const Run &run, bool made);
    // Each element, then each run, whose cells meet the rect, once each.
    void elementsNear(const QRectF &rect, const std::function<bool(const CFBDElement &)> &each);
    void runsNear(const QRectF &rect, const std::function<void(const Run &)> &each);

    const CFBDDiagram &m_diagram;
    QHash<qint64, CFBDElement> m_changed;
    QVector<const CFBDElement *> m_elements;
    QVector<Run> m_runs;
    bool m_indexed = false;
    CellIndex m_elementCells;
    CellIndex m_runCells;
    // The runs of the routes made, as they come.
    QHash<quint64, QVector<int>> m_madeCells;
    // Items already met in the present look, by stamp.
    QVector<int> m_elementSeen;
    QVector<int> m_runSeen;
    int m_stamp = 0;
};

#endif // CFBDWIREROUTES_H
