#include "panels/cfbdlibrarypanel.h"

#include "panels/cfbdblocklist.h"
#include "rules/cfbdblocklibrary.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>

CFBDLibraryPanel::CFBDLibraryPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("blockPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("blockCategoryBox"));
    m_category->addItem(tr("All Blocks"));
    m_category->addItems(CFBDBlockLibrary::categories());
    layout->addWidget(m_category);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("blockSearchField"));
    m_search->setPlaceholderText(tr("Search blocks"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);
    m_list = new CFBDBlockList(this);
    layout->addWidget(m_list, 1);

    connect(m_category, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CFBDLibraryPanel::refill);
    connect(m_search, &QLineEdit::textChanged, this, &CFBDLibraryPanel::filter);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        emit placeRequested(CFBDBlockList::typeNameOf(item));
    });
    m_list->installEventFilter(this);
    m_search->installEventFilter(this);
}

void CFBDLibraryPanel::setAvailable(bool available)
{
    m_available = available;
    refill();
}

void CFBDLibraryPanel::setProjectTypes(const QVector<CFBDBlockType> &types)
{
    m_list->setProjectTypes(types);
    refill();
}

void CFBDLibraryPanel::refill()
{
    if (!m_available) {
        m_list->clear();
        return;
    }
    const int index = m_category->currentIndex();
    m_list->showCategory(index <= 0 ? QString() : m_category->currentText());
    filter();
}

void CFBDLibraryPanel::filter()
{
    const QString text = m_search->text().trimmed();
    QListWidgetItem *firstShown = nullptr;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const bool shown = text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive)
                || CFBDBlockList::typeNameOf(item).contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    if (!text.isEmpty() && firstShown)
        m_list->setCurrentItem(firstShown);
}

bool CFBDLibraryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QListWidgetItem *item = m_list->currentItem();
            if (item && !item->isHidden()) {
                emit placeRequested(CFBDBlockList::typeNameOf(item));
                return true;
            }
        } else if (watched == m_search && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            // From the search field straight into the matches.
            m_list->setFocus();
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}
