#ifndef CFBDTYPEDELEGATE_H
#define CFBDTYPEDELEGATE_H

#include <QtWidgets/qstyleditemdelegate.h>

#include <functional>

// The editor of the Type column of the Variables panel: a combo box of the
// types a declaration may choose, typed into as well as picked from, so a
// long list stays quick to use. What is typed is still only a request: the
// model refuses a name that is no type of the project.
class CFBDTypeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // choices is asked each time a cell opens: the project's types change.
    explicit CFBDTypeDelegate(std::function<QStringList()> choices, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    std::function<QStringList()> m_choices;
};

#endif // CFBDTYPEDELEGATE_H
