#include "document/cfbddiagrammodel.h"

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
