#include "panels/cfbdblocklist.h"

#include "canvas/cfbddiagramscene.h"
#include "panels/cfbdlibrarymodel.h"

#include <QtCore/qmimedata.h>

CFBDBlockList::CFBDBlockList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("blockList"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void CFBDBlockList::setSource(QAbstractItemModel *model)
{
    m_source = model;
    connect(model, &QAbstractItemModel::rowsInserted, this, &CFBDBlockList::inserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CFBDBlockList::removed);
    connect(model, &QAbstractItemModel::dataChanged, this, &CFBDBlockList::changed);
    // Whatever moves rows about is rare here: the items are made again.
    auto again = [this] { refill(); };
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::rowsMoved, this, again);
    connect(model, &QAbstractItemModel::layoutChanged, this, again);
    refill();
}

void CFBDBlockList::setRoot(const QModelIndex &root)
{
    if (root == m_root)
        return;
    m_root = root;
    refill();
}

void CFBDBlockList::fill(QListWidgetItem *item, int row) const
{
    const QModelIndex index = m_source->index(row, 0, m_root);
    item->setText(index.data(Qt::DisplayRole).toString());
    item->setToolTip(index.data(Qt::ToolTipRole).toString());
    item->setData(CFBDLibraryModel::TypeNameRole, index.data(CFBDLibraryModel::TypeNameRole));
}

void CFBDBlockList::refill()
{
    clear();
    if (m_source && m_root.isValid())
        inserted(m_root, 0, m_source->rowCount(m_root) - 1);
}

void CFBDBlockList::inserted(const QModelIndex &parent, int first, int last)
{
    if (!m_root.isValid() || parent != m_root)
        return;
    for (int row = first; row <= last; ++row) {
        auto *item = new QListWidgetItem;
        fill(item, row);
        insertItem(row, item);
    }
}

void CFBDBlockList::removed(const QModelIndex &parent, int first, int last)
{
    if (!m_root.isValid() || parent != m_root)
        return;
    for (int row = last; row >= first; --row)
        delete takeItem(row);
}

void CFBDBlockList::changed(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!m_root.isValid() || topLeft.parent() != m_root)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        fill(item(row), row);
}

QString CFBDBlockList::typeNameOf(const QListWidgetItem *item)
{
    return item ? item->data(CFBDLibraryModel::TypeNameRole).toString() : QString();
}

QStringList CFBDBlockList::mimeTypes() const
{
    return {CFBDDiagramScene::blockMimeType()};
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
QMimeData *CFBDBlockList::mimeData(const QList<QListWidgetItem *> &items) const
#else
QMimeData *CFBDBlockList::mimeData(const QList<QListWidgetItem *> items) const
#endif
{
    return items.isEmpty() ? nullptr : CFBDLibraryModel::mimeDataFor(typeNameOf(items.first()));
}
