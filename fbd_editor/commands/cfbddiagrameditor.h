#ifndef CFBDDIAGRAMEDITOR_H
#define CFBDDIAGRAMEDITOR_H

#include "canvas/cfbdcanvasediting.h"
#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"
#include "rules/cfbdpinqualifiers.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtCore/qset.h>

#include <functional>

class CFBDBlockShape;
class CFBDDiagramModel;
struct CFBDBlockType;
class QUndoCommand;
class QUndoStack;

// The read-write side of the open diagram. Every change, whatever asked for
// it (mouse, keyboard, menu, paste, drop, undo), is made here, and every
// one passes the edit permission first; without it the diagram and the undo
// history stay as they are and refused() says why. It checks what was asked
// and builds one undo command of the right kind for it (or a step of
// several, for a paste, an alignment or a delete with wires).
class FBD_EDITOR_EXPORT CFBDDiagramEditor : public QObject, public CFBDCanvasEditing
{
    Q_OBJECT

public:
    enum Alignment { AlignLeft, AlignCentre, AlignRight, AlignTop, AlignMiddle, AlignBottom };

    explicit CFBDDiagramEditor(QObject *parent = nullptr);

    CFBDDiagramModel *model() const { return m_model; }
    const CFBDDiagramModel *canvasModel() const override { return m_model; }
    const CFBDDiagram &diagram() const;
    // For looking only: changes go through the functions below.
    const QUndoStack *undoStack() const { return m_undo; }

    bool isReadWrite() const override { return m_readWrite; }
    void watchReadWrite(QObject *receiver, std::function<void(bool)> changed) override;
    void setReadWrite(bool readWrite);
    // What a refused change says while the diagram is read-only; empty: that
    // there is no edit permission.
    void setReadOnlyReason(const QString &why) { m_readOnlyReason = why; }

    // The new element's local id, or -1 when refused.
    qint64 placeBlock(const QString &typeName, const QPointF &at) override;
    // As placeBlock(); an element that is not a block takes the name given
    // (a continuation the name of its connector), if one is.
    qint64 placeElement(const QString &typeName, const QPointF &at, const QString &name);
    bool moveElements(const QHash<qint64, QPointF> &positions) override;
    qint64 placeWired(const QString &typeName, const QPointF &at,
                      const CFBDWireInsertion::Target &target) override;
    bool moveWired(qint64 id, const QPointF &to, const CFBDWireInsertion::Target &target) override;
    // Moves by delta; presses in quick succession make one undo step.
    bool nudge(const QList<qint64> &ids, const QPointF &delta) override;
    // The pins in either order: the wire runs from the output to the input.
    bool connectPins(const CFBDPinRef &a, const CFBDPinRef &b) override;
    // Moves one end of a wire to another pin of the same direction, in one
    // undo step; the wire stays as it was when the new end does not fit.
    bool reconnect(const CFBDWire &wire, const CFBDPinRef &newEnd) override;
    // The wire's new stored bend points (input end first), as after one of
    // its segments was dragged: one undo step.
    bool moveWireSegment(const CFBDWire &wire, const QVector<QPointF> &points) override;
    // What the refusal of a wire between the two pins says; empty if it fits.
    QString wireRefusal(const CFBDPinRef &a, const CFBDPinRef &b) const override;
    // The elements with all their wires, and the given wires.
    bool remove(const QList<qint64> &ids, const QVector<CFBDWire> &wires = QVector<CFBDWire>());
    bool removeItems(const QList<qint64> &ids, const QVector<CFBDWire> &wires) override
    {
        return remove(ids, wires);
    }
    bool renameElement(qint64 id, const QString &name);
    // A comment's box, snapped to the grid; the other kinds keep theirs.
    bool resizeElement(qint64 id, const QSizeF &size);
    // A POU of the open project, with every block and declaration of its
    // type in every body: one undo step.
    bool renamePou(const QString &from, const QString &to);
    bool align(Alignment alignment, const QList<qint64> &ids);
    // A fragment made by copy(), moved by offset; *pasted receives the new ids.
    bool paste(const QByteArray &fragment, const QPointF &offset, QList<qint64> *pasted = nullptr);
    bool setVariables(const QVector<CFBDVariable> &variables);
    // A pin's qualifier on or off, where CFBDPinQualifiers offers it (or,
    // to take it off, where the file put it): one undo step.
    bool setPinQualifier(const CFBDPinRef &pin, CFBDPinQualifiers::Qualifier qualifier, bool on);
    // A block's EN input and ENO output, with the wires of its other pins
    // kept; a wire on EN or ENO goes with them, in the same step.
    bool showEnEno(qint64 id, bool shown);
    // An extensible block's next input, at its foot.
    bool addInput(qint64 id);
    // That input (its wire goes with it), or with index -1 the last one
    // that may go and has no wire: no other pin loses its wire.
    bool removeInput(qint64 id, int index = -1);
    // New execution order ids (0: none) of elements, in one step; steps of
    // the same pass of the execution order mode merge into one.
    bool setExecutionOrder(const QHash<qint64, qint64> &orders, int pass);
    bool undo();
    bool redo();
    // Opening or starting a diagram from the editor's own menu.
    bool openDiagram(const CFBDDiagram &diagram);

