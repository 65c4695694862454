#ifndef CONTROLPANEL_H
#define CONTROLPANEL_H

#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

// The controls beside the embedded widget, one for each of its commands. The
// panel only asks; the window sends the commands.
class ControlPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ControlPanel(QWidget *parent = nullptr);

    // Edit mode: the widget ignores commands, so the controls are disabled.
    void setCommandsEnabled(bool enabled);

    // Show a command given elsewhere (the command line), without asking again.
    void showMenuHidden(bool hidden);
    void showInit(const QString &businessType, const QString &defaultDiagram);
    void showEditPermission(bool enabled);
    void showMessage(const QString &message);

signals:
    void hideMenuRequested(bool hide);
    void initRequested(const QString &businessType, const QString &defaultDiagram);
    void editPermissionRequested(bool enable);

private:
    QCheckBox *m_pHideMenu;
    QLineEdit *m_pBusinessType;
    QLineEdit *m_pDefaultDiagram;
    QPushButton *m_pInit;
    QCheckBox *m_pEditPermission;
    QLabel *m_pMessage;
};

#endif // CONTROLPANEL_H
