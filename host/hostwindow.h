#ifndef HOSTWINDOW_H
#define HOSTWINDOW_H

#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qmainwindow.h>

class ControlPanel;
class HostCommand;

QT_BEGIN_NAMESPACE
class QHBoxLayout;
QT_END_NAMESPACE

// The host's main window: the module's widget on the left, the controls that
// drive it on the right. The window reaches the widget only through its
// QObject, by slot name.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    HostWindow(bool editMode, const QString &modulePath, QWidget *parent = nullptr);
    ~HostWindow() override;

    // The host widget for which the module's widget is made.
    QWidget *editorParent() const { return m_pEditorParent; }
    // Puts the module's widget (a child of editorParent()) in place.
    void embed(QWidget *widget, QObject *object);
    // Deletes the module's widget; call before the module is unloaded.
    void deleteEmbedded();

    // Sends one command to the widget and shows it on the controls. False,
    // with a message, when the widget has no such slot.
    bool apply(const HostCommand &command, QString *errorMessage);

    // Shows the window, lets it lay itself out and be exposed, and renders it.
    QImage render();

private:
    void send(const HostCommand &command);

    QWidget *m_pEditorParent;
    QHBoxLayout *m_pEditorLayout;
    ControlPanel *m_pPanel;
    QPointer<QWidget> m_pWidget;
    QPointer<QObject> m_pObject;
};

#endif // HOSTWINDOW_H
