// Loads diagram files as the editor would and prints one line for each:
//   fbdcheck FILE...              summary or error per file, then what the
//                                 editor's Check finds in every FBD body, a
//                                 line each: FILE:POU:element: error: ...
//   fbdcheck --no-check FILE...   the summary only
//   fbdcheck FILE --resave OUT    and writes the loaded diagram to OUT
//   fbdcheck --validate FILE...   checks each file against the TC6 2.01 schema
//                                 (with --resave: OUT too)
//   fbdcheck FILE --simulate SCANS [--pou NAME] [--cycle MS]
//                 [--set NAME=VALUE[@SCAN]]... [--trace OUT.csv] [--stub-missing]
//                 [--config NAME]
//                                 runs a POU for SCANS scans
//   fbdcheck FILE --export OUT.svg|png|pdf [--pou NAME] [--body NAME]
//                                 draws a body as the editor does; a '%' in
//                                 OUT draws every FBD body, a file each
//   fbdcheck FILE --export-st OUT.st  writes the project as Structured Text
// Exit status: 0 every file loaded (was valid, was written) and Check found
// no error (warnings do not count), 1 otherwise, 2 bad command line. Needs no display, not even for
// --export.

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "fbdexport.h"
#include "fbdexportst.h"
#include "fbdlistblocks.h"
#include "fbdsimulate.h"
#include "files/cfbddiagramstore.h"
#include "files/cfbdsafefile.h"
#include "rules/cfbddiagramcheck.h"
#include "tc6/cfbdschemavalidator.h"
#include "tc6/cfbdtc6reader.h"
#include "window/cfbdtranslations.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmap.h>
#include <QtCore/qtextstream.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Options
{
    QStringList files;
    QString resave;
    bool validate = false;
    bool check = true;
};

QString plural(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString counted(const QMap<QString, int> &counts)
{
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    return parts.join(QStringLiteral(", "));
}

QString kindName(CFBDElement::Kind kind)
{
    static const char *const names[]
            = {"block",        "inVariable", "outVariable", "inOutVariable", "connector",
               "continuation", "comment",    "jump",        "label",         "return"};
    return QLatin1String(names[kind]);
}

// The opened diagram (the first FBD body) as before, then the whole project.
QString summary(const CFBDDiagram &diagram)
{
    QMap<QString, int> byType;
    int inVariables = 0, outVariables = 0, blocks = 0;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == CFBDElement::InVariable) {
            ++inVariables;
        } else if (element.kind == CFBDElement::OutVariable) {
            ++outVariables;
        } else if (element.kind == CFBDElement::Block) {
            ++blocks;
            ++byType[element.typeName];
        }
    }
    QString line = plural(blocks, "block", "blocks");
    if (!byType.isEmpty())
        line += QStringLiteral(" (%1)").arg(counted(byType));
    line += QStringLiteral(", %1 input and %2 output variables, %3")
                    .arg(inVariables)
                    .arg(outVariables)
                    .arg(plural(int(diagram.wires.size()), "wire", "wires"));
    if (diagram.unsupported.isEmpty())
        line += QStringLiteral(", every element drawn");
    else
        line += QStringLiteral(", %1 not drawn: %2")
                        .arg(diagram.unsupported.size())
                        .arg(diagram.unsupported.join(QStringLiteral("; ")));
    for (const QString &warning : diagram.warnings)
        line += QStringLiteral("; warning: ") + warning;

    const CFBDProject project = CFBDProject::of(diagram);
    QMap<QString, int> languages;
    for (const CFBDProject::Body &body : project.bodies())
        ++languages[body.language];
    const QVector<CFBDProject::Pou> pous = project.pous();
    line += QStringLiteral("; project: %1").arg(plural(int(pous.size()), "POU", "POUs"));
    line += QStringLiteral(", %1").arg(plural(int(project.bodies().size()), "body", "bodies"));
    if (!languages.isEmpty())
        line += QStringLiteral(" (%1)").arg(counted(languages));
    line += QStringLiteral(", %1").arg(
            plural(int(project.dataTypes().size()), "data type", "data types"));

    QMap<QString, int> kinds;
    int wires = 0, elements = 0;
    QStringList failures;
    for (int i = 0; i < project.bodies().size(); ++i) {
        if (!project.isFbd(i))
            continue;
        CFBDDiagram body;
        QString error;
        if (!CFBDTc6Reader::diagram(project, i, &body, &error)) {
            failures.append(QStringLiteral("%1: %2").arg(project.bodyTitle(i), error));
            continue;
        }
        for (const CFBDElement &element : qAsConst(body.elements))
            ++kinds[kindName(element.kind)];
        elements += int(body.elements.size());
        wires += int(body.wires.size());
    }
    line += QStringLiteral("; all FBD bodies: %1").arg(plural(elements, "element", "elements"));
    if (!kinds.isEmpty())
        line += QStringLiteral(" (%1)").arg(counted(kinds));
    line += QStringLiteral(", %1").arg(plural(wires, "wire", "wires"));
    for (const QString &failure : qAsConst(failures))
        line += QStringLiteral("; error in ") + failure;
    return line;
}

