#ifndef CFBDROWSMODEL_H
#define CFBDROWSMODEL_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qvector.h>

// A flat table of rows copied from the document. The copy is what the views
// were last told about: a document signal arrives after the document has
// changed, and between a begin and an end the model must still answer as it
// was. follow() moves the copy to a new list with the fewest signals: the
// rows the two lists share at either end stay, the rows between are changed
// in place, and only the surplus is inserted or removed. Views keep their
// selection, scroll position and open editor across an edit; a list of
// another length with nothing in common is a reset, the cheapest signal
// for a view to take.
template<class Row>
class CFBDRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    const QVector<Row> &rows() const { return m_rows; }

protected:
    void resetRows(const QVector<Row> &next)
    {
        beginResetModel();
        m_rows = next;
        endResetModel();
    }

    void follow(const QVector<Row> &next)
    {
        const int before = m_rows.size();
        const int after = next.size();
        int head = 0;
        while (head < before && head < after && m_rows.at(head) == next.at(head))
            ++head;
        int tail = 0;
        while (tail < before - head && tail < after - head
               && m_rows.at(before - 1 - tail) == next.at(after - 1 - tail))
            ++tail;
        if (head == before && head == after)
            return;
        if (head == 0 && tail == 0 && before > 0 && before != after) {
            resetRows(next);
            return;
        }
        const int oldMiddle = before - head - tail;
        const int newMiddle = after - head - tail;
        const int changed = qMin(oldMiddle, newMiddle);
        if (changed > 0) {
            for (int row = head; row < head + changed; ++row)
                m_rows[row] = next.at(row);
            emit dataChanged(index(head, 0), index(head + changed - 1, columnCount() - 1));
        }
        if (newMiddle > oldMiddle) {
            beginInsertRows(QModelIndex(), head + changed, head + newMiddle - 1);
            m_rows = next;
            endInsertRows();
        } else if (oldMiddle > newMiddle) {
            beginRemoveRows(QModelIndex(), head + changed, head + oldMiddle - 1);
            m_rows = next;
            endRemoveRows();
        } else {
            m_rows = next;
        }
    }

private:
    QVector<Row> m_rows;
};

#endif // CFBDROWSMODEL_H
