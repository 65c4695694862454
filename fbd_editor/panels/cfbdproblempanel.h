#ifndef CFBDPROBLEMPANEL_H
#define CFBDPROBLEMPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qtreeview.h>

class CFBDProblemModel;

// A view of a problem model: severity, text and element. Clicking or
// activating a row asks for its element to be selected and shown. The model
// is the window's and lives apart from the view, which is made only when
// the problems are first shown.
class FBD_EDITOR_EXPORT CFBDProblemPanel : public QTreeView
{
    Q_OBJECT

public:
    explicit CFBDProblemPanel(CFBDProblemModel *model, QWidget *parent = nullptr);

    CFBDProblemModel *problemModel() const { return m_model; }

signals:
    void elementWanted(qint64 id);

private:
    void want(const QModelIndex &index);

    CFBDProblemModel *m_model;
};

#endif // CFBDPROBLEMPANEL_H
