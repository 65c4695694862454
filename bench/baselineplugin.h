#ifndef BASELINEPLUGIN_H
#define BASELINEPLUGIN_H

#include <QtCore/qobject.h>

// The smallest plug-in that links what the module links. Loading it costs what
// any plug-in of ours costs (the dependencies, the metadata, the entry point),
// so the difference to the module is what the module itself adds.
class BaselinePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zqv.FbdBenchBaseline/1.0")

public:
    explicit BaselinePlugin(QObject *parent = nullptr);
    ~BaselinePlugin() override;
};

#endif // BASELINEPLUGIN_H
