#ifndef CFBDELEMENT_H
#define CFBDELEMENT_H

#include "cfbdpin.h"

#include <QtCore/qpoint.h>
#include <QtCore/qvector.h>

// A block or a variable placed on the diagram.
struct CFBDElement
{
    enum Kind { Block, InVariable, OutVariable };

    qint64 localId = -1;
    Kind kind = Block;
    // The block's type; empty for variables.
    QString typeName;
    // A block's instance name, or the expression a variable stands for.
    QString name;
    QPointF position;
    QVector<CFBDPin> inputs;
    QVector<CFBDPin> outputs;

    bool operator==(const CFBDElement &other) const
    {
        return localId == other.localId && kind == other.kind && typeName == other.typeName
                && name == other.name && position == other.position && inputs == other.inputs
                && outputs == other.outputs;
    }
    bool operator!=(const CFBDElement &other) const { return !(*this == other); }
};

#endif // CFBDELEMENT_H
