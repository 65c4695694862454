#ifndef CFBDPROBLEMPANEL_H
#define CFBDPROBLEMPANEL_H

#include "fbd_editor_global.h"
#include "rules/cfbdproblem.h"

#include <QtCore/qvector.h>
#include <QtWidgets/qtreewidget.h>

// The problems of the last check: severity, text and element. Activating a
// row asks for its element to be selected and shown.
class FBD_EDITOR_EXPORT CFBDProblemPanel : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CFBDProblemPanel(QWidget *parent = nullptr);

    void showProblems(const QVector<CFBDProblem> &problems);
    QVector<CFBDProblem> problems() const { return m_problems; }
    // "2 errors, 1 warning", or that there are none.
    QString summary() const;

signals:
    void elementWanted(qint64 id);

private:
    QVector<CFBDProblem> m_problems;
};

#endif // CFBDPROBLEMPANEL_H
