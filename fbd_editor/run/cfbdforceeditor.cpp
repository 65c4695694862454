#include "run/cfbdforceeditor.h"

#include <QtGui/qevent.h>

CFBDForceEditor::CFBDForceEditor(QWidget *viewport) : QLineEdit(viewport)
{
    setObjectName(QStringLiteral("forceValueEditor"));
    setToolTip(tr("Enter forces the value, Shift+Enter writes it once, an empty value releases "
                  "it, Esc cancels"));
    hide();
}

void CFBDForceEditor::open(const QString &variable, const QString &literal, const QPoint &at)
{
    m_variable = variable;
    setPlaceholderText(tr("Value of %1").arg(variable));
    setText(literal);
    const int width = qMax(fontMetrics().horizontalAdvance(literal + QStringLiteral("MMMM")),
                           fontMetrics().horizontalAdvance(placeholderText()) + 16);
    resize(width, sizeHint().height());
    // Inside the canvas, however near its edge the variable is.
    const QSize room = parentWidget()->size();
    move(qBound(0, at.x(), qMax(0, room.width() - this->width())),
         qBound(0, at.y(), qMax(0, room.height() - height())));
    show();
    raise();
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void CFBDForceEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit entered(m_variable, text(), event->modifiers() & Qt::ShiftModifier);
        event->accept();
        return;
    case Qt::Key_Escape:
        hide();
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CFBDForceEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Clicked elsewhere: left as it was, as with Escape.
    if (event->reason() != Qt::PopupFocusReason)
        hide();
}
