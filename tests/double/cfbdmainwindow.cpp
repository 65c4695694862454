// A recording double of the editor window, linked in place of the editor
// library: same declaration, and every operation writes down what it got.

#include "cfbdmainwindow.h"
#include "mainwindowrecorder.h"

#include <QtWidgets/QLayout>

QList<QWidget *> MainWindowRecorder::constructedWith;
QList<MainWindowRecorder::Call> MainWindowRecorder::calls;
QList<MainWindowRecorder::Deletion> MainWindowRecorder::deletions;
bool MainWindowRecorder::throwOnConstruction = false;

class CFBDMainWindowPrivate
{
};

CFBDMainWindow::CFBDMainWindow(QWidget *parent) : QMainWindow(parent), d(nullptr)
{
    MainWindowRecorder::constructedWith.append(parent);
    // Thrown once the QMainWindow base exists, so that base must be undone.
    if (MainWindowRecorder::throwOnConstruction)
        throw EditorConstructionError();
}

CFBDMainWindow::~CFBDMainWindow()
{
    QWidget *container = parentWidget();
    MainWindowRecorder::deletions.append({this, container && container->layout()});
}

void CFBDMainWindow::slotHideMenu(bool bHide)
{
    MainWindowRecorder::calls.append({this, QStringLiteral("slotHideMenu"), {bHide}});
}

void CFBDMainWindow::slotInit(QString sBussinessTypeName, QString sDefaultDiagramName)
{
    MainWindowRecorder::calls.append(
            {this, QStringLiteral("slotInit"), {sBussinessTypeName, sDefaultDiagramName}});
}

void CFBDMainWindow::slotSetEditPermission(bool bEnable)
{
    MainWindowRecorder::calls.append({this, QStringLiteral("slotSetEditPermission"), {bEnable}});
}

void CFBDMainWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}
