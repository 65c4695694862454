#ifndef CFBDPROJECTPANEL_H
#define CFBDPROJECTPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDDiagramModel;
class CFBDProjectModel;
class QTreeView;

// The Project page: a view of the project model, kept expanded with the
// body on the canvas current. Activating a body asks for it; the window
// decides what opening means for its language. A POU is renamed on its row
// (F2, a slow second click, or Rename in its context menu): the panel asks
// and the window's editor renames it through the project or says why not.
class FBD_EDITOR_EXPORT CFBDProjectPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDProjectPanel(const CFBDDiagramModel *document, QWidget *parent = nullptr);

    QTreeView *tree() const { return m_tree; }
    CFBDProjectModel *projectModel() const { return m_model; }

signals:
    void bodyActivated(int body);
    void pouRenameAsked(const QString &from, const QString &to);

private:
    void showCurrent(int body);
    void showMenu(const QPoint &at);
    bool eventFilter(QObject *watched, QEvent *event) override;

    CFBDProjectModel *m_model;
    QTreeView *m_tree;
};

#endif // CFBDPROJECTPANEL_H
