#include "cfbdmainwindow.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qmenubar.h>

class CFBDMainWindowPrivate
{
};

CFBDMainWindow::CFBDMainWindow(QWidget *parent) : QMainWindow(parent), d(new CFBDMainWindowPrivate)
{
    menuBar()->addMenu(tr("&File"));
}

CFBDMainWindow::~CFBDMainWindow()
{
    delete d;
}

void CFBDMainWindow::slotHideMenu(bool bHide)
{
    menuBar()->setHidden(bHide);
}

void CFBDMainWindow::slotInit(QString sBussinessTypeName, QString sDefaultDiagramName)
{
    Q_UNUSED(sBussinessTypeName);
    Q_UNUSED(sDefaultDiagramName);
}

void CFBDMainWindow::slotSetEditPermission(bool bEnable)
{
    Q_UNUSED(bEnable);
}

void CFBDMainWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}
