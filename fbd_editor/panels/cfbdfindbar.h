#ifndef CFBDFINDBAR_H
#define CFBDFINDBAR_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

#include <functional>

class CFBDDiagramModel;
class QAction;
class QLabel;
class QLineEdit;

// Find (Ctrl+F): a bar under the canvas to find an element by what it
// says, its name, expression, comment or block type, in every FBD body of
// the project, and walk the finds with Next and Previous (F3, Shift+F3,
// also while the canvas has the focus), from the open body on. It only
// looks: each find is handed to the window by elementWanted() to open its
// body and select and show it, and Replace All (Ctrl+H) hands the window
// what to replace by replaceWanted().
class FBD_EDITOR_EXPORT CFBDFindBar : public QWidget
{
    Q_OBJECT

public:
    // The bodies to look in, each with its index in diagram.body; without
    // them, the open diagram alone.
    using Bodies = std::function<QVector<CFBDDiagram>()>;

    explicit CFBDFindBar(const CFBDDiagramModel *document, Bodies bodies = {},
                         QWidget *parent = nullptr);

    // Shows the bar with the text to find selected, ready for typing.
    void activate();
    // Find and Replace (Ctrl+H): the bar with its replace field shown.
    void activateReplace();
    // The next (step 1) or previous (step -1) find after the one shown,
    // round the end; false when nothing matches.
    bool find(int step);
    // F3 and Shift+F3, for the window to add so that they work anywhere in it.
    QList<QAction *> stepActions() const;

signals:
    void elementWanted(int body, qint64 id);
    // Replace All: the window renames a declared name through the project,
    // or replaces the text in comments and literals.
    void replaceWanted(const QString &text, const QString &with);
    // Escape or the close button: the canvas may take the focus back.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close();
    void replaceAll();

    const CFBDDiagramModel *m_document;
    Bodies m_bodies;
    QLineEdit *m_field;
    QLineEdit *m_replaceField;
    QWidget *m_replaceRow;
    QLabel *m_count;
    QAction *m_next;
    QAction *m_previous;
    // The element found last and its body; -1 for none.
    int m_shownBody = -1;
    qint64 m_shown = -1;
};

#endif // CFBDFINDBAR_H
