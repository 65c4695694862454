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
    for (CFBDVariable::Section section : CFBDVariableModel::sections())
        m_section->addItem(CFBDVariableModel::sectionName(section), int(section));
    m_section->setCurrentIndex(3);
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

void CFBDVariablePanel::removeVariable()
{
    const QModelIndex current = m_tree->currentIndex();
    if (current.isValid())
        m_model->removeRows(current.row(), 1);
}
