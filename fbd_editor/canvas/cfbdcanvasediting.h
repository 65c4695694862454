#ifndef CFBDCANVASEDITING_H
#define CFBDCANVASEDITING_H

#include "document/cfbdpinref.h"
#include "document/cfbdwire.h"
#include "rules/cfbdwireinsertion.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

#include <functional>

class CFBDDiagramModel;
class QObject;

// What the canvas asks of whoever edits the diagram when a person drags,
// drops, wires or presses a key on it. The canvas knows no undo commands
// and no permission: it reports the gesture here, and the implementation
// (the commands layer) may refuse it, in which case the canvas puts its
// items back. Kept this narrow so that the canvas depends on no layer above
// it.
class CFBDCanvasEditing
{
public:
    virtual ~CFBDCanvasEditing() = default;

    // The diagram drawn, and its change signals; the canvas only reads it.
    virtual const CFBDDiagramModel *canvasModel() const = 0;
    virtual bool isReadWrite() const = 0;
    // Calls changed with the new permission each time it changes, for as
    // long as receiver lives.
    virtual void watchReadWrite(QObject *receiver, std::function<void(bool)> changed) = 0;
    // What the refusal of a wire between the two pins says; empty if it fits.
    virtual QString wireRefusal(const CFBDPinRef &a, const CFBDPinRef &b) const = 0;

    // The new element's local id, or -1 when refused.
    virtual qint64 placeBlock(const QString &typeName, const QPointF &at) = 0;
    virtual bool moveElements(const QHash<qint64, QPointF> &positions) = 0;
    // A block placed, or an unwired element moved, and wired in at target
    // in one step; placed or moved alone, with the reason refused, when
    // the target's types do not fit.
    virtual qint64 placeWired(const QString &typeName, const QPointF &at,
                              const CFBDWireInsertion::Target &target)
            = 0;
    virtual bool moveWired(qint64 id, const QPointF &to, const CFBDWireInsertion::Target &target)
            = 0;
    virtual bool nudge(const QList<qint64> &ids, const QPointF &delta) = 0;
    virtual bool connectPins(const CFBDPinRef &a, const CFBDPinRef &b) = 0;
    virtual bool reconnect(const CFBDWire &wire, const CFBDPinRef &newEnd) = 0;
    virtual bool moveWireSegment(const CFBDWire &wire, const QVector<QPointF> &points) = 0;
    virtual bool removeItems(const QList<qint64> &ids, const QVector<CFBDWire> &wires) = 0;

protected:
    CFBDCanvasEditing() = default;
    CFBDCanvasEditing(const CFBDCanvasEditing &) = default;
    CFBDCanvasEditing &operator=(const CFBDCanvasEditing &) = default;
};

#endif // CFBDCANVASEDITING_H
