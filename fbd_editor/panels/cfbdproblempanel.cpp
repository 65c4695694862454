#include "panels/cfbdproblempanel.h"

#include "panels/cfbdproblemmodel.h"

#include <QtWidgets/qheaderview.h>

CFBDProblemPanel::CFBDProblemPanel(CFBDProblemModel *model, QWidget *parent)
    : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("problemList"));
    setModel(m_model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(CFBDProblemModel::TextColumn, QHeaderView::Stretch);
    // Single click too: a problem is there to be looked at.
    connect(this, &QTreeView::clicked, this, &CFBDProblemPanel::want);
    connect(this, &QTreeView::activated, this, &CFBDProblemPanel::want);
    connect(m_model, &CFBDProblemModel::problemsChanged, this,
            [this] { resizeColumnToContents(CFBDProblemModel::SeverityColumn); });
    resizeColumnToContents(CFBDProblemModel::SeverityColumn);
}

void CFBDProblemPanel::want(const QModelIndex &index)
{
    const qint64 id = index.data(CFBDProblemModel::ElementIdRole).toLongLong();
    if (id >= 0)
        emit elementWanted(id);
}
