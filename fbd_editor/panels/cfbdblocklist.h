#ifndef CFBDBLOCKLIST_H
#define CFBDBLOCKLIST_H

#include "document/cfbdblocktype.h"

#include <QtWidgets/qlistwidget.h>

// The block library's list: one category's entries, dragged out as their
// type name.
class CFBDBlockList : public QListWidget
{
    Q_OBJECT

public:
    explicit CFBDBlockList(QWidget *parent = nullptr);

    // Empty for all categories.
    void showCategory(const QString &category);
    // The open project's functions and function blocks, listed with all
    // categories until the next showCategory().
    void setProjectTypes(const QVector<CFBDBlockType> &types) { m_projectTypes = types; }
    static QString typeNameOf(const QListWidgetItem *item);

protected:
    QStringList mimeTypes() const override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
#else
    QMimeData *mimeData(const QList<QListWidgetItem *> items) const override;
#endif

private:
    QVector<CFBDBlockType> m_projectTypes;
};

#endif // CFBDBLOCKLIST_H
