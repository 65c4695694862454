#ifndef CFBDLIBRARYMODEL_H
#define CFBDLIBRARYMODEL_H

#include "document/cfbdblocktype.h"
#include "fbd_editor_global.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

class CFBDDiagramModel;

// What can be placed, as a tree of one column: at the top All Blocks, then
// the library's categories, under each its block types (and the two
// variables) in the library's order, and last Elements, every kind that is
// not a block (variables, connector and continuation, comment, jump, label,
// return). All Blocks also lists the open project's own functions and
// function blocks, which follow the document's project. A row drags out as
// its type name, which the canvas takes as a drop.
class FBD_EDITOR_EXPORT CFBDLibraryModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // On a block type's row: the name the editor places it by.
    enum { TypeNameRole = Qt::UserRole + 1 };

    explicit CFBDLibraryModel(const CFBDDiagramModel *document, QObject *parent = nullptr);

    // The drag of a block type out of any view of the library.
    static QMimeData *mimeDataFor(const QString &typeName);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    void followProject();
    const CFBDBlockType *typeAt(const QModelIndex &index) const;

    QStringList m_categories;
    QVector<QVector<const CFBDBlockType *>> m_blocks;
    QVector<CFBDBlockType> m_projectTypes;
    const CFBDDiagramModel *m_document;
};

#endif // CFBDLIBRARYMODEL_H
