#include "commands/cfbdblockshapecommand.h"

#include "document/cfbddiagrammodel.h"

CFBDBlockShapeCommand::CFBDBlockShapeCommand(CFBDDiagramModel *model, const CFBDElement &from,
                                             const CFBDElement &to, const QVector<CFBDWire> &cut,
                                             const QVector<CFBDWire> &joined, const QString &text,
                                             QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_from(from), m_to(to), m_cut(cut), m_joined(joined)
{
}

CFBDDiagramChange CFBDBlockShapeCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::ReshapeElement;
    change.elementIds = {m_to.localId};
    change.wires = m_cut + m_joined;
    return change;
}

void CFBDBlockShapeCommand::apply()
{
    model()->removeWires(m_cut);
    model()->updateElement(m_to);
    model()->addWires(m_joined);
}

void CFBDBlockShapeCommand::revert()
{
    model()->removeWires(m_joined);
    model()->updateElement(m_from);
    model()->addWires(m_cut);
}
