#ifndef CFBDEXECUTIONORDERMODE_H
#define CFBDEXECUTIONORDERMODE_H

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

class CFBDDiagramEditor;
class CFBDDiagramScene;
class CFBDDiagramView;
class CFBDExecutionOrderOverlay;
class QAction;

// The execution order mode: while its action is checked, the canvas shows
// every element's place in the order, and a click on an element gives it
// the next number of the pass (the first click 1, the next 2 ...). The
// elements clicked come first, in the order clicked; those that had a
// number and were not clicked follow in their old order, so no two share
// one. The clicks of one pass are one undo step. A click selects and drags
// nothing in the mode; Esc, the action again, losing the edit permission
// or another diagram ends it.
class CFBDExecutionOrderMode : public QObject
{
    Q_OBJECT

public:
    CFBDExecutionOrderMode(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                           CFBDDiagramView *view, QAction *toggle, QObject *parent);

    bool isActive() const { return m_overlay != nullptr; }
    void setActive(bool active);
    // Null outside the mode.
    const CFBDExecutionOrderOverlay *overlay() const { return m_overlay; }

signals:
    void message(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Numbers from 1 again, after the order as the diagram has it now.
    void beginPass();
    void click(qint64 id);
    void refreshOverlay();

    CFBDDiagramEditor *m_editor;
    CFBDDiagramScene *m_scene;
    CFBDDiagramView *m_view;
    QAction *m_toggle;
    CFBDExecutionOrderOverlay *m_overlay = nullptr;
    // Counts the passes, so that each pass's clicks merge into one step.
    int m_pass = 0;
    QVector<qint64> m_clicked;
    // The numbers as the pass found them.
    QHash<qint64, qint64> m_before;
};

#endif // CFBDEXECUTIONORDERMODE_H
