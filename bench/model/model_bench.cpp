// Reading a large generated project, three ways over the same file, best of
// five runs each:
//   ours       CFBDTc6Reader::read from the file: the whole project parsed
//              and its FBD body taken out as a diagram
//   xmllint    xmllint --stream --noout FILE (a process; its start-up is
//              measured on a tiny file and shown beside it)
//   Qt tokens  QXmlStreamReader::readNext over the file's bytes, nothing kept
// and prints ours / xmllint and ours / Qt tokens. Also: the parse alone, a
// save without an edit, one block with 200,000 wired inputs, and fbdcheck loading a file as a
// whole process against xmllint at 10,000 and 50,000 blocks.

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtCore/qxmlstream.h>

#include <algorithm>
#include <functional>

namespace {

QByteArray header()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\" "
           "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\n"
           "  <fileHeader companyName=\"bench\" productName=\"bench\" productVersion=\"1\" "
           "creationDateTime=\"2024-01-01T00:00:00\"/>\n"
           "  <contentHeader name=\"bench\" modificationDateTime=\"2024-01-01T00:00:00\">\n"
           "    <coordinateInfo>\n"
           "      <fbd><scaling x=\"1\" y=\"1\"/></fbd>\n"
           "      <ld><scaling x=\"1\" y=\"1\"/></ld>\n"
           "      <sfc><scaling x=\"1\" y=\"1\"/></sfc>\n"
           "    </coordinateInfo>\n"
           "  </contentHeader>\n"
           "  <types>\n"
           "    <dataTypes/>\n"
           "    <pous>\n"
           "      <pou name=\"Bench\" pouType=\"program\">\n"
           "        <body>\n"
           "          <FBD>\n";
}

QByteArray footer()
{
    return "          </FBD>\n"
           "        </body>\n"
           "      </pou>\n"
           "    </pous>\n"
           "  </types>\n"
           "  <instances>\n"
           "    <configurations/>\n"
           "  </instances>\n"
           "</project>\n";
}

// A chain of ADD blocks, each fed by the one before and by one input
// variable, laid out as a tool would write them, with bend points.
QByteArray project(int blocks)
{
    QByteArray xml = header();
    xml += "            <inVariable localId=\"1\" width=\"60\" height=\"30\">\n"
           "              <position x=\"0\" y=\"0\"/>\n"
           "              <connectionPointOut><relPosition x=\"60\" "
           "y=\"15\"/></connectionPointOut>\n"
           "              <expression>Seed</expression>\n"
           "            </inVariable>\n";
    for (int i = 0; i < blocks; ++i) {
        const QByteArray id = QByteArray::number(i + 2);
        const QByteArray previous = QByteArray::number(i + 1);
        const QByteArray x = QByteArray::number((i % 100) * 120);
        const QByteArray y = QByteArray::number((i / 100) * 80);
        xml += "            <block localId=\"" + id
                + "\" typeName=\"ADD\" width=\"60\" height=\"60\">\n"
                  "              <position x=\""
                + x + "\" y=\"" + y
                + "\"/>\n"
                  "              <inputVariables>\n"
                  "                <variable formalParameter=\"IN1\">\n"
                  "                  <connectionPointIn>\n"
                  "                    <relPosition x=\"-10\" y=\"30\"/>\n"
                  "                    <connection refLocalId=\""
                + previous + "\"" + (i ? QByteArray(" formalParameter=\"OUT\"") : QByteArray())
                + ">\n"
                  "                      <position x=\""
                + x + "\" y=\"" + y
                + "\"/>\n"
                  "                      <position x=\""
                + x + "\" y=\"" + y
                + "\"/>\n"
                  "                    </connection>\n"
                  "                  </connectionPointIn>\n"
                  "                </variable>\n"
                  "                <variable formalParameter=\"IN2\">\n"
                  "                  <connectionPointIn>\n"
                  "                    <relPosition x=\"-10\" y=\"50\"/>\n"
                  "                    <connection refLocalId=\"1\"/>\n"
                  "                  </connectionPointIn>\n"
                  "                </variable>\n"
                  "              </inputVariables>\n"
                  "              <inOutVariables/>\n"
                  "              <outputVariables>\n"
                  "                <variable formalParameter=\"OUT\">\n"
                  "                  <connectionPointOut><relPosition x=\"70\" "
                  "y=\"30\"/></connectionPointOut>\n"
                  "                </variable>\n"
                  "              </outputVariables>\n"
                  "            </block>\n";
    }
    return xml + footer();
}

