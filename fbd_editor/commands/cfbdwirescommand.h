#ifndef CFBDWIRESCOMMAND_H
#define CFBDWIRESCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdwire.h"
#include "fbd_editor_global.h"

// Wires coming into the diagram or leaving it, kept with their pins and
// stored bend points so that each comes back on the same pins along the
// same route: connecting and disconnecting are the same work run in
// opposite directions, so both kinds share it here.
class FBD_EDITOR_EXPORT CFBDWiresCommand : public CFBDDiagramCommand
{
protected:
    CFBDWiresCommand(CFBDDiagramModel *model, const QVector<CFBDWire> &wires, const QString &text,
                     QUndoCommand *parent);

    CFBDDiagramChange changeOf(CFBDDiagramChange::Kind kind) const;
    void putIn();
    void takeOut();

private:
    QVector<CFBDWire> m_wires;
};

#endif // CFBDWIRESCOMMAND_H
