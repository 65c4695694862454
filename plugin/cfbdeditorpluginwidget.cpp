#include "cfbdeditorpluginwidget.h"

#include "fbdeditorwidget.h"

CFbdEditorPluginWidget::CFbdEditorPluginWidget(QObject *parent) : QObject(parent) { }

CFbdEditorPluginWidget::~CFbdEditorPluginWidget() = default;

bool CFbdEditorPluginWidget::createWidget(QWidget *pParent, bool bEditMode, QWidget *&pWidget,
                                          QObject *&pObject, QVector<qint64> vecParams)
{
    Q_UNUSED(vecParams);
    // Build first, write later: if construction throws, the caller's
    // variables keep what they held.
    FbdEditorWidget *widget = new FbdEditorWidget(bEditMode, pParent);
    pWidget = widget;
    pObject = widget;
    return true;
}

void CFbdEditorPluginWidget::notifyPlugin() { }
