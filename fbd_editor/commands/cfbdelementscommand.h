#ifndef CFBDELEMENTSCOMMAND_H
#define CFBDELEMENTSCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdelement.h"
#include "fbd_editor_global.h"

// Elements coming into the diagram or leaving it, kept whole with their
// local ids: adding and removing are the same work run in opposite
// directions, so both kinds share it here. An element's wires must be gone
// before it leaves; the step that removes it disconnects them first.
class FBD_EDITOR_EXPORT CFBDElementsCommand : public CFBDDiagramCommand
{
protected:
    CFBDElementsCommand(CFBDDiagramModel *model, const QVector<CFBDElement> &elements,
                        const QString &text, QUndoCommand *parent);

    CFBDDiagramChange changeOf(CFBDDiagramChange::Kind kind) const;
    void putIn();
    void takeOut();

private:
    QVector<CFBDElement> m_elements;
};

#endif // CFBDELEMENTSCOMMAND_H
