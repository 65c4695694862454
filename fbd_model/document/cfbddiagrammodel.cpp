#include "document/cfbddiagrammodel.h"

#include <algorithm>
#include <iterator>
#include <vector>

CFBDDiagramModel::CFBDDiagramModel(QObject *parent) : QObject(parent)
{
    // For queued connections and signal spies.
    qRegisterMetaType<CFBDDiagramChange>();
}

void CFBDDiagramModel::reset(const CFBDDiagram &diagram)
{
    m_diagram = diagram;
    emit modelReset();
}

void CFBDDiagramModel::setName(const QString &name)
{
    m_diagram.name = name;
}

void CFBDDiagramModel::addElement(const CFBDElement &element)
{
    m_diagram.elements.insert(element.localId, element);
    emit elementAdded(element.localId);
}

void CFBDDiagramModel::removeElement(qint64 id)
{
    if (m_diagram.elements.remove(id))
        emit elementRemoved(id);
}

void CFBDDiagramModel::moveElement(qint64 id, const QPointF &position)
{
    auto it = m_diagram.elements.find(id);
    if (it == m_diagram.elements.end() || it->position == position)
        return;
    it->position = position;
    emit elementChanged(id);
}

void CFBDDiagramModel::renameElement(qint64 id, const QString &name)
{
    auto it = m_diagram.elements.find(id);
    if (it == m_diagram.elements.end() || it->name == name)
        return;
    it->name = name;
    emit elementChanged(id);
}

void CFBDDiagramModel::resizeElement(qint64 id, const QSizeF &size)
{
    auto it = m_diagram.elements.find(id);
    if (it == m_diagram.elements.end() || it->size == size)
        return;
    it->size = size;
    emit elementChanged(id);
}

void CFBDDiagramModel::updateElement(const CFBDElement &element)
{
    auto it = m_diagram.elements.find(element.localId);
    if (it == m_diagram.elements.end() || *it == element)
        return;
    *it = element;
    emit elementChanged(element.localId);
}

void CFBDDiagramModel::addWire(const CFBDWire &wire)
{
    m_diagram.insertWire(wire);
    emit wireAdded(wire);
}

void CFBDDiagramModel::removeWire(const CFBDWire &wire)
{
    const int index = m_diagram.wireInto(wire.toId, wire.toPin);
    if (index < 0 || m_diagram.wires.at(index) != wire)
        return;
    m_diagram.wires.remove(index);
    emit wireRemoved(wire);
}

void CFBDDiagramModel::addWires(const QVector<CFBDWire> &wires)
{
    if (wires.size() < 2) {
        for (const CFBDWire &wire : wires)
            addWire(wire);
        return;
    }
    // Each one after those already there with the same input, as
    // insertWire() puts it.
    QVector<CFBDWire> added = wires;
    std::stable_sort(added.begin(), added.end(), CFBDDiagram::inputOrder);
    QVector<CFBDWire> merged;
    merged.reserve(m_diagram.wires.size() + added.size());
    std::merge(m_diagram.wires.cbegin(), m_diagram.wires.cend(), added.cbegin(), added.cend(),
               std::back_inserter(merged), CFBDDiagram::inputOrder);
    m_diagram.wires.swap(merged);
    for (const CFBDWire &wire : wires)
        emit wireAdded(wire);
}

void CFBDDiagramModel::removeWires(const QVector<CFBDWire> &wires)
{
    if (wires.size() < 2) {
        for (const CFBDWire &wire : wires)
            removeWire(wire);
        return;
    }
    QVector<CFBDWire> &stored = m_diagram.wires;
    std::vector<bool> gone(size_t(stored.size()), false);
    QVector<CFBDWire> removed;
    for (const CFBDWire &wire : wires) {
        // The first one still there with the same ends, as removeWire()
        // would find it after the ones before.
        for (int index = m_diagram.wireInto(wire.toId, wire.toPin);
             index >= 0 && index < stored.size() && stored.at(index).toId == wire.toId
             && stored.at(index).toPin == wire.toPin;
             ++index) {
            if (!gone[size_t(index)] && stored.at(index) == wire) {
                gone[size_t(index)] = true;
                removed.append(wire);
                break;
            }
        }
    }
    if (removed.isEmpty())
        return;
    int kept = 0;
    for (int index = 0; index < stored.size(); ++index) {
        if (!gone[size_t(index)]) {
            if (kept != index)
                stored[kept] = std::move(stored[index]);
            ++kept;
        }
    }
    stored.resize(kept);
    for (const CFBDWire &wire : qAsConst(removed))
        emit wireRemoved(wire);
}

void CFBDDiagramModel::setWirePoints(const CFBDWire &wire, const QVector<QPointF> &points)
{
    const int index = m_diagram.wireInto(wire.toId, wire.toPin);
    if (index < 0 || m_diagram.wires.at(index) != wire
        || m_diagram.wires.at(index).points == points)
        return;
    m_diagram.wires[index].points = points;
    emit wireChanged(m_diagram.wires.at(index));
}

void CFBDDiagramModel::setVariables(const QVector<CFBDVariable> &variables)
{
    if (m_diagram.variables == variables)
        return;
    m_diagram.variables = variables;
    emit variablesChanged();
}

void CFBDDiagramModel::setProject(const QSharedPointer<const CFBDProject> &project)
{
    m_diagram.project = project;
}

void CFBDDiagramModel::beginChange(const CFBDDiagramChange &change)
{
    m_open.append(change);
    emit changeAboutToBegin(change);
}

void CFBDDiagramModel::endChange()
{
    Q_ASSERT(!m_open.isEmpty());
    if (m_open.isEmpty())
        return;
    const CFBDDiagramChange change = m_open.takeLast();
    emit changeEnded(change);
}
