// A careless host: it loads the module, makes widgets of both modes and
// returns from main() with all of it still alive.

#include "cpluginwidgetinterface.h"

#include <QtCore/QPluginLoader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>

// Kept reachable on purpose: the host's leak, not the module's.
static QWidget *g_widgets[2];

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    {
        QApplication app(argc, argv);
        QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
        auto *plugin = qobject_cast<CPluginWidgetInterface *>(loader.instance());
        if (!plugin)
            return 3;
        QObject *object = nullptr;
        if (!plugin->createWidget(nullptr, true, g_widgets[0], object, {})
            || !plugin->createWidget(nullptr, false, g_widgets[1], object, {}))
            return 4;
        g_widgets[1]->show();
        QMetaObject::invokeMethod(object, "slotInit", Q_ARG(QString, QStringLiteral("type")));
        app.processEvents();
        std::printf("widgets alive\n");
    }
    return 0;
}
