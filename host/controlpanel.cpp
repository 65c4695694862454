#include "controlpanel.h"

#include <QtCore/qobject.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qformlayout.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qpushbutton.h>

ControlPanel::ControlPanel(QWidget *parent)
    : QWidget(parent), m_pHideMenu(new QCheckBox(tr("Hide menu"))), m_pBusinessType(new QLineEdit),
      m_pDefaultDiagram(new QLineEdit), m_pInit(new QPushButton(tr("Init"))),
      m_pEditPermission(new QCheckBox(tr("Edit permission"))), m_pMessage(new QLabel)
{
    m_pBusinessType->setPlaceholderText(tr("optional"));
    m_pDefaultDiagram->setPlaceholderText(tr("optional"));
    m_pInit->setToolTip(tr("Empty fields are left out: slotInit(type, diagram), slotInit(type) "
                           "or slotInit()"));
    m_pMessage->setWordWrap(true);
    m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *menuBox = new QGroupBox(tr("Menu"));
    auto *menuLayout = new QVBoxLayout(menuBox);
    menuLayout->addWidget(m_pHideMenu);

    auto *initBox = new QGroupBox(tr("Initialise"));
    auto *initLayout = new QFormLayout(initBox);
    initLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    initLayout->addRow(tr("Business type:"), m_pBusinessType);
    initLayout->addRow(tr("Default diagram:"), m_pDefaultDiagram);
    initLayout->addRow(m_pInit);

    auto *permissionBox = new QGroupBox(tr("Permission"));
    auto *permissionLayout = new QVBoxLayout(permissionBox);
    permissionLayout->addWidget(m_pEditPermission);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(menuBox);
    layout->addWidget(initBox);
    layout->addWidget(permissionBox);
    layout->addWidget(m_pMessage);
    layout->addStretch(1);

    connect(m_pHideMenu, &QCheckBox::toggled, this, &ControlPanel::hideMenuRequested);
    connect(m_pEditPermission, &QCheckBox::toggled, this, &ControlPanel::editPermissionRequested);
    connect(m_pInit, &QPushButton::clicked, this,
            [this]() { emit initRequested(m_pBusinessType->text(), m_pDefaultDiagram->text()); });
    connect(m_pDefaultDiagram, &QLineEdit::returnPressed, m_pInit, &QPushButton::click);
}

void ControlPanel::setCommandsEnabled(bool enabled)
{
    QWidget *const controls[]
            = {m_pHideMenu, m_pBusinessType, m_pDefaultDiagram, m_pInit, m_pEditPermission};
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

void ControlPanel::showMenuHidden(bool hidden)
{
    const QSignalBlocker blocker(m_pHideMenu);
    m_pHideMenu->setChecked(hidden);
}

void ControlPanel::showInit(const QString &businessType, const QString &defaultDiagram)
{
    m_pBusinessType->setText(businessType);
    m_pDefaultDiagram->setText(defaultDiagram);
}

void ControlPanel::showEditPermission(bool enabled)
{
    const QSignalBlocker blocker(m_pEditPermission);
    m_pEditPermission->setChecked(enabled);
}

void ControlPanel::showMessage(const QString &message)
{
    m_pMessage->setText(message);
}
