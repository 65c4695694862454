/*
 * Compiles a Structured Text body into register instructions over a program's slots. run parses
 * the text, gives slots to the declared arrays, function block instances and enumeration values,
 * then walks the statements: expression leaves a value in a slot or as a number still without a
 * type, slotAs brings it to the type wanted, and store writes it. Forward jumps are emitted with
 * target 0 and patched once their goal is known. Three passes then fuse certain sequences, and the
 * code becomes one operation of the program, followed by length and range checks. Errors travel as
 * a false return, the first message kept in error.
 */
#include "engine/cfbdstcompiler.h"

#include "engine/cfbdcompiler.h"
#include "engine/cfbddeclaredtype.h"
#include "engine/cfbdprogram.h"
#include "engine/cfbdstcode.h"
#include "engine/cfbdstmachine.h"
#include "engine/library/cfbdconversion.h"
#include "engine/library/cfbdstandardlibrary.h"
#include "rules/cfbdblocklibrary.h"
#include "rules/cfbdtimeoverload.h"
#include "st/cfbdstparser.h"
#include "types/cfbdarraytype.h"
#include "types/cfbdstringtype.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtCore/qregularexpression.h>

namespace {

using T = CFBDPinType;
using E = CFBDStExpression;
using S = CFBDStStatement;
using I = CFBDStCode;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDEngine", text);
}

// Each call compiles the callee's body anew into a program of its own, so a recursive function
// would never finish compiling without a bound. A body at level 14 may still compile a callee at
// level 15; one at level 15 may not call further.
const int maxCallDepth = 16;
// Each element is a variable of its own: a file may not make millions.
const qint64 maxArrayLength = 100000;

// A compiled expression: the slot that holds its value and its type. A
// number written without a type prefix has no slot yet: it takes the type
// of what it meets (A + 1 adds an INT when A is one).
struct Value
{
    // While loose is set, slot stays -1 and literal holds the text as written; type is then what
    // the text reads as by itself. slotAs or settle turns it into a constant slot.
    int slot = -1;
    T::Type type = T::Any;
    bool loose = false;
    QString literal;
};

struct Array
{
    T::Type type = T::Int;
    int first = -1;
    // What an element's place is checked against: the one dimension's
    // bounds, or 0 and the count of elements when there are more.
    qint64 lower = 0;
    // For ARRAY[1..3] lower is 1 and length 3; for ARRAY[0..1, 1..3] lower is 0 and length 6,
    // since the subscripts have by then been folded into one place from 0 to 5.
    qint64 length = 0;
    QVector<CFBDArrayType::Dimension> dimensions;
};

// A function block instance: its inputs and outputs as slots of this
// body, which a call copies in and out, and the operation that runs it.
struct Instance
{
    QString typeName;
    QHash<QString, int> inputs;
    QHash<QString, int> outputs;
    QHash<QString, T::Type> types;
    QStringList inputOrder;
    // Inputs the call copies back out: VAR_IN_OUT.
    QStringList inOuts;
    // An index into code.ops, not into the program's ops. The call statements of an instance run
    // this same operation, which is how its state carries over from one call to the next.
    int op = -1;
};

// The jumps that EXIT and CONTINUE left in one loop, as instruction indices. Their targets are
// unknown until the loop's end is compiled, when closeLoop patches them.
struct Loop
{
    std::vector<size_t> exits;
    std::vector<size_t> continues;
};

// One of these compiles one body and is then done, as run moves code out of it. The maps of names
// are keyed in upper case, because ST names ignore case. arrays and instances are filled by
// declarations alone; later code keeps pointers and references into them, so nothing may be
// inserted once statements are being compiled.
struct Compiler
{
    const CFBDDiagram &body;
    const CFBDEngine::Resolver &resolver;
    CFBDProgram &p;
    int depth;
    I code;
    CFBDStError error;
    QHash<QString, Array> arrays;
    QHash<QString, Instance> instances;
    // Declared with a type the engine cannot hold: the type, for the
    // message when the body uses it.
    QHash<QString, QString> unsupported;
    // Instances of a type with no body anywhere (a vendor's block): their
    // members are variables that hold what the user sets. By name, the
    // type. Only in a project (a resolver answered): a body made in code
    // has nothing missing.
    QHash<QString, QString> stubInstances;
    // The values of the enumerations declared, bare (Red) and typed
    // (Colour#Red): the constant slot of each ordinal.
    QHash<QString, int> enumerators;
    std::vector<Loop> loops;
    std::vector<size_t> returns;
    int line = 1;
    QHash<QString, int> constants;
    // The type the expression being compiled is for (the variable it is
    // assigned to), which numbers without a prefix take.
    T::Type hint = T::Any;

    Compiler(const CFBDDiagram &d, const CFBDEngine::Resolver &r, CFBDProgram &program, int level)
        : body(d), resolver(r), p(program), depth(level)
    {
    }

    bool fail(int atLine, int atColumn, const QString &message)
    {
        if (!error.isSet())
            error = {atLine, atColumn, message};
        return false;
    }
    bool fail(const E &at, const QString &message) { return fail(at.line, at.column, message); }

    size_t instr(I::Code c, int out = 0, int a = 0, int b = 0, int shift = 0)
    {
        I::Instruction in;
        in.code = c;
        in.out = out;
        in.a = a;
        in.b = b;
        in.shift = quint8(shift);
        code.code.push_back(in);
        code.lines.push_back(line);
        return code.code.size() - 1;
    }
    int here() const { return int(code.code.size()); }
    void patch(size_t at, int target) { code.code[at].out = target; }

    // An INT has 16 bits, so the shift is 48: 32767 + 1 gives 32768, and moved up by 48 and back
    // with sign that is -32768. A type of 64 bits, or one without a width, gets 0 and is not cut.
    static int shiftOf(T::Type type)
    {
        const int width = T::bitWidth(type);
        return width <= 0 || width >= 64 ? 0 : 64 - width;
    }

    // --- declarations ---

    bool declarations()
    {
        // Elementary and string types leave first, as they need no work here. Enumerations, arrays
        // and at last instances follow; a type the engine cannot run is noted by instance and
        // becomes an error once the body uses it.
        for (const CFBDVariable &v : body.variables) {
            T::Type type;
            int length = 0;
            if ((T::fromName(v.type, &type) && !T::isGeneric(type))
                || CFBDStringType::parse(v.type, &type, &length))
                continue; // CFBDCompiler gave it its slot
            CFBDDeclaredType declared;
            if (CFBDDeclaredType::parse(v.type, &declared)) {
                // Its slot too; an enumeration's values are constants.
                for (int k = 0; k < declared.values.size(); ++k) {
                    // For (Red, Green, Blue) the slots hold 0, 1 and 2. They come from the
                    // constant pool, so an ordinal shares its slot with the same INT constant
                    // elsewhere and must not be written; store refuses such a target.
                    const int slot = constant(T::Int, CFBDValue::ofInt(T::Int, k));
                    enumerators.insert(declared.values.at(k).toUpper(), slot);
                    if (!declared.enumName.isEmpty())
                        enumerators.insert(QStringLiteral("%1#%2")
                                                   .arg(declared.enumName, declared.values.at(k))
                                                   .toUpper(),
                                           slot);
                }
                continue;
            }
            const QString key = v.name.toUpper();
            CFBDArrayType declaredArray;
            if (CFBDArrayType::parse(v.type, &declaredArray)
                && T::fromName(declaredArray.elementType, &type) && !T::isGeneric(type)) {
                Array a;
                a.type = type;
                a.dimensions = declaredArray.dimensions;
                const bool single = a.dimensions.size() == 1;
                a.lower = single ? a.dimensions.first().lower : 0;
                a.length = declaredArray.elementCount(maxArrayLength);
                if (a.length <= 0) {
                    error = {0, 0, tr("variable %1: the array's bounds are wrong").arg(v.name)};
                    return false;
                }
                const QStringList initial = initialList(v.initialValue);
                // The elements take consecutive slots, so that a subscript
                // is an offset from the first; their spare slots follow.
                std::vector<CFBDProgram::Variable> elements(size_t(a.length));
                for (CFBDProgram::Variable &var : elements)
                    var.slot = p.alloc(type);
                a.first = elements.front().slot;
                for (qint64 k = 0; k < a.length; ++k) {
                    CFBDProgram::Variable &var = elements[size_t(k)];
                    var.name = declaredArray.elementName(v.name, k);
                    var.type = type;
                    var.section = v.section;
                    var.scratch = p.alloc(type);
                    // With [1, 2] for five elements the first two are written and the others keep
                    // the zero or empty text that alloc gave them.
                    if (k < initial.size()) {
                        CFBDValue value;
                        QString why;
                        if (!CFBDValue::fromLiteral(initial.at(int(k)), type, &value, &why)) {
                            error = {0, 0, tr("variable %1: initial value %2").arg(v.name, why)};
                            return false;
                        }
                        p.write(var.slot, value);
                    }
                    p.variableIndex.insert(var.name.toUpper(), int(p.variables.size()));
                    p.variables.push_back(var);
                }
                arrays.insert(key, a);
                continue;
            }
            if (!instance(v))
                return false;
        }
        return true;
    }

    static QStringList initialList(QString text)
    {
        text = text.trimmed();
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
            text = text.mid(1, text.size() - 2);
        QStringList items;
        for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            items.append(item.trimmed());
        return items;
    }

    // Finds what runs an instance, in this order: the library, a function block of the project, a
    // stub. A type that none of them can run still returns true, because the declaration alone
    // does no harm; place and callStatement report it on use. False means that a type was found
    // but could not be set up.
    bool instance(const CFBDVariable &v)
    {
        const QString key = v.name.toUpper();
        // The standard's names are reserved in any case: ton is TON.
        const CFBDBlockType *lib = CFBDBlockLibrary::find(v.type.trimmed().toUpper());
        if (lib && lib->kind == CFBDBlockType::FunctionBlock)
            return libraryInstance(v, *lib);
        CFBDDiagram callee;
        QString reason;
        if (resolver && resolver(v.type, &callee, &reason)
            && callee.pouType.compare(QLatin1String("functionBlock"), Qt::CaseInsensitive) == 0)
            return userInstance(v, callee);
        // Without a reason from the resolver the type counts as having no body and becomes a stub;
        // with one it goes to unsupported, so that the reason reaches the user.
        if (resolver && reason.isEmpty() && p.stubs
            && !CFBDBlockLibrary::find(v.type.trimmed().toUpper())) {
            stubInstances.insert(key, v.type);
            if (!p.stubs->types.contains(v.type, Qt::CaseInsensitive))
                p.stubs->types.append(v.type);
            return true;
        }
        unsupported.insert(key, reason.isEmpty() ? v.type : tr("%1 (%2)").arg(v.type, reason));
        return true;
    }

