#include "engine/cfbdconfigurationrun.h"

#include "engine/cfbdcompilebudget.h"
#include "engine/cfbdcompiler.h"
#include "engine/cfbdprogram.h"
#include "types/cfbdvalue.h"

#include <QtCore/qcoreapplication.h>

#include <algorithm>
#include <limits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDConfigurationRun", text);
}

using T = CFBDPinType;

} // namespace

bool CFBDConfigurationRun::compile(const CFBDConfiguration &configuration,
                                   const CFBDEngine::Resolver &resolver, CFBDProgram *program,
                                   QString *error)
{
    CFBDProgram &p = *program;
    // The globals first, as a body with no elements declares them.
    CFBDDiagram globals;
    globals.pouName = configuration.name;
    globals.variables = configuration.globals;
    if (!CFBDCompiler::compileBody(globals, resolver, program, 0, T::Any, error))
        return false;

    struct Start
    {
        int task = -1;
        int priority = 0;
        int index = 0;
        const CFBDConfiguration::Program *program = nullptr;
    };
    std::vector<Start> starts;
    for (int k = 0; k < configuration.programs.size(); ++k) {
        const CFBDConfiguration::Program &instance = configuration.programs.at(k);
        Start s;
        s.index = k;
        s.program = &instance;
        s.priority = std::numeric_limits<int>::max();
        for (int t = 0; t < configuration.tasks.size(); ++t) {
            if (configuration.tasks.at(t).name.compare(instance.task, Qt::CaseInsensitive) == 0) {
                s.task = t;
                s.priority = configuration.tasks.at(t).priority;
            }
        }
        if (!instance.task.isEmpty() && s.task < 0) {
            *error = tr("program %1: no task named %2").arg(instance.name, instance.task);
            return false;
        }
        starts.push_back(s);
    }
    std::stable_sort(starts.begin(), starts.end(), [](const Start &a, const Start &b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.task != b.task ? a.task < b.task : a.index < b.index;
    });

    for (const Start &s : starts) {
        const CFBDConfiguration::Program &instance = *s.program;
        CFBDDiagram body;
        QString reason;
        if (!resolver || !resolver(instance.typeName, &body, &reason)) {
            *error = tr("program %1: %2")
                             .arg(instance.name,
                                  reason.isEmpty() ? tr("no POU named %1").arg(instance.typeName)
                                                   : tr("%1 cannot be run: %2")
                                                             .arg(instance.typeName, reason));
            return false;
        }
        CFBDProgram::Call call;
        call.body.reset(new CFBDProgram);
        call.body->now = p.now;
        call.body->fault = p.fault;
        call.body->stubs = p.stubs;
        QString why;
        // Each instance is held to the budget a program run alone is.
        CFBDCompileBudget budget(resolver);
        if (!budget.admits(body, &why)) {
            *error = tr("program %1: %2").arg(instance.name, why);
            return false;
        }
        if (!CFBDCompiler::compileBody(body, resolver, call.body.get(), 1, T::Any, &why)) {
            *error = tr("program %1: %2").arg(instance.name, why);
            return false;
        }
        p.shareExternals(&call);
        // The instance's own variables, shown and set from the
        // configuration: copied in before each run and out after it.
        for (const CFBDProgram::Variable &inner : call.body->variables) {
            if (inner.section == CFBDVariable::External)
                continue;
            CFBDProgram::Variable v = inner;
            v.name = QStringLiteral("%1.%2").arg(instance.name, inner.name);
            v.writers.clear();
            v.slot = p.alloc(inner.type);
            v.scratch = p.alloc(inner.type);
            p.write(v.slot, call.body->read(inner.slot));
            if (p.variableIndex.contains(v.name.toUpper())) {
                *error = tr("program %1: a second %2").arg(instance.name, v.name);
                return false;
            }
            call.in.emplace_back(v.slot, inner.slot);
            call.out.emplace_back(inner.slot, v.slot);
            p.variableIndex.insert(v.name.toUpper(), int(p.variables.size()));
            p.variables.push_back(v);
        }
        call.body->finish();

        CFBDOperation op;
        op.fn = &CFBDConfigurationRun::start;
        op.state = int(p.calls.size());
        p.calls.push_back(std::move(call));
        // a: when the task starts next; b: its interval; c: the single
        // task's variable, out2 its value in the last scan.
        if (s.task >= 0) {
            const CFBDConfiguration::Task &task = configuration.tasks.at(s.task);
            if (!task.single.isEmpty()) {
                const int v = p.variableIndex.value(task.single.toUpper(), -1);
                if (v < 0 || p.variables[size_t(v)].type != T::Bool) {
                    *error = tr("task %1: %2 is no BOOL global").arg(task.name, task.single);
                    return false;
                }
                op.c = p.variables[size_t(v)].slot;
                op.out2 = p.alloc(T::Bool);
            } else if (!task.interval.isEmpty()) {
                CFBDValue interval;
                QString bad;
                if (!CFBDValue::fromLiteral(task.interval, T::Time, &interval, &bad)
                    || interval.toInt() <= 0) {
                    *error = tr("task %1: interval %2 is no time above T#0ms")
                                     .arg(task.name, task.interval);
                    return false;
                }
                op.a = p.alloc(T::Lint);
                op.b = p.alloc(T::Lint);
                p.values[size_t(op.b)].i = interval.toInt();
            }
        }
        op.element = int(p.ops.size());
        p.order.push_back(op.element);
        p.ops.push_back(op);
    }
    return true;
}

bool CFBDConfigurationRun::start(CFBDProgram &p, const CFBDOperation &op)
{
    if (op.c >= 0) {
        const bool now = p.s[op.c].i != 0, before = p.s[op.out2].i != 0;
        p.s[op.out2].i = now;
        if (!now || before)
            return true;
    } else if (op.a >= 0) {
        CFBDEngineWord &next = p.s[op.a];
        if (*p.now < next.i)
            return true;
        const qint64 interval = p.s[op.b].i;
        next.i += ((*p.now - next.i) / interval + 1) * interval;
    }
    return CFBDProgram::call(p, op);
}
