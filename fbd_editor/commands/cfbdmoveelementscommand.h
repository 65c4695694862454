#ifndef CFBDMOVEELEMENTSCOMMAND_H
#define CFBDMOVEELEMENTSCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "fbd_editor_global.h"

#include "document/cfbdwire.h"

#include <QtCore/qpoint.h>

// Elements from where they were to where a drag, a nudge or an alignment
// put them. A drag reports once, on release, so it is one step by itself;
// arrow-key nudges come one press at a time, and presses on the same
// elements without a pause merge into one step, so that undo takes the
// whole burst back. Stored wire routes into the moved elements bend with
// them, as the canvas showed them during the move, and come back on undo.
class FBD_EDITOR_EXPORT CFBDMoveElementsCommand : public CFBDDiagramCommand
{
public:
    struct Move
    {
        qint64 id;
        QPointF from, to;
    };

    // A pause between two nudges longer than this (ms) starts a new step.
    static constexpr qint64 nudgePause = 1000;
    enum { MoveId = 1 };

    CFBDMoveElementsCommand(CFBDDiagramModel *model, const QVector<Move> &moves,
                            const QString &text, QUndoCommand *parent = nullptr);

    // Marks the move as a nudge pressed at the time given, in ms on one
    // monotonic clock.
    void setNudgedAt(qint64 at) { m_nudgedAt = at; }

    int id() const override { return MoveId; }
    bool mergeWith(const QUndoCommand *other) override;

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    struct Route
    {
        CFBDWire wire;
        QVector<QPointF> before, after;
    };
    void fitRoutes();

    QVector<Move> m_moves;
    QVector<Route> m_routes;
    bool m_fitted = false;
    // The last press merged in; -1: not a nudge.
    qint64 m_nudgedAt = -1;
};

#endif // CFBDMOVEELEMENTSCOMMAND_H