// The POU as a lint line names it: "Main", "Main.Reset" for its action.
QString pouName(const CFBDProject &project, int body)
{
    const CFBDProject::Body &entry = project.bodies().at(body);
    const QString pou = project.pous().at(entry.pou).name;
    return entry.ownerName.isEmpty() ? pou : pou + QLatin1Char('.') + entry.ownerName;
}

QString elementName(const CFBDDiagram &diagram, qint64 id)
{
    if (id < 0)
        return QStringLiteral("declarations");
    const auto found = diagram.elements.constFind(id);
    const QString name = found == diagram.elements.cend() ? QString() : found->name.trimmed();
    return name.isEmpty() ? QString::number(id) : QStringLiteral("%1 (%2)").arg(id).arg(name);
}

// Runs the editor's Check over one body; false when it found an error.
bool checkBody(const QString &path, const QString &pou, const CFBDDiagram &body, QTextStream &out)
{
    bool clean = true;
    for (const CFBDProblem &problem : CFBDDiagramCheck::check(body)) {
        const bool error = problem.severity == CFBDProblem::Error;
        clean = clean && !error;
        out << path << ':' << pou << ':' << elementName(body, problem.elementId) << ": "
            << (error ? "error: " : "warning: ") << problem.text << '\n';
    }
    return clean;
}

// Every FBD body of the file's project, as the editor opens each; a body
// that cannot be read is already named by the summary.
bool checkBodies(const QString &path, const CFBDDiagram &diagram, QTextStream &out)
{
    const CFBDProject project = CFBDProject::of(diagram);
    if (project.isNull())
        return checkBody(path, diagram.name, diagram, out);
    bool clean = true;
    for (int i = 0; i < project.bodies().size(); ++i) {
        CFBDDiagram body;
        if (project.isFbd(i) && CFBDTc6Reader::diagram(project, i, &body, nullptr))
            clean = checkBody(path, pouName(project, i), body, out) && clean;
    }
    return clean;
}

bool validateFile(const QString &path, QTextStream &out)
{
    // Read as the store reads: never through a link, never blocking on a
    // FIFO or a device, never more than a project may hold.
    QString error;
    QByteArray bytes;
    if (!CFBDSafeFile::read(path, CFBDDiagramStore::largestFile, &bytes, &error)) {
        out << path << ": error: " << error << '\n';
        return false;
    }
    QStringList errors;
    if (CFBDSchemaValidator::validate(bytes, &errors)) {
        out << path << ": valid\n";
        return true;
    }
    out << path << ": invalid: " << errors.join(QStringLiteral("; ")) << '\n';
    return false;
}

