// fbd-host: loads the FBD editor widget module by path, embeds its widget and
// drives it through the widget's meta-object.

#include "hostoptions.h"
#include "hostpalette.h"
#include "hostwindow.h"
#include "pluginmodule.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>
#include <exception>

namespace {

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

void printError(const QString &message)
{
    std::fprintf(stderr, "fbd-host: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
}

void printOut(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// A display to show the window on, or a platform the user chose.
bool platformAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The folder of this executable, known before the application object is:
// the kernel's link first, the program name as a fallback.
QString executableDir(const char *argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

QString findDefaultModule(const char *argv0, QString *errorMessage)
{
    const QStringList candidates = HostOptions::defaultModulePaths(executableDir(argv0));
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    QStringList shown;
    for (const QString &candidate : candidates)
        shown << QDir::toNativeSeparators(candidate);
    *errorMessage = QStringLiteral("no module found at %1; give one with --plugin PATH")
                            .arg(shown.join(QLatin1String(" or ")));
    return QString();
}

// Everything that uses the module, between its load and its unload.
int runHost(PluginModule &module, const HostOptions &options)
{
    QString error;
    HostWindow window(options.editMode(), module.filePath());
    window.resize(options.windowSize());

    QWidget *widget = nullptr;
    QObject *object = nullptr;
    try {
        if (!module.createWidget(window.editorParent(), options.editMode(), widget, object,
                                 &error)) {
            printError(error);
            return ExitFailure;
        }
    } catch (const std::exception &e) {
        printError(QStringLiteral("%1 failed to make its widget: %2")
                           .arg(QDir::toNativeSeparators(module.filePath()),
                                QString::fromLocal8Bit(e.what())));
        return ExitFailure;
    }
    window.embed(widget, object);

    int result = ExitOk;
    for (const HostCommand &command : options.commands()) {
        if (!window.apply(command, &error)) {
            printError(error);
            result = ExitFailure;
            break;
        }
    }

    if (result == ExitOk && !options.screenshotPath().isEmpty()) {
        const QImage image = window.render();
        if (image.isNull() || !image.save(options.screenshotPath(), "PNG")) {
            printError(QStringLiteral("cannot write the screenshot %1")
                               .arg(QDir::toNativeSeparators(options.screenshotPath())));
            result = ExitFailure;
        } else {
            printOut(QStringLiteral("wrote %1 (module %2)\n")
                             .arg(QDir::toNativeSeparators(
                                          QFileInfo(options.screenshotPath()).absoluteFilePath()),
                                  QDir::toNativeSeparators(module.filePath())));
        }
    } else if (result == ExitOk) {
        window.show();
        result = QApplication::exec();
    }

    // The module's widget goes first, while the window and the module live.
    window.deleteEmbedded();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    // Our own options are read before Qt sees any: Qt would take "--plugin"
    // for its own "-plugin". Qt gets the program name only.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    HostOptions options;
    if (!options.parse(arguments, QDir::currentPath())) {
        printError(options.errorMessage());
        std::fprintf(stderr, "%s", HostOptions::usage().toLocal8Bit().constData());
        return ExitUsage;
    }
    if (options.helpRequested()) {
        printOut(HostOptions::usage());
        return ExitOk;
    }
    if (options.versionRequested()) {
        printOut(QStringLiteral("fbd-host %1\n").arg(QLatin1String(FBD_HOST_VERSION)));
        return ExitOk;
    }

    // The module is found and checked before Qt starts, so that a wrong file
    // is reported as such even where no window could be shown.
    QString error;
    QString modulePath = options.pluginPath();
    if (modulePath.isEmpty()) {
        modulePath = findDefaultModule(argv[0], &error);
        if (modulePath.isEmpty()) {
            printError(error);
            return ExitFailure;
        }
    }
    PluginModule module(modulePath);
    if (!module.inspect(&error)) {
        printError(error);
        return ExitFailure;
    }

    if (!platformAvailable()) {
        // A screenshot needs no screen: render offscreen.
        if (options.screenshotPath().isEmpty()) {
            printError(QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                                      "use --screenshot FILE to render offscreen"));
            return ExitFailure;
        }
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // What Qt 6 does by default: a high-density screen gets scaled windows
    // (Qt 5 rounds the factor to a whole number; QT_SCALE_FACTOR sets any)
    // and icons drawn for its device pixel ratio.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("fbd-host"));
    QApplication::setApplicationVersion(QStringLiteral(FBD_HOST_VERSION));
    if (!options.palette().isEmpty())
        HostPalette::apply(options.palette());

    if (!module.load(&error)) {
        printError(error);
        return ExitFailure;
    }
    const int result = runHost(module, options);
    // Widgets are gone; now the plug-in object, then the library, all while
    // the application object still exists.
    module.unload();
    return result;
}
