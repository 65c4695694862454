#ifndef CFBDBLOCKSHAPECOMMAND_H
#define CFBDBLOCKSHAPECOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdelement.h"
#include "document/cfbdwire.h"
#include "fbd_editor_global.h"

// One element changed in place: a pin's qualifier, EN/ENO shown or
// hidden, an input added or taken away. Wires are told apart by their pin
// indices, so the wires of pins that moved go before the change and come
// back at their new indices after it, and a wire whose pin went stays
// gone; undo puts every one back as it was, route and all.
class FBD_EDITOR_EXPORT CFBDBlockShapeCommand : public CFBDDiagramCommand
{
public:
    CFBDBlockShapeCommand(CFBDDiagramModel *model, const CFBDElement &from, const CFBDElement &to,
                          const QVector<CFBDWire> &cut, const QVector<CFBDWire> &joined,
                          const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    CFBDElement m_from, m_to;
    QVector<CFBDWire> m_cut, m_joined;
};

#endif // CFBDBLOCKSHAPECOMMAND_H
