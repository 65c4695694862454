#ifndef CFBDWHEREUSED_H
#define CFBDWHEREUSED_H

#include "document/cfbddiagram.h"
#include "fbd_model_global.h"
#include "refactor/cfbduse.h"

class CFBDProject;

// Where Used: every place a declaration or a block type is named, found in
// the bodies a rename of it would reach (CFBDNameScope), so that the list
// shows what a rename would change. A block type's uses are its blocks in
// every FBD body and the instances declared of it.
class FBD_MODEL_EXPORT CFBDWhereUsed
{
public:
    // The open diagram stands for its body in project; declarations first,
    // then the bodies in file order, each in the order of its elements.
    static QVector<CFBDUse> of(const CFBDProject &project, const CFBDDiagram &open,
                               const QString &name);
};

#endif // CFBDWHEREUSED_H
