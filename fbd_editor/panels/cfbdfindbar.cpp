#include "panels/cfbdfindbar.h"

#include "document/cfbddiagrammodel.h"
#include "document/cfbddiagramsearch.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qtoolbutton.h>

#include <algorithm>
#include <utility>

CFBDFindBar::CFBDFindBar(const CFBDDiagramModel *document, Bodies bodies, QWidget *parent)
    : QWidget(parent), m_document(document), m_bodies(std::move(bodies))
{
    setObjectName(QStringLiteral("findBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(tr("Find:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("findField"));
    m_field->setPlaceholderText(tr("Name, type, comment or literal"));
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    label->setBuddy(m_field);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("findCount"));

    m_next = new QAction(tr("Find &Next"), this);
    m_next->setObjectName(QStringLiteral("actionFindNext"));
    m_next->setShortcut(QKeySequence(Qt::Key_F3));
    m_previous = new QAction(tr("Find &Previous"), this);
    m_previous->setObjectName(QStringLiteral("actionFindPrevious"));
    m_previous->setShortcut(QKeySequence(QStringLiteral("Shift+F3")));
    for (QAction *step : {m_next, m_previous})
        step->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_next, &QAction::triggered, this, [this] { find(1); });
    connect(m_previous, &QAction::triggered, this, [this] { find(-1); });

    auto *previous = new QToolButton(this);
    previous->setDefaultAction(m_previous);
    previous->setText(tr("Previous"));
    auto *next = new QToolButton(this);
    next->setDefaultAction(m_next);
    next->setText(tr("Next"));
    auto *shut = new QToolButton(this);
    shut->setObjectName(QStringLiteral("findClose"));
    shut->setText(tr("Close"));
    shut->setAutoRaise(true);
    connect(shut, &QToolButton::clicked, this, &CFBDFindBar::close);

    m_replaceRow = new QWidget(this);
    auto *replaceLayout = new QHBoxLayout(m_replaceRow);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    auto *replaceLabel = new QLabel(tr("Replace with:"), m_replaceRow);
    m_replaceField = new QLineEdit(m_replaceRow);
    m_replaceField->setObjectName(QStringLiteral("replaceField"));
    m_replaceField->installEventFilter(this);
    replaceLabel->setBuddy(m_replaceField);
    auto *replaceAll = new QToolButton(m_replaceRow);
    replaceAll->setObjectName(QStringLiteral("replaceAllButton"));
    replaceAll->setText(tr("Replace &All"));
    connect(replaceAll, &QToolButton::clicked, this, &CFBDFindBar::replaceAll);
    replaceLayout->addWidget(replaceLabel);
    replaceLayout->addWidget(m_replaceField, 1);
    replaceLayout->addWidget(replaceAll);
    m_replaceRow->hide();

    layout->addWidget(label);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_count);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_replaceRow, 1);
    layout->addWidget(shut);

    // Found as typed: from the top of the sheet each time the text changes.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        m_shownBody = -1;
        m_shown = -1;
        find(1);
    });
}

void CFBDFindBar::activateReplace()
{
    m_replaceRow->show();
    activate();
}

void CFBDFindBar::replaceAll()
{
    const QString text = m_field->text().trimmed();
    if (!text.isEmpty())
        emit replaceWanted(text, m_replaceField->text().trimmed());
}

void CFBDFindBar::activate()
{
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

bool CFBDFindBar::find(int step)
{
    const QVector<CFBDDiagram> bodies
            = m_bodies ? m_bodies() : QVector<CFBDDiagram> {m_document->diagram()};
    QVector<std::pair<int, qint64>> found;
    for (const CFBDDiagram &body : bodies) {
        for (qint64 id : CFBDDiagramSearch::matches(body, m_field->text()))
            found.append({body.body, id});
    }
    if (found.isEmpty()) {
        m_shown = -1;
        m_count->setText(m_field->text().trimmed().isEmpty() ? QString() : tr("No match"));
        return false;
    }
    const int count = int(found.size());
    int index = int(found.indexOf({m_shownBody, m_shown}));
    if (index >= 0) {
        index = (index + step + count) % count;
    } else {
        // Nothing shown yet: Next starts at the open body's first find,
        // Previous at its last; the first or last of all when it has none.
        const int open = m_document->diagram().body;
        const auto inOpen
                = [open](const std::pair<int, qint64> &each) { return each.first == open; };
        if (step > 0) {
            index = int(std::find_if(found.cbegin(), found.cend(), inOpen) - found.cbegin());
            index = index < count ? index : 0;
        } else {
            const auto last = std::find_if(found.crbegin(), found.crend(), inOpen);
            index = last == found.crend() ? count - 1 : int(found.crend() - last) - 1;
        }
    }
    m_shownBody = found.at(index).first;
    m_shown = found.at(index).second;
    m_count->setText(tr("%1 of %2").arg(index + 1).arg(count));
    emit elementWanted(m_shownBody, m_shown);
    return true;
}

QList<QAction *> CFBDFindBar::stepActions() const
{
    return {m_next, m_previous};
}

bool CFBDFindBar::eventFilter(QObject *watched, QEvent *event)
{
    const bool field = watched == m_field || watched == m_replaceField;
    if (field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return finds in the find field and replaces in the other.
            if (watched == m_replaceField)
                replaceAll();
            else
                find(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFBDFindBar::close()
{
    hide();
    m_replaceRow->hide();
    emit closed();
}
