#include "hostwindow.h"

#include "controlpanel.h"
#include "hostcommand.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qthread.h>
#include <QtGui/qkeysequence.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qscrollarea.h>
#include <QtWidgets/qstatusbar.h>

namespace {

const int exposeTimeoutMs = 5000;

} // namespace

HostWindow::HostWindow(bool editMode, const QString &modulePath, QWidget *parent)
    : QMainWindow(parent), m_pEditorParent(new QFrame),
      m_pEditorLayout(new QHBoxLayout(m_pEditorParent)), m_pPanel(new ControlPanel)
{
    setWindowTitle(editMode ? tr("FBD host - edit mode") : tr("FBD host - run mode"));

    m_pEditorLayout->setContentsMargins(0, 0, 0, 0);

    m_pPanel->setCommandsEnabled(!editMode);
    if (editMode)
        m_pPanel->showMessage(tr("Edit mode: the widget shows a still picture and ignores "
                                 "commands."));

    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    // The module's widget fills the area, and can be scrolled when the window
    // is smaller than the widget's minimum size.
    auto *editorArea = new QScrollArea;
    editorArea->setWidgetResizable(true);
    editorArea->setWidget(m_pEditorParent);
    layout->addWidget(editorArea, 1);
    layout->addWidget(m_pPanel, 0);
    setCentralWidget(central);

    // The file's name is what a person looks for; where it lies is in the
    // tooltip.
    statusBar()->showMessage(QFileInfo(modulePath).fileName());
    statusBar()->setToolTip(QDir::toNativeSeparators(QFileInfo(modulePath).absoluteFilePath()));

    auto *quit = new QAction(tr("Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);

    connect(m_pPanel, &ControlPanel::hideMenuRequested, this,
            [this](bool hide) { send(HostCommand::hideMenu(hide)); });
    connect(m_pPanel, &ControlPanel::initRequested, this,
            [this](const QString &businessType, const QString &defaultDiagram) {
                send(HostCommand::init(businessType, defaultDiagram));
            });
    connect(m_pPanel, &ControlPanel::editPermissionRequested, this,
            [this](bool enable) { send(HostCommand::setEditPermission(enable)); });
}

HostWindow::~HostWindow()
{
    deleteEmbedded();
}

void HostWindow::embed(QWidget *widget, QObject *object)
{
    deleteEmbedded();
    m_pWidget = widget;
    m_pObject = object;
    m_pEditorLayout->addWidget(widget);
}

void HostWindow::deleteEmbedded()
{
    delete m_pWidget.data();
    m_pWidget = nullptr;
    m_pObject = nullptr;
}

bool HostWindow::apply(const HostCommand &command, QString *errorMessage)
{
    if (!command.invokeOn(m_pObject)) {
        *errorMessage = tr("the widget has no slot %1").arg(command.signature());
        return false;
    }
    switch (command.kind()) {
    case HostCommand::HideMenu:
        m_pPanel->showMenuHidden(command.flag());
        break;
    case HostCommand::Init:
        m_pPanel->showInit(command.businessType(), command.defaultDiagram());
        break;
    case HostCommand::SetEditPermission:
        m_pPanel->showEditPermission(command.flag());
        break;
    }
    return true;
}

void HostWindow::send(const HostCommand &command)
{
    if (command.invokeOn(m_pObject))
        statusBar()->showMessage(tr("Sent %1").arg(command.signature()), 3000);
    else
        statusBar()->showMessage(tr("The widget has no slot %1").arg(command.signature()));
}

QImage HostWindow::render()
{
    show();
    QElapsedTimer timer;
    timer.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && timer.elapsed() < exposeTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // Layout requests and polish events come as posted events, some in turn.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return grab().toImage();
}
