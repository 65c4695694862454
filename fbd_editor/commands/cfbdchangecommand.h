#ifndef CFBDCHANGECOMMAND_H
#define CFBDCHANGECOMMAND_H

#include "document/cfbddiagram.h"

#include <QUndoCommand>
#include <QtCore/qelapsedtimer.h>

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
    // A wire's stored bend points, from one shape to another.
    void reshapeWire(const CFBDWire &wire, const QVector<QPointF> &from,
                     const QVector<QPointF> &to);
    void rename(qint64 id, const QString &from, const QString &to);
    void setVariables(const QVector<CFBDVariable> &from, const QVector<CFBDVariable> &to);
    // The whole diagram at once, as when unsaved changes come back.
    void replace(const CFBDDiagram &from, const CFBDDiagram &to);
    // Key presses that nudge the same elements one after another, without
    // a pause, make one step of the history.
    void setNudge() { m_nudge = true; }
    bool isEmpty() const;

    int id() const override { return m_nudge ? 1 : -1; }
    bool mergeWith(const QUndoCommand *other) override;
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

    struct Reshape
    {
        CFBDWire wire;
        QVector<QPointF> from, to;
    };

    CFBDDiagramModel *m_model;
    QVector<Reshape> m_reshapes;
    QVector<CFBDElement> m_added, m_removed;
    QVector<CFBDWire> m_wiresAdded, m_wiresRemoved;
    QVector<Move> m_moves;
    QVector<Rename> m_renames;
    bool m_variablesChanged = false;
    QVector<CFBDVariable> m_variablesFrom, m_variablesTo;
    bool m_replaced = false;
    CFBDDiagram m_diagramFrom, m_diagramTo;
    bool m_nudge = false;
    QElapsedTimer m_lastNudge;
};

#endif // CFBDCHANGECOMMAND_H
