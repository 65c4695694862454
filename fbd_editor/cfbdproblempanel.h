#ifndef CFBDPROBLEMPANEL_H
#define CFBDPROBLEMPANEL_H

#include "fbd_editor_global.h"

#include <QtCore/qvector.h>
#include <QtWidgets/qtreewidget.h>

// One finding of a diagram check, as the panel lists it.
struct CFBDProblemEntry
{
    enum Severity { Error, Warning };
    Severity severity = Error;
    // The element it concerns; negative: the diagram as a whole.
    qint64 elementId = -1;
    QString text;
};

// The problems of the last check: severity, text and element. Activating a
// row asks for its element to be selected and shown.
class FBD_EDITOR_EXPORT CFBDProblemPanel : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CFBDProblemPanel(QWidget *parent = nullptr);

    void showProblems(const QVector<CFBDProblemEntry> &problems);
    QVector<CFBDProblemEntry> problems() const { return m_problems; }
    // "2 errors, 1 warning", or that there are none.
    QString summary() const;

signals:
    void elementWanted(qint64 id);

private:
    QVector<CFBDProblemEntry> m_problems;
};

#endif // CFBDPROBLEMPANEL_H
