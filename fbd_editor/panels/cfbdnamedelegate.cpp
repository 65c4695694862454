#include "panels/cfbdnamedelegate.h"

#include <QtWidgets/qcompleter.h>
#include <QtWidgets/qlineedit.h>

CFBDNameDelegate::CFBDNameDelegate(QObject *parent) : QStyledItemDelegate(parent) { }

QWidget *CFBDNameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && !m_names.isEmpty()) {
        auto *completer = new QCompleter(m_names, line);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        line->setCompleter(completer);
    }
    return editor;
}
