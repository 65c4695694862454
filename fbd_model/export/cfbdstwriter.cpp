#include "export/cfbdstwriter.h"

#include "export/cfbdstconfigurationwriter.h"
#include "export/cfbdsttypewriter.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdtc6reader.h"
#include "types/cfbdvalue.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>

namespace {

using T = CFBDPinType;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDStWriter", text);
}

bool sameName(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool qualified(const CFBDPin &pin)
{
    return pin.negated || pin.storage != CFBDPin::NoStorage;
}

// Translating one FBD body, after the engine compiled it: the engine gives
// the order and the type of every pin.
struct BodyTranslator
{
    const CFBDDiagram &body;
    const CFBDEngine::Resolver &resolver;
    CFBDEngine engine;
    QString title;
    QString error;
    QStringList lines;
    QVector<CFBDVariable> added;
    QHash<QString, bool> declared;
    QHash<qint64, QString> instance;
    QHash<qint64, bool> functionBlock;
    QHash<qint64, CFBDDiagram> userBody;

    BodyTranslator(const CFBDDiagram &d, const CFBDEngine::Resolver &r) : body(d), resolver(r)
    {
        title = body.pouName.isEmpty() ? body.name : body.pouName;
        for (const CFBDVariable &v : body.variables)
            declared.insert(v.name.toUpper(), true);
    }

    bool fail(const QString &what)
    {
        error = tr("body %1 cannot be exported: %2").arg(title, what);
        return false;
    }

    void declare(const QString &name, const QString &type)
    {
        if (declared.contains(name.toUpper()))
            return;
        declared.insert(name.toUpper(), true);
        CFBDVariable v;
        v.name = name;
        v.type = type;
        added.append(v);
    }

    T::Type pinType(qint64 id, bool output, int pin) const
    {
        return engine.pinValue(CFBDPinRef {id, output, pin}).type();
    }

    // The variable an output's value is held in before and after its
    // negation or storage.
    QString raw(const CFBDElement &e, int pin) const
    {
        const CFBDPin &p = e.outputs.at(pin);
        if (functionBlock.value(e.localId) && !sameName(p.name, "ENO"))
            return instance.value(e.localId) + QLatin1Char('.') + p.name;
        return QStringLiteral("_B%1_%2").arg(e.localId).arg(p.name);
    }
    QString final(const CFBDElement &e, int pin) const
    {
        if (!qualified(e.outputs.at(pin)))
            return raw(e, pin);
        return QStringLiteral("_Q%1_%2").arg(e.localId).arg(e.outputs.at(pin).name);
    }

    // What an output gives, followed through continuations.
    QString source(qint64 id, int pin, int hops = 0)
    {
        const CFBDElement *e = body.element(id);
        if (!e || hops > 1000)
            return QString();
        switch (e->kind) {
        case CFBDElement::Continuation:
            for (const CFBDElement &c : body.elements) {
                if (c.kind == CFBDElement::Connector
                    && c.name.compare(e->name, Qt::CaseInsensitive) == 0) {
                    const int wire = body.wireInto(c.localId, 0);
                    if (wire < 0)
                        return QString();
                    const CFBDWire &w = body.wires.at(wire);
                    return source(w.fromId, w.fromPin, hops + 1);
                }
            }
            return QString();
        case CFBDElement::InVariable:
            if (!e->outputs.isEmpty() && e->outputs.first().negated)
                return QStringLiteral("_V%1").arg(e->localId);
            return e->name.trimmed();
        case CFBDElement::InOutVariable:
            return e->name.trimmed();
        case CFBDElement::Block:
            return final(*e, pin);
        default:
            return QString();
        }
    }

    // The expression an input reads, with its negation and edge; the call
    // of an edge's trigger goes into the lines first. Empty: unconnected.
    QString input(const CFBDElement &e, int pin)
    {
        const int wire = body.wireInto(e.localId, pin);
        if (wire < 0)
            return QString();
        const CFBDWire &w = body.wires.at(wire);
        QString text = source(w.fromId, w.fromPin);
        const CFBDPin &p = e.inputs.at(pin);
        if (p.negated)
            text = QStringLiteral("NOT (%1)").arg(text);
        if (p.edge != CFBDPin::NoEdge) {
            const QString trigger = QStringLiteral("_E%1_%2").arg(e.localId).arg(p.name);
            declare(trigger,
                    p.edge == CFBDPin::Rising ? QStringLiteral("R_TRIG")
                                              : QStringLiteral("F_TRIG"));
            lines << QStringLiteral("%1(CLK := %2);").arg(trigger, text);
            text = trigger + QStringLiteral(".Q");
        }
        return text;
    }

    QString defaultOf(qint64 id, int pin) const
    {
        return CFBDValue::defaultOf(pinType(id, false, pin)).toLiteral();
    }

    bool prepare()
    {
        for (const CFBDElement &e : body.elements) {
            if (e.kind == CFBDElement::Jump)
                return fail(tr("jump %1 (element %2)").arg(e.name).arg(e.localId));
            if (e.kind == CFBDElement::Label)
                return fail(tr("label %1 (element %2)").arg(e.name).arg(e.localId));
            if (e.kind == CFBDElement::Return)
                return fail(tr("return (element %1)").arg(e.localId));
        }
        QString why;
        if (!engine.compile(body, &why, resolver))
            return fail(why);
        for (const CFBDElement &e : body.elements) {
            if (e.kind != CFBDElement::Block)
                continue;
            for (const CFBDPin &pin : e.inputs) {
                if (pin.inOut)
                    return fail(tr("in-out pin %1 of block %2 (%3)")
                                        .arg(pin.name)
                                        .arg(e.localId)
                                        .arg(e.typeName));
            }
            const CFBDBlockType *library = CFBDBlockLibrary::find(e.typeName);
            bool fb = library && library->kind == CFBDBlockType::FunctionBlock;
            if (!library || library->kind == CFBDBlockType::Variable) {
                CFBDDiagram called;
                QString reason;
                if (resolver && resolver(e.typeName, &called, &reason))
                    fb = sameName(called.pouType, "functionBlock");
                userBody.insert(e.localId, called);
            }
            functionBlock.insert(e.localId, fb);
            if (fb) {
                const QString name = e.name.trimmed().isEmpty()
                        ? QStringLiteral("_I%1").arg(e.localId)
                        : e.name.trimmed();
                instance.insert(e.localId, name);
                declare(name, e.typeName);
            }
            for (int i = 0; i < e.outputs.size(); ++i) {
                const T::Type type = pinType(e.localId, true, i);
                if (!raw(e, i).contains(QLatin1Char('.')))
                    declare(raw(e, i), T::name(type));
                if (qualified(e.outputs.at(i)))
                    declare(final(e, i), T::name(type));
            }
        }
        return true;
    }

    // The arguments of a call, and the output of a function's result.
    QString call(const CFBDElement &e, QString *result)
    {
        const bool fb = functionBlock.value(e.localId);
        const bool library = !userBody.contains(e.localId);
        const CFBDDiagram &called = userBody[e.localId];
        QStringList args;
        for (int i = 0; i < e.inputs.size(); ++i) {
            const QString &name = e.inputs.at(i).name;
            if (sameName(name, "EN"))
                continue;
            QString value = input(e, i);
            if (value.isEmpty()) {
                if (fb)
                    continue;
                value = defaultOf(e.localId, i);
            }
            args << (library && !fb ? value : QStringLiteral("%1 := %2").arg(name, value));
        }
        for (int i = 0; i < e.outputs.size(); ++i) {
            const QString &name = e.outputs.at(i).name;
            if (fb || sameName(name, "ENO"))
                continue;
            bool declaredOutput = false;
            for (const CFBDVariable &v : called.variables)
                declaredOutput |= !library && v.name.compare(name, Qt::CaseInsensitive) == 0
                        && v.section == CFBDVariable::Output;
            if (declaredOutput)
                args << QStringLiteral("%1 => %2").arg(name, raw(e, i));
            else if (result->isEmpty())
                *result = raw(e, i);
        }
        const QString callee = fb ? instance.value(e.localId) : e.typeName;
        return QStringLiteral("%1(%2)").arg(callee, args.join(QStringLiteral(", ")));
    }

    void block(const CFBDElement &e)
    {
        // EN is declared BOOL := TRUE: left open, the block runs, as in the
        // engine, with ENO set.
        QString en;
        for (int i = 0; i < e.inputs.size(); ++i) {
            if (sameName(e.inputs.at(i).name, "EN"))
                en = input(e, i);
        }
        int eno = -1;
        for (int i = 0; i < e.outputs.size(); ++i) {
            if (sameName(e.outputs.at(i).name, "ENO"))
                eno = i;
        }
        QString result;
        const QString text = call(e, &result);
        const QString statement = result.isEmpty() ? text + QLatin1Char(';')
                                                   : QStringLiteral("%1 := %2;").arg(result, text);
        const QString enoTrue = eno >= 0 ? raw(e, eno) + QStringLiteral(" := TRUE;") : QString();
        if (en.isEmpty()) {
            lines << statement;
            if (eno >= 0)
                lines << enoTrue;
        } else {
            lines << QStringLiteral("IF %1 THEN").arg(en) << QStringLiteral("    ") + statement;
            if (eno >= 0)
                lines << QStringLiteral("    ") + enoTrue << QStringLiteral("ELSE")
                      << QStringLiteral("    %1 := FALSE;").arg(raw(e, eno));
            lines << QStringLiteral("END_IF;");
        }
        for (int i = 0; i < e.outputs.size(); ++i) {
            const CFBDPin &pin = e.outputs.at(i);
            if (qualified(pin))
                store(final(e, i), raw(e, i), pin);
        }
    }

    // value into target, negated, set or reset as the pin says.
    void store(const QString &target, QString value, const CFBDPin &pin)
    {
        if (pin.negated)
            value = QStringLiteral("NOT (%1)").arg(value);
        if (pin.storage == CFBDPin::NoStorage)
            lines << QStringLiteral("%1 := %2;").arg(target, value);
        else
            lines << QStringLiteral("IF %1 THEN %2 := %3; END_IF;")
                             .arg(value, target,
                                  pin.storage == CFBDPin::Set ? QStringLiteral("TRUE")
                                                              : QStringLiteral("FALSE"));
    }

    bool run()
    {
        if (!prepare())
            return false;
        // The diagram's comments lead the body, top to bottom.
        QMultiMap<QPair<double, double>, QString> comments;
        for (const CFBDElement &e : body.elements) {
            if (e.kind == CFBDElement::Comment && !e.name.trimmed().isEmpty())
                comments.insert({e.position.y(), e.position.x()},
                                QString(e.name.trimmed())
                                        .replace(QLatin1String("*)"), QLatin1String("* )")));
        }
        for (const QString &comment : qAsConst(comments))
            lines << QStringLiteral("(* %1 *)").arg(comment);
        for (qint64 id : engine.executionOrder()) {
            const CFBDElement &e = *body.element(id);
            if (e.kind == CFBDElement::Block) {
                block(e);
            } else if (e.kind == CFBDElement::InVariable) {
                const QString name = QStringLiteral("_V%1").arg(id);
                declare(name, T::name(pinType(id, true, 0)));
                lines << QStringLiteral("%1 := NOT (%2);").arg(name, e.name.trimmed());
            } else if (!e.inputs.isEmpty()) {
                CFBDPin pin = e.inputs.first();
                const QString value = input(e, 0);
                pin.negated = false; // input() has negated it
                store(e.name.trimmed(), value, pin);
            }
        }
        return true;
    }
};

QString sectionKeyword(CFBDVariable::Section section, const QString &local)
{
    switch (section) {
    case CFBDVariable::Input:
        return QStringLiteral("VAR_INPUT");
    case CFBDVariable::Output:
        return QStringLiteral("VAR_OUTPUT");
    case CFBDVariable::InOut:
        return QStringLiteral("VAR_IN_OUT");
    case CFBDVariable::External:
        return QStringLiteral("VAR_EXTERNAL");
    case CFBDVariable::Temp:
        return QStringLiteral("VAR_TEMP");
    case CFBDVariable::Global:
        return QStringLiteral("VAR_GLOBAL");
    case CFBDVariable::Local:
        break;
    }
    return local;
}

} // namespace