    // A library operation's inputs and outputs, where its family reads
    // them: all in CFBDProgram::args, the first ones in the operation too.
    void setOperands(CFBDOperation *op, const std::vector<int> &ins, const std::vector<int> &outs)
    {
        // With four entries in args, inputs {10, 11} and output {12} give args 4, count 2 and outs
        // 6, then out 12, a 10, b 11, and -1 for c and out2. An absent operand has to be -1, since
        // 0 is a valid slot.
        op->args = int(p.args.size());
        op->count = int(ins.size());
        p.args.insert(p.args.end(), ins.begin(), ins.end());
        op->outs = int(p.args.size());
        p.args.insert(p.args.end(), outs.begin(), outs.end());
        op->out = outs.empty() ? -1 : outs.front();
        op->a = ins.empty() ? -1 : ins[0];
        op->b = ins.size() > 1 ? ins[1] : -1;
        op->c = ins.size() > 2 ? ins[2] : -1;
        op->out2 = outs.size() > 1 ? outs[1] : -1;
    }

    bool libraryInstance(const CFBDVariable &v, const CFBDBlockType &lib)
    {
        Instance inst;
        inst.typeName = lib.typeName;
        // A block with a generic pin is run for one concrete type: INT if the pin's family admits
        // it, else BOOL. The declaration has no arguments to choose by, and the instance's slots
        // must have a type now.
        T::Type group = T::Any;
        for (const CFBDPin &pin : lib.inputs) {
            if (T::isGeneric(pin.type))
                group = T::isMember(T::Int, pin.type) ? T::Int : T::Bool;
        }
        const CFBDBlockOperation block = CFBDStandardLibrary::find(lib, group);
        if (!block.fn)
            return fail(0, 0, tr("variable %1: %2 cannot be run").arg(v.name, lib.typeName));
        CFBDOperation op;
        op.fn = block.fn;
        std::vector<int> ins, outs;
        auto typeOf = [&](const CFBDPin &pin) { return T::isGeneric(pin.type) ? group : pin.type; };
        for (const CFBDPin &pin : lib.inputs) {
            const int slot = p.alloc(typeOf(pin));
            ins.push_back(slot);
            inst.inputs.insert(pin.name.toUpper(), slot);
            inst.types.insert(pin.name.toUpper(), typeOf(pin));
            inst.inputOrder.append(pin.name.toUpper());
        }
        for (const CFBDPin &pin : lib.outputs) {
            const int slot = p.alloc(typeOf(pin));
            outs.push_back(slot);
            inst.outputs.insert(pin.name.toUpper(), slot);
            inst.types.insert(pin.name.toUpper(), typeOf(pin));
        }
        setOperands(&op, ins, outs);
        // The state words are allocated in a row, so op.state, the first, is enough to find the
        // others. Only the first gets firstState; the rest begin at 0. As ordinary slots they are
        // saved by finish, and restore resets them with everything else.
        for (int k = 0; k < block.stateWords; ++k) {
            const int slot = p.alloc(T::Lint);
            if (k == 0) {
                op.state = slot;
                p.values[size_t(slot)].i = block.firstState;
            }
        }
        inst.op = int(code.ops.size());
        code.ops.push_back(op);
        instances.insert(v.name.toUpper(), inst);
        return true;
    }

    // Each instance compiles the callee's body again, which gives it slots of its own and so a
    // state of its own. The caller gets a second set of slots for the callee's variables;
    // CFBDProgram::call copies between the two sets around the run.
    bool userInstance(const CFBDVariable &v, const CFBDDiagram &callee)
    {
        CFBDProgram::Call call;
        QString why;
        if (!compileCallee(callee, T::Any, &call, &why)) {
            error = {0, 0, tr("variable %1: %2").arg(v.name, why)};
            return false;
        }
        Instance inst;
        inst.typeName = v.type;
        for (const CFBDProgram::Variable &var : call.body->variables) {
            const QString name = var.name.toUpper();
            const int slot = p.alloc(var.type);
            p.write(slot, call.body->read(var.slot));
            inst.types.insert(name, var.type);
            if (var.section == CFBDVariable::Input || var.section == CFBDVariable::InOut) {
                inst.inputs.insert(name, slot);
                inst.inputOrder.append(name);
                call.in.emplace_back(slot, var.slot);
                // An in-out is linked both ways: copied in with the inputs, then back to the same
                // slot after the run, from where callStatement stores it into the variable given.
                if (var.section == CFBDVariable::InOut) {
                    inst.inOuts.append(name);
                    call.out.emplace_back(var.slot, slot);
                }
            } else if (var.section == CFBDVariable::Output) {
                inst.outputs.insert(name, slot);
                call.out.emplace_back(var.slot, slot);
            }
        }
        CFBDOperation op;
        op.fn = &CFBDProgram::call;
        op.state = int(p.calls.size());
        p.calls.push_back(std::move(call));
        inst.op = int(code.ops.size());
        code.ops.push_back(op);
        instances.insert(v.name.toUpper(), inst);
        return true;
    }

    bool compileCallee(const CFBDDiagram &callee, T::Type returnType, CFBDProgram::Call *call,
                       QString *why)
    {
        if (depth + 1 >= maxCallDepth) {
            *why = tr("%1 calls itself too deeply").arg(callee.pouName);
            return false;
        }
        // The clock, the fault text and the stubs are handed over before compileBody, since a
        // callee nested in this one takes them from here. shareExternals follows when the callee's
        // variables are known, including externals it took over from deeper calls. finish comes
        // last and fixes the initial values, from which a function starts at each call.
        call->body.reset(new CFBDProgram);
        call->body->now = p.now;
        call->body->fault = p.fault;
        call->body->stubs = p.stubs;
        call->function
                = callee.pouType.compare(QLatin1String("function"), Qt::CaseInsensitive) == 0;
        if (!CFBDCompiler::compileBody(callee, resolver, call->body.get(), depth + 1, returnType,
                                       why))
            return false;
        p.shareExternals(call);
        call->body->finish();
        return true;
    }

    // --- values ---

    int constant(T::Type type, const CFBDValue &value)
    {
        // The type is part of the key: 1 as INT and 1 as DINT take two slots, while a second INT 1
        // reuses the first. Because expressions share these slots, no instruction may write to
        // one.
        const QString key = QStringLiteral("%1:%2").arg(int(type)).arg(value.toLiteral());
        const auto it = constants.constFind(key);
        if (it != constants.constEnd())
            return *it;
        const int slot = p.alloc(type);
        p.write(slot, value);
        constants.insert(key, slot);
        return slot;
    }

    // A temporary is never handed out twice. The fusions depend on this: they count the uses of a
    // slot to tell that a result is read once.
    int temp(T::Type type) { return p.alloc(type); }

    // The value in a slot of the wanted type: a loose number takes it, a
    // narrower type is widened; -1 with the error set when it does not fit.
    int slotAs(const Value &v, T::Type wanted, const E &at)
    {
        if (v.loose) {
            CFBDValue value;
            QString why;
            if (!CFBDValue::fromLiteral(v.literal, wanted, &value, &why)) {
                fail(at, why);
                return -1;
            }
            return constant(wanted, value);
        }
        if (v.type == wanted)
            return v.slot;
        // Widening alone is implicit: an INT goes into a DINT, but a DINT goes into an INT only
        // through an explicit conversion such as TO_INT.
        if (!CFBDConversion::widens(v.type, wanted)) {
            fail(at, tr("a %1 value where %2 is wanted").arg(T::name(v.type), T::name(wanted)));
            return -1;
        }
        // Integers are held sign- or zero-extended: a wider integer
        // reads the same word.
        if (T::isInteger(v.type) == T::isInteger(wanted) && !T::isReal(v.type)
            && !T::isReal(wanted))
            return v.slot;
        // A REAL is held as a double already rounded to single precision, so read as LREAL it is
        // the same word.
        if (T::isReal(v.type) && T::isReal(wanted))
            return v.slot;
        const CFBDOperation::Fn fn = CFBDConversion::convert(v.type, wanted);
        if (!fn) {
            fail(at, tr("a %1 value where %2 is wanted").arg(T::name(v.type), T::name(wanted)));
            return -1;
        }
        // What is left needs arithmetic, for example INT to REAL, where an integer word becomes a
        // double. The conversion is emitted here, after the operand's own code, and its result
        // gets a new slot so that the operand keeps its value.
        CFBDOperation op;
        op.fn = fn;
        op.a = v.slot;
        op.out = temp(wanted);
        instr(I::Exec, int(code.ops.size()));
        code.ops.push_back(op);
        return op.out;
    }

    // A loose number on its own: DINT or LREAL, as it reads.
    bool settle(Value *v, const E &at)
    {
        if (!v->loose)
            return true;
        T::Type type;
        if (!CFBDValue::literalType(v->literal, &type))
            return fail(at, tr("%1 is no literal").arg(v->literal));
        v->slot = slotAs(*v, type, at);
        v->type = type;
        v->loose = false;
        return v->slot >= 0;
    }

