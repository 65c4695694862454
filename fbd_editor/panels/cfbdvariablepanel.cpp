#include "panels/cfbdvariablepanel.h"

#include "panels/cfbdtypedelegate.h"
#include "panels/cfbdvariablemodel.h"

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>

CFBDVariablePanel::CFBDVariablePanel(CFBDDiagramEditor *editor, QWidget *parent)
    : QWidget(parent), m_model(new CFBDVariableModel(editor, this))
{
    setObjectName(QStringLiteral("variablePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // Owned by the panel's layout from the start, so a failure below
    // cannot leave it behind.
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    m_section = new QComboBox(this);
    m_section->setObjectName(QStringLiteral("variableSectionBox"));
    fillSections();
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("addVariableButton"));
    m_add->setText(tr("Add"));
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("removeVariableButton"));
    m_remove->setText(tr("Remove"));
    row->addWidget(m_section, 1);
    row->addWidget(m_add);
    row->addWidget(m_remove);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("variableTree"));
    m_tree->setModel(m_model);
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_tree->setItemDelegateForColumn(
            CFBDVariableModel::TypeColumn,
            new CFBDTypeDelegate([this] { return m_model->typeChoices(); }, m_tree));
    layout->addWidget(m_tree, 1);

    connect(m_add, &QToolButton::clicked, this, [this] {
        m_model->addVariable(CFBDVariable::Section(m_section->currentData().toInt()));
    });
    connect(m_remove, &QToolButton::clicked, this, &CFBDVariablePanel::removeVariable);
    // Another POU may take other sections.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CFBDVariablePanel::fillSections);
    connect(m_model, &CFBDVariableModel::editableChanged, this, &CFBDVariablePanel::setEditable);
    setEditable(m_model->isEditable());
}

void CFBDVariablePanel::setEditable(bool editable)
{
    const QString why = tr("Editing needs edit permission");
    for (QWidget *control : {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_remove),
                             static_cast<QWidget *>(m_section)})
        control->setEnabled(editable);
    m_add->setToolTip(editable ? tr("Declare a new variable in the chosen section") : why);
    m_remove->setToolTip(editable ? tr("Remove the selected declaration") : why);
    m_section->setToolTip(editable ? QString() : why);
}

void CFBDVariablePanel::fillSections()
{
    const QVector<CFBDVariable::Section> offered = m_model->offeredSections();
    const QVariant chosen = m_section->currentData();
    bool same = m_section->count() == offered.size();
    for (int i = 0; same && i < offered.size(); ++i)
        same = m_section->itemData(i).toInt() == int(offered.at(i));
    if (same)
        return;
    m_section->clear();
    for (CFBDVariable::Section section : offered)
        m_section->addItem(CFBDVariableModel::sectionName(section), int(section));
    const int kept = chosen.isValid() ? m_section->findData(chosen) : -1;
    m_section->setCurrentIndex(kept >= 0 ? kept : m_section->findData(int(CFBDVariable::Local)));
}

void CFBDVariablePanel::removeVariable()
{
    const QModelIndex current = m_tree->currentIndex();
    if (current.isValid())
        m_model->removeRows(current.row(), 1);
}
