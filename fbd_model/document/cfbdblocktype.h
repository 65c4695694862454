#ifndef CFBDBLOCKTYPE_H
#define CFBDBLOCKTYPE_H

#include "document/cfbdelement.h"

// One entry of the block library: what a newly placed element of this type
// looks like.
struct CFBDBlockType
{
    enum Kind { Function, FunctionBlock, Variable };

    QString typeName;
    QString category;
    Kind kind = Function;
    // What a new element starts with; an element may carry more inputs when
    // the type is extensible.
    CFBDElement::Kind elementKind = CFBDElement::Block;
    QVector<CFBDPin> inputs;
    QVector<CFBDPin> outputs;
    // More inputs of the last input's type may follow, numbered on.
    bool extensible = false;
};

#endif // CFBDBLOCKTYPE_H
