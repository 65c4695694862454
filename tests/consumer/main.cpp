// Loads the installed module the way the package says, and makes one widget
// of each mode.

#include <cpluginwidgetinterface.h>

#include <QtCore/QPluginLoader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (std::strcmp(FBD_IID, CPluginWidgetInterface_iid) != 0) {
        std::fprintf(stderr, "package IID %s differs from the header's %s\n", FBD_IID,
                     CPluginWidgetInterface_iid);
        return 1;
    }
    QApplication app(argc, argv);
    QPluginLoader loader(QString::fromUtf8(FBD_MODULE));
    auto *plugin = qobject_cast<CPluginWidgetInterface *>(loader.instance());
    if (!plugin) {
        std::fprintf(stderr, "%s\n", qPrintable(loader.errorString()));
        return 1;
    }
    for (bool editMode : {true, false}) {
        QWidget *widget = nullptr;
        QObject *object = nullptr;
        if (!plugin->createWidget(nullptr, editMode, widget, object, {}) || widget != object) {
            std::fprintf(stderr, "createWidget failed\n");
            return 1;
        }
        QMetaObject::invokeMethod(object, "slotInit", Q_ARG(QString, QStringLiteral("type")));
        delete widget;
    }
    delete plugin;
    std::printf("consumer loaded %s\n", FBD_MODULE);
    return loader.unload() ? 0 : 1;
}