    // The type two operands are computed in.
    bool common(Value *l, Value *r, const E &at, T::Type *type)
    {
        if (l->loose && r->loose) {
            // Two numbers alone take the type of what they are for, when
            // both fit it.
            CFBDValue ignored;
            // With R a REAL, R := 1 / 2 arrives here with the hint REAL: both numbers read as REAL
            // and the result is 0.5. Without a hint they settle to DINT and the division gives 0.
            if (hint != T::Any && hint != T::Bool && !T::isGeneric(hint)
                && CFBDValue::fromLiteral(l->literal, hint, &ignored)
                && CFBDValue::fromLiteral(r->literal, hint, &ignored)) {
                *type = hint;
                return true;
            }
            if (!settle(l, at) || !settle(r, at))
                return false;
        }
        // At most one operand is still loose here. It follows the typed one, so I + 1 is INT for
        // an INT I. The exception is a real number beside an integer: an INT with 0.5 is computed
        // in REAL, and an integer that does not widen to REAL in LREAL. Two typed operands take
        // the wider type, INT with DINT giving DINT, and are refused if neither widens to the
        // other.
        const Value *loose = l->loose ? l : (r->loose ? r : nullptr);
        const Value *typed = loose == l ? r : l;
        if (loose && T::isReal(loose->type) && T::isInteger(typed->type))
            // A real number with an integer: computed in the real the
            // integer fits.
            *type = CFBDConversion::widens(typed->type, T::Real) ? T::Real : T::Lreal;
        else if (loose)
            *type = typed->type;
        else if (CFBDConversion::widens(l->type, r->type))
            *type = r->type;
        else if (CFBDConversion::widens(r->type, l->type))
            *type = l->type;
        else
            return fail(at, tr("%1 and %2 do not mix").arg(T::name(l->type), T::name(r->type)));
        return true;
    }

    // --- expressions ---

    bool expression(const E &e, Value *out)
    {
        switch (e.kind) {
        case E::Literal:
            return literal(e, out);
        case E::Name:
        case E::Member:
        case E::Index:
            return read(e, out);
        case E::Unary:
            return unary(e, out);
        case E::Binary:
            return binary(e, out);
        case E::Call:
            return call(e, out);
        }
        return false;
    }

    bool literal(const E &e, Value *out)
    {
        // A typed value such as Colour#Red reads like a literal with a prefix, so the declared
        // enumerations are asked before literalType.
        if (enumerators.contains(e.text.toUpper())) {
            out->slot = enumerators.value(e.text.toUpper());
            out->type = T::Int;
            return true;
        }
        T::Type type;
        if (!CFBDValue::literalType(e.text, &type))
            return fail(e, tr("%1 is no literal this engine reads").arg(e.text));
        // 5 and 16#FF are plain: the digits before the # are a base, not a type. INT#5 and
        // INT#16#FF begin with the letters of a type and keep it. TRUE has no # either, but its
        // type is no number, so it becomes a constant below.
        const bool plainNumber = !e.text.contains(QLatin1Char('#'))
                || (e.text.at(0).isDigit() && e.text.count(QLatin1Char('#')) == 1);
        if (plainNumber && (T::isInteger(type) || T::isReal(type))) {
            out->loose = true;
            out->literal = e.text;
            out->type = type;
            return true;
        }
        CFBDValue value;
        QString why;
        if (!CFBDValue::fromLiteral(e.text, type, &value, &why))
            return fail(e, why);
        out->slot = constant(type, value);
        out->type = type;
        return true;
    }

    // Where a name, member or element lives; for an element, the slot of
    // its subscript and the array.
    struct Place
    {
        // Three shapes come out of place. A plain variable has slot alone; a bit has slot and bit,
        // with type BOOL; an element has array and subscript, while slot stays -1 because the
        // element is known only at run time.
        int slot = -1;
        T::Type type = T::Any;
        const Array *array = nullptr;
        int subscript = -1;
        // A single bit of an integer or bit string variable (X.3).
        int bit = -1;
    };

    // The variable a stub stands for, made the first time it is named:
    // the type of what it is for, or BOOL.
    int stubVariable(const QString &name, T::Type type)
    {
        // The first mention fixes the type; later ones get the same variable back whatever type
        // they ask for, and slotAs reports a mismatch. Adding to variables can move them, so no
        // reference into the vector may be held across this call.
        const int v = p.variableIndex.value(name.toUpper(), -1);
        if (v >= 0)
            return v;
        CFBDProgram::Variable var;
        var.name = name;
        var.type = type == T::Any || T::isGeneric(type) ? T::Bool : type;
        var.section = CFBDVariable::Local;
        var.slot = p.alloc(var.type);
        var.scratch = p.alloc(var.type);
        p.variableIndex.insert(name.toUpper(), int(p.variables.size()));
        p.variables.push_back(var);
        return int(p.variables.size() - 1);
    }

    bool stubPlace(int v, Place *out)
    {
        out->slot = p.variables[size_t(v)].slot;
        out->type = p.variables[size_t(v)].type;
        return true;
    }

    bool place(const E &e, Place *out)
    {
        // Asks in a fixed order: a variable hides an enumeration value of the same name. Then come
        // names that exist but are not values, reported with a message of their own, and at last
        // undeclared names, which become settable variables if the stubs allow it.
        if (e.kind == E::Name) {
            const QString key = e.text.toUpper();
            const int v = p.variableIndex.value(key, -1);
            if (v >= 0) {
                out->slot = p.variables[size_t(v)].slot;
                out->type = p.variables[size_t(v)].type;
                return true;
            }
            if (enumerators.contains(key)) {
                out->slot = enumerators.value(key);
                out->type = T::Int;
                return true;
            }
            if (arrays.contains(key))
                return fail(e, tr("the array %1 needs a subscript").arg(e.text));
            if (instances.contains(key))
                return fail(e, tr("%1 is a function block instance, not a value").arg(e.text));
            if (unsupported.contains(key))
                return fail(e,
                            tr("%1 has a type the engine does not run: %2")
                                    .arg(e.text, unsupported.value(key)));
            if (!p.stubs || !p.stubs->missingAllowed || stubInstances.contains(key))
                return fail(e, tr("unknown variable %1").arg(e.text));
            if (!p.stubs->missing.contains(e.text, Qt::CaseInsensitive))
                p.stubs->missing.append(e.text);
            return stubPlace(stubVariable(e.text, hint), out);
        }
        if (e.kind == E::Member || e.kind == E::Index) {
            // A member of a structure, or an element of an array of them,
            // named in full (S.A, Points[2].X): a variable of its own.
            const int v = p.variableIndex.value(CFBDStParser::toText(e).toUpper(), -1);
            if (v >= 0) {
                out->slot = p.variables[size_t(v)].slot;
                out->type = p.variables[size_t(v)].type;
                return true;
            }
        }
        if (e.kind == E::Member) {
            const E &owner = *e.operands[0];
            const QString member = e.text.toUpper();
            if (owner.kind == E::Name && instances.contains(owner.text.toUpper())) {
                const Instance &inst = instances[owner.text.toUpper()];
                const int slot = inst.outputs.value(member, inst.inputs.value(member, -1));
                if (slot < 0)
                    return fail(e, tr("%1 has no member %2").arg(inst.typeName, e.text));
                out->slot = slot;
                out->type = inst.types.value(member);
                return true;
            }
            if (owner.kind == E::Name && stubInstances.contains(owner.text.toUpper()))
                return stubPlace(
                        stubVariable(QStringLiteral("%1.%2").arg(owner.text, e.text), hint), out);
            if (!e.text.isEmpty() && e.text.at(0).isDigit()) {
                if (owner.kind != E::Name || !place(owner, out))
                    return fail(e, tr("bits are taken of a variable"));
                bool number = false;
                const int bit = e.text.toInt(&number);
                const int width = T::bitWidth(out->type);
                // Bits count from 0, so an INT has X.0 to X.15 and X.16 is refused.
                if (out->type == T::Bool || width <= 1 || !number || bit < 0 || bit >= width)
                    return fail(e, tr("%1 has no bit %2").arg(T::name(out->type), e.text));
                out->bit = bit;
                out->type = T::Bool;
                return true;
            }
            if (owner.kind == E::Name && unsupported.contains(owner.text.toUpper()))
                return fail(e,
                            tr("%1 has a type the engine does not run: %2")
                                    .arg(owner.text, unsupported.value(owner.text.toUpper())));
            return fail(e, tr("structures are not supported"));
        }
        if (e.kind != E::Index)
            return fail(e, tr("%1 is no variable").arg(CFBDStParser::toText(e)));
        // An element of an array.
        const E &owner = *e.operands[0];
        if (owner.kind != E::Name || !arrays.contains(owner.text.toUpper()))
            return fail(e, tr("%1 is no array").arg(CFBDStParser::toText(owner)));
        const Array &array = arrays[owner.text.toUpper()];
        if (e.operands.size() != size_t(array.dimensions.size()) + 1)
            return fail(e,
                        tr("%1 takes %2 subscripts").arg(owner.text).arg(array.dimensions.size()));
        // More than one subscript: each checked against its dimension and
        // counted into the element's place, row by row.
        int place = -1;
        // In ARRAY[0..1, 1..3] the element [1, 2] is counted so: the first subscript gives 1 - 0 =
        // 1, the second 1 * 3 + (2 - 1) = 4. place is -1 before the first, which tells Subscript
        // that nothing precedes it.
        for (size_t k = 1; k < e.operands.size(); ++k) {
            Value index;
            if (!expression(*e.operands[k], &index))
                return false;
            if (index.loose) {
                if (!settle(&index, *e.operands[k]))
                    return false;
            }
            if (!T::isInteger(index.type))
                return fail(*e.operands[k],
                            tr("a subscript is an integer, not %1").arg(T::name(index.type)));
            if (array.dimensions.size() == 1) {
                // With one dimension the subscript goes on unchanged; the Load or Store checks it
                // against the array's own lower bound and length.
                place = index.slot;
                break;
            }
            const CFBDArrayType::Dimension &d = array.dimensions.at(int(k) - 1);
            const int next = temp(T::Lint);
            instr(I::Subscript, next, index.slot, place);
            instr(I::Nop, int(d.lower), int(d.length()));
            place = next;
        }
        out->array = &array;
        out->subscript = place;
        out->type = array.type;
        return true;
    }

    void element(I::Code c, int value, const Place &at)
    {
        // Two words: the second carries the bounds as plain numbers, not slots. For a Store the
        // first word's out is the slot read, not the one written, which is why moveOutputs passes
        // it over.
        instr(c, value, at.array->first, at.subscript);
        instr(I::Nop, int(at.array->lower), int(at.array->length));
    }

