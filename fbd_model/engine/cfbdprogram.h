#ifndef CFBDPROGRAM_H
#define CFBDPROGRAM_H

#include "document/cfbdvariable.h"
#include "engine/cfbdengineword.h"
#include "engine/cfbdoperation.h"
#include "types/cfbdpintype.h"
#include "types/cfbdvalue.h"

#include <QtCore/qhash.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <memory>
#include <utility>
#include <vector>

// A compiled body: the values and the operations on them. Everything a
// scan touches is here, in flat arrays the compiler filled, so that the
// scan loop and the library's operations index them and never look at the
// diagram; a called function or function block is a program of its own.
struct CFBDStCode;

struct CFBDProgram
{
    // A function or function block of the project, called from a block:
    // its body, and which values the call copies in and out.
    struct Call
    {
        std::unique_ptr<CFBDProgram> body;
        std::vector<std::pair<int, int>> in;
        std::vector<std::pair<int, int>> out;
        bool function = false;
    };

    struct Variable
    {
        QString name;
        CFBDPinType::Type type = CFBDPinType::Bool;
        CFBDVariable::Section section = CFBDVariable::Local;
        int slot = -1;
        // A spare slot that writes go to while the variable is forced.
        int scratch = -1;
        std::vector<int> writers;
        // A subrange or an enumeration: the values it may hold.
        bool ranged = false;
        qint64 lower = 0;
        qint64 upper = 0;
        // STRING[n], WSTRING[n]: n, what a write is cut to; 0 for the
        // default length (CFBDStringType::maxLength, which no result passes).
        int maxLength = 0;
    };

    std::vector<CFBDEngineWord> values;
    std::vector<CFBDPinType::Type> types;
    std::vector<QString> strings;
    std::vector<int> args;
    std::vector<CFBDOperation> ops;
    // ops packed for the scan loop; packedAt[k] is where ops[k] begins,
    // with one more entry for the end.
    std::vector<CFBDOperation::Packed> packed;
    std::vector<size_t> packedAt;
    // By slot: whether markLiteral() was called for it.
    std::vector<bool> literalSlots;
    std::vector<Call> calls;
    // The element ids in execution order.
    std::vector<qint64> order;
    // Values after compiling, for a reset and for each call of a function.
    std::vector<CFBDEngineWord> initialSlots;
    std::vector<QString> initialStrings;
    const qint64 *now = nullptr;
    CFBDEngineWord *s = nullptr;
    // The compiled text of an ST body (CFBDStMachine runs it), and where a
    // body that cannot go on (an endless loop, a subscript out of range)
    // says why; the engine's, shared by every body it calls.
    std::vector<std::shared_ptr<CFBDStCode>> textCode;
    QString *fault = nullptr;
    // What a compile let run that a PLC would not have: block types with no
    // body anywhere, run as stubs whose outputs hold their values, and the
    // names the body uses that no declaration gives. The engine's, shared
    // by every body it calls, like fault.
    struct Stubs
    {
        // Whether an undeclared name becomes a settable variable; without
        // it the compile fails naming it.
        bool missingAllowed = false;
        QStringList types;
        QStringList missing;
    };
    Stubs *stubs = nullptr;

    std::vector<Variable> variables;
    QHash<QString, int> variableIndex;

    int alloc(CFBDPinType::Type type);
    void write(int slot, const CFBDValue &value);
    CFBDValue read(int slot) const;
    bool same(int slot, const std::vector<CFBDEngineWord> &before,
              const std::vector<QString> &texts) const;

    // Done compiling: keeps the initial values and packs the operations.
    void finish();
    // Whether ops[k] reads what ops[k - 1], run inline, has just written.
    bool readsPrevious(size_t k) const;
    // Whether ops[k] continues the run of ops[k - 1] (CFBDOperation::Code).
    bool continuesRun(size_t k) const;
    // The slot holds a literal of the diagram: nothing writes it after the
    // compile, so an operation may carry its value instead of its slot.
    void markLiteral(int slot);
    bool isLiteral(int slot) const;
    // The value of ops[k]'s second input, when it is such a literal and the
    // operation has the form that carries it.
    const CFBDEngineWord *literalSecond(size_t k) const;
    void encode(size_t k);
    // ops[k] writes to the slot from now on (forcing); the next operation
    // may no longer read its result as the previous one.
    void moveOutput(size_t k, int slot);
    void restore();

    // Runs an operation the scan loop does not run inline, with its EN/ENO.
    void exec(const CFBDOperation &op)
    {
        if (op.en >= 0 && !s[op.en].i) {
            if (op.eno >= 0)
                s[op.eno].i = 0;
            return;
        }
        const bool ok = op.fn(*this, op);
        if (op.eno >= 0)
            s[op.eno].i = ok;
    }

    // The callee's VAR_EXTERNAL, copied in from this body's variable of the
    // same name and type before the call and back after it, so that both
    // see one global. A body that does not declare it gets it as an
    // external of its own, at the callee's initial value, which its caller
    // shares in turn: a global reaches a block however deep it is called.
    void shareExternals(Call *call);

    // After a write of variables[op.state], a subrange or enumeration: a
    // value outside it is a run error naming the variable, and the variable
    // keeps the nearest value it may hold.
    static bool checkRange(CFBDProgram &p, const CFBDOperation &op);
    // Cuts the string of variables[op.state] to its declared length.
    static bool cutString(CFBDProgram &p, const CFBDOperation &op);

    // The operation of a block whose type is a POU of the project: runs
    // calls[op.state].
    static bool call(CFBDProgram &p, const CFBDOperation &op);
};

#endif // CFBDPROGRAM_H
