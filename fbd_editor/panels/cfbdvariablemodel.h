#ifndef CFBDVARIABLEMODEL_H
#define CFBDVARIABLEMODEL_H

#include "document/cfbdvariable.h"
#include "fbd_editor_global.h"
#include "panels/cfbdrowsmodel.h"

class CFBDDiagramEditor;

// The open POU's declarations as a table, one row each. It follows the
// document: a change of the declarations, by whatever means, changes only
// the rows it touched, and a new diagram resets the table. Under the edit
// permission the cells are editable, and an edit is offered to the editor
// as the whole new list, which it checks and makes one undo step; a refused
// edit leaves the document, and so the table, as it was. A type, a location
// or an initial value the declaration rules refuse is no edit either, and
// refused() says why; RETAIN and CONSTANT are check boxes.
class FBD_EDITOR_EXPORT CFBDVariableModel : public CFBDRowsModel<CFBDVariable>
{
    Q_OBJECT

public:
    enum Column {
        SectionColumn,
        NameColumn,
        TypeColumn,
        LocationColumn,
        InitialColumn,
        RetainColumn,
        ConstantColumn,
        CommentColumn,
        ColumnCount
    };

    explicit CFBDVariableModel(CFBDDiagramEditor *editor, QObject *parent = nullptr);

    static QString sectionName(CFBDVariable::Section section);
    // The sections in the order the panel offers them for a POU of that
    // type ("program", "function", "functionBlock"; empty: a program, as
    // it is saved): Global only where IEC 61131-3 lets a POU declare one,
    // in a program.
    static QVector<CFBDVariable::Section> sections(const QString &pouType);
    // Those of the open POU.
    QVector<CFBDVariable::Section> offeredSections() const;

    bool isEditable() const { return m_editable; }
    // What the Type column offers: CFBDDeclarationRules::typeChoices.
    QStringList typeChoices() const;
    // A new BOOL variable, named VarN after the names taken, at the end.
    bool addVariable(CFBDVariable::Section section);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    void editableChanged(bool editable);
    // Heard through the editor's own refused(), as its refusals are.
    void refused(const QString &why);

private:
    bool offer(const QVector<CFBDVariable> &edited);
    // The cell's new text or check state in *variable; false, said through
    // refused(), when the declaration rules refuse it.
    bool edit(CFBDVariable *variable, int column, const QVariant &value);

    CFBDDiagramEditor *m_editor;
    // The editor's permission, as last heard: views may ask for flags at
    // any time, the editor's teardown included.
    bool m_editable;
};

#endif // CFBDVARIABLEMODEL_H
