#ifndef CFBDVARIABLEPANEL_H
#define CFBDVARIABLEPANEL_H

#include "document/cfbdvariable.h"
#include "fbd_editor_global.h"

#include <QtCore/qvector.h>
#include <QtWidgets/qwidget.h>

class QComboBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Variables tab: the open POU's declarations, one row each. While
// editing is permitted the cells can be typed into and rows added and
// removed; every change is offered as the whole new list, which the editor
// checks and makes one undo step, or refuses and the panel shows the old.
class FBD_EDITOR_EXPORT CFBDVariablePanel : public QWidget
{
    Q_OBJECT

public:
    enum Column { SectionColumn, NameColumn, TypeColumn, InitialColumn, CommentColumn };

    explicit CFBDVariablePanel(QWidget *parent = nullptr);

    void showVariables(const QVector<CFBDVariable> &variables, bool editable);
    QTreeWidget *tree() const { return m_tree; }
    static QString sectionName(CFBDVariable::Section section);

signals:
    void variablesEdited(const QVector<CFBDVariable> &variables);

private:
    void cellChanged(QTreeWidgetItem *item, int column);
    void addVariable();
    void removeVariable();

    QTreeWidget *m_tree;
    QComboBox *m_section;
    QToolButton *m_add;
    QToolButton *m_remove;
    QVector<CFBDVariable> m_variables;
    bool m_filling = false;
};

#endif // CFBDVARIABLEPANEL_H
