// Loads diagram files as the editor would and prints one line for each:
//   fbdcheck FILE...            summary or error per file
//   fbdcheck FILE --resave OUT  and writes the loaded diagram to OUT
// Exit status: 0 every file loaded (and was written), 1 one did not, 2 bad
// command line. Needs no display: only the editor's model and file classes.

#include "cfbddiagram.h"
#include "cfbddiagramstore.h"
#include "fbdexport.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmap.h>
#include <QtCore/qtextstream.h>

namespace {

QString summary(const CFBDDiagram &diagram)
{
    QMap<QString, int> byType;
    int inVariables = 0, outVariables = 0, blocks = 0;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == CFBDElement::InVariable) {
            ++inVariables;
        } else if (element.kind == CFBDElement::OutVariable) {
            ++outVariables;
        } else {
            ++blocks;
            ++byType[element.typeName];
        }
    }
    QStringList types;
    for (auto it = byType.cbegin(); it != byType.cend(); ++it)
        types.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    QString line = QStringLiteral("%1 block%2")
                           .arg(blocks)
                           .arg(blocks == 1 ? QString() : QStringLiteral("s"));
    if (!types.isEmpty())
        line += QStringLiteral(" (%1)").arg(types.join(QStringLiteral(", ")));
    line += QStringLiteral(", %1 input and %2 output variables, %3 wire%4")
                    .arg(inVariables)
                    .arg(outVariables)
                    .arg(diagram.wires.size())
                    .arg(diagram.wires.size() == 1 ? QString() : QStringLiteral("s"));
    if (diagram.unsupported.isEmpty())
        line += QStringLiteral(", no unknown elements");
    else
        line += QStringLiteral(", %1 unknown: %2")
                        .arg(diagram.unsupported.size())
                        .arg(diagram.unsupported.join(QStringLiteral("; ")));
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    const int exported = fbdExport(argc, argv); // --export: before the QCoreApplication
    if (exported >= 0)
        return exported;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList files;
    QString resave;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--resave")) {
            if (i + 1 >= args.size() || !resave.isEmpty()) {
                err << "fbdcheck: --resave needs one output file\n";
                return 2;
            }
            resave = args.at(++i);
        } else if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h")) {
            out << "usage: fbdcheck FILE... [--resave OUT]\n";
            return 0;
        } else {
            files.append(args.at(i));
        }
    }
    if (files.isEmpty() || (!resave.isEmpty() && files.size() != 1)) {
        err << "usage: fbdcheck FILE... [--resave OUT]   (--resave takes exactly one FILE)\n";
        return 2;
    }

    bool allGood = true;
    for (const QString &file : qAsConst(files)) {
        CFBDDiagram diagram;
        QString error;
        if (!CFBDDiagramStore::loadFile(file, &diagram, &error)) {
            out << file << ": error: " << error << '\n';
            allGood = false;
            continue;
        }
        out << file << ": " << summary(diagram) << '\n';
        if (!resave.isEmpty()) {
            // The copy keeps the diagram's own name, not the new file's.
            if (!CFBDDiagramStore::saveFile(resave, diagram, &error)) {
                out << resave << ": error: " << error << '\n';
                allGood = false;
            } else {
                out << resave << ": written\n";
            }
        }
    }
    return allGood ? 0 : 1;
}
