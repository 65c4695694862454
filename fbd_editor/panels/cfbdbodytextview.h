#ifndef CFBDBODYTEXTVIEW_H
#define CFBDBODYTEXTVIEW_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class QLabel;
class QPlainTextEdit;

// An ST or IL body, shown in place of the canvas to be read: the editor
// keeps such bodies as the file has them and never changes their text.
class FBD_EDITOR_EXPORT CFBDBodyTextView : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDBodyTextView(QWidget *parent = nullptr);

    // The heading says the text is read-only; title() is the title alone.
    void showText(const QString &title, const QString &text);
    QString title() const;
    QPlainTextEdit *textEdit() const { return m_text; }

signals:
    // The user wants the diagram back.
    void closeRequested();

private:
    QLabel *m_title;
    QString m_titleText;
    QPlainTextEdit *m_text;
};

#endif // CFBDBODYTEXTVIEW_H
