#ifndef CFBDDIAGRAMCHANGE_H
#define CFBDDIAGRAMCHANGE_H

#include "document/cfbdwire.h"

#include <QtCore/qmetatype.h>
#include <QtCore/qvector.h>

// What one undoable step (or one part of a compound step) is about to do
// to the diagram, or has just done. The fine-grained signals of the model
// say each element or wire that moved; this says which edit they belong to,
// so that a listener can hold its work until the whole edit has ended, or
// tell an undo from the edit itself.
struct CFBDDiagramChange
{
    enum Kind {
        AddElements,
        RemoveElements,
        MoveElements,
        RenameElement,
        Connect,
        Disconnect,
        Reconnect,
        ReshapeWire,
        EditVariables,
        ReplaceDiagram,
        ResizeElement,
        // A pin's qualifier, EN/ENO, an input added or taken away.
        ReshapeElement,
        ReorderElements
    };

    Kind kind = ReplaceDiagram;
    // The elements the change is about, by local id; empty for wire-only
    // changes, the declarations and a whole new diagram.
    QVector<qint64> elementIds;
    // The wires the change is about, told apart by their ends; a reconnect
    // names the old wire, then the new one.
    QVector<CFBDWire> wires;
    // True while the change is being taken back.
    bool undoing = false;

    bool operator==(const CFBDDiagramChange &other) const
    {
        return kind == other.kind && elementIds == other.elementIds && wires == other.wires
                && undoing == other.undoing;
    }
    bool operator!=(const CFBDDiagramChange &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(CFBDDiagramChange)

#endif // CFBDDIAGRAMCHANGE_H
