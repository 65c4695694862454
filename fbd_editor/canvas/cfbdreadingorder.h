#ifndef CFBDREADINGORDER_H
#define CFBDREADINGORDER_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qvector.h>

// The order in which the keyboard and a screen reader walk a diagram's
// elements, as an engineer reads FBD: network by network (the elements
// joined by wires), the networks from top to bottom, and each network along
// its signal flow, from the values it reads through its blocks to what it
// writes; elements at one step of the flow from top to bottom. Position alone
// would read an input that sits a little low after the block it feeds.
class FBD_EDITOR_EXPORT CFBDReadingOrder
{
public:
    static QVector<qint64> of(const CFBDDiagram &diagram);
};

#endif // CFBDREADINGORDER_H
