#include "window/cfbdrecoverybar.h"

#include "window/cfbdtextlabel.h"

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qpushbutton.h>

CFBDRecoveryBar::CFBDRecoveryBar(QWidget *parent)
    : QFrame(parent), m_text(new CFBDTextLabel(this)), m_differences(new CFBDTextLabel(this))
{
    setObjectName(QStringLiteral("recoveryBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_text->setObjectName(QStringLiteral("recoveryText"));
    m_differences->setObjectName(QStringLiteral("recoveryDifferences"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_text, 2);
    layout->addWidget(m_differences, 2);
    const auto button = [this, layout](const char *name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        // The keyboard stays on the canvas; the bar is answered by clicking.
        made->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(made);
        return made;
    };
    connect(button("recoveryRestore", tr("Restore")), &QPushButton::clicked, this,
            &CFBDRecoveryBar::restoreClicked);
    connect(button("recoveryDiscard", tr("Discard")), &QPushButton::clicked, this,
            &CFBDRecoveryBar::discardClicked);
    connect(button("recoveryShowDifferences", tr("Show Differences")), &QPushButton::clicked, this,
            &CFBDRecoveryBar::differencesClicked);
    hide();
}

void CFBDRecoveryBar::offer(const QString &text)
{
    m_offer = text;
    m_text->setText(text);
    m_text->setToolTip(text);
    m_differences->clear();
    m_differences->setToolTip(QString());
    show();
}

void CFBDRecoveryBar::showDifferences(const QString &summary)
{
    m_differences->setText(summary);
    m_differences->setToolTip(summary);
}

QString CFBDRecoveryBar::text() const
{
    return m_offer;
}
