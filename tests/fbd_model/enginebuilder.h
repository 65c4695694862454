#ifndef ENGINEBUILDER_H
#define ENGINEBUILDER_H

// What the engine's suites share: a diagram built in code, element by
// element, and reading values back as literals.

#include "engine/cfbdengine.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qdebug.h>

// Builds a diagram element by element; pins are named, not numbered.
struct Builder
{
    CFBDDiagram d;
    qint64 next = 1;

    using T = CFBDPinType;

    void var(const QString &name, const QString &type, const QString &initial = QString(),
             CFBDVariable::Section section = CFBDVariable::Local)
    {
        CFBDVariable v;
        v.name = name;
        v.type = type;
        v.initialValue = initial;
        v.section = section;
        d.variables.append(v);
    }

    qint64 add(CFBDElement e, double x, double y)
    {
        e.localId = next++;
        e.position = QPointF(x, y);
        d.elements.insert(e.localId, e);
        return e.localId;
    }

    qint64 block(const QString &type, double x, double y, int inputs = 0,
                 const QString &instance = QString())
    {
        const CFBDBlockType *entry = CFBDBlockLibrary::find(type);
        CFBDElement e;
        if (entry) {
            e = CFBDBlockLibrary::instantiate(*entry);
            while (e.inputs.size() < inputs) {
                CFBDPin pin = e.inputs.last();
                pin.name = CFBDBlockLibrary::nextInputName(e);
                e.inputs.append(pin);
            }
        } else {
            e.typeName = type;
        }
        e.name = instance;
        return add(e, x, y);
    }

    qint64 in(const QString &expression, double x, double y)
    {
        CFBDElement e = CFBDBlockLibrary::instantiate(
                *CFBDBlockLibrary::find(CFBDBlockLibrary::inVariableName()));
        e.name = expression;
        return add(e, x, y);
    }

    qint64 out(const QString &expression, double x, double y)
    {
        CFBDElement e = CFBDBlockLibrary::instantiate(
                *CFBDBlockLibrary::find(CFBDBlockLibrary::outVariableName()));
        e.name = expression;
        return add(e, x, y);
    }

    CFBDElement &at(qint64 id) { return d.elements[id]; }

    int pinIndex(qint64 id, const QString &name, bool output)
    {
        const QVector<CFBDPin> &pins = output ? at(id).outputs : at(id).inputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (pins.at(i).name == name)
                return i;
        }
        return -1;
    }

    // Adds a pin a file may give, such as EN or ENO.
    int addPin(qint64 id, const QString &name, bool output, T::Type type = T::Bool)
    {
        CFBDPin pin;
        pin.name = name;
        pin.type = type;
        QVector<CFBDPin> &pins = output ? at(id).outputs : at(id).inputs;
        pins.prepend(pin);
        return 0;
    }

    void wire(qint64 from, const QString &fromPin, qint64 to, const QString &toPin)
    {
        const int fromIndex = fromPin.isEmpty() ? 0 : pinIndex(from, fromPin, true);
        const int toIndex = toPin.isEmpty() ? 0 : pinIndex(to, toPin, false);
        Q_ASSERT(fromIndex >= 0 && toIndex >= 0);
        d.insertWire({from, fromIndex, to, toIndex, {}});
    }

    // Each input of a block fed by a variable, each output into one.
    void feed(qint64 block, const QString &pin, const QString &variable, double y)
    {
        wire(in(variable, 0, y), QString(), block, pin);
    }
    void drain(qint64 block, const QString &pin, const QString &variable, double y)
    {
        wire(block, pin, out(variable, 400, y), QString());
    }
};

inline QString value(const CFBDEngine &engine, const QString &name)
{
    return engine.variable(name).toLiteral();
}

inline CFBDValue literal(const QString &text, CFBDPinType::Type type)
{
    CFBDValue v;
    const bool ok = CFBDValue::fromLiteral(text, type, &v);
    Q_ASSERT(ok);
    Q_UNUSED(ok);
    return v;
}

inline bool compile(CFBDEngine *engine, const CFBDDiagram &d, const CFBDEngine::Resolver &r = {})
{
    QString error;
    if (!engine->compile(d, &error, r)) {
        qWarning("compile: %s", qPrintable(error));
        return false;
    }
    return true;
}

// Runs an instance of a function block for one scan per entry of inputs
// (the inputs that change, "IN=TRUE PT=T#300ms") and compares its outputs
// with the entry of outputs after that scan ("Q=TRUE ET=T#300ms"). With
// enable the block has EN (held TRUE) and ENO, which takes it off the scan
// loop's inline path. Empty when every scan agrees, else what differed.
inline QString runSequence(const QString &block, const QStringList &inputs,
                           const QStringList &outputs, bool enable = false, qint64 cycleMs = 100)
{
    using T = CFBDPinType;
    Builder b;
    const qint64 id = b.block(block, 200, 0, 0, QStringLiteral("FB1"));
    const CFBDElement e = b.at(id);
    if (enable) {
        b.addPin(id, QStringLiteral("EN"), false);
        b.addPin(id, QStringLiteral("ENO"), true);
        b.var(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("TRUE"));
        b.var(QStringLiteral("oENO"), QStringLiteral("BOOL"));
        b.feed(id, QStringLiteral("EN"), QStringLiteral("Go"), -40);
        b.drain(id, QStringLiteral("ENO"), QStringLiteral("oENO"), -40);
    }
    for (int i = 0; i < e.inputs.size(); ++i) {
        b.var(e.inputs.at(i).name, T::name(e.inputs.at(i).type));
        b.feed(id, e.inputs.at(i).name, e.inputs.at(i).name, 40.0 * i);
    }
    for (int i = 0; i < e.outputs.size(); ++i) {
        b.var(QLatin1String("o") + e.outputs.at(i).name, T::name(e.outputs.at(i).type));
        b.drain(id, e.outputs.at(i).name, QLatin1String("o") + e.outputs.at(i).name, 40.0 * i);
    }
    CFBDEngine engine;
    engine.setCycleTime(cycleMs);
    if (!compile(&engine, b.d))
        return QStringLiteral("%1 does not compile").arg(block);
    for (int scan = 0; scan < inputs.size(); ++scan) {
        for (const QString &set : inputs.at(scan).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = set.section(QLatin1Char('='), 0, 0);
            CFBDValue v;
            if (!CFBDValue::fromLiteral(set.section(QLatin1Char('='), 1),
                                        engine.variable(name).type(), &v)
                || !engine.setVariable(name, v))
                return QStringLiteral("cannot set %1").arg(set);
        }
        engine.scan();
        QStringList seen;
        for (const QString &expect : outputs.at(scan).split(QLatin1Char(' '))) {
            const QString name = expect.section(QLatin1Char('='), 0, 0);
            seen.append(name + QLatin1Char('=') + value(engine, QLatin1String("o") + name));
        }
        if (seen.join(QLatin1Char(' ')) != outputs.at(scan))
            return QStringLiteral("scan %1: %2, expected %3")
                    .arg(scan)
                    .arg(seen.join(QLatin1Char(' ')), outputs.at(scan));
        if (enable && !engine.variable(QStringLiteral("oENO")).toBool())
            return QStringLiteral("scan %1: ENO is FALSE").arg(scan);
    }
    return QString();
}

#endif // ENGINEBUILDER_H
