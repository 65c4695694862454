// Exists only so that the ABI tools see CPluginWidgetInterface: the module
// itself exports no C++ symbol that would carry the interface's layout.

#include "cpluginwidgetinterface.h"

Q_DECL_EXPORT bool fbdInterfaceAbiAnchor(CPluginWidgetInterface *plugin, QWidget *pParent,
                                         bool bEditMode, QWidget *&pWidget, QObject *&pObject,
                                         QVector<qint64> vecParams)
{
    const bool made = plugin->createWidget(pParent, bEditMode, pWidget, pObject, vecParams);
    plugin->notifyPlugin();
    delete plugin;
    return made;
}
