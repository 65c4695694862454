#include "panels/cfbdwhereusedlist.h"

#include <QtWidgets/qheaderview.h>

CFBDWhereUsedList::CFBDWhereUsedList(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("whereUsedList"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setHeaderLabels({tr("Body"), tr("Use")});
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const int row = indexOfTopLevelItem(item);
        if (row >= 0 && row < m_uses.size())
            emit useActivated(m_uses.at(row));
    });
}

void CFBDWhereUsedList::setUses(const QString &name, const QVector<CFBDUse> &uses)
{
    m_name = name;
    m_uses = uses;
    clear();
    for (const CFBDUse &use : uses) {
        auto *item = new QTreeWidgetItem(this);
        item->setText(0, use.bodyTitle.isEmpty() ? tr("Configuration") : use.bodyTitle);
        item->setText(1, use.text);
    }
    resizeColumnToContents(0);
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}