    // The host's choice of diagram (slotInit): not an edit, so not gated.
    void replaceDiagram(const CFBDDiagram &diagram);
    // Another body of the same project, as the navigator opens it. The
    // history goes on: there is one for the whole project, as a rename
    // reaches several bodies in one step, and an undo or redo of an edit
    // made in another body first opens that body again (setBodyOpener).
    void showBody(const CFBDDiagram &diagram);
    // Opens a body of the project for an undo or redo; false when it
    // could not. Without one, the history stops at an edit of another body.
    void setBodyOpener(std::function<bool(int body)> opener);
    void markSaved();
    // Unsaved changes found in a recovery copy, on top of the diagram as
    // loaded: one undo step, and the diagram counts as changed.
    void restoreChanges(const CFBDDiagram &changed);

    // The nearest grid point to at, searching outwards, where extent (taken
    // relative to the point) covers no element, apart from those in ignore.
    QPointF freeSpot(const QPointF &at, const QRectF &extent,
                     const QSet<qint64> &ignore = QSet<qint64>()) const;

    // The elements and the wires among them, as a TC6 document.
    QByteArray copy(const QList<qint64> &ids) const;

signals:
    void refused(const QString &why);
    // What an accepted edit did beyond the open body that the user should
    // know: the other bodies a rename reached, wires an interface change
    // could not keep.
    void told(const QString &text);
    void readWriteChanged(bool readWrite);

private:
    bool mayEdit();
    bool push(QUndoCommand *command);
    bool reshape(const CFBDBlockShape &shape, const QString &text);
    // The body the command was made in is open, or has been opened.
    bool reachBodyOf(const QUndoCommand *command);
    bool isFunctionBlock(const QString &typeName) const;
    // The library's type, else the project's own.
    const CFBDBlockType *blockType(const QString &typeName) const;
    // The wires at target of the element, then in diagram, in one step
    // named text with what change() makes: false when they do not fit.
    bool wireIn(const CFBDElement &element, const CFBDWireInsertion::Target &target,
                const QString &text, const std::function<bool()> &change);
    // taken: the names in use, upper case.
    QString freeInstanceName(const QString &typeName, const QSet<QString> &taken) const;

    CFBDDiagramModel *m_model;
    QUndoStack *m_undo;
    bool m_readWrite = false;
    QString m_readOnlyReason;
    // When each nudge was pressed, for telling a burst from a pause.
    QElapsedTimer m_clock;
    // The body each command of the history was made in.
    QHash<const QUndoCommand *, int> m_bodies;
    std::function<bool(int)> m_opener;
};

#endif // CFBDDIAGRAMEDITOR_H
