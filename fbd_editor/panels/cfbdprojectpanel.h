#ifndef CFBDPROJECTPANEL_H
#define CFBDPROJECTPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDDiagramModel;
class CFBDProjectModel;
class QTreeView;

// The Project page: a view of the project model, kept expanded with the
// body on the canvas current. Activating a body asks for it; the window
// decides what opening means for its language.
class FBD_EDITOR_EXPORT CFBDProjectPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDProjectPanel(const CFBDDiagramModel *document, QWidget *parent = nullptr);

    QTreeView *tree() const { return m_tree; }
    CFBDProjectModel *projectModel() const { return m_model; }

signals:
    void bodyActivated(int body);

private:
    void showCurrent(int body);

    CFBDProjectModel *m_model;
    QTreeView *m_tree;
};

#endif // CFBDPROJECTPANEL_H
