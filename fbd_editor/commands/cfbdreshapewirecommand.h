#ifndef CFBDRESHAPEWIRECOMMAND_H
#define CFBDRESHAPEWIRECOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "document/cfbdwire.h"
#include "fbd_editor_global.h"

// A wire's stored bend points, from one route to another, as after one of
// its segments was dragged; the wire keeps its ends.
class FBD_EDITOR_EXPORT CFBDReshapeWireCommand : public CFBDDiagramCommand
{
public:
    CFBDReshapeWireCommand(CFBDDiagramModel *model, const CFBDWire &wire,
                           const QVector<QPointF> &from, const QVector<QPointF> &to,
                           const QString &text, QUndoCommand *parent = nullptr);

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    CFBDWire m_wire;
    QVector<QPointF> m_from, m_to;
};

#endif // CFBDRESHAPEWIRECOMMAND_H