bool CFBDStWriter::translate(const CFBDDiagram &body, const CFBDEngine::Resolver &resolver,
                             CFBDDiagram *st, QString *error)
{
    BodyTranslator translator(body, resolver);
    if (!translator.run()) {
        if (error)
            *error = translator.error;
        return false;
    }
    CFBDDiagram result;
    result.name = body.name;
    result.pouName = body.pouName;
    result.pouType = body.pouType;
    result.returnType = body.returnType;
    result.variables = body.variables + translator.added;
    result.language = QStringLiteral("ST");
    result.text = translator.lines.join(QLatin1Char('\n'));
    *st = result;
    return true;
}

QStringList CFBDStWriter::declarationLines(const QVector<CFBDVariable> &variables,
                                           const QString &localKeyword)
{
    // Consecutive variables of one section and the same qualifiers share a
    // block.
    QStringList out;
    QString open;
    for (const CFBDVariable &v : variables) {
        QString head = sectionKeyword(v.section, localKeyword);
        if (v.constant)
            head += QStringLiteral(" CONSTANT");
        if (v.retain)
            head += QStringLiteral(" RETAIN");
        if (head != open) {
            if (!open.isEmpty())
                out << QStringLiteral("END_VAR");
            out << head;
            open = head;
        }
        QString line = QStringLiteral("    %1 : %2").arg(v.name, v.type);
        // An external's value is its global's: IEC 61131-3 gives it none.
        if (!v.initialValue.trimmed().isEmpty() && v.section != CFBDVariable::External)
            line += QStringLiteral(" := ") + v.initialValue.trimmed();
        line += QLatin1Char(';');
        if (!v.comment.isEmpty())
            line += QStringLiteral(" (* %1 *)")
                            .arg(QString(v.comment).replace(QLatin1String("*)"),
                                                            QLatin1String("* )")));
        out << line;
    }
    if (!open.isEmpty())
        out << QStringLiteral("END_VAR");
    return out;
}

