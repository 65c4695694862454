#include "panels/cfbdlibraryfilter.h"

#include "panels/cfbdlibrarymodel.h"

CFBDLibraryFilter::CFBDLibraryFilter(QObject *parent) : QSortFilterProxyModel(parent) { }

void CFBDLibraryFilter::setSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_search)
        return;
    m_search = trimmed;
    invalidateFilter();
}

bool CFBDLibraryFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!sourceParent.isValid() || m_search.isEmpty())
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return row.data(Qt::DisplayRole).toString().contains(m_search, Qt::CaseInsensitive)
            || row.data(CFBDLibraryModel::TypeNameRole)
                       .toString()
                       .contains(m_search, Qt::CaseInsensitive);
}

bool CFBDLibraryFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.parent().isValid())
        return left.row() < right.row();
    return QSortFilterProxyModel::lessThan(left, right);
}
