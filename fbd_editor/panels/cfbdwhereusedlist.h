#ifndef CFBDWHEREUSEDLIST_H
#define CFBDWHEREUSEDLIST_H

#include "fbd_editor_global.h"
#include "refactor/cfbduse.h"

#include <QtCore/qvector.h>
#include <QtWidgets/qtreewidget.h>

// The Where Used list: one row for each place a name is declared or used,
// its body and what it says there. Activating a row (double-click, Return)
// hands the place to the window, which opens the body and selects the
// element.
class FBD_EDITOR_EXPORT CFBDWhereUsedList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CFBDWhereUsedList(QWidget *parent = nullptr);

    void setUses(const QString &name, const QVector<CFBDUse> &uses);
    QString name() const { return m_name; }

signals:
    void useActivated(const CFBDUse &use);

private:
    QString m_name;
    QVector<CFBDUse> m_uses;
};

#endif // CFBDWHEREUSEDLIST_H
