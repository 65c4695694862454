#ifndef CFBDDIAGRAMMODEL_H
#define CFBDDIAGRAMMODEL_H

#include "document/cfbddiagram.h"
#include "document/cfbddiagramchange.h"
#include "fbd_model_global.h"

#include <QtCore/qobject.h>

// The open diagram and its change notifications. Only undo commands and a
// whole new diagram change its content (setName after Save As renames it
// and is no edit); the views follow the signals. Each command
// brackets its work in beginChange() and endChange(), so that besides the
// signal for each element and wire a listener hears which edit is under
// way and when it is over.
class FBD_MODEL_EXPORT CFBDDiagramModel : public QObject
{
    Q_OBJECT

public:
    explicit CFBDDiagramModel(QObject *parent = nullptr);

    const CFBDDiagram &diagram() const { return m_diagram; }

    void reset(const CFBDDiagram &diagram);
    // The diagram's own name, as after Save As; not an edit of its content.
    void setName(const QString &name);
    void addElement(const CFBDElement &element);
    // The element's wires must be gone first.
    void removeElement(qint64 id);
    void moveElement(qint64 id, const QPointF &position);
    void renameElement(qint64 id, const QString &name);
    // An empty size leaves the element's outline to the editor's geometry.
    void resizeElement(qint64 id, const QSizeF &size);
    // The element of that local id as a whole: its pins, their qualifiers,
    // its size or execution order. Wires to pins that go must be gone
    // first; wires to pins that come are added after.
    void updateElement(const CFBDElement &element);
    void addWire(const CFBDWire &wire);
    void removeWire(const CFBDWire &wire);
    // As addWire() and removeWire() for each, in one pass over the
    // diagram's wires, so that thousands cost no more than a copy; the
    // signals follow, one for each wire, once the diagram holds the result.
    void addWires(const QVector<CFBDWire> &wires);
    void removeWires(const QVector<CFBDWire> &wires);
    // The wire's stored bend points (input end first); empty: routed.
    void setWirePoints(const CFBDWire &wire, const QVector<QPointF> &points);
    void setVariables(const QVector<CFBDVariable> &variables);
    // The project the diagram carries, with the other bodies as a rename
    // through the whole project left them; no element of this body changes.
    void setProject(const QSharedPointer<const CFBDProject> &project);

    // Changes may nest (a compound edit's parts); each endChange() closes
    // the latest open one and names it again.
    void beginChange(const CFBDDiagramChange &change);
    void endChange();

signals:
    void modelReset();
    void elementAdded(qint64 id);
    void elementRemoved(qint64 id);
    void elementChanged(qint64 id);
    void wireAdded(const CFBDWire &wire);
    void wireRemoved(const CFBDWire &wire);
    // Its ends as they were, its points new.
    void wireChanged(const CFBDWire &wire);
    void variablesChanged();
    // Before the first and after the last of the signals above that one
    // change sends.
    void changeAboutToBegin(const CFBDDiagramChange &change);
    void changeEnded(const CFBDDiagramChange &change);

private:
    CFBDDiagram m_diagram;
    QVector<CFBDDiagramChange> m_open;
};

#endif // CFBDDIAGRAMMODEL_H
