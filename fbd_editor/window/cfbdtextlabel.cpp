#include "window/cfbdtextlabel.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

CFBDTextLabel::CFBDTextLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize CFBDTextLabel::minimumSizeHint() const
{
    ensurePolished();
    const QMargins frame = contentsMargins();
    const int extra = 2 * margin();
    return QSize(frame.left() + frame.right() + extra,
                 frame.top() + frame.bottom() + extra + fontMetrics().height());
}

QSize CFBDTextLabel::sizeHint() const
{
    // A few characters' room, whatever the text: the layout hands out the
    // real width.
    QSize size = minimumSizeHint();
    size.rwidth() += 8 * fontMetrics().averageCharWidth();
    return size;
}

QString CFBDTextLabel::displayText(int width) const
{
    const QString full = text();
    if (width <= 0 || full.isEmpty())
        return QString();

    // Every visible character is at least a pixel wide, so more characters
    // than pixels can never be shown; cutting first keeps elision cheap for
    // very long strings.
    const int keep = width + 1;
    QString shown = full.left(keep);
    const bool cut = shown.size() < full.size();
    if (cut && !shown.isEmpty() && shown.at(shown.size() - 1).isHighSurrogate())
        shown.chop(1);

    for (QChar &ch : shown) {
        const ushort code = ch.unicode();
        if (code < 0x20)
            ch = QChar(ushort(0x2400 + code)); // Control Pictures block
        else if (code == 0x7f)
            ch = QChar(ushort(0x2421));
        else if (code == 0x2028 || code == 0x2029 || code == 0x85)
            ch = QChar(ushort(0x2424));
    }

    QString elided = fontMetrics().elidedText(shown, Qt::ElideRight, width);
    if (cut && elided == shown)
        elided = fontMetrics().elidedText(shown + QChar(ushort(0x2026)), Qt::ElideRight, width);
    return elided;
}

void CFBDTextLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    const int flags
            = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextSingleLine;
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), displayText(area.width()),
                          foregroundRole());
}
