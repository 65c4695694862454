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
    // The text on a line of its own: beside the buttons a narrow canvas
    // would leave it no room.
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setSpacing(2);
    rows->addWidget(m_text);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_differences, 1);
    rows->addLayout(layout);
    const auto button = [this, layout](const char *name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        // Reached with Tab; a click leaves the keyboard on the canvas.
        made->setFocusPolicy(Qt::TabFocus);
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
