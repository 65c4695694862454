#include "panels/cfbdvariablepanel.h"

#include "panels/cfbdtypedelegate.h"
#include "panels/cfbdvariablemodel.h"

#include <QtCore/qcoreevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>

namespace {

// What a made page measured, for the pages not made yet.
struct MadeSizes
{
    QString key;
    QSize hint;
    QSize minimum;
};

MadeSizes &madeSizes()
{
    static MadeSizes sizes;
    return sizes;
}

} // namespace

CFBDVariablePanel::CFBDVariablePanel(CFBDDiagramEditor *editor, QWidget *parent)
    : QWidget(parent), m_model(new CFBDVariableModel(editor, this))
{
    setObjectName(QStringLiteral("variablePage"));
    // Made at once when no page has measured its sizes for this look yet.
    const MadeSizes &made = madeSizes();
    if (made.key.isEmpty() || made.key != sizeKey()) {
        build();
        return;
    }
    m_madeHint = made.hint;
    m_madeMinimum = made.minimum;
}

QString CFBDVariablePanel::sizeKey() const
{
    // What the made page's sizes follow: its font, style and texts.
    QStringList parts {font().key(), QLatin1String(style()->metaObject()->className()),
                       QString::number(reinterpret_cast<quintptr>(style()), 16), tr("Add"),
                       tr("Remove")};
    for (CFBDVariable::Section section : CFBDVariableModel::sections(QString()))
        parts.append(CFBDVariableModel::sectionName(section));
    return parts.join(QLatin1Char('\n'));
}

QTreeView *CFBDVariablePanel::tree()
{
    build();
    return m_tree;
}

void CFBDVariablePanel::addListAction(QAction *action)
{
    m_listActions.append(action);
    if (m_tree) {
        m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_tree->addAction(action);
    }
}

QSize CFBDVariablePanel::sizeHint() const
{
    if (!m_tree)
        return m_madeHint;
    return QWidget::sizeHint();
}

QSize CFBDVariablePanel::minimumSizeHint() const
{
    if (!m_tree)
        return m_madeMinimum;
    const QSize minimum = QWidget::minimumSizeHint();
    // Measured once polished, as it is shown, and again after a change of
    // its look.
    if (!m_measured && testAttribute(Qt::WA_WState_Polished)) {
        m_measured = true;
        MadeSizes &sizes = madeSizes();
        sizes.key = sizeKey();
        sizes.hint = QWidget::sizeHint();
        sizes.minimum = minimum;
    }
    return minimum;
}

void CFBDVariablePanel::showEvent(QShowEvent *event)
{
    build();
    QWidget::showEvent(event);
}

void CFBDVariablePanel::changeEvent(QEvent *event)
{
    // Sizes measured for another look do not hold for this one.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::LanguageChange) {
        m_measured = false;
        build();
    }
    QWidget::changeEvent(event);
}

void CFBDVariablePanel::build()
{
    if (m_tree)
        return;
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

    auto *tree = new QTreeView(this);
    tree->setObjectName(QStringLiteral("variableTree"));
    tree->setModel(m_model);
    tree->setRootIsDecorated(false);
    tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::SelectedClicked);
    tree->setItemDelegateForColumn(
            CFBDVariableModel::TypeColumn,
            new CFBDTypeDelegate([this] { return m_model->typeChoices(); }, tree));
    if (!m_listActions.isEmpty()) {
        tree->setContextMenuPolicy(Qt::ActionsContextMenu);
        tree->addActions(m_listActions);
    }
    layout->addWidget(tree, 1);
    m_tree = tree;

    connect(m_add, &QToolButton::clicked, this, [this] {
        m_model->addVariable(CFBDVariable::Section(m_section->currentData().toInt()));
    });
    connect(m_remove, &QToolButton::clicked, this, &CFBDVariablePanel::removeVariable);
    // Another POU may take other sections.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CFBDVariablePanel::fillSections);
    connect(m_model, &CFBDVariableModel::editableChanged, this, &CFBDVariablePanel::setEditable);
    setEditable(m_model->isEditable());
    // Made on show: shown and laid out now, not on the next turn of the
    // event loop.
    if (isVisible()) {
        for (QWidget *child : {static_cast<QWidget *>(m_section), static_cast<QWidget *>(m_add),
                               static_cast<QWidget *>(m_remove), static_cast<QWidget *>(m_tree)})
            child->show();
        layout->activate();
    }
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
