#include "tc6/cfbdbodychanges.h"

#include <algorithm>

CFBDBodyChanges::CFBDBodyChanges(const CFBDDiagram &before, const CFBDDiagram &edited)
{
    if (before.elements.isSharedWith(edited.elements) && before.wires.isSharedWith(edited.wires))
        return;
    if (!std::is_sorted(before.wires.cbegin(), before.wires.cend(), CFBDDiagram::inputOrder)
        || !std::is_sorted(edited.wires.cbegin(), edited.wires.cend(), CFBDDiagram::inputOrder)) {
        m_all = true;
        return;
    }
    compareElements(before, edited);
    compareWires(before, edited);
}

void CFBDBodyChanges::compareElements(const CFBDDiagram &before, const CFBDDiagram &edited)
{
    auto was = before.elements.cbegin();
    auto now = edited.elements.cbegin();
    while (was != before.elements.cend() || now != edited.elements.cend()) {
        if (now == edited.elements.cend()
            || (was != before.elements.cend() && was.key() < now.key())) {
            m_touched.insert(was.key());
            ++was;
        } else if (was == before.elements.cend() || now.key() < was.key()) {
            m_touched.insert(now.key());
            ++now;
        } else {
            if (*was != *now)
                m_touched.insert(now.key());
            ++was;
            ++now;
        }
    }
}

void CFBDBodyChanges::compareWires(const CFBDDiagram &before, const CFBDDiagram &edited)
{
    // A changed source gives its name and place to the wires out of it.
    const std::unordered_set<qint64> sources = m_touched;
    auto was = before.wires.cbegin();
    auto now = edited.wires.cbegin();
    while (was != before.wires.cend() || now != edited.wires.cend()) {
        if (now == edited.wires.cend()
            || (was != before.wires.cend() && CFBDDiagram::inputOrder(*was, *now))) {
            m_touched.insert(was->toId);
            ++was;
        } else if (was == before.wires.cend() || CFBDDiagram::inputOrder(*now, *was)) {
            m_touched.insert(now->toId);
            ++now;
        } else {
            if (*was != *now || was->points != now->points || sources.count(now->fromId) != 0)
                m_touched.insert(now->toId);
            ++was;
            ++now;
        }
    }
}
