#include "panels/cfbdprojectpanel.h"

#include "panels/cfbdprojectmodel.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qmenu.h>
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
    // A double-click opens a body; the name opens for typing on F2 or a
    // second, slower click.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_tree->installEventFilter(this);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CFBDProjectPanel::showMenu);
    layout->addWidget(m_tree);
    // After the edit closes: the rename resets the tree under the editor.
    connect(m_model, &CFBDProjectModel::pouRenameAsked, this, &CFBDProjectPanel::pouRenameAsked,
            Qt::QueuedConnection);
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

bool CFBDProjectPanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if (watched != m_tree || (!shortcut && event->type() != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QModelIndex name = m_tree->currentIndex().siblingAtColumn(CFBDProjectModel::NameColumn);
    // F2 on a POU renames the POU, not the canvas's selection.
    if (key->key() != Qt::Key_F2 || key->modifiers() != Qt::NoModifier
        || !m_model->isRenamable(name))
        return QWidget::eventFilter(watched, event);
    event->accept();
    if (!shortcut)
        m_tree->edit(name);
    return true;
}

void CFBDProjectPanel::showMenu(const QPoint &at)
{
    const QModelIndex index = m_tree->indexAt(at).siblingAtColumn(CFBDProjectModel::NameColumn);
    if (!m_model->isRenamable(index))
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("projectMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPersistentModelIndex row(index);
    QAction *rename = menu->addAction(tr("&Rename"), this, [this, row] {
        if (row.isValid()) {
            m_tree->setCurrentIndex(row);
            m_tree->edit(row);
        }
    });
    rename->setObjectName(QStringLiteral("renamePouAction"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    menu->popup(m_tree->viewport()->mapToGlobal(at));
}
