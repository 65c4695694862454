#include "fbdexport.h"

#include "canvas/cfbddiagramexporter.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"

#include <QtCore/qtextstream.h>
#include <QtWidgets/qapplication.h>

#include <cstring>

int fbdExport(int argc, char *argv[])
{
    bool wanted = false;
    for (int i = 1; i < argc; ++i)
        wanted = wanted || std::strcmp(argv[i], "--export") == 0;
    if (!wanted)
        return -1;

    // Pictures need fonts and a paint device, not a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
        && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString file, picture;
    bool extra = false;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--export") && picture.isEmpty() && i + 1 < args.size())
            picture = args.at(++i);
        else if (!args.at(i).startsWith(QLatin1String("--")) && file.isEmpty())
            file = args.at(i);
        else
            extra = true;
    }
    CFBDDiagramExporter::Format format;
    if (extra || file.isEmpty() || picture.isEmpty()) {
        err << "usage: fbdcheck FILE --export OUT.svg|OUT.png|OUT.pdf\n";
        return 2;
    }
    if (!CFBDDiagramExporter::formatFor(picture, &format)) {
        err << "fbdcheck: " << picture << ": --export writes .svg, .png or .pdf\n";
        return 2;
    }

    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(file, &diagram, &error)) {
        out << file << ": error: " << error << '\n';
        return 1;
    }
    if (!CFBDDiagramExporter::write(diagram, picture, &error)) {
        out << picture << ": error: " << error << '\n';
        return 1;
    }
    out << picture << ": written\n";
    return 0;
}