// One block with very many wired inputs: loading must stay linear.
QByteArray wideBlock(int inputs)
{
    QByteArray xml = header();
    xml += "<inVariable localId=\"1\"><position x=\"0\" y=\"0\"/><connectionPointOut/>"
           "<expression>A</expression></inVariable>\n<block localId=\"2\" typeName=\"AND\">"
           "<position x=\"100\" y=\"0\"/><inputVariables>\n";
    for (int i = 0; i < inputs; ++i)
        xml += "<variable formalParameter=\"IN" + QByteArray::number(i + 1)
                + "\"><connectionPointIn><connection refLocalId=\"1\"/></connectionPointIn>"
                  "</variable>\n";
    xml += "</inputVariables><inOutVariables/><outputVariables><variable formalParameter=\"OUT\">"
           "<connectionPointOut/></variable></outputVariables></block>\n";
    return xml + footer();
}

double best(const std::function<bool()> &run, int times = 5)
{
    // One run first, untimed: caches and the allocator warm up.
    if (!run())
        return -1;
    double fastest = 1e300;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

bool xmllint(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--stream"), QStringLiteral("--noout"), path});
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
}

#ifdef FBD_CHECK_PATH
// fbdcheck loading FILE as a whole process, as a build script runs it: start-up, the safe read,
// the parse and the body, the summary. With check it also checks every body.
bool fbdcheck(const QString &path, bool check)
{
    QProcess process;
    QStringList arguments {path};
    if (!check)
        arguments.prepend(QStringLiteral("--no-check"));
    process.start(QStringLiteral(FBD_CHECK_PATH), arguments);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
}
#endif

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // --write N FILE: only the project of N blocks, written to FILE, for a profiler.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--write"))
        return write(args.at(3), project(args.at(2).toInt())) ? 0 : 1;
    // --profile: only our reader, for a profiler.
    if (QCoreApplication::arguments().contains(QStringLiteral("--profile"))) {
        const QByteArray bytes = project(100000);
        CFBDDiagram diagram;
        QString error;
        for (int i = 0; i < 3; ++i) {
            if (!CFBDTc6Reader::read(bytes, &diagram, &error))
                return 1;
        }
        return 0;
    }
    // --profile-save: only saves of one block's move, for a profiler.
    if (QCoreApplication::arguments().contains(QStringLiteral("--profile-save"))) {
        CFBDDiagram diagram;
        QString error;
        if (!CFBDTc6Reader::read(project(50000), &diagram, &error))
            return 1;
        diagram.moveElement(2, diagram.elements.value(2).position + QPointF(0, 20));
        for (int i = 0; i < 5; ++i) {
            if (CFBDTc6Writer::toByteArray(diagram, &error).isEmpty())
                return 1;
        }
        return 0;
    }
    const QString tiny = dir.filePath(QStringLiteral("tiny.xml"));
    write(tiny, project(0));
    const double start = best([&] { return xmllint(tiny); });
    if (start < 0) {
        out << "xmllint is not installed (Debian: libxml2-utils)\n";
        return 1;
    }
    out << "xmllint start-up (a tiny file): " << QString::number(start, 'f', 1) << " ms\n\n";
    out << "blocks   file MB   ours ms  (parse  body)  xmllint ms  Qt tokens ms  ours/xmllint  "
           "ours/Qt tokens  save ms\n";
    for (int blocks : {10000, 100000}) {
        const QString path = dir.filePath(QStringLiteral("bench%1.xml").arg(blocks));
        const QByteArray bytes = project(blocks);
        write(path, bytes);
        CFBDDiagram diagram;
        QString error;
        const double ours = best([&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && CFBDTc6Reader::read(&file, &diagram, &error);
        });
        if (ours < 0) {
            out << "read failed: " << error << '\n';
            return 1;
        }
        CFBDProject parsed;
        const double parse = best([&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly)
                    && CFBDTc6Reader::readProject(&file, &parsed, &error);
        });
        // Taking the body out, on a project parsed afresh each time: a body
        // once taken out is kept with its tree and handed out again.
        const double body = best([&] {
                                QFile file(path);
                                CFBDProject fresh;
                                return file.open(QIODevice::ReadOnly)
                                        && CFBDTc6Reader::readProject(&file, &fresh, &error)
                                        && CFBDTc6Reader::diagram(fresh, fresh.firstFbdBody(),
                                                                  &diagram, &error);
                            })
                - parse;
        const double lint = best([&] { return xmllint(path); });
        const double tokens = best([&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            QXmlStreamReader reader(&file);
            while (!reader.atEnd())
                reader.readNext();
            return !reader.hasError();
        });
        const double save = best([&] { return !CFBDTc6Writer::toByteArray(diagram).isEmpty(); }, 3);
        out << QStringLiteral("%1 %2 %3  (%4 %5) %6 %7 %8x %9x %10\n")
                        .arg(blocks, 6)
                        .arg(bytes.size() / 1e6, 9, 'f', 1)
                        .arg(ours, 9, 'f', 1)
                        .arg(parse, 6, 'f', 1)
                        .arg(body, 5, 'f', 1)
                        .arg(lint, 11, 'f', 1)
                        .arg(tokens, 13, 'f', 1)
                        .arg(ours / lint, 13, 'f', 2)
                        .arg(ours / tokens, 15, 'f', 2)
                        .arg(save, 8, 'f', 1);
        out.flush();
    }
