#ifndef CFBDSHAPEMENU_H
#define CFBDSHAPEMENU_H

#include "document/cfbdpinref.h"

#include <QtCore/qcoreapplication.h>

class CFBDDiagramEditor;
class QMenu;
class QPoint;
class QWidget;

// The entries of a pin's and a block's context menu that change the
// element's shape: a pin's qualifiers (only those the pin may carry, and
// any the file gave it), EN/ENO, and the inputs of an extensible block.
// The canvas menu and the Inspector's pin rows share them, so a pin
// offers the same wherever it is clicked. Each entry is one edit.
class CFBDShapeMenu
{
    Q_DECLARE_TR_FUNCTIONS(CFBDShapeMenu)

public:
    static void addPinItems(QMenu *menu, CFBDDiagramEditor *editor, const CFBDPinRef &pin);
    static void addBlockItems(QMenu *menu, CFBDDiagramEditor *editor, qint64 id);
    // A menu of the pin's items alone, at the global point; null when the
    // pin offers none.
    static QMenu *popupForPin(QWidget *parent, CFBDDiagramEditor *editor, const CFBDPinRef &pin,
                              const QPoint &at);
};

#endif // CFBDSHAPEMENU_H
