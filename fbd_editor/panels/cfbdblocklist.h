#ifndef CFBDBLOCKLIST_H
#define CFBDBLOCKLIST_H

#include <QtCore/qabstractitemmodel.h>
#include <QtWidgets/qlistwidget.h>

// The block library's list: the rows of one category of the library model
// (through its search filter), dragged out as their type name. The host's
// contract finds it as a QListWidget named blockList, so it is one, and its
// items follow the model row for row rather than being made by hand: each
// insert, removal or change of a row under the shown category becomes the
// same on the items.
class CFBDBlockList : public QListWidget
{
    Q_OBJECT

public:
    explicit CFBDBlockList(QWidget *parent = nullptr);

    // Follows the rows under root of model; an invalid root shows nothing.
    void setSource(QAbstractItemModel *model);
    void setRoot(const QModelIndex &root);
    static QString typeNameOf(const QListWidgetItem *item);

protected:
    QStringList mimeTypes() const override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
#else
    QMimeData *mimeData(const QList<QListWidgetItem *> items) const override;
#endif

private:
    void refill();
    void fill(QListWidgetItem *item, int row) const;
    void inserted(const QModelIndex &parent, int first, int last);
    void removed(const QModelIndex &parent, int first, int last);
    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QAbstractItemModel *m_source = nullptr;
    QPersistentModelIndex m_root;
};

#endif // CFBDBLOCKLIST_H