#ifdef FBD_CHECK_PATH
    // Both sides are whole processes over the same file, start-up included.
    out << "\nfbdcheck as a process against xmllint --stream --noout, best of five\n"
           "blocks   file MB  load ms  (+check ms)  xmllint ms  load/xmllint  (+check)/xmllint\n";
    for (int blocks : {10000, 50000}) {
        const QString path = dir.filePath(QStringLiteral("check%1.xml").arg(blocks));
        const QByteArray bytes = project(blocks);
        write(path, bytes);
        const double load = best([&] { return fbdcheck(path, false); });
        const double checked = best([&] { return fbdcheck(path, true); });
        const double lint = best([&] { return xmllint(path); });
        if (load < 0 || checked < 0) {
            out << "fbdcheck failed on " << path << '\n';
            return 1;
        }
        out << QStringLiteral("%1 %2 %3 %4 %5 %6x %7x\n")
                        .arg(blocks, 6)
                        .arg(bytes.size() / 1e6, 9, 'f', 1)
                        .arg(load, 8, 'f', 1)
                        .arg(checked, 12, 'f', 1)
                        .arg(lint, 11, 'f', 1)
                        .arg(load / lint, 13, 'f', 2)
                        .arg(checked / lint, 17, 'f', 2);
        out.flush();
    }
#endif
    const QByteArray wide = wideBlock(200000);
    CFBDDiagram diagram;
    QString error;
    const double wideRead = best([&] { return CFBDTc6Reader::read(wide, &diagram, &error); }, 3);
    out << "\none block with 200000 wired inputs (" << QString::number(wide.size() / 1e6, 'f', 1)
        << " MB): " << QString::number(wideRead, 'f', 1) << " ms\n";
    return 0;
}
