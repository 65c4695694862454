#ifndef CFBDPROBLEMMODEL_H
#define CFBDPROBLEMMODEL_H

#include "fbd_editor_global.h"
#include "panels/cfbdrowsmodel.h"
#include "rules/cfbdproblem.h"
#include "style/cfbdstyle.h"

#include <QtCore/qset.h>

class CFBDBackgroundCheck;
class CFBDDiagramModel;
class QTimer;

// The problems of the last check of the open diagram, one row each:
// severity, text and element. The check runs when asked and again after
// every edit and undo, so that the list never names what is no longer so:
// at once on a small diagram, after a short pause on a large one, where a
// check is too costly to follow every step of a quick run of edits. Rows of
// a removed element go at once. A new diagram empties the list, whose rows
// were about the diagram that went. Errors and warnings are
// coloured in the style of the palette of the view the model belongs to
// (its parent), so that they read on a light or a dark list alike.
class FBD_EDITOR_EXPORT CFBDProblemModel : public CFBDRowsModel<CFBDProblem>
{
    Q_OBJECT

public:
    enum Column { SeverityColumn, TextColumn, ElementColumn, ColumnCount };
    // On every column: the element's local id, -1 for the diagram as a whole.
    enum { ElementIdRole = Qt::UserRole + 1 };

    explicit CFBDProblemModel(const CFBDDiagramModel *document, QObject *parent = nullptr);

    // Checks the document as it is now.
    void check();
    // The check of a diagram just opened: at once on a small one; on a large
    // one on a thread of its own, its problems filling in the list (empty
    // since the diagram came) when it is done. An edit before then
    // forgets it: the edit's own check follows.
    void checkOpened();
    // A check an edit left waiting runs as soon as the event loop is idle,
    // not after the pause; without one the rows stand, as nothing changed
    // since the last check. Saving asks this instead of checking, so that a
    // large diagram is written without waiting for its check.
    void checkWhenIdle();
    // An edit's check, or the check of a diagram just opened, is waiting to
    // run or running.
    bool isCheckPending() const;
    // The problems of an ST body shown as text, in place of the last
    // check's: its first syntax error, at the line and column of the text.
    void checkText(const QString &stText);
    // Adds what another part found (a run's warnings) below the last
    // check's rows, each once; the next check leaves them out.
    void addProblems(const QVector<CFBDProblem> &more);
    const QVector<CFBDProblem> &problems() const { return rows(); }
    // The elements with an error, for the marks on the canvas.
    QSet<qint64> elementsInError() const;
    // "2 errors, 1 warning", or that there are none.
    QString summary() const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // After a check or a new diagram: the list may be another.
    void problemsChanged();

private:
    // The style of the parent widget's palette, or of the application's
    // without one; made again when that palette is another.
    const CFBDStyle &style() const;
    // Drops the rows of the elements removed since the last time.
    void dropGone();

    const CFBDDiagramModel *m_document;
    QTimer *m_recheck;
    CFBDBackgroundCheck *m_background;
    // Elements removed by the change under way, and how deep changes nest.
    QSet<qint64> m_gone;
    int m_openChanges = 0;
    mutable CFBDStyle m_style;
    mutable qint64 m_paletteKey = 0;
    mutable bool m_styled = false;
};

#endif // CFBDPROBLEMMODEL_H
