#ifndef CFBDQUESTIONS_H
#define CFBDQUESTIONS_H

#include "fbd_editor_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>

#include <functional>

class QWidget;
class CFBDDiagram;

// Every question the editor window puts to the user, in one replaceable
// place: by default modal dialogs; tests and hosts that cannot block set
// the hooks to answer without a dialog.
class FBD_EDITOR_EXPORT CFBDQuestions : public QObject
{
    Q_OBJECT

public:
    enum Answer { Save, Discard, Cancel, Reload, SaveAs, Overwrite, Restore };

    explicit CFBDQuestions(QWidget *window);

    // One of choices, or Cancel when the dialog is closed.
    std::function<Answer(const QString &title, const QString &text, const QList<Answer> &choices)>
            choose;
    // The text entered, or a null string when cancelled.
    std::function<QString(const QString &title, const QString &label, const QString &suggestion)>
            askText;
    // The item picked, or a null string when cancelled.
    std::function<QString(const QString &title, const QString &label, const QStringList &items)>
            pickItem;

    // A file to write to, or a null string when cancelled; filter as a
    // file dialog takes it, suggestion the path offered first.
    std::function<QString(const QString &title, const QString &filter, const QString &suggestion)>
            askExportFile;
    // The print preview for the diagram, on a landscape page, with the
    // preview's own Print button; true when it was printed, false with
    // *error set when printing failed and empty when the preview was closed.
    std::function<bool(const CFBDDiagram &diagram, QString *error)> printDiagram;

private:
    QWidget *m_window;
};

#endif // CFBDQUESTIONS_H
