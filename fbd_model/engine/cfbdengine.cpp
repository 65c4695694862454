#include "engine/cfbdengine.h"

#include "engine/cfbdcompiler.h"
#include "engine/cfbdconfigurationrun.h"
#include "engine/cfbdprogram.h"
#include "engine/cfbdscanloop.h"
#include "engine/cfbdstcode.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtCore/qset.h>

#include <algorithm>
#include <new>

namespace {

using T = CFBDPinType;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDEngine", text);
}

} // namespace

struct CFBDEngine::Private
{
    std::unique_ptr<CFBDProgram> program;
    qint64 now = 0;
    qint64 cycle = 100;
    qint64 scans = 0;
    size_t pc = 0;
    bool inScan = false;
    // The operation a stopped scan goes on from without stopping again.
    size_t resumeAt = size_t(-1);
    QSet<qint64> breakpoints;
    std::vector<char> breakAt;
    bool anyBreak = false;
    QHash<int, CFBDValue> forced;
    bool track = false;
    std::vector<CFBDEngineWord> before;
    std::vector<QString> beforeStrings;
    CFBDCompiler::PinSlots outputs;
    // The same, by pin, for a window that asks for every wire.
    QHash<quint64, int> pinSlots;
    QString fault;
    CFBDProgram::Stubs stubs;
    bool configuration = false;

    static quint64 key(const CFBDPinRef &pin)
    {
        return (quint64(pin.elementId) << 24) | (quint64(pin.output) << 23)
                | (quint64(pin.index) & 0x7fffff);
    }

    // The program just compiled, in place of the last.
    // The engine's program dropped, and a new one on the engine's clock,
    // fault and stub records, to compile into.
    std::unique_ptr<CFBDProgram> freshProgram();
    void adopt(std::unique_ptr<CFBDProgram> compiled);

    void updateBreaks()
    {
        breakAt.assign(program ? program->ops.size() : 0, 0);
        anyBreak = false;
        if (!program)
            return;
        for (size_t k = 0; k < program->ops.size(); ++k) {
            const int element = program->ops[k].element;
            if ((k == 0 || program->ops[k - 1].element != element)
                && breakpoints.contains(program->order[size_t(element)])) {
                breakAt[k] = 1;
                anyBreak = true;
            }
        }
    }

    // Scans times the cycle, wrapping past the end of the range (defined on
    // 64 bits without a sign) rather than overflowing: the timers take
    // their elapsed time the same way, so they count on across the wrap.
    static qint64 clock(qint64 scans, qint64 cycle)
    {
        return qint64(quint64(scans) * quint64(cycle));
    }

    void begin()
    {
        now = clock(scans, cycle);
        fault.clear();
        for (auto it = forced.cbegin(); it != forced.cend(); ++it)
            program->write(program->variables[size_t(it.key())].slot, it.value());
        if (track) {
            before = program->values;
            beforeStrings = program->strings;
        }
        pc = 0;
        inScan = true;
    }

    CFBDEngine::Result end()
    {
        // A configuration's program copies its variables out after its
        // run, over the forced value: it holds again for the next.
        if (configuration) {
            for (auto it = forced.cbegin(); it != forced.cend(); ++it)
                program->write(program->variables[size_t(it.key())].slot, it.value());
        }
        inScan = false;
        pc = 0;
        resumeAt = size_t(-1);
        ++scans;
        now = clock(scans, cycle);
        return CFBDEngine::ScanDone;
    }
};

CFBDEngine::CFBDEngine() : d(new Private) { }

CFBDEngine::~CFBDEngine() = default;

bool CFBDEngine::compile(const CFBDDiagram &diagram, QString *error, const Resolver &resolver)
{
    std::unique_ptr<CFBDProgram> program = d->freshProgram();
    d->configuration = false;
    // The budget refuses what would not fit; should memory run out all the
    // same, the program is refused and the host goes on.
    try {
        if (!CFBDCompiler::compile(diagram, resolver, program.get(), &d->outputs, error))
            return false;
    } catch (const std::bad_alloc &) {
        d->outputs.clear();
        if (error)
            *error = tr("not enough memory to compile the program");
        return false;
    }
    d->adopt(std::move(program));
    reset();
    d->updateBreaks();
    return true;
}

bool CFBDEngine::compileConfiguration(const CFBDConfiguration &configuration, QString *error,
                                      const Resolver &resolver)
{
    std::unique_ptr<CFBDProgram> program = d->freshProgram();
    QString why;
    bool compiled = false;
    try {
        compiled = CFBDConfigurationRun::compile(configuration, resolver, program.get(), &why);
    } catch (const std::bad_alloc &) {
        why = tr("not enough memory to compile the program");
    }
    if (!compiled) {
        if (error)
            *error = tr("configuration %1: %2").arg(configuration.name, why);
        return false;
    }
    program->finish();
    d->outputs.clear();
    d->adopt(std::move(program));
    d->configuration = true;
    reset();
    d->updateBreaks();
    return true;
}

