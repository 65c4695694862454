#include "fbdsimulate.h"

#include "cfbdtracefile.h"

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "files/cfbddiagramstore.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qfile.h>
#include <QtCore/qtextstream.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

const char usage[]
        = "usage: fbdcheck FILE --simulate SCANS [--pou NAME] [--cycle MS] "
          "[--set NAME=VALUE[@SCAN]]... [--trace OUT.csv] [--stub-missing] [--config NAME]\n";

struct Setting
{
    QString argument;
    QString name;
    QString value;
    qint64 scan = 0;
};

int usageError(const QString &what)
{
    QTextStream err(stderr);
    err << "fbdcheck: " << what << '\n' << usage;
    return 2;
}

int runError(const QString &what)
{
    QTextStream err(stderr);
    err << "fbdcheck: " << what << '\n';
    return 1;
}

bool positive(const QString &text, qint64 *value, qint64 minimum)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok && *value >= minimum;
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

int fbdSimulate(const QStringList &arguments)
{
    if (!arguments.contains(QLatin1String("--simulate")))
        return -1;

    QString file, pou, trace, config;
    qint64 scans = -1, cycle = 100;
    std::vector<Setting> settings;
    bool stubMissing = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (arg == QLatin1String("--simulate")) {
            if (!hasValue || !positive(arguments.at(++i), &scans, 1))
                return usageError(QStringLiteral("--simulate needs a number of scans (1 or more)"));
        } else if (arg == QLatin1String("--cycle")) {
            if (!hasValue || !positive(arguments.at(++i), &cycle, 1))
                return usageError(QStringLiteral("--cycle needs a cycle time in ms (1 or more)"));
        } else if (arg == QLatin1String("--pou")) {
            if (!hasValue)
                return usageError(QStringLiteral("--pou needs a POU name"));
            pou = arguments.at(++i);
        } else if (arg == QLatin1String("--trace")) {
            if (!hasValue)
                return usageError(QStringLiteral("--trace needs an output file"));
            trace = arguments.at(++i);
        } else if (arg == QLatin1String("--set")) {
            if (!hasValue)
                return usageError(QStringLiteral("--set needs NAME=VALUE[@SCAN]"));
            Setting s;
            s.argument = arguments.at(++i);
            const int equals = s.argument.indexOf(QLatin1Char('='));
            if (equals <= 0)
                return usageError(
                        QStringLiteral("--set %1: expected NAME=VALUE[@SCAN]").arg(s.argument));
            s.name = s.argument.left(equals).trimmed();
            s.value = s.argument.mid(equals + 1);
            const int at = s.value.lastIndexOf(QLatin1Char('@'));
            if (at >= 0) {
                const QString scan = s.value.mid(at + 1);
                if (!positive(scan, &s.scan, 0))
                    return usageError(QStringLiteral("--set %1: '%2' is no scan number")
                                              .arg(s.argument, scan));
                s.value = s.value.left(at);
            }
            settings.push_back(s);
        } else if (arg == QLatin1String("--config")) {
            if (!hasValue)
                return usageError(QStringLiteral("--config needs a configuration name"));
            config = arguments.at(++i);
        } else if (arg == QLatin1String("--stub-missing")) {
            stubMissing = true;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (file.isEmpty()) {
            file = arg;
        } else {
            return usageError(QStringLiteral("--simulate takes one FILE"));
        }
    }
    if (file.isEmpty())
        return usageError(QStringLiteral("--simulate needs a FILE"));
    // The clock after the last scan, scans times the cycle, must be a time:
    // past the end of its range it would run backwards.
    if (cycle > std::numeric_limits<qint64>::max() / scans)
        return usageError(QStringLiteral("--cycle %1 ms for %2 scans runs the simulated clock past "
                                         "its end at %3 ms")
                                  .arg(cycle)
                                  .arg(scans)
                                  .arg(std::numeric_limits<qint64>::max()));

    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(file, &diagram, &error))
        return runError(QStringLiteral("%1: %2").arg(file, error));
    // --config runs a configuration's programs at their tasks' times; else
    // --pou picks the POU by name, the first FBD program without it; the
    // project's own functions and function blocks run from their bodies.
    const CFBDProject project = CFBDProject::of(diagram);
    const CFBDEngine::Resolver resolver
            = [project](const QString &type, CFBDDiagram *pouBody, QString *reason) {
                  return CFBDTc6Reader::pouBody(project, type, pouBody, reason);
              };
    CFBDEngine engine;
    engine.setCycleTime(cycle);
    engine.setStubMissing(stubMissing);
    if (!config.isEmpty()) {
        if (!pou.isEmpty())
            return usageError(QStringLiteral("--config and --pou: give one"));
        const QVector<CFBDConfiguration> configurations = project.configurations();
        const auto found = std::find_if(configurations.begin(), configurations.end(),
                                        [&](const CFBDConfiguration &c) {
                                            return c.name.compare(config, Qt::CaseInsensitive) == 0;
                                        });
        if (found == configurations.end())
            return runError(QStringLiteral("%1: no configuration named %2").arg(file, config));
        if (found->programs.isEmpty())
            return runError(QStringLiteral("%1: configuration %2 runs no program: none of its "
                                           "resources has a program instance")
                                    .arg(file, found->name));
        if (!engine.compileConfiguration(*found, &error, resolver))
            return runError(QStringLiteral("%1: cannot run: %2").arg(file, error));
    } else {
        const int body = project.runnableBody(pou);
        if (body < 0) {
            return runError(pou.isEmpty() ? QStringLiteral("%1: no FBD program POU").arg(file)
                                          : QStringLiteral("%1: no POU named %2").arg(file, pou));
        }
        const QString language = project.bodies().at(body).language;
        if (!project.isFbd(body) && language != QLatin1String("ST"))
            return runError(
                    QStringLiteral("%1: cannot run %2: its body is %3").arg(file, pou, language));
        if (!CFBDTc6Reader::runnableBody(project, body, &diagram, &error))
            return runError(QStringLiteral("%1: %2").arg(file, error));
        if (!engine.compile(diagram, &error, resolver))
            return runError(QStringLiteral("%1: cannot run: %2%3")
                                    .arg(file, error,
                                         error.contains(QLatin1String("unknown variable"))
                                                 ? QStringLiteral(" (--stub-missing runs it as a "
                                                                  "variable to set)")
                                                 : QString()));
    }
    {
        QTextStream err(stderr);
        for (const QString &warning : engine.warnings())
            err << "fbdcheck: " << file << ": warning: " << warning << '\n';
    }

    // Values are checked against their variables before the first scan.
    std::vector<CFBDValue> values;
    for (const Setting &s : settings) {
        const CFBDValue current = engine.variable(s.name);
        if (!current.isValid())
            return usageError(
                    QStringLiteral("--set %1: unknown variable %2").arg(s.argument, s.name));
        CFBDValue value;
        QString why;
        if (!CFBDValue::fromLiteral(s.value, current.type(), &value, &why))
            return usageError(QStringLiteral("--set %1: %2").arg(s.argument, why));
        values.push_back(value);
    }

    // A trace path is looked at before the first scan, so that a refusal
    // costs no run.
    CFBDTraceFile traceFile;
    if (!trace.isEmpty() && !traceFile.open(trace, &error))
        return runError(QStringLiteral("%1: %2").arg(trace, error));

    // The settings in the order they take effect; those of one scan keep
    // the command line's order, so that a later one of a variable wins.
    std::vector<size_t> order(settings.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return settings[x].scan < settings[y].scan; });

    const QStringList columns = engine.variableNames();
    const auto row = [&](qint64 scan, qint64 time) {
        QStringList fields = {QString::number(scan), QString::number(time)};
        for (const QString &name : columns)
            fields.append(csvField(engine.variable(name).toLiteral()));
        return fields.join(QLatin1Char(','));
    };
    if (!trace.isEmpty()) {
        QStringList header = {QStringLiteral("scan"), QStringLiteral("time_ms")};
        header += columns;
        traceFile.append(header.join(QLatin1Char(',')).toUtf8() + '\n');
    }
    // Without --trace a scan is the engine's scan and nothing more: only
    // the last row is formatted, after the loop.
    size_t next = 0;
    qint64 time = 0;
    for (qint64 scan = 0; scan < scans; ++scan) {
        for (; next < order.size() && settings[order[next]].scan == scan; ++next)
            engine.setForced(settings[order[next]].name, values[order[next]]);
        time = engine.timeMs();
        engine.scan();
        if (!engine.runError().isEmpty())
            return runError(
                    QStringLiteral("%1: scan %2: %3").arg(file).arg(scan).arg(engine.runError()));
        if (!trace.isEmpty())
            traceFile.append(row(scan, time).toUtf8() + '\n');
    }

    if (trace.isEmpty()) {
        QTextStream out(stdout);
        out << row(scans - 1, time) << '\n';
        return 0;
    }
    if (!traceFile.commit(&error))
        return runError(QStringLiteral("%1: %2").arg(trace, error));
    return 0;
}
