// Metadata that names our interface, and an object that does not implement it.

#include <QtCore/QObject>
#include <QtCore/QtPlugin>

class NoCastPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zqv.PluginWidgetInterface/1.0")
};

#include "nocastplugin.moc"
