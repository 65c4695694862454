/*
 * Records one edit as lists of elements, wires, moves and renames, and plays them on the diagram
 * model forwards or backwards. The lists are filled before the command goes on an undo stack,
 * since redo and undo only read them. An element must be in the model before a wire joins it and
 * must lose its wires before it goes, which sets the order of the loops.
 */
#include "cfbdchangecommand.h"

#include "cfbddiagrammodel.h"

CFBDChangeCommand::CFBDChangeCommand(CFBDDiagramModel *model, const QString &text) : m_model(model)
{
    setText(text);
}

// A move to the same point is dropped, so a command of such moves stays empty.
void CFBDChangeCommand::move(qint64 id, const QPointF &from, const QPointF &to)
{
    if (from != to)
        m_moves.append({id, from, to});
}

void CFBDChangeCommand::rename(qint64 id, const QString &from, const QString &to)
{
    if (from != to)
        m_renames.append({id, from, to});
}

bool CFBDChangeCommand::isEmpty() const
{
    return m_added.isEmpty() && m_removed.isEmpty() && m_wiresAdded.isEmpty()
            && m_wiresRemoved.isEmpty() && m_moves.isEmpty() && m_renames.isEmpty();
}

// Moves and renames come last, when added elements are already there.
void CFBDChangeCommand::redo()
{
    for (const CFBDWire &wire : qAsConst(m_wiresRemoved))
        m_model->removeWire(wire);
    for (const CFBDElement &element : qAsConst(m_removed))
        m_model->removeElement(element.localId);
    for (const CFBDElement &element : qAsConst(m_added))
        m_model->addElement(element);
    for (const CFBDWire &wire : qAsConst(m_wiresAdded))
        m_model->addWire(wire);
    for (const Move &move : qAsConst(m_moves))
        m_model->moveElement(move.id, move.to);
    for (const Rename &rename : qAsConst(m_renames))
        m_model->renameElement(rename.id, rename.to);
}

// Takes the steps of redo in reverse order, so restored elements are back before their wires.
void CFBDChangeCommand::undo()
{
    for (const Rename &rename : qAsConst(m_renames))
        m_model->renameElement(rename.id, rename.from);
    for (const Move &move : qAsConst(m_moves))
        m_model->moveElement(move.id, move.from);
    for (const CFBDWire &wire : qAsConst(m_wiresAdded))
        m_model->removeWire(wire);
    for (const CFBDElement &element : qAsConst(m_added))
        m_model->removeElement(element.localId);
    for (const CFBDElement &element : qAsConst(m_removed))
        m_model->addElement(element);
    for (const CFBDWire &wire : qAsConst(m_wiresRemoved))
        m_model->addWire(wire);
}
