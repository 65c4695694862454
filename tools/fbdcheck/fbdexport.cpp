#include "fbdexport.h"

#include "canvas/cfbddiagramexporter.h"
#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "files/cfbddiagramstore.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qtextstream.h>
#include <QtWidgets/qapplication.h>

#include <cstring>

namespace {

const char usage[] = "usage: fbdcheck FILE --export OUT.svg|OUT.png|OUT.pdf [--pou NAME] "
                     "[--body NAME]\n";

struct Request
{
    QString file;
    QString picture;
    QString pou;
    QString body;
};

// A body's name as a file name part: "Main", "Main.Reset"; anything but
// letters, digits, '_', '-' and inner dots becomes '_', so that a name never
// leads out of the folder or hides the file.
QString safeName(const QString &name)
{
    QString safe;
    for (const QChar c : name) {
        const bool plain = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_')
                || c == QLatin1Char('-') || (c == QLatin1Char('.') && !safe.isEmpty());
        safe += plain ? c : QLatin1Char('_');
    }
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

// "Main" for a POU's body, "Main.Reset" for its action or transition.
QString bodyName(const CFBDProject &project, int body)
{
    const CFBDProject::Body &entry = project.bodies().at(body);
    const QString pou = project.pous().at(entry.pou).name;
    return entry.owner == CFBDProject::Body::PouBody ? pou
                                                     : pou + QLatin1Char('.') + entry.ownerName;
}

// The FBD bodies --pou and --body name, or with neither every FBD body;
// empty with *error set when they name none or more than one.
QVector<int> chosenBodies(const CFBDProject &project, const Request &request, QString *error)
{
    const auto isNamed = [&](const CFBDProject::Body &body) {
        if (!request.pou.isEmpty() && project.pous().at(body.pou).name != request.pou)
            return false;
        if (!request.body.isEmpty())
            return body.ownerName == request.body;
        // --pou alone names the POU's own body; neither names every body.
        return request.pou.isEmpty() || body.owner == CFBDProject::Body::PouBody;
    };
    QVector<int> found;
    bool named = false;
    const QVector<CFBDProject::Body> bodies = project.bodies();
    for (int i = 0; i < bodies.size(); ++i) {
        if (!isNamed(bodies.at(i)))
            continue;
        named = true;
        if (project.isFbd(i))
            found.append(i);
    }

    QString what = request.pou;
    if (!request.body.isEmpty())
        what = request.pou.isEmpty() ? request.body : request.pou + QLatin1Char('.') + request.body;
    if (what.isEmpty() && !found.isEmpty())
        return found;
    if (what.isEmpty())
        *error = QStringLiteral("no FBD body");
    else if (!named)
        *error = QStringLiteral("no POU, action or transition named %1").arg(what);
    else if (found.isEmpty())
        *error = QStringLiteral("%1 has no FBD body").arg(what);
    else if (found.size() > 1)
        *error = QStringLiteral("%1 names %2 FBD bodies; say which with --pou")
                         .arg(what)
                         .arg(found.size());
    else
        return found;
    return {};
}

// 0 parsed, otherwise the exit status.
int parse(const QStringList &args, Request *request, QTextStream &err)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        QString *value = arg == QLatin1String("--export") ? &request->picture
                : arg == QLatin1String("--pou")           ? &request->pou
                : arg == QLatin1String("--body")          ? &request->body
                                                          : nullptr;
        if (value && value->isEmpty() && i + 1 < args.size() && !args.at(i + 1).isEmpty()) {
            *value = args.at(++i);
        } else if (!value && !arg.startsWith(QLatin1String("--")) && request->file.isEmpty()) {
            request->file = arg;
        } else {
            err << usage;
            return 2;
        }
    }
    if (request->file.isEmpty() || request->picture.isEmpty()) {
        err << usage;
        return 2;
    }
    CFBDDiagramExporter::Format format;
    if (!CFBDDiagramExporter::formatFor(request->picture, &format)) {
        err << "fbdcheck: " << request->picture << ": --export writes .svg, .png or .pdf\n";
        return 2;
    }
    return 0;
}

bool writePicture(const CFBDDiagram &diagram, const QString &picture, QTextStream &out)
{
    QString error;
    if (!CFBDDiagramExporter::write(diagram, picture, &error)) {
        out << picture << ": error: " << error << '\n';
        return false;
    }
    out << picture << ": written\n";
    return true;
}

} // namespace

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

    Request request;
    if (const int status = parse(QCoreApplication::arguments().mid(1), &request, err))
        return status;

    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(request.file, &diagram, &error)) {
        out << request.file << ": error: " << error << '\n';
        return 1;
    }
    const bool placeholder = request.picture.contains(QLatin1Char('%'));
    // Without a name or a placeholder: the body the editor opens, as before.
    if (!placeholder && request.pou.isEmpty() && request.body.isEmpty())
        return writePicture(diagram, request.picture, out) ? 0 : 1;

    const CFBDProject project = CFBDProject::of(diagram);
    const QVector<int> bodies = chosenBodies(project, request, &error);
    if (bodies.isEmpty()) {
        out << request.file << ": error: " << error << '\n';
        return 1;
    }
    // Every file name first: two bodies never overwrite each other.
    QStringList pictures;
    for (const int body : bodies) {
        QString picture = request.picture;
        picture.replace(QLatin1Char('%'), safeName(bodyName(project, body)));
        if (pictures.contains(picture)) {
            out << picture << ": error: two bodies would be drawn into this file\n";
            return 1;
        }
        pictures.append(picture);
    }
    bool allWritten = true;
    for (int i = 0; i < bodies.size(); ++i) {
        CFBDDiagram body;
        if (!CFBDTc6Reader::diagram(project, bodies.at(i), &body, &error)) {
            out << request.file << ": error in " << project.bodyTitle(bodies.at(i)) << ": " << error
                << '\n';
            allWritten = false;
            continue;
        }
        allWritten = writePicture(body, pictures.at(i), out) && allWritten;
    }
    return allWritten ? 0 : 1;
}