// The last file's diagram and tree are left for the process's exit to
// take back: freeing them piece by piece cost a tenth of a large file's run.
bool checkFile(const QString &path, const Options &options, QTextStream &out, bool last)
{
    std::unique_ptr<CFBDDiagram> loaded(new CFBDDiagram);
    CFBDDiagram &diagram = *loaded;
    if (last)
        static_cast<void>(loaded.release());
    QString error;
    if (!CFBDDiagramStore::loadFile(path, &diagram, &error)) {
        out << path << ": error: " << error << '\n';
        return false;
    }
    out << path << ": " << summary(diagram) << '\n';
    const bool clean = !options.check || checkBodies(path, diagram, out);
    if (options.resave.isEmpty())
        return clean;
    // The copy keeps the diagram's own name, not the new file's.
    if (!CFBDDiagramStore::saveFile(options.resave, diagram, &error)) {
        out << options.resave << ": error: " << error << '\n';
        return false;
    }
    out << options.resave << ": written\n";
    return (!options.validate || validateFile(options.resave, out)) && clean;
}

// 0: parsed; otherwise the exit status.
int parse(const QStringList &args, Options *options, QTextStream &out, QTextStream &err)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--resave")) {
            if (i + 1 >= args.size() || !options->resave.isEmpty()) {
                err << "fbdcheck: --resave needs one output file\n";
                return 2;
            }
            options->resave = args.at(++i);
        } else if (args.at(i) == QLatin1String("--validate")) {
            options->validate = true;
        } else if (args.at(i) == QLatin1String("--no-check")) {
            options->check = false;
        } else if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h")) {
            out << "usage: fbdcheck [--validate] [--no-check] FILE... [--resave OUT]\n"
                   "       fbdcheck FILE --simulate SCANS [--pou NAME] [--cycle MS] "
                   "[--set NAME=VALUE[@SCAN]]... [--trace OUT.csv] [--stub-missing]\n"
                   "                [--config NAME]\n"
                   "       fbdcheck FILE --export OUT.svg|png|pdf [--pou NAME] [--body NAME]\n"
                   "       fbdcheck --list-blocks   (each library block: name, category, what it "
                   "does)\n"
                   "\n"
                   "Each file is summed up, then every FBD body is checked as the editor's\n"
                   "Check does; each problem is a line FILE:POU:element: error|warning: text,\n"
                   "the element its localId and name, or 'declarations'. Exit 1 on any\n"
                   "error (warnings alone exit 0). --no-check prints the summary only.\n"
                   "\n"
                   "--export draws the body the editor opens; --pou NAME the POU's own\n"
                   "body, --body NAME an action's or transition's (with --pou when two\n"
                   "POUs share the name). A '%' in OUT draws every FBD body, or the one\n"
                   "named, into a file of its own: the '%' becomes the body's name\n"
                   "(Main, Main.Reset), with anything but letters, digits, '_', '-' and\n"
                   "'.' made '_'. A file is replaced only once the whole picture is\n"
                   "written, and never through a link.\n";
            return -1;
        } else {
            options->files.append(args.at(i));
        }
    }
    if (options->files.isEmpty() || (!options->resave.isEmpty() && options->files.size() != 1)) {
        err << "usage: fbdcheck [--validate] [--no-check] FILE... [--resave OUT]   (--resave takes "
               "exactly one "
               "FILE)\n";
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int exported = fbdExport(argc, argv); // --export: before the QCoreApplication
    if (exported >= 0)
        return exported;
    QCoreApplication app(argc, argv);
    // Messages in the language of LANG, LC_ALL or LC_MESSAGES.
    const CFBDTranslations translations(QLocale::system());
    if (const int simulated = fbdSimulate(QCoreApplication::arguments().mid(1)); simulated >= 0)
        return simulated;
    if (const int written = fbdExportSt(QCoreApplication::arguments().mid(1)); written >= 0)
        return written;
    if (const int listed = fbdListBlocks(QCoreApplication::arguments().mid(1)); listed >= 0)
        return listed;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);

    Options options;
    if (const int status = parse(args, &options, out, err))
        return status < 0 ? 0 : status;

    bool allGood = true;
    for (const QString &file : qAsConst(options.files)) {
        if (options.validate && options.resave.isEmpty())
            allGood = validateFile(file, out) && allGood;
        else
            allGood = checkFile(file, options, out, &file == &options.files.last()) && allGood;
    }
    // Nothing is left to do that the exit would not: the last diagram, the
    // application and the libraries go with the process.
    out.flush();
    std::fflush(stdout);
    std::_Exit(allGood ? 0 : 1);
}