QString CFBDStWriter::pouText(const CFBDDiagram &st)
{
    QString keyword = QStringLiteral("PROGRAM");
    if (sameName(st.pouType, "function"))
        keyword = QStringLiteral("FUNCTION");
    else if (sameName(st.pouType, "functionBlock"))
        keyword = QStringLiteral("FUNCTION_BLOCK");
    QStringList out;
    out << (keyword == QLatin1String("FUNCTION") && !st.returnType.isEmpty()
                    ? QStringLiteral("%1 %2 : %3").arg(keyword, st.pouName, st.returnType)
                    : QStringLiteral("%1 %2").arg(keyword, st.pouName));
    out << declarationLines(st.variables);
    const QStringList body = st.text.split(QLatin1Char('\n'));
    for (const QString &line : body)
        out << (line.isEmpty() ? line : QStringLiteral("    ") + line);
    out << QStringLiteral("END_") + keyword;
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool CFBDStWriter::write(const CFBDProject &project, QString *text, QString *error,
                         const CFBDDiagram *open)
{
    const CFBDEngine::Resolver resolver
            = [project](const QString &type, CFBDDiagram *body, QString *reason) {
                  return CFBDTc6Reader::pouBody(project, type, body, reason);
              };
    QStringList parts;
    QString types;
    QString why;
    if (!CFBDStTypeWriter::write(project, &types, &why)) {
        if (error)
            *error = why;
        return false;
    }
    if (!types.isEmpty())
        parts << types;
    const QVector<CFBDProject::Body> bodies = project.bodies();
    for (int i = 0; i < bodies.size(); ++i) {
        const CFBDProject::Body &b = bodies.at(i);
        const QString title = project.bodyTitle(i);
        // Outside SFC an action or transition has no ST form; dropping one
        // would leave a runtime without part of the program.
        if (b.owner != CFBDProject::Body::PouBody) {
            if (error)
                *error = tr("body %1 cannot be exported: actions and transitions belong to SFC")
                                 .arg(title);
            return false;
        }
        CFBDDiagram body;
        if (open && open->body == i) {
            body = *open;
        } else if (b.language != QLatin1String("FBD") && b.language != QLatin1String("ST")) {
            if (error)
                *error = tr("body %1 cannot be exported: its body is %2").arg(title, b.language);
            return false;
        } else if (!CFBDTc6Reader::runnableBody(project, i, &body, &why)) {
            if (error)
                *error = tr("body %1 cannot be exported: %2").arg(title, why);
            return false;
        }
        CFBDDiagram st = body;
        if (body.language.isEmpty() && !translate(body, resolver, &st, error))
            return false;
        parts << pouText(st);
    }
    const QString configurations = CFBDStConfigurationWriter::write(project);
    if (!configurations.isEmpty())
        parts << configurations;
    *text = parts.join(QLatin1Char('\n'));
    return true;
}

bool CFBDStWriter::write(const CFBDDiagram &open, QString *text, QString *error)
{
    if (open.project && open.body >= 0)
        return write(*open.project, text, error, &open);
    CFBDDiagram st;
    if (!translate(open, CFBDEngine::Resolver(), &st, error))
        return false;
    if (st.pouName.isEmpty())
        st.pouName = open.name;
    *text = pouText(st);
    return true;
}
