#ifndef CFBDBODYCHANGES_H
#define CFBDBODYCHANGES_H

#include "document/cfbddiagram.h"

#include <QtCore/qglobal.h>

#include <unordered_set>

// Which elements of an edited diagram a save has to look at against the
// body as read: those added, removed or changed, and those fed by a wire that
// changed or that comes from a changed element. Every other element writes
// out exactly as the file had it, so the patcher leaves its node alone.
// Found in one pass over both diagrams in key order, which costs far less
// than comparing each element's node and wires with the body as read: one
// nudged block of a large body then costs what that block costs.
class CFBDBodyChanges
{
public:
    CFBDBodyChanges(const CFBDDiagram &before, const CFBDDiagram &edited);

    // Whether the element, by local id, may write out otherwise than the
    // file had it.
    bool touches(qint64 id) const { return m_all || m_touched.count(id) != 0; }
    // Whether every element may: nothing could be told apart.
    bool all() const { return m_all; }
    // The local ids touched, unless all() is.
    const std::unordered_set<qint64> &touched() const { return m_touched; }

private:
    void compareElements(const CFBDDiagram &before, const CFBDDiagram &edited);
    void compareWires(const CFBDDiagram &before, const CFBDDiagram &edited);

    std::unordered_set<qint64> m_touched;
    // Wires out of the order wireInto() relies on: nothing is told apart.
    bool m_all = false;
};

#endif // CFBDBODYCHANGES_H
