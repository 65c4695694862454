#ifndef CFBDFORCEEDITOR_H
#define CFBDFORCEEDITOR_H

#include <QtWidgets/qlineedit.h>

// Where a value is typed while the diagram runs: a line over the canvas,
// beside the variable, holding its value as a literal of its type. Enter
// forces what was typed, Shift+Enter writes it once, an empty line releases
// the variable and Escape leaves it as it was. No dialog stops the run.
class CFBDForceEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CFBDForceEditor(QWidget *viewport);

    // Shown at at (viewport coordinates) with the variable's value, all of
    // it selected, and the focus.
    void open(const QString &variable, const QString &literal, const QPoint &at);
    QString variable() const { return m_variable; }

signals:
    void entered(const QString &variable, const QString &text, bool once);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_variable;
};

#endif // CFBDFORCEEDITOR_H
