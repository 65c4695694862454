#include "panels/cfbdvariablepanel.h"

#include <QtCore/qset.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreewidget.h>

namespace {

const CFBDVariable::Section sections[]
        = {CFBDVariable::Input, CFBDVariable::Output,   CFBDVariable::InOut,
           CFBDVariable::Local, CFBDVariable::External, CFBDVariable::Temp};

} // namespace

CFBDVariablePanel::CFBDVariablePanel(QWidget *parent) : QWidget(parent)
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
    for (CFBDVariable::Section section : sections)
        m_section->addItem(sectionName(section), int(section));
    m_section->setCurrentIndex(3);
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("addVariableButton"));
    m_add->setText(tr("Add"));
    m_add->setToolTip(tr("Declare a new variable in the chosen section"));
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("removeVariableButton"));
    m_remove->setText(tr("Remove"));
    m_remove->setToolTip(tr("Remove the selected declaration"));
    row->addWidget(m_section, 1);
    row->addWidget(m_add);
    row->addWidget(m_remove);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("variableTree"));
    m_tree->setHeaderLabels(
            {tr("Section"), tr("Name"), tr("Type"), tr("Initial value"), tr("Comment")});
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked);
    layout->addWidget(m_tree, 1);

    connect(m_tree, &QTreeWidget::itemChanged, this, &CFBDVariablePanel::cellChanged);
    connect(m_add, &QToolButton::clicked, this, &CFBDVariablePanel::addVariable);
    connect(m_remove, &QToolButton::clicked, this, &CFBDVariablePanel::removeVariable);
    showVariables({}, false);
}

QString CFBDVariablePanel::sectionName(CFBDVariable::Section section)
{
    switch (section) {
    case CFBDVariable::Input:
        return tr("Input");
    case CFBDVariable::Output:
        return tr("Output");
    case CFBDVariable::InOut:
        return tr("In/out");
    case CFBDVariable::Local:
        return tr("Local");
    case CFBDVariable::External:
        return tr("External");
    case CFBDVariable::Temp:
        return tr("Temporary");
    }
    return QString();
}

void CFBDVariablePanel::showVariables(const QVector<CFBDVariable> &variables, bool editable)
{
    m_filling = true;
    m_variables = variables;
    m_tree->clear();
    for (int i = 0; i < variables.size(); ++i) {
        const CFBDVariable &variable = variables.at(i);
        auto *item = new QTreeWidgetItem(m_tree);
        item->setText(SectionColumn, sectionName(variable.section));
        item->setText(NameColumn, variable.name);
        item->setText(TypeColumn, variable.type);
        item->setText(InitialColumn, variable.initialValue);
        item->setText(CommentColumn, variable.comment);
        item->setData(0, Qt::UserRole, i);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
    }
    const QString why = tr("Editing needs edit permission");
    for (QWidget *control : {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_remove),
                             static_cast<QWidget *>(m_section)}) {
        control->setEnabled(editable);
        if (!editable)
            control->setToolTip(why);
    }
    if (editable) {
        m_add->setToolTip(tr("Declare a new variable in the chosen section"));
        m_remove->setToolTip(tr("Remove the selected declaration"));
        m_section->setToolTip(QString());
    }
    m_filling = false;
}

void CFBDVariablePanel::cellChanged(QTreeWidgetItem *item, int column)
{
    if (m_filling)
        return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= m_variables.size())
        return;
    QVector<CFBDVariable> edited = m_variables;
    CFBDVariable &variable = edited[index];
    const QString text = item->text(column).trimmed();
    switch (column) {
    case SectionColumn: {
        // Typed as the panel shows it ("Input", "In/out", ...), in any case.
        bool known = false;
        for (CFBDVariable::Section section : sections) {
            if (sectionName(section).compare(text, Qt::CaseInsensitive) == 0) {
                variable.section = section;
                known = true;
            }
        }
        if (!known) {
            const bool editable = item->flags() & Qt::ItemIsEditable;
            QTimer::singleShot(0, this, [this, editable] { showVariables(m_variables, editable); });
            return;
        }
        break;
    }
    case NameColumn:
        variable.name = text;
        break;
    case TypeColumn:
        variable.type = text;
        break;
    case InitialColumn:
        variable.initialValue = text;
        break;
    case CommentColumn:
        variable.comment = item->text(column);
        break;
    }
    emit variablesEdited(edited);
}

void CFBDVariablePanel::addVariable()
{
    QSet<QString> taken;
    for (const CFBDVariable &variable : qAsConst(m_variables))
        taken.insert(variable.name.toUpper());
    CFBDVariable variable;
    for (int n = 1;; ++n) {
        variable.name = QStringLiteral("Var%1").arg(n);
        if (!taken.contains(variable.name.toUpper()))
            break;
    }
    variable.section = CFBDVariable::Section(m_section->currentData().toInt());
    variable.type = QStringLiteral("BOOL");
    QVector<CFBDVariable> edited = m_variables;
    edited.append(variable);
    emit variablesEdited(edited);
}

void CFBDVariablePanel::removeVariable()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    QVector<CFBDVariable> edited = m_variables;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= edited.size())
        return;
    edited.remove(index);
    emit variablesEdited(edited);
}
