#include "commands/cfbdexecutionordercommand.h"

#include "document/cfbddiagrammodel.h"

namespace {

// Any number no other command of the editor uses.
const int executionOrderCommandId = 0x0E0D;

} // namespace

CFBDExecutionOrderCommand::CFBDExecutionOrderCommand(CFBDDiagramModel *model,
                                                     const QVector<Order> &orders, int pass,
                                                     const QString &text, QUndoCommand *parent)
    : CFBDDiagramCommand(model, text, parent), m_orders(orders), m_pass(pass)
{
}

int CFBDExecutionOrderCommand::id() const
{
    return executionOrderCommandId;
}

bool CFBDExecutionOrderCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const CFBDExecutionOrderCommand *>(other);
    if (next->m_pass != m_pass)
        return false;
    for (const Order &order : next->m_orders) {
        bool found = false;
        for (Order &mine : m_orders) {
            if (mine.id == order.id) {
                mine.to = order.to;
                found = true;
            }
        }
        if (!found)
            m_orders.append(order);
    }
    return true;
}

CFBDDiagramChange CFBDExecutionOrderCommand::change() const
{
    CFBDDiagramChange change;
    change.kind = CFBDDiagramChange::ReorderElements;
    for (const Order &order : m_orders)
        change.elementIds.append(order.id);
    return change;
}

void CFBDExecutionOrderCommand::set(bool undoing)
{
    for (const Order &order : qAsConst(m_orders)) {
        const CFBDElement *element = model()->diagram().element(order.id);
        if (!element)
            continue;
        CFBDElement changed = *element;
        changed.executionOrderId = undoing ? order.from : order.to;
        model()->updateElement(changed);
    }
}

void CFBDExecutionOrderCommand::apply()
{
    set(false);
}

void CFBDExecutionOrderCommand::revert()
{
    set(true);
}
