#ifndef FBDEDITORWIDGET_H
#define FBDEDITORWIDGET_H

#include <QtCore/qstring.h>
#include <QtWidgets/qwidget.h>

class CFBDMainWindow;

// The frame a host embeds. In edit mode it shows a still picture of the
// editor; in run mode it embeds the live editor window and forwards the
// host's commands to it. The mode is chosen once, at construction.
class FbdEditorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FbdEditorWidget(bool bEditMode, QWidget *pParent = nullptr);
    ~FbdEditorWidget() override;

public slots:
    // Each command goes straight to the editor window in run mode and is
    // dropped in edit mode, where there is no window.
    void slotHideMenu(bool bHide);
    void slotInit(QString sBussinessTypeName = QString(QLatin1String("")),
                  QString sDefaultDiagramName = QString(QLatin1String("")));
    void slotSetEditPermission(bool bEnable);

private:
    Q_DISABLE_COPY(FbdEditorWidget)

    // Owned; null in edit mode.
    CFBDMainWindow *m_pMainWindow;
};

#endif // FBDEDITORWIDGET_H
