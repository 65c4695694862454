#ifndef CFBDTEXTLABEL_H
#define CFBDTEXTLABEL_H

#include <QtWidgets/qlabel.h>

// A one-line label for text that comes from the host. text() keeps the
// string exactly as given; the label shows it as plain text on one line,
// with control characters made visible, and elides what does not fit. Its
// size hints do not depend on the text, so no string can widen or heighten
// the window around it.
class CFBDTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CFBDTextLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What paintEvent draws into the given width: the start of the text,
    // controls replaced by their visible pictures, elided to fit.
    QString displayText(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // CFBDTEXTLABEL_H
