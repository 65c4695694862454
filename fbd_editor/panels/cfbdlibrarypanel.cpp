#include "panels/cfbdlibrarypanel.h"

#include "panels/cfbdblocklist.h"
#include "panels/cfbdlibraryfilter.h"
#include "panels/cfbdlibrarymodel.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>

CFBDLibraryPanel::CFBDLibraryPanel(const CFBDDiagramModel *document, QWidget *parent)
    : QWidget(parent), m_model(new CFBDLibraryModel(document, this)),
      m_filter(new CFBDLibraryFilter(this))
{
    setObjectName(QStringLiteral("blockPage"));
    m_filter->setSourceModel(m_model);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("blockCategoryBox"));
    // The library's top rows: All Blocks, then the categories.
    m_category->setModel(m_model);
    layout->addWidget(m_category);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("blockSearchField"));
    m_search->setPlaceholderText(tr("Search blocks"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);
    m_list = new CFBDBlockList(this);
    m_list->setSource(m_filter);
    layout->addWidget(m_list, 1);

    connect(m_category, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CFBDLibraryPanel::showCategory);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &CFBDLibraryPanel::showCategory);
    connect(m_search, &QLineEdit::textChanged, this, &CFBDLibraryPanel::search);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        emit placeRequested(CFBDBlockList::typeNameOf(item));
    });
    m_list->installEventFilter(this);
    m_search->installEventFilter(this);
}

void CFBDLibraryPanel::setAvailable(bool available)
{
    m_available = available;
    showCategory();
}

void CFBDLibraryPanel::showCategory()
{
    const int category = qMax(0, m_category->currentIndex());
    m_list->setRoot(m_available ? m_filter->index(category, 0) : QModelIndex());
    search(m_search->text());
}

void CFBDLibraryPanel::search(const QString &text)
{
    m_filter->setSearch(text);
    if (!m_filter->search().isEmpty() && m_list->count() > 0)
        m_list->setCurrentRow(0);
}

bool CFBDLibraryPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QListWidgetItem *item = m_list->currentItem();
            if (item) {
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
