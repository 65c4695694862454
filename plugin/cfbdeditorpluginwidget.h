#ifndef CFBDEDITORPLUGINWIDGET_H
#define CFBDEDITORPLUGINWIDGET_H

#include "cpluginwidgetinterface.h"

#include <QtCore/qobject.h>

// The module's plug-in object. It keeps nothing: every createWidget() call
// builds a fresh FbdEditorWidget and forgets it.
class CFbdEditorPluginWidget : public QObject, public CPluginWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zqv.PluginWidgetInterface/1.0")
    Q_INTERFACES(CPluginWidgetInterface)

public:
    explicit CFbdEditorPluginWidget(QObject *parent = nullptr);
    ~CFbdEditorPluginWidget() override;

    bool createWidget(QWidget *pParent, bool bEditMode, QWidget *&pWidget, QObject *&pObject,
                      QVector<qint64> vecParams) override;
    void notifyPlugin() override;
};

#endif // CFBDEDITORPLUGINWIDGET_H