    bool read(const E &e, Value *out)
    {
        Place at;
        if (!place(e, &at))
            return false;
        out->type = at.type;
        if (at.bit >= 0) {
            out->slot = temp(T::Bool);
            instr(I::GetBit, out->slot, at.slot, at.bit);
            return true;
        }
        // A variable is given as its own slot, without a copy. A user of the value must therefore
        // not write into the slot, and reads what the variable holds when the later instruction
        // runs.
        if (!at.array) {
            out->slot = at.slot;
            return true;
        }
        out->slot = temp(at.type);
        element(T::isString(at.type) ? I::LoadString : I::Load, out->slot, at);
        return true;
    }

    bool unary(const E &e, Value *out)
    {
        const E &operand = *e.operands[0];
        // Folding the sign into the number lets -32768 be read as an INT, which 32768 alone would
        // not fit. It also leaves the number loose, so -1 still takes the type of what it meets.
        if (e.text == QLatin1String("-") && operand.kind == E::Literal) {
            E folded;
            folded.kind = E::Literal;
            folded.text = QLatin1Char('-') + operand.text;
            folded.line = e.line;
            folded.column = e.column;
            T::Type type;
            if (!operand.text.contains(QLatin1Char('#'))
                && CFBDValue::literalType(folded.text, &type))
                return literal(folded, out);
        }
        Value v;
        if (!expression(operand, &v) || !settle(&v, operand))
            return false;
        out->type = v.type;
        out->slot = temp(v.type);
        // Inverting sets the bits above the type's width too: NOT of the BYTE 16#0F would hold 56
        // extra ones above 16#F0. The shift, 56 for a BYTE, cuts them off again.
        if (e.text == QLatin1String("NOT")) {
            if (v.type == T::Bool)
                instr(I::NotBool, out->slot, v.slot);
            else if (T::isBitString(v.type)
                     || (T::isInteger(v.type) && !T::isSignedInteger(v.type)))
                instr(I::NotBits, out->slot, v.slot, 0, shiftOf(v.type));
            else
                return fail(e, tr("NOT takes BOOL or a bit string, not %1").arg(T::name(v.type)));
            return true;
        }
        // Negation loses no precision, so REAL needs no instruction of its own; integers are cut,
        // since -(-32768) does not fit an INT.
        if (T::isReal(v.type))
            instr(I::NegR, out->slot, v.slot);
        else if (T::isSignedInteger(v.type) || v.type == T::Time || v.type == T::Ltime)
            instr(I::NegS, out->slot, v.slot, 0, shiftOf(v.type));
        else
            return fail(e, tr("%1 cannot be negated").arg(T::name(v.type)));
        return true;
    }

