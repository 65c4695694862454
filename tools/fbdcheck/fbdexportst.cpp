#include "fbdexportst.h"

#include "document/cfbdproject.h"
#include "export/cfbdstwriter.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qfile.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qtextstream.h>

int fbdExportSt(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--export-st"));
    if (at < 0)
        return -1;
    QTextStream err(stderr);
    QStringList rest = arguments;
    if (at + 1 >= rest.size() || rest.size() != 3) {
        err << "usage: fbdcheck FILE --export-st OUT.st\n";
        return 2;
    }
    const QString target = rest.takeAt(at + 1);
    rest.removeAt(at);
    const QString source = rest.first();

    QFile file(source);
    CFBDProject project;
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        err << "fbdcheck: " << source << ": " << file.errorString() << '\n';
        return 1;
    }
    QString text;
    if (!CFBDTc6Reader::readProject(file.readAll(), &project, &error)
        || !CFBDStWriter::write(project, &text, &error)) {
        err << "fbdcheck: " << source << ": " << error << '\n';
        return 1;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit()) {
        err << "fbdcheck: " << target << ": " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}
