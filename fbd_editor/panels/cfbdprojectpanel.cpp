#include "panels/cfbdprojectpanel.h"

#include "panels/cfbdprojectmodel.h"

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qtreeview.h>

CFBDProjectPanel::CFBDProjectPanel(const CFBDDiagramModel *document, QWidget *parent)
    : QWidget(parent), m_model(new CFBDProjectModel(document, this))
{
    setObjectName(QStringLiteral("projectPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("projectTree"));
    m_tree->setModel(m_model);
    // Every column as wide as its longest entry, names never elided; a
    // narrow dock scrolls sideways.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setIndentation(12);
    m_tree->setRootIsDecorated(true);
    layout->addWidget(m_tree);
    connect(m_model, &CFBDProjectModel::currentBodyChanged, this, &CFBDProjectPanel::showCurrent);
    // Made after a project was opened, it shows it as it would have.
    if (m_model->currentBody() >= 0)
        showCurrent(m_model->currentBody());
    connect(m_tree, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const QVariant body = index.siblingAtColumn(CFBDProjectModel::NameColumn)
                                      .data(CFBDProjectModel::BodyRole);
        if (body.isValid())
            emit bodyActivated(body.toInt());
    });
}

void CFBDProjectPanel::showCurrent(int body)
{
    m_tree->expandAll();
    const QModelIndex current = m_model->indexOfBody(body);
    if (current.isValid())
        m_tree->setCurrentIndex(current);
}
