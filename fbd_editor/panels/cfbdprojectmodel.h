#ifndef CFBDPROJECTMODEL_H
#define CFBDPROJECTMODEL_H

#include "document/cfbdproject.h"
#include "fbd_editor_global.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qvector.h>

class CFBDDiagramModel;

// The open project file as a tree: a POUs group with each POU (name, type,
// languages) and under it its bodies (its own, its actions' and its
// transitions'), and a Data types group. The body on the canvas and its POU
// are in bold. It follows the document's project (diagram().project) after
// every change: going to another body of the same file only moves the bold
// rows; a file of another shape, or none, resets the tree. A named diagram
// not yet saved as a project file shows as the one POU it will be saved as.
// A POU's name is edited in place; the model only asks for the rename
// (pouRenameAsked), which the editor makes or refuses.
class FBD_EDITOR_EXPORT CFBDProjectModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, TypeColumn, LanguageColumn, ColumnCount };
    // On a body's row and on a POU's row (its own body): the index into
    // CFBDProject::bodies(); nothing on the other rows.
    enum { BodyRole = Qt::UserRole + 1 };

    explicit CFBDProjectModel(const CFBDDiagramModel *document, QObject *parent = nullptr);

    // -1 without a tree.
    int currentBody() const { return m_current; }
    // The row of a body itself (not its POU's row); invalid when there is none.
    QModelIndex indexOfBody(int body) const;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // On a POU's name: asks for the rename and answers false, as the tree
    // follows the project once the rename is made.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Whether the row is a POU's name that may be renamed.
    bool isRenamable(const QModelIndex &index) const;

signals:
    void pouRenameAsked(const QString &from, const QString &to);
    // Another body is on the canvas, or another project in the tree.
    void currentBodyChanged(int body);

private:
    // One row of the tree. Rows are numbered in the order they are made;
    // an index's internal id is its node's number.
    struct Node
    {
        enum Kind { PouGroup, TypeGroup, Pou, Body, DataType };
        Kind kind;
        int parent; // -1 at the top
        int row;
        // Into pous(), bodies() or dataTypes(), by kind.
        int item;
        QVector<int> children;
    };

    // The rows the tree has, apart from which body is bold.
    struct Shape
    {
        QVector<CFBDProject::Pou> pous;
        QVector<CFBDProject::Body> bodies;
        QStringList dataTypes;
    };

    void follow();
    void build();
    bool sameShape(const Shape &other, bool shown) const;
    QModelIndex indexOfNode(int node, int column = 0) const;
    QVariant text(const Node &node, int column) const;

    const CFBDDiagramModel *m_document;
    CFBDProject m_project;
    QVector<CFBDProject::Pou> m_pous;
    QVector<CFBDProject::Body> m_bodies;
    QStringList m_dataTypes;
    // Whether there is a tree at all: a project, or a named diagram that
    // is not one yet.
    bool m_shown = false;
    QVector<Node> m_nodes;
    QVector<int> m_top;
    // The node of each body, and each POU's own body.
    QVector<int> m_bodyNode;
    QVector<int> m_pouBody;
    int m_current = -1;
};

#endif // CFBDPROJECTMODEL_H