std::unique_ptr<CFBDProgram> CFBDEngine::Private::freshProgram()
{
    program.reset();
    std::unique_ptr<CFBDProgram> made(new CFBDProgram);
    made->now = &now;
    made->fault = &fault;
    stubs.types.clear();
    stubs.missing.clear();
    made->stubs = &stubs;
    return made;
}

void CFBDEngine::Private::adopt(std::unique_ptr<CFBDProgram> compiled)
{
    pinSlots.clear();
    pinSlots.reserve(int(outputs.size()));
    for (const auto &entry : outputs)
        pinSlots.insert(key(entry.first), entry.second);
    program = std::move(compiled);
    forced.clear();
}

void CFBDEngine::setStubMissing(bool on)
{
    d->stubs.missingAllowed = on;
}

QStringList CFBDEngine::warnings() const
{
    QStringList list;
    if (!d->program)
        return list;
    if (!d->stubs.types.isEmpty())
        list.append(tr("no body for %1: run as stubs, their outputs keep their values")
                            .arg(d->stubs.types.join(QLatin1String(", "))));
    if (!d->stubs.missing.isEmpty())
        list.append(tr("not declared: %1: run as variables that are set by hand")
                            .arg(d->stubs.missing.join(QLatin1String(", "))));
    return list;
}

QStringList CFBDEngine::stubTypes() const
{
    return d->program ? d->stubs.types : QStringList();
}

QStringList CFBDEngine::missingVariables() const
{
    return d->program ? d->stubs.missing : QStringList();
}

bool CFBDEngine::isCompiled() const
{
    return d->program != nullptr;
}

void CFBDEngine::reset()
{
    d->scans = 0;
    d->now = 0;
    d->pc = 0;
    d->inScan = false;
    d->resumeAt = size_t(-1);
    if (!d->program)
        return;
    std::function<void(CFBDProgram &)> restore = [&](CFBDProgram &p) {
        p.restore();
        for (CFBDProgram::Call &call : p.calls)
            restore(*call.body);
    };
    restore(*d->program);
    for (auto it = d->forced.cbegin(); it != d->forced.cend(); ++it)
        d->program->write(d->program->variables[size_t(it.key())].slot, it.value());
    d->before = d->program->values;
    d->beforeStrings = d->program->strings;
}

void CFBDEngine::setCycleTime(qint64 ms)
{
    d->cycle = std::max<qint64>(0, ms);
    if (!d->inScan)
        d->now = Private::clock(d->scans, d->cycle);
}

qint64 CFBDEngine::cycleTime() const
{
    return d->cycle;
}

qint64 CFBDEngine::scanCount() const
{
    return d->scans;
}

qint64 CFBDEngine::timeMs() const
{
    return d->now;
}

CFBDEngine::Result CFBDEngine::scan()
{
    if (!d->program)
        return NotCompiled;
    CFBDProgram &p = *d->program;
    if (!d->inScan)
        d->begin();
    const size_t count = p.ops.size();
    if (!d->anyBreak) {
        CFBDScanLoop::run(p, d->pc, count);
        return d->end();
    }
    for (size_t k = d->pc; k < count; ++k) {
        if (d->breakAt[k] && k != d->resumeAt) {
            d->pc = k;
            d->resumeAt = k;
            return Stopped;
        }
        CFBDScanLoop::run(p, k, k + 1);
    }
    return d->end();
}

CFBDEngine::Result CFBDEngine::step()
{
    if (!d->program)
        return NotCompiled;
    CFBDProgram &p = *d->program;
    if (!d->inScan)
        d->begin();
    const size_t count = p.ops.size();
    size_t k = d->pc;
    if (k < count) {
        const int element = p.ops[k].element;
        const size_t first = k;
        while (k < count && p.ops[k].element == element)
            ++k;
        CFBDScanLoop::run(p, first, k);
    }
    if (k >= count)
        return d->end();
    d->pc = k;
    // Stopped here by a step, so a scan() from here runs this element.
    d->resumeAt = k;
    return Stopped;
}

QString CFBDEngine::runError() const
{
    return d->fault;
}

bool CFBDEngine::inScan() const
{
    return d->inScan;
}

qint64 CFBDEngine::nextElement() const
{
    if (!d->program || !d->inScan || d->pc >= d->program->ops.size())
        return -1;
    return d->program->order[size_t(d->program->ops[d->pc].element)];
}

QVector<qint64> CFBDEngine::executionOrder() const
{
    QVector<qint64> order;
    if (d->program) {
        for (qint64 id : d->program->order)
            order.append(id);
    }
    return order;
}

void CFBDEngine::setBreakpoint(qint64 elementId, bool on)
{
    if (on)
        d->breakpoints.insert(elementId);
    else
        d->breakpoints.remove(elementId);
    d->updateBreaks();
}

void CFBDEngine::clearBreakpoints()
{
    d->breakpoints.clear();
    d->updateBreaks();
}

