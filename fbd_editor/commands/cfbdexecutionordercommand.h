#ifndef CFBDEXECUTIONORDERCOMMAND_H
#define CFBDEXECUTIONORDERCOMMAND_H

#include "commands/cfbddiagramcommand.h"
#include "fbd_editor_global.h"

#include <QtCore/qvector.h>

// The execution order ids of elements, from one number to another (0:
// none, data flow decides). The clicks of one pass of the execution order
// mode merge into one step, so that undo takes back the whole sequence the
// user clicked, not its last number.
class FBD_EDITOR_EXPORT CFBDExecutionOrderCommand : public CFBDDiagramCommand
{
public:
    struct Order
    {
        qint64 id;
        qint64 from;
        qint64 to;
    };

    // pass: which pass of the mode the click belongs to; clicks of the same
    // pass merge.
    CFBDExecutionOrderCommand(CFBDDiagramModel *model, const QVector<Order> &orders, int pass,
                              const QString &text, QUndoCommand *parent = nullptr);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

protected:
    CFBDDiagramChange change() const override;
    void apply() override;
    void revert() override;

private:
    void set(bool undoing);

    QVector<Order> m_orders;
    int m_pass;
};

#endif // CFBDEXECUTIONORDERCOMMAND_H