    bool binary(const E &e, Value *out)
    {
        const QString &op = e.text;
        Value l, r;
        // The operands of a comparison are not of the type it gives.
        const T::Type outer = hint;
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op.startsWith(QLatin1Char('<'))
            || op.startsWith(QLatin1Char('>')))
            hint = T::Any;
        // Both operands are compiled in full, one after the other, so at run time AND and OR
        // evaluate their right side even if the left one decides the result.
        const bool ok = expression(*e.operands[0], &l) && expression(*e.operands[1], &r);
        hint = outer;
        if (!ok)
            return false;
        if (op == QLatin1String("**"))
            return power(e, l, r, out);
        if (const CFBDBlockType *timed = timeForm(operatorBlock(op), l, r, true))
            return timeArithmetic(*timed, l, r, *e.operands[0], *e.operands[1], out);
        // TIME * n and TIME / n scale a duration.
        if ((op == QLatin1String("*") || op == QLatin1String("/")) && !l.loose
            && (l.type == T::Time || l.type == T::Ltime) && (r.loose || T::isInteger(r.type))) {
            const int rs = slotAs(r, T::Lint, *e.operands[1]);
            if (rs < 0)
                return false;
            out->type = l.type;
            out->slot = temp(l.type);
            instr(op == QLatin1String("*") ? I::MulS : I::DivS, out->slot, l.slot, rs);
            return true;
        }
        T::Type type = T::Any;
        if (!common(&l, &r, e, &type))
            return false;
        const int ls = slotAs(l, type, *e.operands[0]);
        const int rs = ls < 0 ? -1 : slotAs(r, type, *e.operands[1]);
        if (rs < 0)
            return false;
        const bool real = T::isReal(type);
        const bool single = type == T::Real;
        // Times and dates are computed and compared as signed integers, with the instructions an
        // INT uses.
        const bool signedInt = T::isSignedInteger(type) || T::isTimeOrDate(type);
        const bool integer = T::isInteger(type) || T::isBitString(type) || signedInt;
        const bool isBool = type == T::Bool;
        const bool ordered = integer && !isBool;
        auto result = [&](T::Type t) {
            out->type = t;
            out->slot = temp(t);
            return out->slot;
        };
        auto pick = [&](I::Code s, I::Code u, I::Code lr, I::Code f) -> I::Code {
            if (real)
                return single ? f : lr;
            return signedInt ? s : u;
        };
        if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*")
            || op == QLatin1String("/") || op == QLatin1String("MOD")) {
            // TIME may be added and subtracted here, nothing more; dates and bit strings take no
            // arithmetic, and mixed forms such as TOD + TIME have already left through timeForm.
            const bool time = type == T::Time || type == T::Ltime;
            if (!(real || (ordered && !T::isBitString(type) && (time || T::isInteger(type))))
                || (time && op != QLatin1String("+") && op != QLatin1String("-")))
                return fail(e, tr("%1 cannot take %2").arg(op, T::name(type)));
            I::Code c;
            if (op == QLatin1String("+"))
                c = pick(I::AddS, I::AddU, I::AddR, I::AddF);
            else if (op == QLatin1String("-"))
                c = pick(I::SubS, I::SubU, I::SubR, I::SubF);
            else if (op == QLatin1String("*"))
                c = pick(I::MulS, I::MulU, I::MulR, I::MulF);
            else if (op == QLatin1String("/"))
                c = pick(I::DivS, I::DivU, I::DivR, I::DivF);
            else if (!real)
                c = signedInt ? I::ModS : I::ModU;
            else
                return fail(e, tr("MOD takes integers, not %1").arg(T::name(type)));
            // The result slot is allocated once the operator is known to suit the type. The shift
            // wraps the result: the INT sum 30000 + 10000 is 40000 and becomes -25536.
            instr(c, result(type), ls, rs, shiftOf(type));
            return true;
        }
        if (op == QLatin1String("AND") || op == QLatin1String("OR") || op == QLatin1String("XOR")) {
            if (!isBool && !T::isBitString(type))
                return fail(e, tr("%1 takes BOOL or bit strings, not %2").arg(op, T::name(type)));
            const I::Code c = op == QLatin1String("AND")
                    ? I::And
                    : (op == QLatin1String("OR") ? I::Or : I::Xor);
            instr(c, result(type), ls, rs);
            return true;
        }
        // Comparisons.
        I::Code c;
        // Equality of anything but reals and strings compares whole words, so one instruction
        // serves signed and unsigned. Ordering needs both: the word of -1 would be the largest
        // number if read unsigned.
        const bool equality = op == QLatin1String("=") || op == QLatin1String("<>");
        if (T::isString(type)) {
            if (equality)
                c = op == QLatin1String("=") ? I::EqStr : I::NeStr;
            else if (op == QLatin1String("<"))
                c = I::LtStr;
            else if (op == QLatin1String("<="))
                c = I::LeStr;
            else if (op == QLatin1String(">"))
                c = I::GtStr;
            else
                c = I::GeStr;
        } else if (equality && !real) {
            c = op == QLatin1String("=") ? I::EqI : I::NeI;
        } else if (equality) {
            c = op == QLatin1String("=") ? I::EqR : I::NeR;
        } else if (op == QLatin1String("<")) {
            c = real ? I::LtR : (signedInt ? I::LtS : I::LtU);
        } else if (op == QLatin1String("<=")) {
            c = real ? I::LeR : (signedInt ? I::LeS : I::LeU);
        } else if (op == QLatin1String(">")) {
            c = real ? I::GtR : (signedInt ? I::GtS : I::GtU);
        } else {
            c = real ? I::GeR : (signedInt ? I::GeS : I::GeU);
        }
        instr(c, result(T::Bool), ls, rs);
        return true;
    }

    static QString operatorBlock(const QString &op)
    {
        if (op == QLatin1String("+"))
            return QStringLiteral("ADD");
        if (op == QLatin1String("-"))
            return QStringLiteral("SUB");
        if (op == QLatin1String("*"))
            return QStringLiteral("MUL");
        if (op == QLatin1String("/"))
            return QStringLiteral("DIV");
        return QString();
    }

    // The function of time arithmetic that ADD, SUB, MUL or DIV of these
    // operands stands for (TOD + TIME is ADD_TOD_TIME), or nullptr. An
    // operator leaves TIME + TIME, TIME - TIME and TIME by an integer to
    // the instructions, which do the same arithmetic inline.
    static const CFBDBlockType *timeForm(const QString &block, const Value &l, const Value &r,
                                         bool inlineLeft)
    {
        // A bare number on the left is no time, so there is nothing to look for. On the right its
        // own type matters for MUL and DIV, where T#1s * 1.5 has a real factor; ADD and SUB get
        // ANY instead, as a bare number cannot be the time they want.
        if (!CFBDTimeOverload::isOverloaded(block) || l.loose)
            return nullptr;
        T::Type second = r.type;
        if (r.loose && !CFBDValue::literalType(r.literal, &second))
            return nullptr;
        if (r.loose && block != QLatin1String("MUL") && block != QLatin1String("DIV"))
            second = T::Any;
        const QString function = CFBDTimeOverload::function(block, l.type, second);
        if (function.isEmpty())
            return nullptr;
        if (inlineLeft && (l.type == T::Time || l.type == T::Ltime)
            && ((second == l.type
                 && (block == QLatin1String("ADD") || block == QLatin1String("SUB")))
                || (T::isInteger(second) && block != QLatin1String("ADD")
                    && block != QLatin1String("SUB"))))
            return nullptr;
        return CFBDBlockLibrary::find(function);
    }

    // A function of time arithmetic on two operands, the second input read
    // as its own type when it is generic (MUL_TIME's ANY_NUM).
    bool timeArithmetic(const CFBDBlockType &lib, const Value &l, Value r, const E &le, const E &re,
                        Value *out)
    {
        if (!settle(&r, re))
            return false;
        const T::Type group = r.type;
        const T::Type first = lib.inputs.at(0).type;
        const T::Type second = T::isGeneric(lib.inputs.at(1).type) ? group : lib.inputs.at(1).type;
        const int ls = slotAs(l, first, le);
        const int rs = ls < 0 ? -1 : slotAs(r, second, re);
        if (rs < 0)
            return false;
        const CFBDBlockOperation block = CFBDStandardLibrary::find(lib, group);
        if (!block.fn)
            return fail(re, tr("%1 cannot compute with %2").arg(lib.typeName, T::name(group)));
        CFBDOperation op;
        op.fn = block.fn;
        out->type = lib.outputs.first().type;
        out->slot = temp(out->type);
        setOperands(&op, {ls, rs}, {out->slot});
        instr(I::Exec, int(code.ops.size()));
        code.ops.push_back(op);
        return true;
    }

    bool power(const E &e, Value &l, Value &r, Value *out)
    {
        // The result is REAL for a REAL base and LREAL for anything else, integers included: 2 **
        // 3 is 8.0. The exponent is brought to LREAL in both cases.
        const T::Type type = !l.loose && l.type == T::Real ? T::Real : T::Lreal;
        if (!l.loose && !T::isReal(l.type) && !T::isInteger(l.type))
            return fail(e, tr("** cannot take %1").arg(T::name(l.type)));
        if (!settle(&r, *e.operands[1]))
            return false;
        const int ls = slotAs(l, type, *e.operands[0]);
        const int rs = ls < 0 ? -1 : slotAs(r, T::Lreal, *e.operands[1]);
        if (rs < 0)
            return false;
        out->type = type;
        out->slot = temp(type);
        instr(type == T::Real ? I::ExptF : I::ExptR, out->slot, ls, rs);
        return true;
    }

    // A function of the library or of the project, as an expression.
    bool call(const E &e, Value *out)
    {
        // Tries the library, then a conversion, then the project, and at last a stub. The order
        // matters: a name with TO_ that the library lists as a function never reaches conversion.
        const QString key = e.text.toUpper();
        if (instances.contains(key))
            return fail(e,
                        tr("%1 is a function block instance: call it as a statement").arg(e.text));
        const CFBDBlockType *lib = CFBDBlockLibrary::find(e.text.toUpper());
        if (lib && lib->kind == CFBDBlockType::Function)
            return libraryFunction(e, *lib, out);
        if (key.contains(QLatin1String("TO_")))
            return conversion(e, out);
        CFBDDiagram callee;
        QString reason;
        if (resolver && resolver(e.text, &callee, &reason)) {
            if (callee.pouType.compare(QLatin1String("function"), Qt::CaseInsensitive) != 0)
                return fail(e, tr("%1 is no function; declare an instance of it").arg(e.text));
            return userFunction(e, callee, out);
        }
        if (!reason.isEmpty())
            return fail(e, tr("%1 cannot be run: %2").arg(e.text, reason));
        if (!resolver || !p.stubs)
            return fail(e, tr("unknown function %1").arg(e.text));
        // A function nothing here knows gives what the user sets, one
        // variable for each place it is called.
        if (!p.stubs->types.contains(e.text, Qt::CaseInsensitive))
            p.stubs->types.append(e.text);
        Place at;
        stubPlace(stubVariable(QStringLiteral("%1_%2_%3").arg(e.text).arg(e.line).arg(e.column),
                               hint),
                  &at);
        out->slot = at.slot;
        out->type = at.type;
        return true;
    }

    // TO_INT(X), and the X_TO_Y the library does not list: the conversion
    // from the argument's type, which may narrow.
    bool conversion(const E &e, Value *out)
    {
        // INT_TO_REAL gives INT and REAL; in TO_REAL the first part is empty and the argument's
        // own type is the source. The target must be a concrete type, since a result slot has to
        // be made for it.
        static const QRegularExpression form(QStringLiteral("^(?:(\\w+)_)?TO_(\\w+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = form.match(e.text);
        T::Type from = T::Any, to;
        if (!m.hasMatch() || !T::fromName(m.captured(2), &to) || T::isGeneric(to)
            || (!m.captured(1).isEmpty()
                && (!T::fromName(m.captured(1), &from) || T::isGeneric(from))))
            return fail(e, tr("unknown function %1").arg(e.text));
        if (e.arguments.size() != 1 || e.arguments[0].output)
            return fail(e, tr("%1 takes one input").arg(e.text));
        Value v;
        if (!expression(*e.arguments[0].value, &v) || !settle(&v, *e.arguments[0].value))
            return false;
        if (from == T::Any)
            from = v.type;
        // With DINT named as the source, an INT argument is first widened to DINT; a type that
        // does not widen to DINT is refused here. Narrowing is left to the conversion function
        // below.
        const int slot = slotAs(v, from, *e.arguments[0].value);
        if (slot < 0)
            return false;
        out->type = to;
        if (from == to) {
            out->slot = slot;
            return true;
        }
        const CFBDOperation::Fn fn = CFBDConversion::convert(from, to);
        if (!fn)
            return fail(e, tr("%1 cannot be converted to %2").arg(T::name(from), T::name(to)));
        CFBDOperation op;
        op.fn = fn;
        op.a = slot;
        op.out = out->slot = temp(to);
        instr(I::Exec, int(code.ops.size()));
        code.ops.push_back(op);
        return true;
    }

    // Which input of a callee each argument goes to: by name, or by
    // position among the inputs.
    bool bindArguments(const E &e, const QStringList &inputs, bool extensible,
                       std::vector<std::pair<QString, const E::Argument *>> *bound)
    {
        // Counts the positional arguments alone; a named one does not advance it. After the two
        // inputs of an extensible ADD, a third positional argument becomes IN3, since position is
        // raised from 2 to 3 first. Outputs are skipped and left to the caller.
        int position = 0;
        for (const E::Argument &arg : e.arguments) {
            if (arg.output)
                continue;
            QString name;
            if (!arg.name.isEmpty()) {
                name = arg.name.toUpper();
                if (name == QLatin1String("EN"))
                    return fail(arg.line, arg.column, tr("EN is not supported in ST calls"));
                if (!inputs.contains(name) && !(extensible && name.startsWith(QLatin1String("IN"))))
                    return fail(arg.line, arg.column,
                                tr("%1 has no input %2").arg(e.text, arg.name));
            } else if (position < inputs.size()) {
                name = inputs.at(position++);
            } else if (extensible) {
                name = QStringLiteral("IN%1").arg(++position);
            } else {
                return fail(arg.line, arg.column,
                            tr("%1 takes %2 inputs").arg(e.text).arg(inputs.size()));
            }
            bound->emplace_back(name, &arg);
        }
        return true;
    }

    bool libraryFunction(const E &e, const CFBDBlockType &lib, Value *out)
    {
        QStringList names;
        for (const CFBDPin &pin : lib.inputs)
            names.append(pin.name.toUpper());
        std::vector<std::pair<QString, const E::Argument *>> bound;
        if (!bindArguments(e, names, lib.extensible, &bound))
            return false;
        auto libType = [&](const QString &name) {
            const int k = names.indexOf(name);
            return k >= 0 ? lib.inputs.at(k).type : lib.inputs.last().type;
        };
        std::vector<Value> values(bound.size());
        // The function is compiled for one concrete type, the group, which stands for the first
        // generic family among its inputs. Typed arguments decide it before numbers, and numbers
        // alone follow the hint.
        T::Type group = T::Any, family = T::Any;
        for (const CFBDPin &pin : lib.inputs) {
            if (T::isGeneric(pin.type) && family == T::Any)
                family = pin.type;
        }
        QVector<T::Type> strong, weak;
        for (size_t k = 0; k < bound.size(); ++k) {
            if (!expression(*bound[k].second->value, &values[k]))
                return false;
            // Only the first family's pins share a type: SHL's N is any
            // integer whatever bit string IN is.
            if (!T::isGeneric(libType(bound[k].first)) || libType(bound[k].first) != family)
                continue;
            if (values[k].loose)
                weak.append(values[k].type);
            else
                strong.append(values[k].type);
        }
        if (bound.size() == 2 && bound[0].first == names.value(0)
            && bound[1].first == names.value(1)) {
            if (const CFBDBlockType *timed = timeForm(lib.typeName, values[0], values[1], false))
                return timeArithmetic(*timed, values[0], values[1], *bound[0].second->value,
                                      *bound[1].second->value, out);
        }
        // Looks for an argument type that the others widen to: INT and DINT give DINT. weak is
        // consulted only if strong gave nothing, so with an INT I, ADD(I, 2) is computed in INT.
        // If no type suits, the first is taken and slotAs reports the argument that does not fit.
        for (const QVector<T::Type> &list : {strong, weak}) {
            for (T::Type candidate : list) {
                bool all = true;
                for (T::Type other : list)
                    all = all && CFBDConversion::widens(other, candidate);
                if (all && group == T::Any)
                    group = candidate;
            }
            if (group == T::Any && !list.isEmpty())
                group = list.first();
            if (group != T::Any)
                break;
        }
        // R := ADD(1, 2) with a REAL R is computed in REAL, as 1 + 2 would be.
        if (strong.isEmpty() && hint != T::Any && T::isMember(hint, family))
            group = hint;
        if (group == T::Any)
            group = T::isMember(T::Dint, family) ? T::Dint : T::Bool;
        const CFBDBlockOperation block = CFBDStandardLibrary::find(lib, group);
        if (!block.fn)
            return fail(e, tr("%1 cannot compute with %2").arg(e.text, T::name(group)));
        std::vector<int> ins;
        // A pin of another generic family takes its argument's own type,
        // a literal's as the family's widest.
        auto ownType = [](const Value &v, T::Type pinFamily) {
            if (T::isMember(v.type, pinFamily) && !v.loose)
                return v.type;
            return T::isMember(T::Lint, pinFamily) ? T::Lint : v.type;
        };
        for (int k = 0; k < lib.inputs.size(); ++k) {
            const T::Type pinType = lib.inputs.at(k).type;
            const T::Type wanted = !T::isGeneric(pinType) ? pinType
                    : pinType == family                   ? group
                                                          : T::Any;
            int slot = -1;
            for (size_t j = 0; j < bound.size(); ++j) {
                if (bound[j].first == names.at(k))
                    slot = slotAs(values[j],
                                  wanted == T::Any ? ownType(values[j], pinType) : wanted,
                                  *bound[j].second->value);
            }
            // Two things leave -1 here: a value that did not fit, which has set the error, and an
            // input not given. The latter gets a default from the constant pool.
            if (slot < 0 && error.isSet())
                return false;
            const T::Type unbound = wanted != T::Any ? wanted
                    : T::isMember(T::Lint, pinType)  ? T::Lint
                                                     : T::Bool;
            if (slot < 0)
                slot = constant(unbound, CFBDValue::defaultOf(unbound));
            ins.push_back(slot);
        }
        // The extra inputs of an extensible function follow the listed ones, in the order written;
        // the operation's count then covers them too.
        for (size_t j = 0; j < bound.size(); ++j) {
            if (names.contains(bound[j].first))
                continue;
            const T::Type last = lib.inputs.last().type;
            const int slot
                    = slotAs(values[j], T::isGeneric(last) ? group : last, *bound[j].second->value);
            if (slot < 0)
                return false;
            ins.push_back(slot);
        }
        CFBDOperation op;
        op.fn = block.fn;
        std::vector<int> outs;
        for (const CFBDPin &pin : lib.outputs)
            outs.push_back(temp(T::isGeneric(pin.type) ? group : pin.type));
        setOperands(&op, ins, outs);
        instr(I::Exec, int(code.ops.size()));
        code.ops.push_back(op);
        out->slot = op.out;
        out->type = lib.outputs.isEmpty()
                ? T::Bool
                : (T::isGeneric(lib.outputs.first().type) ? group : lib.outputs.first().type);
        return true;
    }

    bool userFunction(const E &e, const CFBDDiagram &callee, Value *out)
    {
        T::Type returnType;
        if (!T::fromName(callee.returnType, &returnType) || T::isGeneric(returnType))
            return fail(e, tr("%1 returns a type the engine does not run").arg(e.text));
        CFBDProgram::Call c;
        QString why;
        // Each place of call compiles its own copy of the callee. Arguments are copied straight
        // from their slots into the callee's, without the second set of slots an instance has; an
        // input not given has its initial value, as the callee is restored before each run.
        if (!compileCallee(callee, returnType, &c, &why))
            return fail(e, why);
        QStringList inputs;
        for (const CFBDProgram::Variable &var : c.body->variables) {
            if (var.section == CFBDVariable::Input || var.section == CFBDVariable::InOut)
                inputs.append(var.name.toUpper());
        }
        std::vector<std::pair<QString, const E::Argument *>> bound;
        if (!bindArguments(e, inputs, false, &bound))
            return false;
        for (const auto &b : bound) {
            const CFBDProgram::Variable &var
                    = c.body->variables[size_t(c.body->variableIndex.value(b.first))];
            Value v;
            if (!expression(*b.second->value, &v))
                return false;
            const int slot = slotAs(v, var.type, *b.second->value);
            if (slot < 0)
                return false;
            c.in.emplace_back(slot, var.slot);
        }
        // A function's result is the variable of its body that bears its name; after the run it is
        // copied into the slot the expression goes on with.
        const int result = c.body->variableIndex.value(callee.pouName.toUpper(), -1);
        out->type = returnType;
        out->slot = temp(returnType);
        if (result >= 0)
            c.out.emplace_back(c.body->variables[size_t(result)].slot, out->slot);
        CFBDOperation op;
        op.fn = &CFBDProgram::call;
        // The index is taken only now: in F(G(1)) compiling the argument has already added G's
        // call and operation, so F's come after them and G runs first.
        op.state = int(p.calls.size());
        p.calls.push_back(std::move(c));
        instr(I::Exec, int(code.ops.size()));
        code.ops.push_back(op);
        return true;
    }

    // --- statements ---

    bool store(const E &target, const Value &v, const E &valueAt)
    {
        const QString key = target.kind == E::Name ? target.text.toUpper() : QString();
        const bool declared = p.variableIndex.contains(key);
        if (!key.isEmpty() && !declared && enumerators.contains(key))
            return fail(target, tr("%1 is a value of an enumeration").arg(target.text));
        // An undeclared name written first takes the type of what it is given.
        const T::Type outer = hint;
        if (!key.isEmpty() && !declared)
            hint = v.type;
        Place at;
        const bool found = place(target, &at);
        hint = outer;
        if (!found)
            return false;
        if (target.kind == E::Member && at.bit < 0
            && instances.contains(target.operands[0]->text.toUpper())) {
            const Instance &inst = instances[target.operands[0]->text.toUpper()];
            if (!inst.inputs.contains(target.text.toUpper()))
                return fail(target,
                            tr("%1 is an output of %2 and cannot be written")
                                    .arg(target.text, inst.typeName));
        }
        // The order at run time is the value, the subscripts of the target, a conversion if one is
        // needed, then the write.
        const int slot = slotAs(v, at.type, valueAt);
        if (slot < 0)
            return false;
        if (at.bit >= 0) {
            // at.type is BOOL for a bit, so the type of the whole variable is asked for anew. Its
            // sign matters: setting bit 15 of an INT that is 0 must give -32768, not 32768.
            const T::Type whole = typeOf(*target.operands[0]);
            instr(T::isSignedInteger(whole) ? I::SetBitS : I::SetBitU, at.slot, slot, at.bit,
                  shiftOf(whole));
            return true;
        }
        if (at.array) {
            element(T::isString(at.type) ? I::StoreString : I::Store, slot, at);
            return true;
        }
        if (T::isString(at.type)) {
            instr(I::MoveString, at.slot, slot);
            cutToLength(at.slot);
            return true;
        }
        // The value just computed into a temporary goes straight to the
        // variable instead.
        if (!v.loose && v.slot == slot && !code.code.empty() && code.code.back().out == slot
            && isComputed(code.code.back().code) && slot >= firstTemp) {
            code.code.back().out = at.slot;
            return true;
        }
        instr(I::Move, at.slot, slot);
        return true;
    }

    int firstTemp = 0;

    // A string variable declared with a length (STRING[10]) is cut to it
    // where the body writes it, so that the next statement sees it so.
    void cutToLength(int slot)
    {
        // The table is built at the first string store, when the declared variables are all there.
        // Variables added later by stubVariable or shareExternals have maxLength 0, so it lacks
        // nothing.
        if (!lengthsKnown) {
            lengthsKnown = true;
            for (const CFBDProgram::Variable &var : p.variables) {
                if (var.maxLength > 0)
                    lengths.insert(var.slot, var.maxLength);
            }
        }
        const int length = lengths.value(slot, 0);
        if (length > 0)
            instr(I::CutString, slot, length);
    }
    QHash<int, int> lengths;
    bool lengthsKnown = false;

    // Which instructions a jump goes to (one more entry for the end): a
    // fusion must not swallow one.
    std::vector<char> jumpTargets() const
    {
        std::vector<char> target(code.code.size() + 1, 0);
        for (const CFBDStCode::Instruction &in : code.code) {
            if ((in.code == I::Jump || in.code == I::JumpIfFalse || in.code == I::JumpIfTrue
                 || in.code == I::ForStep || in.code == I::ForTest || I::isCompareJump(in.code))
                && in.out >= 0 && size_t(in.out) < target.size())
                target[size_t(in.out)] = 1;
        }
        return target;
    }

    // X + A[I], the work of a summing loop, as one instruction: a Load into
    // a temporary that only the next ADD reads becomes AddElemS or
    // AddElemU, which reads the element itself. The three words stay (the
    // last one unused), so that no jump moves.
    void fuseElementSums()
    {
        std::vector<CFBDStCode::Instruction> &words = code.code;
        std::vector<int> uses(p.values.size(), 0);
        const std::vector<char> target = jumpTargets();
        for (const CFBDStCode::Instruction &in : words) {
            // Second words hold bounds, and jumps a target, in the same fields, and these are
            // counted as if they were slots. The writer and the reader alone already make 2, so a
            // count that is too high can only prevent a fusion.
            for (int slot : {in.out, in.a, in.b}) {
                if (slot >= 0 && size_t(slot) < uses.size())
                    ++uses[size_t(slot)];
            }
        }
        for (size_t k = 0; k + 2 < words.size(); ++k) {
            CFBDStCode::Instruction &load = words[k];
            CFBDStCode::Instruction &add = words[k + 2];
            const int t = load.out;
            // Exactly one operand of the ADD must be the loaded value, and that value must have
            // two uses, the Load's and the ADD's. A jump to the second or third word would land in
            // the middle of the fused instruction, so such a sequence is left alone.
            if (load.code != I::Load || (add.code != I::AddS && add.code != I::AddU)
                || t < firstTemp || uses[size_t(t)] != 2 || (add.a != t) == (add.b != t)
                || add.out == t || target[k + 1] || target[k + 2])
                continue;
            // Load t := A[I] and X := X + t become AddElemS with out X, a X and b I; the next word
            // keeps the bounds and takes A's first slot in its b. As addition commutes, t + X
            // fuses alike.
            const int other = add.a == t ? add.b : add.a;
            CFBDStCode::Instruction fused;
            fused.code = add.code == I::AddS ? I::AddElemS : I::AddElemU;
            fused.shift = add.shift;
            fused.out = add.out;
            fused.a = other;
            fused.b = load.b;
            words[k + 1].b = load.a;
            load = fused;
            add = CFBDStCode::Instruction();
            k += 2;
        }
    }

    // The condition of an IF, WHILE or REPEAT that is one comparison of
    // integers: the comparison into a temporary that only the JumpIfFalse
    // after it reads becomes a JumpUnless, one instruction instead of two.
    // The JumpIfFalse stays as the second word, so that no jump moves.
    void fuseCompareJumps()
    {
        std::vector<CFBDStCode::Instruction> &words = code.code;
        std::vector<int> uses(p.values.size(), 0);
        for (const CFBDStCode::Instruction &in : words) {
            for (int slot : {in.out, in.a, in.b}) {
                if (slot >= 0 && size_t(slot) < uses.size())
                    ++uses[size_t(slot)];
            }
        }
        const std::vector<char> target = jumpTargets();
        static const QHash<int, I::Code> fused = {
                {I::LtS, I::JumpUnlessLtS}, {I::LeS, I::JumpUnlessLeS}, {I::GtS, I::JumpUnlessGtS},
                {I::GeS, I::JumpUnlessGeS}, {I::LtU, I::JumpUnlessLtU}, {I::LeU, I::JumpUnlessLeU},
                {I::GtU, I::JumpUnlessGtU}, {I::GeU, I::JumpUnlessGeU}, {I::EqI, I::JumpUnlessEqI},
                {I::NeI, I::JumpUnlessNeI}};
        for (size_t k = 0; k + 1 < words.size(); ++k) {
            CFBDStCode::Instruction &compare = words[k];
            const CFBDStCode::Instruction &jump = words[k + 1];
            const int t = compare.out;
            // The comparison's result is no longer written after this, so nothing else may read
            // it, and no jump may go straight to the JumpIfFalse that tests it. Comparisons of
            // reals and strings have no fused form.
            if (jump.code != I::JumpIfFalse || jump.a != t || t < firstTemp
                || size_t(t) >= uses.size() || uses[size_t(t)] != 2 || target[k + 1]
                || !fused.contains(compare.code))
                continue;
            compare.code = fused.value(compare.code);
            compare.out = jump.out;
            ++k;
        }
    }

    // FOR I := ... DO X := X + A[I]; END_FOR as one instruction: a loop
    // whose body is one AddElem into the sum it reads, indexed by the
    // control variable, becomes SumLoopS or SumLoopU, which runs the passes
    // itself with the sum and the index in registers. The words stay as
    // they were (the machine reads the ForStep after it), so that the
    // instruction can still do one pass the ordinary way when forcing has
    // moved the sum's writes elsewhere.
    void fuseSumLoops()
    {
        std::vector<CFBDStCode::Instruction> &words = code.code;
        const std::vector<char> target = jumpTargets();
        for (size_t k = 0; k + 4 < words.size(); ++k) {
            CFBDStCode::Instruction &sum = words[k];
            const CFBDStCode::Instruction &step = words[k + 3];
            // The words expected are the AddElem with two behind it, then the ForStep with one. A
            // step.out equal to k means that the loop's top is this very instruction, so nothing
            // else is in the body.
            if ((sum.code != I::AddElemS && sum.code != I::AddElemU) || step.code != I::ForStep
                || step.out != int(k) || step.a != sum.b || target[k + 1] || target[k + 2]
                || target[k + 3])
                continue;
            const int total = sum.out;
            const int first = words[k + 1].b;
            const bool inArray = total >= first && total < first + words[k + 1].a;
            if (sum.a != total || inArray || total == step.a || total == step.b
                || total == words[k + 4].a || step.a == step.b || step.a == words[k + 4].a)
                continue;
            sum.code = sum.code == I::AddElemS ? I::SumLoopS : I::SumLoopU;
        }
    }

    // True for an instruction whose out is the slot it gives a new value. Exec and the jumps hold
    // an index there, and a Store reads it. SetBit does write its out but changes a single bit, so
    // the rest of the slot must already be the right one.
    static bool isComputed(I::Code c)
    {
        return c != I::Exec && c != I::Nop && c != I::Jump && c != I::JumpIfFalse
                && c != I::JumpIfTrue && c != I::ForStep && c != I::ForTest && c != I::Store
                && c != I::StoreString && c != I::Stop && c != I::MoveString && c != I::LoadString
                && c != I::SetBitS && c != I::SetBitU && c != I::CutString && !I::isCompareJump(c);
    }

    // The type of what an assignment writes, without compiling it.
    T::Type typeOf(const E &target) const
    {
        // ANY is an answer too: an undeclared name or a structure's member gives no hint, and
        // numbers then keep the type they read as.
        const QString key = target.kind == E::Name
                ? target.text.toUpper()
                : (target.operands.empty() ? QString() : target.operands[0]->text.toUpper());
        if (target.kind == E::Name) {
            const int v = p.variableIndex.value(key, -1);
            return v >= 0 ? p.variables[size_t(v)].type : T::Any;
        }
        if (target.kind == E::Index && arrays.contains(key))
            return arrays.value(key).type;
        if (target.kind == E::Member && instances.contains(key))
            return instances.value(key).types.value(target.text.toUpper(), T::Any);
        return T::Any;
    }

    bool list(const S::List &statements)
    {
        for (const auto &s : statements) {
            if (!statement(*s))
                return false;
        }
        return true;
    }

    bool condition(const E &e, int *slot)
    {
        Value v;
        if (!expression(e, &v))
            return false;
        if (v.loose || v.type != T::Bool)
            return fail(e,
                        tr("a condition is BOOL, not %1")
                                .arg(v.loose ? tr("a number") : T::name(v.type)));
        *slot = v.slot;
        return true;
    }

    bool statement(const S &s)
    {
        line = s.line;
        switch (s.kind) {
        case S::Empty:
            return true;
        case S::Assign: {
            Value v;
            // The hint holds for the value alone; it is cleared before store, which sets one of
            // its own when the target is undeclared.
            hint = typeOf(*s.target);
            const bool ok = expression(*s.value, &v);
            hint = T::Any;
            if (!ok)
                return false;
            line = s.line;
            return store(*s.target, v, *s.value);
        }
        case S::Call:
            return callStatement(*s.value);
        case S::If: {
            std::vector<size_t> ends;
            // Each branch is laid out as condition, JumpIfFalse to the next branch, body, Jump to
            // the end. An ELSIF is thus evaluated only if the conditions before it failed, and
            // skip is patched after the Jump so that a false condition lands behind it.
            for (const S::Branch &b : s.branches) {
                int c;
                if (!condition(*b.condition, &c))
                    return false;
                const size_t skip = instr(I::JumpIfFalse, 0, c);
                if (!list(b.body))
                    return false;
                ends.push_back(instr(I::Jump));
                patch(skip, here());
            }
            if (!list(s.otherwise))
                return false;
            for (size_t at : ends)
                patch(at, here());
            return true;
        }
        case S::Case:
            return caseStatement(s);
        case S::For:
            return forStatement(s);
        case S::While: {
            // top lies before the condition's code, so the Jump at the end and a CONTINUE both
            // evaluate it anew. The JumpIfFalse at leave and the EXITs go to the instruction after
            // that Jump.
            const int top = here();
            int c;
            if (!condition(*s.branches[0].condition, &c))
                return false;
            const size_t leave = instr(I::JumpIfFalse, 0, c);
            loops.emplace_back();
            if (!list(s.branches[0].body))
                return false;
            line = s.line;
            instr(I::Jump, top);
            return closeLoop(top, {leave});
        }
        case S::Repeat: {
            // UNTIL ends the loop on TRUE, so the jump back is taken on FALSE. CONTINUE goes to
            // test, where the condition's code begins, and not to top, or it would skip the
            // condition.
            const int top = here();
            loops.emplace_back();
            if (!list(s.body))
                return false;
            const int test = here();
            int c;
            if (!condition(*s.value, &c))
                return false;
            instr(I::JumpIfFalse, top, c);
            return closeLoop(test, {});
        }
        case S::Exit:
        case S::Continue:
            if (loops.empty())
                return fail(s.line, s.column,
                            tr("%1 outside a loop")
                                    .arg(s.kind == S::Exit ? QStringLiteral("EXIT")
                                                           : QStringLiteral("CONTINUE")));
            (s.kind == S::Exit ? loops.back().exits : loops.back().continues)
                    .push_back(instr(I::Jump));
            return true;
        case S::Return:
            returns.push_back(instr(I::Jump));
            return true;
        }
        return false;
    }

    bool closeLoop(int continueAt, std::initializer_list<size_t> leaves)
    {
        // Must be called right after the loop's last word, as here() is where an EXIT goes.
        // Popping the entry gives the statements that follow back to the enclosing loop.
        const Loop loop = loops.back();
        loops.pop_back();
        for (size_t at : loop.continues)
            patch(at, continueAt);
        for (size_t at : loop.exits)
            patch(at, here());
        for (size_t at : leaves)
            patch(at, here());
        return true;
    }

    bool caseStatement(const S &s)
    {
        // The selector is worked out once; its slot is then compared with the labels in turn, and
        // the first hit wins because a branch ends in a jump to the end. Should a body change the
        // selector, no further label is tested.
        Value selector;
        if (!expression(*s.value, &selector) || !settle(&selector, *s.value))
            return false;
        if (!T::isInteger(selector.type) && !T::isBitString(selector.type))
            return fail(*s.value,
                        tr("CASE selects by an integer, not %1").arg(T::name(selector.type)));
        const bool signedInt = T::isSignedInteger(selector.type);
        std::vector<size_t> ends;
        for (const S::Branch &b : s.branches) {
            std::vector<size_t> hits;
            for (const S::Label &label : b.labels) {
                Value low;
                if (!expression(*label.low, &low))
                    return false;
                const int ls = slotAs(low, selector.type, *label.low);
                if (ls < 0)
                    return false;
                const int test = temp(T::Bool);
                // For 3..7 the code is test := selector >= 3, upper := selector <= 7, test := test
                // AND upper. A single label is one EqI.
                if (!label.high) {
                    instr(I::EqI, test, selector.slot, ls);
                } else {
                    Value high;
                    if (!expression(*label.high, &high))
                        return false;
                    const int hs = slotAs(high, selector.type, *label.high);
                    if (hs < 0)
                        return false;
                    const int upper = temp(T::Bool);
                    instr(signedInt ? I::GeS : I::GeU, test, selector.slot, ls);
                    instr(signedInt ? I::LeS : I::LeU, upper, selector.slot, hs);
                    instr(I::And, test, test, upper);
                }
                hits.push_back(instr(I::JumpIfTrue, 0, test));
            }
            // Reached when none of the branch's labels matched. It jumps over the body to the
            // tests of the next branch, or to the ELSE part; the hits land just behind it, at the
            // body.
            const size_t miss = instr(I::Jump);
            for (size_t at : hits)
                patch(at, here());
            if (!list(b.body))
                return false;
            ends.push_back(instr(I::Jump));
            patch(miss, here());
        }
        if (!list(s.otherwise))
            return false;
        for (size_t at : ends)
            patch(at, here());
        return true;
    }

    bool forStatement(const S &s)
    {
        Place control;
        if (!place(*s.target, &control))
            return false;
        if (control.array || !T::isInteger(control.type))
            return fail(*s.target, tr("the control variable is an integer variable"));
        Value from, to;
        // The start value is stored before the end and the step are computed, so a TO that reads
        // the control variable sees its new value.
        if (!expression(*s.from, &from) || !store(*s.target, from, *s.from))
            return false;
        if (!expression(*s.to, &to))
            return false;
        // The end is copied into a slot of its own: a body that changes the variable named after
        // TO does not change the number of passes.
        const int end = temp(control.type);
        const int toSlot = slotAs(to, control.type, *s.to);
        if (toSlot < 0)
            return false;
        instr(I::Move, end, toSlot);
        int step, direction = 0;
        if (!s.by) {
            step = constant(control.type, CFBDValue::ofInt(control.type, 1));
        } else {
            Value by;
            if (!expression(*s.by, &by))
                return false;
            // The sign of a literal step is known now, and with it the direction: BY -2 gives 1,
            // BY 2 gives 0. A computed step may have either sign, so it gets direction 2, which
            // leaves the sign to run time, and is copied like the end.
            if (by.loose) {
                CFBDValue value;
                QString why;
                if (!CFBDValue::fromLiteral(by.literal, control.type, &value, &why))
                    return fail(*s.by, why);
                if (value.toInt() == 0)
                    return fail(*s.by, tr("the step is 0"));
                direction = value.toInt() < 0 ? 1 : 0;
                step = constant(control.type, value);
            } else {
                const int slot = slotAs(by, control.type, *s.by);
                if (slot < 0)
                    return false;
                step = temp(control.type);
                instr(I::Move, step, slot);
                direction = 2;
            }
        }
        line = s.line;
        // FOR I := 5 TO 1 runs no pass at all, as ForTest finds the end passed already and jumps
        // behind the loop. Its second word carries the step for the case that the direction
        // depends on it.
        const size_t test = instr(I::ForTest, 0, control.slot, end, direction);
        instr(I::Nop, 0, step);
        const int top = here();
        loops.emplace_back();
        if (!list(s.body))
            return false;
        line = s.line;
        // CONTINUE goes here, to the ForStep, so that the control variable still advances.
        const int next = here();
        instr(I::ForStep, top, control.slot, step, direction);
        instr(I::Nop, 0, end, T::isSignedInteger(control.type) ? 0 : 1, shiftOf(control.type));
        patch(test, here());
        return closeLoop(next, {});
    }

    // A call of a stub: each input named is copied to its member, each
    // output member to what takes it.
    bool stubCall(const E &e)
    {
        for (const E::Argument &arg : e.arguments) {
            if (arg.name.isEmpty()) {
                // A stub's inputs are not known, so a positional argument
                // has no member to go to. It is still worked out (what it
                // names must exist) and then given to none, as the stub's
                // outputs keep their values whatever it is given.
                Value ignored;
                if (!expression(*arg.value, &ignored) || !settle(&ignored, *arg.value))
                    return false;
                continue;
            }
            const QString member = QStringLiteral("%1.%2").arg(e.text, arg.name);
            Value v;
            if (arg.output) {
                Place target;
                // The target is looked up first for its type: if this call is the first to name
                // the member, the member takes that type, and store then needs no conversion.
                if (!place(*arg.value, &target))
                    return false;
                const int var = stubVariable(member, target.type);
                v.slot = p.variables[size_t(var)].slot;
                v.type = p.variables[size_t(var)].type;
                if (!store(*arg.value, v, *arg.value))
                    return false;
                continue;
            }
            if (!expression(*arg.value, &v) || !settle(&v, *arg.value))
                return false;
            // A member named before keeps its first type, and the value must widen to it. The
            // reference below stays good to its last use, as slotAs adds no variable.
            const int var = stubVariable(member, v.type);
            const CFBDProgram::Variable &into = p.variables[size_t(var)];
            const int slot = slotAs(v, into.type, *arg.value);
            if (slot < 0)
                return false;
            instr(T::isString(into.type) ? I::MoveString : I::Move, into.slot, slot);
        }
        return true;
    }

    bool callStatement(const E &e)
    {
        const QString key = e.text.toUpper();
        if (stubInstances.contains(key))
            return stubCall(e);
        if (!instances.contains(key)) {
            if (unsupported.contains(key))
                return fail(e,
                            tr("%1 has a type the engine does not run: %2")
                                    .arg(e.text, unsupported.value(key)));
            Value ignored;
            return call(e, &ignored);
        }
        const Instance &inst = instances[key];
        std::vector<std::pair<QString, const E::Argument *>> bound;
        if (!bindArguments(e, inst.inputOrder, false, &bound))
            return false;
        // Arguments are copied into the instance's input slots before the Exec. An input not named
        // in this call keeps the value it had. The hint lets a number or an undeclared name take
        // the input's type.
        for (const auto &b : bound) {
            Value v;
            hint = inst.types.value(b.first);
            const bool ok = expression(*b.second->value, &v);
            hint = T::Any;
            if (!ok)
                return false;
            const int slot = slotAs(v, inst.types.value(b.first), *b.second->value);
            if (slot < 0)
                return false;
            const int into = inst.inputs.value(b.first);
            if (T::isString(inst.types.value(b.first)))
                instr(I::MoveString, into, slot);
            else if (!(slot == into))
                instr(I::Move, into, slot);
        }
        line = e.line;
        instr(I::Exec, inst.op);
        // What the block left in an in-out goes back to the variable given.
        for (const auto &b : bound) {
            if (!inst.inOuts.contains(b.first))
                continue;
            // The value has the in-out's type, so the variable must be able to take that type
            // back: an INT given for a DINT in-out is refused, and so is an expression, which is
            // no variable.
            Value v;
            v.slot = inst.inputs.value(b.first);
            v.type = inst.types.value(b.first);
            if (!store(*b.second->value, v, *b.second->value))
                return false;
        }
        for (const E::Argument &arg : e.arguments) {
            if (!arg.output)
                continue;
            // Outputs are stored after the Exec and after the in-outs, in the order written, so
            // that Q => X gives the result of this call and not of the one before.
            const QString name = arg.name.toUpper();
            if (!inst.outputs.contains(name))
                return fail(arg.line, arg.column,
                            tr("%1 has no output %2").arg(inst.typeName, arg.name));
            Value v;
            v.slot = inst.outputs.value(name);
            v.type = inst.types.value(name);
            if (!store(*arg.value, v, *arg.value))
                return false;
        }
        return true;
    }

    bool run(QString *message)
    {
        code.pou = describe();
        CFBDStStatement::List statements;
        if (!CFBDStParser::parse(body.text, &statements, &error) || !declarations()) {
            *message = where();
            return false;
        }
        // What has been allocated so far belongs to the declarations. The fusions leave a Load or
        // a comparison alone that writes below this slot, since a variable's value may be read by
        // more than the next instruction.
        firstTemp = int(p.values.size());
        if (!list(statements)) {
            *message = where();
            return false;
        }
        // After the last statement here() is where the Stop will be. The jumps are final from now
        // on, as the fusions need them to know which words are jumped to.
        for (size_t at : returns)
            patch(at, here());
        // fuseSumLoops looks for the AddElem that fuseElementSums makes, so these two must run in
        // this order. None of the three removes a word, so the patched targets hold.
        fuseElementSums();
        fuseCompareJumps();
        fuseSumLoops();
        instr(I::Stop);
        CFBDOperation op;
        op.fn = &CFBDStMachine::run;
        op.state = int(p.textCode.size());
        op.element = 0;
        // code is moved away here, so no instruction can be added below. op.state, taken just
        // before, is the index under which the program now holds it.
        p.textCode.push_back(std::make_shared<CFBDStCode>(std::move(code)));
        p.ops.push_back(op);
        // What the body left in a subrange or enumeration is checked once
        // it has run.
        for (size_t k = 0; k < p.variables.size(); ++k) {
            // The body cuts the strings it stores; this operation also reaches a text that a
            // caller copied in, which no statement wrote.
            if (p.variables[k].maxLength > 0) {
                CFBDOperation cut;
                cut.fn = &CFBDProgram::cutString;
                cut.state = int(k);
                cut.element = 0;
                p.ops.push_back(cut);
            }
            if (!p.variables[k].ranged)
                continue;
            CFBDOperation check;
            check.fn = &CFBDProgram::checkRange;
            check.state = int(k);
            check.element = 0;
            p.ops.push_back(check);
        }
        p.order = {0};
        return true;
    }

    QString describe() const
    {
        QString kind = body.pouType;
        if (kind.compare(QLatin1String("functionBlock"), Qt::CaseInsensitive) == 0)
            kind = tr("function block");
        return tr("ST %1 %2").arg(kind, body.pouName).simplified();
    }

    QString where() const
    {
        if (error.line <= 0)
            return tr("%1: %2").arg(describe(), error.message);
        return tr("%1, %2").arg(describe(), error.text());
    }
};

} // namespace

bool CFBDStCompiler::compile(const CFBDDiagram &body, const CFBDEngine::Resolver &resolver,
                             CFBDProgram &program, int depth, QString *error)
{
    // Fills program as it goes and does not undo this on failure, so after false the program is
    // not to be run. After success it still needs finish before a scan, as compileCallee does for
    // a callee.
    Compiler compiler(body, resolver, program, depth);
    return compiler.run(error);
}
