#ifndef CFBDRECOVERYBAR_H
#define CFBDRECOVERYBAR_H

#include "fbd_editor_global.h"

#include <QtWidgets/qframe.h>

class CFBDTextLabel;
class QPushButton;

// The offer of unsaved changes kept from an earlier session, above the
// canvas. A question in a dialog would hold the host's call that opened
// the diagram (a host starting up, a screenshot being taken) until someone
// answered it; the bar waits instead, and the diagram can be looked at
// meanwhile.
class FBD_EDITOR_EXPORT CFBDRecoveryBar : public QFrame
{
    Q_OBJECT

public:
    explicit CFBDRecoveryBar(QWidget *parent = nullptr);

    // Shows the bar with the offer's text; any differences shown go.
    void offer(const QString &text);
    // Shows what restoring would change beside the offer.
    void showDifferences(const QString &summary);
    QString text() const;

signals:
    void restoreClicked();
    void discardClicked();
    void differencesClicked();

private:
    CFBDTextLabel *m_text;
    CFBDTextLabel *m_differences;
    QString m_offer;
};

#endif // CFBDRECOVERYBAR_H
