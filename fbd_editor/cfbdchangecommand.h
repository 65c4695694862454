#ifndef CFBDCHANGECOMMAND_H
#define CFBDCHANGECOMMAND_H

#include "cfbdelement.h"
#include "cfbdwire.h"

#include <QUndoCommand>

class CFBDDiagramModel;

// One undoable change of any size. Removed elements keep their local ids
// and removed wires their pins, so undoing a delete puts everything back
// exactly where it was.
class CFBDChangeCommand : public QUndoCommand
{
public:
    CFBDChangeCommand(CFBDDiagramModel *model, const QString &text);

    void addElement(const CFBDElement &element) { m_added.append(element); }
    void removeElement(const CFBDElement &element) { m_removed.append(element); }
    void addWire(const CFBDWire &wire) { m_wiresAdded.append(wire); }
    void removeWire(const CFBDWire &wire) { m_wiresRemoved.append(wire); }
    void move(qint64 id, const QPointF &from, const QPointF &to);
    void rename(qint64 id, const QString &from, const QString &to);
    bool isEmpty() const;

    void redo() override;
    void undo() override;

private:
    struct Move
    {
        qint64 id;
        QPointF from, to;
    };
    struct Rename
    {
        qint64 id;
        QString from, to;
    };

    CFBDDiagramModel *m_model;
    QVector<CFBDElement> m_added, m_removed;
    QVector<CFBDWire> m_wiresAdded, m_wiresRemoved;
    QVector<Move> m_moves;
    QVector<Rename> m_renames;
};

#endif // CFBDCHANGECOMMAND_H
