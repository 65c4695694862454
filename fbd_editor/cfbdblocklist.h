#ifndef CFBDBLOCKLIST_H
#define CFBDBLOCKLIST_H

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
    static QString typeNameOf(const QListWidgetItem *item);

protected:
    QStringList mimeTypes() const override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
#else
    QMimeData *mimeData(const QList<QListWidgetItem *> items) const override;
#endif
};

#endif // CFBDBLOCKLIST_H
