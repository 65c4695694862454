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
        // Enter while the completions are open reaches the line past the
        // filter that commits on Enter: it commits here all the same, the
        // first time.
        auto *self = const_cast<CFBDNameDelegate *>(this);
        connect(line, &QLineEdit::returnPressed, self, [self, line] {
            emit self->commitData(line);
            emit self->closeEditor(line);
        });
    }
    return editor;
}
