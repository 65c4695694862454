#ifndef CFBDELEMENT_H
#define CFBDELEMENT_H

#include "document/cfbdpin.h"

#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtCore/qvector.h>

// One element of an FBD body: a block, a variable, a connector or
// continuation, a comment, or a jump, label or return.
struct CFBDElement
{
    enum Kind {
        Block,
        InVariable,
        OutVariable,
        InOutVariable,
        // A connector takes a value in and a continuation of the same name
        // gives it out elsewhere: an off-page link.
        Connector,
        Continuation,
        Comment,
        Jump,
        Label,
        Return
    };

    qint64 localId = -1;
    Kind kind = Block;
    // The block's type; empty for the other kinds.
    QString typeName;
    // A block's instance name, the expression a variable stands for, a
    // connector's or continuation's name, a comment's text, a jump's or a
    // label's label.
    QString name;
    QPointF position;
    // As the file gave it; empty: the editor's own geometry decides.
    QSizeF size;
    // The file's executionOrderId; 0: none given.
    qint64 executionOrderId = 0;
    QVector<CFBDPin> inputs;
    QVector<CFBDPin> outputs;

    bool operator==(const CFBDElement &other) const
    {
        return localId == other.localId && kind == other.kind && typeName == other.typeName
                && name == other.name && position == other.position && size == other.size
                && executionOrderId == other.executionOrderId && inputs == other.inputs
                && outputs == other.outputs;
    }
    bool operator!=(const CFBDElement &other) const { return !(*this == other); }
};

#endif // CFBDELEMENT_H
