#ifndef CFBDMAINWINDOW_H
#define CFBDMAINWINDOW_H

#include "fbd_editor_global.h"

#include <QtWidgets/qmainwindow.h>

class CFBDMainWindowPrivate;

// The diagram editor's main window. A host embeds it as a child widget and
// drives it with the three commands below; they are plain member functions so
// that the embedding code calls them directly.
class FBD_EDITOR_EXPORT CFBDMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CFBDMainWindow(QWidget *parent = nullptr);
    ~CFBDMainWindow() override;

    // true hides the menu bar, false shows it again.
    void slotHideMenu(bool bHide);
    // Shows the business type and opens an empty diagram named
    // sDefaultDiagramName; an empty or null name opens one named "untitled".
    void slotInit(QString sBussinessTypeName, QString sDefaultDiagramName);
    // true enables every editing action and editing on the canvas, false
    // disables them. A new window starts without edit permission.
    void slotSetEditPermission(bool bEnable);

private:
    void closeEvent(QCloseEvent *event) override;

    CFBDMainWindowPrivate *d;
};

#endif // CFBDMAINWINDOW_H
