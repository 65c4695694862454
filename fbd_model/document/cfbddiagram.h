#ifndef CFBDDIAGRAM_H
#define CFBDDIAGRAM_H

#include "document/cfbdelement.h"
#include "document/cfbdpinref.h"
#include "document/cfbdvariable.h"
#include "document/cfbdwire.h"
#include "fbd_model_global.h"

#include <QtCore/qmap.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qstringlist.h>

#include <limits>

class CFBDProject;

// A function block diagram as data: what a file holds and what the canvas
// shows. Elements are kept by local id, which stays what the file said so
// that links from elements the editor does not draw stay right.
class FBD_MODEL_EXPORT CFBDDiagram
{
public:
    QString name;
    // The host's business type; the file keeps it in the project's addData,
    // never as a POU's name.
    QString businessType;
    // The POU whose body this is, its type as the file says it ("program",
    // "function", "functionBlock") and its declared variables.
    QString pouName;
    QString pouType;
    QVector<CFBDVariable> variables;
    // For a run, whose variables hold a structure as its members ("S.A",
    // "S.B"): each variable of a structure type, by its name in upper case
    // ("S", "POINTS[2]"), with that type as declared.
    QMap<QString, QString> structures;
    // A function's result type as declared ("INT"); empty for the others.
    QString returnType;
    // "ST" for a body of Structured Text, whose statements are text as the
    // file holds it (line 1 is the first line of that text); empty for an
    // FBD body, which is the elements and wires below.
    QString language;
    QString text;
    // As the file had it, so that saving again does not claim a new one.
    QString creationDateTime;
    // The step elements snap to when the user drags, places or nudges
    // them: the grid the file was drawn on (see CFBDDiagramGrid); 0 in a
    // direction: none.
    QSizeF grid = QSizeF(10, 10);
    QMap<qint64, CFBDElement> elements;
    // Sorted by input end.
    QVector<CFBDWire> wires;
    // Local ids of elements of the body the editor keeps in the file but
    // does not show, which new elements must not take.
    QVector<qint64> foreignIds;
    // What a file held that the editor does not draw, for the user to read.
    QStringList unsupported;
    // What the reader accepted but the user should know: a block type the
    // library does not hold, say.
    QStringList warnings;
    // The whole project the diagram was read from, shared and never
    // changed, and which of its bodies the diagram is (an index into
    // CFBDProject::bodies()). Saving writes that project with only what
    // changed against the body. Null for a diagram made in code, which is
    // saved as a new project. A project with body -1 has no FBD body: the
    // diagram stays empty and the project is saved as it was read.
    QSharedPointer<const CFBDProject> project;
    int body = -1;

    // The largest local id the model holds. A file's localId may go to
    // 2^64-1; the reader refuses what lies beyond this by name, so that every
    // id the editor hands out is one it reads back.
    static constexpr qint64 MaxLocalId = std::numeric_limits<qint64>::max();

    const CFBDElement *element(qint64 id) const;
    const CFBDPin *pin(const CFBDPinRef &ref) const;
    // count ids for new elements that no element, shown or kept, holds:
    // those after the largest while the range lasts, then the smallest
    // free ones. Fewer than count only when the range is used up.
    QVector<qint64> freeLocalIds(int count) const;
    // The first of freeLocalIds(1), or -1.
    qint64 nextLocalId() const;
    // The index in wires of the wire into that input, or -1.
    int wireInto(qint64 toId, int toPin) const;
    // The wires that start or end at the element.
    QVector<CFBDWire> wiresOf(qint64 id) const;

    void insertWire(const CFBDWire &wire);
    // The order of wires: by input end.
    static bool inputOrder(const CFBDWire &a, const CFBDWire &b);
    // Moves an element and the ends of its stored wire routes with it, so
    // that a route still meets its pins.
    void moveElement(qint64 id, const QPointF &to);
    bool sameContent(const CFBDDiagram &other) const;
};

#endif // CFBDDIAGRAM_H