QVector<qint64> CFBDEngine::breakpoints() const
{
    QVector<qint64> ids(d->breakpoints.cbegin(), d->breakpoints.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

namespace {

int findVariable(const CFBDProgram *p, const QString &name, QString *error)
{
    const int index = p ? p->variableIndex.value(name.trimmed().toUpper(), -1) : -1;
    if (index < 0 && error)
        *error = QCoreApplication::translate("CFBDEngine", "unknown variable %1").arg(name);
    return index;
}

bool fitValue(const CFBDProgram::Variable &var, const CFBDValue &value, QString *error)
{
    if (value.isValid() && value.type() == var.type) {
        if (!var.ranged || (value.toInt() >= var.lower && value.toInt() <= var.upper))
            return true;
        if (error)
            *error = QCoreApplication::translate("CFBDEngine", "%1 takes %2..%3, not %4")
                             .arg(var.name)
                             .arg(var.lower)
                             .arg(var.upper)
                             .arg(value.toInt());
        return false;
    }
    if (error)
        *error = QCoreApplication::translate("CFBDEngine", "%1 takes %2, not %3")
                         .arg(var.name, T::name(var.type),
                              value.isValid()
                                      ? T::name(value.type())
                                      : QCoreApplication::translate("CFBDEngine", "no value"));
    return false;
}

// A string variable declared with a length takes a longer value cut to it,
// as every write in the program does.
CFBDValue cutToLength(const CFBDProgram::Variable &var, const CFBDValue &value)
{
    if (var.maxLength <= 0 || value.toText().size() <= var.maxLength)
        return value;
    return CFBDValue::ofText(value.type(), value.toText().left(var.maxLength));
}

} // namespace

bool CFBDEngine::setForced(const QString &variable, const CFBDValue &value, QString *error)
{
    const int index = findVariable(d->program.get(), variable, error);
    if (index < 0)
        return false;
    CFBDProgram &p = *d->program;
    CFBDProgram::Variable &var = p.variables[size_t(index)];
    if (!fitValue(var, value, error))
        return false;
    const CFBDValue held = cutToLength(var, value);
    d->forced.insert(index, held);
    for (int op : var.writers)
        p.moveOutput(size_t(op), var.scratch);
    for (const auto &code : p.textCode)
        code->moveOutputs(var.slot, var.scratch);
    p.write(var.slot, held);
    return true;
}

void CFBDEngine::clearForced(const QString &variable)
{
    const int index = findVariable(d->program.get(), variable, nullptr);
    if (index < 0 || !d->forced.remove(index))
        return;
    CFBDProgram::Variable &var = d->program->variables[size_t(index)];
    for (int op : var.writers)
        d->program->moveOutput(size_t(op), var.slot);
    for (const auto &code : d->program->textCode)
        code->moveOutputs(var.scratch, var.slot);
}

void CFBDEngine::clearAllForced()
{
    if (!d->program)
        return;
    for (const CFBDProgram::Variable &var : d->program->variables)
        clearForced(var.name);
}

bool CFBDEngine::isForced(const QString &variable) const
{
    const int index = findVariable(d->program.get(), variable, nullptr);
    return index >= 0 && d->forced.contains(index);
}

bool CFBDEngine::setVariable(const QString &variable, const CFBDValue &value, QString *error)
{
    const int index = findVariable(d->program.get(), variable, error);
    if (index < 0)
        return false;
    const CFBDProgram::Variable &var = d->program->variables[size_t(index)];
    if (!fitValue(var, value, error))
        return false;
    d->program->write(var.slot, cutToLength(var, value));
    return true;
}

QStringList CFBDEngine::variableNames() const
{
    QStringList names;
    if (d->program) {
        for (const CFBDProgram::Variable &var : d->program->variables)
            names.append(var.name);
    }
    return names;
}

CFBDValue CFBDEngine::variable(const QString &name) const
{
    const int index = findVariable(d->program.get(), name, nullptr);
    if (index < 0)
        return CFBDValue();
    return d->program->read(d->program->variables[size_t(index)].slot);
}

CFBDValue CFBDEngine::pinValue(const CFBDPinRef &pin) const
{
    if (!d->program || pin.elementId < 0 || pin.index < 0)
        return CFBDValue();
    const auto it = d->pinSlots.constFind(Private::key(pin));
    return it == d->pinSlots.constEnd() ? CFBDValue() : d->program->read(it.value());
}

CFBDValue CFBDEngine::wireValue(const CFBDWire &wire) const
{
    return pinValue(CFBDPinRef {wire.fromId, true, wire.fromPin});
}

void CFBDEngine::setTrackChanges(bool on)
{
    d->track = on;
    if (on && d->program) {
        d->before = d->program->values;
        d->beforeStrings = d->program->strings;
    }
}

QVector<CFBDPinRef> CFBDEngine::changedOutputs() const
{
    QVector<CFBDPinRef> changed;
    if (!d->program || !d->track)
        return changed;
    for (const auto &entry : d->outputs) {
        if (entry.first.output && !d->program->same(entry.second, d->before, d->beforeStrings))
            changed.append(entry.first);
    }
    return changed;
}

QStringList CFBDEngine::changedVariables() const
{
    QStringList changed;
    if (!d->program || !d->track)
        return changed;
    for (const CFBDProgram::Variable &var : d->program->variables) {
        if (!d->program->same(var.slot, d->before, d->beforeStrings))
            changed.append(var.name);
    }
    return changed;
}
