#include "fbdeditorwidget.h"

#include "cfbdmainwindow.h"
#include "fbdpicturelabel.h"

#include <QtGui/qpixmap.h>
#include <QtWidgets/qgridlayout.h>

#include <memory>
#include <utility>

FbdEditorWidget::FbdEditorWidget(bool bEditMode, QWidget *pParent)
    : QWidget(pParent), m_pMainWindow(nullptr)
{
    if (bEditMode) {
        // The label is our child from the start, so the QWidget teardown
        // releases it even if a later step throws. It is a QLabel that shares
        // its scaled picture with every other label of its size instead of
        // keeping a copy of its own, and that a host's layout may shrink
        // below the picture.
        auto *label = new FbdPictureLabel(this);
        // A picture that does not load leaves the label empty; the widget is
        // built all the same. QPixmap finds the picture in QPixmapCache once
        // one widget has decoded it, so every widget holds the same pixels.
        label->setPixmap(QPixmap(QStringLiteral(":/editMode.png")));
        // On a high-density screen: the same picture rendered at twice the size.
        label->setSharpPicture(QStringLiteral(":/editMode@2x.png"));
        label->setScaledContents(true);
        QGridLayout *layout = new QGridLayout(this);
        layout->addWidget(label);
        layout->setContentsMargins(0, 0, 0, 0);
        setLayout(layout);
        return;
    }

    // The editor window is made with our own parent, not with us: the layout
    // below reparents it. Until it is our child nothing would delete it if a
    // later step threw, hence the guard.
    std::unique_ptr<CFBDMainWindow> window(new CFBDMainWindow(pParent));
    QGridLayout *layout = new QGridLayout(this);
    layout->addWidget(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    m_pMainWindow = window.release();
}

FbdEditorWidget::~FbdEditorWidget()
{
    // Deleted before the QWidget teardown so that the window is gone while
    // the layout still exists, and never met again among our children.
    delete m_pMainWindow;
    m_pMainWindow = nullptr;
}

void FbdEditorWidget::slotHideMenu(bool bHide)
{
    if (m_pMainWindow)
        m_pMainWindow->slotHideMenu(bHide);
}

void FbdEditorWidget::slotInit(QString sBussinessTypeName, QString sDefaultDiagramName)
{
    if (m_pMainWindow)
        m_pMainWindow->slotInit(std::move(sBussinessTypeName), std::move(sDefaultDiagramName));
}

void FbdEditorWidget::slotSetEditPermission(bool bEnable)
{
    if (m_pMainWindow)
        m_pMainWindow->slotSetEditPermission(bEnable);
}
