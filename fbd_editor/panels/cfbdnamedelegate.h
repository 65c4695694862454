#ifndef CFBDNAMEDELEGATE_H
#define CFBDNAMEDELEGATE_H

#include <QtCore/qstringlist.h>
#include <QtWidgets/qstyleditemdelegate.h>

// The editor of a name in the property panel: a line edit that, for a
// variable on the canvas, completes from the POU's declared names.
class CFBDNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CFBDNameDelegate(QObject *parent = nullptr);

    void setCompletions(const QStringList &names) { m_names = names; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QStringList m_names;
};

#endif // CFBDNAMEDELEGATE_H
