#ifndef CFBDVARIABLEPANEL_H
#define CFBDVARIABLEPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDDiagramEditor;
class CFBDVariableModel;
class QAction;
class QComboBox;
class QToolButton;
class QTreeView;

// The Variables tab: a view of the variable model, with a section box and
// buttons to add a declaration to that section and remove the selected one.
// The cells are typed into and the buttons work only under the edit
// permission; every change goes through the model to the editor.
// The page's widgets are made when it is first shown or its list is asked
// for: a window opens on another tab. Until then it gives the sizes a made
// page had in this process with the same font, style and texts, so that
// the dock is as wide as it would have been.
class FBD_EDITOR_EXPORT CFBDVariablePanel : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDVariablePanel(CFBDDiagramEditor *editor, QWidget *parent = nullptr);

    // Makes the page's widgets first if need be.
    QTreeView *tree();
    // The list, or null while the page's widgets are not made.
    QTreeView *treeIfMade() const { return m_tree; }
    CFBDVariableModel *variableModel() const { return m_model; }
    // Offered in the list's context menu, now or once it is made.
    void addListAction(QAction *action);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    QString sizeKey() const;
    void setEditable(bool editable);
    // The sections the open POU takes, the chosen one kept where it can be.
    void fillSections();
    void removeVariable();

    CFBDVariableModel *m_model;
    QTreeView *m_tree = nullptr;
    QComboBox *m_section = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QList<QAction *> m_listActions;
    // Until made: the sizes a made page had with this look.
    QSize m_madeHint;
    QSize m_madeMinimum;
    mutable bool m_measured = false;
};

#endif // CFBDVARIABLEPANEL_H
