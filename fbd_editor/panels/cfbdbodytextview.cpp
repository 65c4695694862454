#include "panels/cfbdbodytextview.h"

#include "panels/cfbdsthighlighter.h"

#include <QtGui/qfontdatabase.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qplaintextedit.h>
#include <QtWidgets/qtoolbutton.h>

CFBDBodyTextView::CFBDBodyTextView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bodyTextView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Owned by its parent layout at once, so a failure further on leaks nothing.
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    top->setContentsMargins(4, 2, 4, 2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("bodyTextTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    top->addWidget(m_title, 1);
    auto *back = new QToolButton(this);
    back->setObjectName(QStringLiteral("bodyTextBack"));
    back->setText(tr("Back to Diagram"));
    top->addWidget(back);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("bodyText"));
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    new CFBDStHighlighter(m_text->document(), m_text->palette());
    layout->addWidget(m_text, 1);
    connect(back, &QToolButton::clicked, this, &CFBDBodyTextView::closeRequested);
}

void CFBDBodyTextView::showText(const QString &title, const QString &text)
{
    m_titleText = title;
    m_title->setText(tr("%1 (read-only)").arg(title));
    m_text->setPlainText(text);
}

QString CFBDBodyTextView::title() const
{
    return m_titleText;
}
