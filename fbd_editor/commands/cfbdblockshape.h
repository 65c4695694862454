#ifndef CFBDBLOCKSHAPE_H
#define CFBDBLOCKSHAPE_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qcoreapplication.h>

// A block with EN/ENO shown or hidden, or with an input added or taken
// away, and where each old pin went: the editor moves the wires of the
// pins that stay to their new places in the same step. A size and pin
// positions a file gave grow and shrink by one pin row with it, so that
// the pins keep their places relative to each other.
class FBD_EDITOR_EXPORT CFBDBlockShape
{
    Q_DECLARE_TR_FUNCTIONS(CFBDBlockShape)

public:
    CFBDElement element;
    // For each old input and output, its new index; -1: gone.
    QVector<int> inputMap;
    QVector<int> outputMap;
    // Why not, when the shape cannot change so.
    QString refusal;

    bool isValid() const { return refusal.isEmpty(); }
    // The wires of the element in diagram (its old shape) that must go
    // (*cut, as stored) and those that come back at their new pins
    // (*joined, their stored routes bent to meet them). A wire whose pin
    // neither moved nor changed its index stays as it is.
    void rewire(const CFBDDiagram &diagram, QVector<CFBDWire> *cut,
                QVector<CFBDWire> *joined) const;

    static bool hasEnEno(const CFBDElement &element);
    // EN as the first input and ENO as the first output, or neither.
    static CFBDBlockShape withEnEno(const CFBDElement &element, bool shown);
    // The inputs of an extensible block that come and go, in order: the
    // numbered ones of the type's last group (IN1 IN2 ... of ADD, IN0 IN1
    // ... of MUX, not its K). Empty for a block that is not extensible.
    static QVector<int> variadicInputs(const CFBDElement &element);
    // Whether an input may go: one of variadicInputs(), while more of them
    // are left than the type has.
    static bool canRemoveInput(const CFBDElement &element, int index);
    static CFBDBlockShape withInputAdded(const CFBDElement &element);
    // The input at index (see canRemoveInput()); the numbered inputs after
    // it are numbered on from it (IN1 IN2 IN3 less IN2: IN1 IN2).
    static CFBDBlockShape withInputRemoved(const CFBDElement &element, int index);

private:
    static CFBDBlockShape unchanged(const CFBDElement &element);
    // A pin row added (rows 1) or taken away (rows -1) at y, in the
    // element's own coordinates: the size and the pins below move with it.
    static void shiftRows(CFBDElement *element, qreal y, int rows, bool inputsOnly);
};

#endif // CFBDBLOCKSHAPE_H
