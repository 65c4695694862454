#ifndef CFBDPROBLEMPANEL_H
#define CFBDPROBLEMPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qtreeview.h>

class CFBDDiagramModel;
class CFBDProblemModel;

// A view of the problem model: severity, text and element. Clicking or
// activating a row asks for its element to be selected and shown.
class FBD_EDITOR_EXPORT CFBDProblemPanel : public QTreeView
{
    Q_OBJECT

public:
    explicit CFBDProblemPanel(const CFBDDiagramModel *document, QWidget *parent = nullptr);

    CFBDProblemModel *problemModel() const { return m_model; }

signals:
    void elementWanted(qint64 id);

private:
    void want(const QModelIndex &index);

    CFBDProblemModel *m_model;
};

#endif // CFBDPROBLEMPANEL_H
