#ifndef CFBDMAINWINDOW_H
#define CFBDMAINWINDOW_H

#include "fbd_editor_global.h"

#include <QtWidgets/qmainwindow.h>

class CFBDMainWindowPrivate;
class CFBDStyle;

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
    // Shows the business type (as plain text) and opens the diagram named
    // sDefaultDiagramName from the diagram folder ($FBD_DIAGRAM_DIR, else
    // "diagrams" in the application's data folder), or starts an empty one
    // of that name when there is no such file; an empty or null name means
    // "untitled". A name that is not a plain file name (a path separator,
    // "..", NUL, a leading dot) is refused in the status bar: the diagram
    // opens empty and cannot be saved. A file that cannot be read leaves
    // the open diagram as it was. The business type is saved in the
    // project's own addData, never as a POU's name, and no POU is renamed.
    // Unsaved changes of the diagram that was open are never dropped:
    // they go to a hidden recovery copy beside it, which the next slotInit
    // of that diagram offers to restore.
    void slotInit(QString sBussinessTypeName, QString sDefaultDiagramName);
    // true permits changing the diagram, by any means, false withdraws it
    // (ending any drag without a change); looking, selecting, zooming and
    // copying stay possible. A new window starts without edit permission.
    void slotSetEditPermission(bool bEnable);
    // The host's own look for the canvas, kept whatever the palette does;
    // followPalette() goes back to a style made from the window's palette,
    // which then follows every palette change.
    void setCanvasStyle(const CFBDStyle &style);
    void followPalette();

private:
    void closeEvent(QCloseEvent *event) override;

    CFBDMainWindowPrivate *d;
};

#endif // CFBDMAINWINDOW_H
