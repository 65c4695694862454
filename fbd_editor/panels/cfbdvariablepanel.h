#ifndef CFBDVARIABLEPANEL_H
#define CFBDVARIABLEPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDDiagramEditor;
class CFBDVariableModel;
class QComboBox;
class QToolButton;
class QTreeView;

// The Variables tab: a view of the variable model, with a section box and
// buttons to add a declaration to that section and remove the selected one.
// The cells are typed into and the buttons work only under the edit
// permission; every change goes through the model to the editor.
class FBD_EDITOR_EXPORT CFBDVariablePanel : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDVariablePanel(CFBDDiagramEditor *editor, QWidget *parent = nullptr);

    QTreeView *tree() const { return m_tree; }
    CFBDVariableModel *variableModel() const { return m_model; }

private:
    void setEditable(bool editable);
    // The sections the open POU takes, the chosen one kept where it can be.
    void fillSections();
    void removeVariable();

    CFBDVariableModel *m_model;
    QTreeView *m_tree;
    QComboBox *m_section;
    QToolButton *m_add;
    QToolButton *m_remove;
};

#endif // CFBDVARIABLEPANEL_H
