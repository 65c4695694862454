#ifndef CFBDDIAGRAM_H
#define CFBDDIAGRAM_H

#include "cfbdelement.h"
#include "cfbdpinref.h"
#include "cfbdvariable.h"
#include "cfbdwire.h"
#include "fbd_model_global.h"

#include <QtCore/qmap.h>
#include <QtCore/qstringlist.h>

// A function block diagram as data: what a file holds and what the canvas
// shows. Elements are kept by local id, which stays what the file said so
// that links from elements the editor does not draw stay right.
class FBD_MODEL_EXPORT CFBDDiagram
{
public:
    enum WireCheck { WireFits, NoSuchPin, InputToInput, OutputToOutput, InputTaken, TypeMismatch };

    QString name;
    // The host's business type; the file keeps it as the POU's name.
    QString businessType;
    // The POU whose body this is, its type as the file says it ("program",
    // "function", "functionBlock") and its declared variables.
    QString pouName;
    QString pouType;
    QVector<CFBDVariable> variables;
    // As the file had it, so that saving again does not claim a new one.
    QString creationDateTime;
    QMap<qint64, CFBDElement> elements;
    // Sorted by input end.
    QVector<CFBDWire> wires;
    // Elements of the body the editor does not draw, as XML, written back on
    // saving, and their local ids, which new elements must not take.
    QStringList foreignElements;
    QVector<qint64> foreignIds;
    // What a file held that the editor does not draw, for the user to read.
    QStringList unsupported;
    // The rest of the project around the diagram, as XML, written back on
    // saving: the POU's variable declarations, the data types, other POUs
    // and the configurations.
    QString pouInterface;
    QStringList dataTypes;
    QStringList otherPous;
    QStringList configurations;

    const CFBDElement *element(qint64 id) const;
    const CFBDPin *pin(const CFBDPinRef &ref) const;
    qint64 nextLocalId() const;
    // The index in wires of the wire into that input, or -1.
    int wireInto(qint64 toId, int toPin) const;
    // The wires that start or end at the element.
    QVector<CFBDWire> wiresOf(qint64 id) const;

    // Whether a wire may join the two pins, in either order. *wire, when
    // given, receives the wire running from the output to the input.
    WireCheck checkWire(const CFBDPinRef &a, const CFBDPinRef &b, CFBDWire *wire = nullptr) const;
    static QString checkText(WireCheck check);

    void insertWire(const CFBDWire &wire);
    bool sameContent(const CFBDDiagram &other) const;
};

#endif // CFBDDIAGRAM_H
