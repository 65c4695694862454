#ifndef CFBDLIBRARYFILTER_H
#define CFBDLIBRARYFILTER_H

#include "fbd_editor_global.h"

#include <QtCore/qsortfilterproxymodel.h>

// The library as the search field narrows it: a block type stays when the
// text is in its shown name or its type name, in any case; the categories
// always stay, so that a view rooted at one keeps its place. Sorted, the
// types sort by name within their category and the categories keep the
// library's order.
class FBD_EDITOR_EXPORT CFBDLibraryFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CFBDLibraryFilter(QObject *parent = nullptr);

    // Trimmed; empty shows every type.
    void setSearch(const QString &text);
    QString search() const { return m_search; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_search;
};

#endif // CFBDLIBRARYFILTER_H
