// A well-formed plug-in for some other interface. A host of ours must refuse
// it from its metadata alone, before any object of it exists.

#include <QtCore/QObject>
#include <QtCore/QtPlugin>

#include <cstdio>

class OtherIidPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zqv.SomethingElse/1.0")

public:
    OtherIidPlugin()
    {
        std::fprintf(stderr, "otheriidplugin: object created\n");
        std::fflush(stderr);
    }
};

#include "otheriidplugin.moc"
