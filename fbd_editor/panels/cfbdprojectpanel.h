#ifndef CFBDPROJECTPANEL_H
#define CFBDPROJECTPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDProject;
class QTreeWidget;
class QTreeWidgetItem;

// The Project page: the file's POUs with their type and languages, each
// with its bodies (its own, its actions' and its transitions'), and its
// data types. Activating a body asks for it; the window decides what
// opening means for its language.
class FBD_EDITOR_EXPORT CFBDProjectPanel : public QWidget
{
    Q_OBJECT

public:
    enum { BodyRole = Qt::UserRole + 1 };

    explicit CFBDProjectPanel(QWidget *parent = nullptr);

    // currentBody is marked as the one on the canvas; a null project
    // empties the page.
    void showProject(const CFBDProject &project, int currentBody);
    QTreeWidget *tree() const { return m_tree; }
    // The row of a body, for tests and for keeping it in view.
    QTreeWidgetItem *itemOfBody(int body) const;

signals:
    void bodyActivated(int body);

private:
    QTreeWidget *m_tree;
};

#endif // CFBDPROJECTPANEL_H
