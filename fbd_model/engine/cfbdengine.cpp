#include "engine/cfbdengine.h"

#include "rules/cfbdblocklibrary.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtCore/qset.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <queue>
#include <set>
#include <type_traits>
#include <vector>

namespace {

using T = CFBDPinType;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDEngine", text);
}

// One value in the engine's array: integers, bit strings, times and dates
// in i (or u), reals in r, a string as the index of its text.
union Word
{
    qint64 i;
    quint64 u;
    double r;
};

struct Program;

struct Op
{
    using Fn = bool (*)(Program &, const Op &);
    Fn fn = nullptr;
    // The first output and the first two inputs, for the common case; all
    // inputs from args on, count of them, all outputs from outs on.
    int out = -1;
    int a = -1;
    int b = -1;
    // The third input and the second output, for the function blocks.
    int c = -1;
    int out2 = -1;
    int args = 0;
    int count = 0;
    int outs = 0;
    // Private values of a function block, or the index of a called POU.
    int state = -1;
    int en = -1;
    int eno = -1;
    // Index into Program::order: the element this operation belongs to.
    int element = -1;
    // Non-zero: the scan loop runs the operation inline (see Program::run).
    int code = 0;
};

struct Call;

// What the scan loop walks: the operations again, packed into 16 bytes
// each (32 for a counter or timer), so that a large body's whole list
// stays in the processor's cache beside its values; Op, four times the
// size, keeps what stepping, forcing and the slow path need. An operation
// the loop does not run inline is one word naming its Op.
struct Fast
{
    quint32 code = 0;
    // A counter's or timer's second word holds its second output in out,
    // PV in a and its private values in b.
    quint32 out = 0;
    quint32 a = 0;
    quint32 b = 0;
};

// A compiled body: the values and the operations on them.
struct Program
{
    std::vector<Word> values;
    std::vector<T::Type> types;
    std::vector<QString> strings;
    std::vector<int> args;
    std::vector<Op> ops;
    // ops packed for the scan loop; fastAt[k] is where ops[k] begins, with
    // one more entry for the end.
    std::vector<Fast> fast;
    std::vector<size_t> fastAt;
    std::vector<Call> calls;
    // The element ids in execution order.
    std::vector<qint64> order;
    // Values after compiling, for a reset and for each call of a function.
    std::vector<Word> initialSlots;
    std::vector<QString> initialStrings;
    const qint64 *now = nullptr;
    Word *s = nullptr;

    struct Variable
    {
        QString name;
        T::Type type = T::Bool;
        CFBDVariable::Section section = CFBDVariable::Local;
        int slot = -1;
        // A spare slot that writes go to while the variable is forced.
        int scratch = -1;
        std::vector<int> writers;
    };
    std::vector<Variable> variables;
    QHash<QString, int> variableIndex;

    int alloc(T::Type type)
    {
        Word w;
        w.u = 0;
        if (type == T::String) {
            w.i = qint64(strings.size());
            strings.emplace_back();
        }
        values.push_back(w);
        types.push_back(type);
        return int(values.size() - 1);
    }

    void write(int slot, const CFBDValue &value)
    {
        const T::Type type = types[size_t(slot)];
        if (T::isReal(type))
            values[size_t(slot)].r
                    = type == T::Real ? double(float(value.toReal())) : value.toReal();
        else if (type == T::String)
            strings[size_t(values[size_t(slot)].i)] = value.toText();
        else
            values[size_t(slot)].i = value.toInt();
    }

    CFBDValue read(int slot) const
    {
        const T::Type type = types[size_t(slot)];
        const Word w = values[size_t(slot)];
        if (T::isReal(type))
            return CFBDValue::ofReal(type, w.r);
        if (type == T::String)
            return CFBDValue::ofString(strings[size_t(w.i)]);
        return CFBDValue::ofInt(type, w.i);
    }

    bool same(int slot, const std::vector<Word> &before, const std::vector<QString> &texts) const
    {
        if (types[size_t(slot)] == T::String)
            return strings[size_t(values[size_t(slot)].i)] == texts[size_t(values[size_t(slot)].i)];
        return values[size_t(slot)].u == before[size_t(slot)].u;
    }

    void finish()
    {
        initialSlots = values;
        initialStrings = strings;
        s = values.data();
        fast.clear();
        fastAt.clear();
        for (size_t k = 0; k < ops.size(); ++k) {
            fastAt.push_back(fast.size());
            fast.resize(fast.size() + size_t(fastLength(ops[k])));
            encode(k);
        }
        fastAt.push_back(fast.size());
        fast.emplace_back(); // where run() puts the stop
    }

    static int fastLength(const Op &op);
    // Whether ops[k] reads what ops[k - 1], run inline, has just written.
    bool readsPrevious(size_t k) const;
    // Writes ops[k] into fast.
    void encode(size_t k);
    // ops[k] writes to the slot from now on (forcing); the next operation
    // may no longer read its result as the previous one.
    void moveOutput(size_t k, int slot)
    {
        ops[k].out = slot;
        encode(k);
        if (k + 1 < ops.size())
            encode(k + 1);
    }

    void restore()
    {
        std::copy(initialSlots.cbegin(), initialSlots.cend(), values.begin());
        strings = initialStrings;
    }

    inline void exec(const Op &op)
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

    // The scan loop: runs ops [from, to).
    void run(size_t from, size_t to);
    // Runs fast from the word at from up to a stop; acc is the result
    // the first operation may read.
    void execute(size_t from, Word acc);

    void runAll() { run(0, ops.size()); }
};

// A function or function block of the project, called from a block.
struct Call
{
    std::unique_ptr<Program> body;
    std::vector<std::pair<int, int>> in;
    std::vector<std::pair<int, int>> out;
    bool function = false;
};

// Copies a value between two programs' arrays (strings live beside them).
void transfer(const Program &from, int fromSlot, Program &to, int toSlot)
{
    if (to.types[size_t(toSlot)] == T::String)
        to.strings[size_t(to.s[toSlot].i)] = from.strings[size_t(from.s[fromSlot].i)];
    else
        to.s[toSlot] = from.s[fromSlot];
}

// --- typed access to a slot -----------------------------------------------

template<class V>
struct Access
{
    static V get(const Program &p, int i)
    {
        if constexpr (std::is_same<V, bool>::value)
            return p.s[i].i != 0;
        else if constexpr (std::is_floating_point<V>::value)
            return V(p.s[i].r);
        else if constexpr (std::is_signed<V>::value)
            return V(p.s[i].i);
        else
            return V(p.s[i].u);
    }
    static void put(Program &p, int i, V v)
    {
        if constexpr (std::is_same<V, bool>::value)
            p.s[i].i = v ? 1 : 0;
        else if constexpr (std::is_floating_point<V>::value)
            p.s[i].r = double(v);
        else if constexpr (std::is_signed<V>::value)
            p.s[i].i = qint64(v); // NOLINT(bugprone-signed-char-misuse): SINT is a number
        else
            p.s[i].u = quint64(v);
    }
};

template<>
struct Access<QString>
{
    static QString get(const Program &p, int i) { return p.strings[size_t(p.s[i].i)]; }
    static void put(Program &p, int i, const QString &v) { p.strings[size_t(p.s[i].i)] = v; }
};

template<class V>
V in(const Program &p, const Op &op, int k)
{
    return Access<V>::get(p, p.args[size_t(op.args) + size_t(k)]);
}

// Integers wrap to their width: the arithmetic is done on 64 bits without
// a sign, where overflow is defined, and cut down.
template<class V>
V wrap(quint64 x)
{
    return V(x);
}

struct AddF
{
    template<class V>
    static V apply(V x, V y)
    {
        if constexpr (std::is_integral<V>::value)
            return wrap<V>(quint64(x) + quint64(y));
        else
            return V(x + y);
    }
};
struct MulF
{
    template<class V>
    static V apply(V x, V y)
    {
        if constexpr (std::is_integral<V>::value)
            return wrap<V>(quint64(x) * quint64(y));
        else
            return V(x * y);
    }
};
struct AndF
{
    template<class V>
    static V apply(V x, V y)
    {
        return V(x & y);
    }
};
struct OrF
{
    template<class V>
    static V apply(V x, V y)
    {
        return V(x | y);
    }
};
struct XorF
{
    template<class V>
    static V apply(V x, V y)
    {
        return V(x ^ y);
    }
};
struct MaxF
{
    template<class V>
    static V apply(const V &x, const V &y)
    {
        return x < y ? y : x;
    }
};
struct MinF
{
    template<class V>
    static V apply(const V &x, const V &y)
    {
        return y < x ? y : x;
    }
};

template<class V, class F>
bool nary(Program &p, const Op &op)
{
    V acc = F::apply(Access<V>::get(p, op.a), Access<V>::get(p, op.b));
    for (int k = 2; k < op.count; ++k)
        acc = F::apply(acc, in<V>(p, op, k));
    Access<V>::put(p, op.out, acc);
    return true;
}

template<class V>
bool opAdd(Program &p, const Op &op)
{
    return nary<V, AddF>(p, op);
}
template<class V>
bool opMul(Program &p, const Op &op)
{
    return nary<V, MulF>(p, op);
}
template<class V>
bool opAnd(Program &p, const Op &op)
{
    return nary<V, AndF>(p, op);
}
template<class V>
bool opOr(Program &p, const Op &op)
{
    return nary<V, OrF>(p, op);
}
template<class V>
bool opXor(Program &p, const Op &op)
{
    return nary<V, XorF>(p, op);
}
template<class V>
bool opMax(Program &p, const Op &op)
{
    return nary<V, MaxF>(p, op);
}
template<class V>
bool opMin(Program &p, const Op &op)
{
    return nary<V, MinF>(p, op);
}

template<class V>
bool opNot(Program &p, const Op &op)
{
    if constexpr (std::is_same<V, bool>::value)
        Access<V>::put(p, op.out, !Access<V>::get(p, op.a));
    else
        Access<V>::put(p, op.out, V(~Access<V>::get(p, op.a)));
    return true;
}

template<class V>
bool opSub(Program &p, const Op &op)
{
    const V x = Access<V>::get(p, op.a), y = Access<V>::get(p, op.b);
    if constexpr (std::is_integral<V>::value)
        Access<V>::put(p, op.out, wrap<V>(quint64(x) - quint64(y)));
    else
        Access<V>::put(p, op.out, V(x - y));
    return true;
}

// Division by zero leaves the output alone and reports through ENO.
template<class V>
bool opDiv(Program &p, const Op &op)
{
    const V x = Access<V>::get(p, op.a), y = Access<V>::get(p, op.b);
    if (y == V(0))
        return false;
    if constexpr (std::is_integral<V>::value && std::is_signed<V>::value) {
        // The one quotient that does not fit wraps, as the others do.
        if (y == V(-1)) {
            Access<V>::put(p, op.out, wrap<V>(0 - quint64(x)));
            return true;
        }
    }
    Access<V>::put(p, op.out, V(x / y));
    return true;
}

template<class V>
bool opMod(Program &p, const Op &op)
{
    const V x = Access<V>::get(p, op.a), y = Access<V>::get(p, op.b);
    if (y == V(0))
        return false;
    if constexpr (std::is_signed<V>::value) {
        if (y == V(-1)) {
            Access<V>::put(p, op.out, V(0));
            return true;
        }
    }
    if constexpr (std::is_integral<V>::value)
        Access<V>::put(p, op.out, V(x % y));
    return true;
}

template<class V>
bool opAbs(Program &p, const Op &op)
{
    const V x = Access<V>::get(p, op.a);
    if constexpr (std::is_floating_point<V>::value)
        Access<V>::put(p, op.out, V(std::fabs(x)));
    else if constexpr (std::is_signed<V>::value)
        Access<V>::put(p, op.out, x < 0 ? wrap<V>(0 - quint64(x)) : x);
    else
        Access<V>::put(p, op.out, x);
    return true;
}

struct GtF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return y < x;
    }
};
struct GeF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return !(x < y);
    }
};
struct EqF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return x == y;
    }
};
struct LeF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return !(y < x);
    }
};
struct LtF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return x < y;
    }
};
struct NeF
{
    template<class V>
    static bool apply(const V &x, const V &y)
    {
        return !(x == y);
    }
};

// IN1 > IN2 > IN3 ...: each neighbouring pair.
template<class V, class F>
bool compare(Program &p, const Op &op)
{
    V prev = Access<V>::get(p, op.a);
    V next = Access<V>::get(p, op.b);
    bool result = F::apply(prev, next);
    for (int k = 2; result && k < op.count; ++k) {
        prev = next;
        next = in<V>(p, op, k);
        result = F::apply(prev, next);
    }
    p.s[op.out].i = result;
    return true;
}

template<class V>
bool opGt(Program &p, const Op &op)
{
    return compare<V, GtF>(p, op);
}
template<class V>
bool opGe(Program &p, const Op &op)
{
    return compare<V, GeF>(p, op);
}
template<class V>
bool opEq(Program &p, const Op &op)
{
    return compare<V, EqF>(p, op);
}
template<class V>
bool opLe(Program &p, const Op &op)
{
    return compare<V, LeF>(p, op);
}
template<class V>
bool opLt(Program &p, const Op &op)
{
    return compare<V, LtF>(p, op);
}
template<class V>
bool opNe(Program &p, const Op &op)
{
    return compare<V, NeF>(p, op);
}

template<class V>
bool opLimit(Program &p, const Op &op)
{
    const V mn = in<V>(p, op, 0), x = in<V>(p, op, 1), mx = in<V>(p, op, 2);
    Access<V>::put(p, op.out, MinF::apply(MaxF::apply(x, mn), mx));
    return true;
}

// Moves and selections copy the value whatever its type.
bool opMove(Program &p, const Op &op)
{
    p.s[op.out] = p.s[op.a];
    return true;
}
bool opMoveText(Program &p, const Op &op)
{
    p.strings[size_t(p.s[op.out].i)] = p.strings[size_t(p.s[op.a].i)];
    return true;
}
bool opSel(Program &p, const Op &op)
{
    p.s[op.out] = p.s[in<bool>(p, op, 0) ? p.args[size_t(op.args) + size_t(2)] : op.b];
    return true;
}
bool opSelText(Program &p, const Op &op)
{
    const int from = in<bool>(p, op, 0) ? p.args[size_t(op.args) + size_t(2)] : op.b;
    p.strings[size_t(p.s[op.out].i)] = p.strings[size_t(p.s[from].i)];
    return true;
}
bool opMux(Program &p, const Op &op)
{
    const qint64 k = p.s[op.a].i;
    if (k < 0 || k >= op.count - 1)
        return false;
    p.s[op.out] = p.s[p.args[size_t(op.args) + 1 + size_t(k)]];
    return true;
}
bool opMuxText(Program &p, const Op &op)
{
    const qint64 k = p.s[op.a].i;
    if (k < 0 || k >= op.count - 1)
        return false;
    p.strings[size_t(p.s[op.out].i)]
            = p.strings[size_t(p.s[p.args[size_t(op.args) + 1 + size_t(k)]].i)];
    return true;
}

// Reals go to integers rounded to the nearest, halves away from zero, and
// then wrap like any integer; what no integer can hold becomes 0.
template<class To>
To realToInteger(double x)
{
    if (!std::isfinite(x))
        return To(0);
    const double r = std::round(x);
    quint64 bits;
    if (r >= 9223372036854775808.0)
        bits = r < 18446744073709551616.0 ? quint64(r) : ~quint64(0);
    else if (r < -9223372036854775808.0)
        bits = quint64(1) << 63;
    else
        bits = quint64(qint64(r));
    return wrap<To>(bits);
}

template<class From, class To>
bool opConvert(Program &p, const Op &op)
{
    const From x = Access<From>::get(p, op.a);
    if constexpr (std::is_same<To, bool>::value) {
        Access<To>::put(p, op.out, x != From(0));
    } else if constexpr (std::is_floating_point<From>::value && std::is_integral<To>::value) {
        Access<To>::put(p, op.out, realToInteger<To>(double(x)));
    } else if constexpr (std::is_same<To, float>::value) {
        const double wide = double(x);
        Access<To>::put(p, op.out,
                        wide > double(FLT_MAX)            ? HUGE_VALF
                                : wide < -double(FLT_MAX) ? -HUGE_VALF
                                                          : float(wide));
    } else if constexpr (std::is_integral<From>::value && std::is_integral<To>::value) {
        Access<To>::put(p, op.out, wrap<To>(quint64(x)));
    } else {
        Access<To>::put(p, op.out, To(x));
    }
    return true;
}

// --- input and output qualifiers ------------------------------------------

bool opRising(Program &p, const Op &op)
{
    const bool clk = p.s[op.a].i != 0;
    p.s[op.out].i = clk && !p.s[op.state].i;
    p.s[op.state].i = clk;
    return true;
}
bool opFalling(Program &p, const Op &op)
{
    const bool clk = p.s[op.a].i != 0;
    p.s[op.out].i = !clk && !p.s[op.state].i;
    p.s[op.state].i = !clk;
    return true;
}
bool opSetIf(Program &p, const Op &op)
{
    if (p.s[op.a].i)
        p.s[op.out].i = 1;
    return true;
}
bool opResetIf(Program &p, const Op &op)
{
    if (p.s[op.a].i)
        p.s[op.out].i = 0;
    return true;
}

// --- standard function blocks ----------------------------------------------

int outSlot(const Program &p, const Op &op, int k)
{
    return p.args[size_t(op.outs) + size_t(k)];
}

bool fbSR(Program &p, const Op &op)
{
    Word &q = p.s[op.out];
    q.i = p.s[op.a].i || (!p.s[op.b].i && q.i);
    return true;
}
bool fbRS(Program &p, const Op &op)
{
    Word &q = p.s[op.out];
    q.i = !p.s[op.b].i && (p.s[op.a].i || q.i);
    return true;
}
// The bodies of R_TRIG, CTU and TON: they take the first input's value
// and return Q, so that the scan loop, which runs them inline, can hand
// the value on in a register; the function pointers serve EN/ENO.
__attribute__((always_inline)) inline bool risingEdge(Word *s, bool clk, quint32 state)
{
    const bool q = clk && !s[state].i;
    s[state].i = clk;
    return q;
}
bool fbRTrig(Program &p, const Op &op)
{
    p.s[op.out].i = risingEdge(p.s, p.s[op.a].i != 0, quint32(op.state));
    return true;
}
bool fbFTrig(Program &p, const Op &op)
{
    const bool clk = p.s[op.a].i != 0;
    p.s[op.out].i = !clk && !p.s[op.state].i;
    p.s[op.state].i = !clk;
    return true;
}

bool edge(Program &p, int state, bool now)
{
    const bool rose = now && !p.s[state].i;
    p.s[state].i = now;
    return rose;
}

const qint16 counterMax = 32767;
const qint16 counterMin = -32768;

__attribute__((always_inline)) inline bool countUp(Word *s, bool clk, quint32 r, quint32 pvSlot,
                                                   quint32 cvSlot, quint32 state)
{
    const bool cu = clk && !s[state].i;
    s[state].i = clk;
    const qint16 pv = qint16(s[pvSlot].i);
    qint16 cv = qint16(s[cvSlot].i);
    if (s[r].i)
        cv = 0;
    else if (cu && cv < counterMax)
        ++cv;
    s[cvSlot].i = cv;
    return cv >= pv;
}
bool fbCTU(Program &p, const Op &op)
{
    p.s[op.out].i = countUp(p.s, p.s[op.a].i != 0, quint32(op.b), quint32(op.c), quint32(op.out2),
                            quint32(op.state));
    return true;
}
bool fbCTD(Program &p, const Op &op)
{
    const bool cd = edge(p, op.state, p.s[op.a].i != 0);
    const qint16 pv = qint16(p.s[op.c].i);
    const int cvSlot = op.out2;
    qint16 cv = qint16(p.s[cvSlot].i);
    if (p.s[op.b].i)
        cv = pv;
    else if (cd && cv > counterMin)
        --cv;
    Access<qint16>::put(p, cvSlot, cv);
    p.s[op.out].i = cv <= 0;
    return true;
}
bool fbCTUD(Program &p, const Op &op)
{
    const bool cu = edge(p, op.state, in<bool>(p, op, 0));
    const bool cd = edge(p, op.state + 1, in<bool>(p, op, 1));
    const qint16 pv = in<qint16>(p, op, 4);
    const int cvSlot = outSlot(p, op, 2);
    qint16 cv = Access<qint16>::get(p, cvSlot);
    if (in<bool>(p, op, 2)) {
        cv = 0;
    } else if (in<bool>(p, op, 3)) {
        cv = pv;
    } else if (!(cu && cd)) {
        if (cu && cv < counterMax)
            ++cv;
        else if (cd && cv > counterMin)
            --cv;
    }
    Access<qint16>::put(p, cvSlot, cv);
    p.s[op.out].i = cv >= pv;
    p.s[outSlot(p, op, 1)].i = cv <= 0;
    return true;
}

// Timers: state[0] the time the run began, state[1] whether it runs,
// state[2] the input of the last scan.
__attribute__((always_inline)) inline bool onDelay(Word *s, qint64 now, bool in, quint32 ptSlot,
                                                   quint32 etSlot, quint32 state)
{
    Word *st = s + state;
    if (!in) {
        st[1].i = 0;
        s[etSlot].i = 0;
        return false;
    }
    const qint64 pt = std::max<qint64>(0, s[ptSlot].i);
    if (!st[1].i) {
        st[1].i = 1;
        st[0].i = now;
    }
    const qint64 et = std::min(now - st[0].i, pt);
    s[etSlot].i = et;
    return et >= pt;
}
bool fbTON(Program &p, const Op &op)
{
    p.s[op.out].i = onDelay(p.s, *p.now, p.s[op.a].i != 0, quint32(op.b), quint32(op.out2),
                            quint32(op.state));
    return true;
}
bool fbTOF(Program &p, const Op &op)
{
    const bool input = p.s[op.a].i != 0;
    const qint64 pt = std::max<qint64>(0, p.s[op.b].i);
    const qint64 now = *p.now;
    Word *st = p.s + op.state;
    Word &et = p.s[op.out2];
    Word &q = p.s[op.out];
    if (input) {
        q.i = 1;
        et.i = 0;
        st[1].i = 0;
    } else {
        if (st[2].i && !st[1].i) {
            st[1].i = 1;
            st[0].i = now;
        }
        if (st[1].i) {
            et.i = std::min(now - st[0].i, pt);
            if (et.i >= pt) {
                q.i = 0;
                st[1].i = 0;
            }
        }
    }
    st[2].i = input;
    return true;
}
// state[1]: 0 idle, 1 in the pulse, 2 pulse over while IN stays TRUE.
bool fbTP(Program &p, const Op &op)
{
    const bool input = p.s[op.a].i != 0;
    const qint64 pt = std::max<qint64>(0, p.s[op.b].i);
    const qint64 now = *p.now;
    Word *st = p.s + op.state;
    Word &et = p.s[op.out2];
    if (st[1].i == 0 && input && !st[2].i) {
        st[1].i = 1;
        st[0].i = now;
    }
    if (st[1].i == 1) {
        et.i = std::min(now - st[0].i, pt);
        if (et.i >= pt)
            st[1].i = 2;
    }
    if (st[1].i == 2 && !input) {
        st[1].i = 0;
        et.i = 0;
    }
    p.s[op.out].i = st[1].i == 1;
    st[2].i = input;
    return true;
}

bool opCall(Program &p, const Op &op)
{
    Call &call = p.calls[size_t(op.state)];
    Program &body = *call.body;
    if (call.function)
        body.restore();
    for (const auto &link : call.in)
        transfer(p, link.first, body, link.second);
    body.runAll();
    for (const auto &link : call.out)
        transfer(body, link.first, p, link.second);
    return true;
}

// The type pickers below choose one instance of an operation by type.
// The macros paste names and statements, which take no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FBD_SELECTOR(name) \
    struct name##Sel \
    { \
        template<class V> \
        static bool fn(Program &p, const Op &op) \
        { \
            return name<V>(p, op); \
        } \
    };
FBD_SELECTOR(opAdd)
FBD_SELECTOR(opMul)
FBD_SELECTOR(opAnd)
FBD_SELECTOR(opOr)
FBD_SELECTOR(opXor)
FBD_SELECTOR(opMax)
FBD_SELECTOR(opMin)
FBD_SELECTOR(opNot)
FBD_SELECTOR(opSub)
FBD_SELECTOR(opDiv)
FBD_SELECTOR(opMod)
FBD_SELECTOR(opAbs)
FBD_SELECTOR(opGt)
FBD_SELECTOR(opGe)
FBD_SELECTOR(opEq)
FBD_SELECTOR(opLe)
FBD_SELECTOR(opLt)
FBD_SELECTOR(opNe)
FBD_SELECTOR(opLimit)
#undef FBD_SELECTOR

// The operations most diagrams are made of, run inline by the scan loop
// instead of through their function pointer: that saves the call and
// keeps the value array in a register, about half of a simple block's
// time. Only the two-input form without EN/ENO qualifies. Each is the
// field of the result and its value from the inputs' words x and y.
#define FBD_INLINE_OPS(X) \
    X(AddInt, opAddSel::fn<qint16>, i, qint16(x.u + y.u)) \
    X(AddDint, opAddSel::fn<qint32>, i, qint32(x.u + y.u)) \
    X(AddReal, opAddSel::fn<float>, r, double(float(x.r + y.r))) \
    X(AddLreal, opAddSel::fn<double>, r, x.r + y.r) \
    X(SubInt, opSubSel::fn<qint16>, i, qint16(x.u - y.u)) \
    X(SubDint, opSubSel::fn<qint32>, i, qint32(x.u - y.u)) \
    X(SubLreal, opSubSel::fn<double>, r, x.r - y.r) \
    X(MulInt, opMulSel::fn<qint16>, i, qint16(x.u *y.u)) \
    X(MulDint, opMulSel::fn<qint32>, i, qint32(x.u *y.u)) \
    X(MulLreal, opMulSel::fn<double>, r, x.r *y.r) \
    X(GtInt, opGtSel::fn<qint16>, i, x.i > y.i) \
    X(LtInt, opLtSel::fn<qint16>, i, x.i < y.i) \
    X(GeInt, opGeSel::fn<qint16>, i, x.i >= y.i) \
    X(LeInt, opLeSel::fn<qint16>, i, x.i <= y.i) \
    X(EqInt, opEqSel::fn<qint16>, i, x.i == y.i) \
    X(AndBool, opAndSel::fn<bool>, i, x.i &y.i) \
    X(OrBool, opOrSel::fn<bool>, i, x.i | y.i) \
    X(XorBool, opXorSel::fn<bool>, i, x.i ^ y.i) \
    X(NotBool, opNotSel::fn<bool>, i, !x.i)

// Every inline operation, with the ones that are not plain expressions.
#define FBD_FAST_OPS(X) \
    FBD_INLINE_OPS(X) \
    X(Move, opMove, , ) \
    X(TON, fbTON, , ) \
    X(CTU, fbCTU, , ) \
    X(RTrig, fbRTrig, , )

// Each inline operation comes twice: reading its first input from the
// array, and (Acc) taking it from the register that holds the previous
// operation's result, when that result is what it reads. A wire from one
// block to the next is the common case, and the register spares it the
// wait for the value's store to reach the load.
enum InlineCode : quint32 {
    CodeNotInline,
#define FBD_CODE(name, impl, field, value) Code##name, Code##name##Acc,
    FBD_FAST_OPS(FBD_CODE)
#undef FBD_CODE
            CodeStop
};

bool opMove(Program &p, const Op &op);
bool fbTON(Program &p, const Op &op);
bool fbCTU(Program &p, const Op &op);
bool fbRTrig(Program &p, const Op &op);

int inlineCode(const Op &op)
{
    if (op.en >= 0 || op.eno >= 0)
        return CodeNotInline;
    if (op.fn == &opMove)
        return CodeMove;
    if (op.fn == &fbTON)
        return CodeTON;
    if (op.fn == &fbCTU)
        return CodeCTU;
    if (op.fn == &fbRTrig)
        return CodeRTrig;
    if (op.count > 2)
        return CodeNotInline;
    // DINT compares as INT does: both are held sign-extended.
    if (op.fn == &opGtSel::fn<qint32>)
        return CodeGtInt;
    if (op.fn == &opLtSel::fn<qint32>)
        return CodeLtInt;
    if (op.fn == &opEqSel::fn<qint32>)
        return CodeEqInt;
#define FBD_MATCH(name, impl, field, value) \
    if (op.fn == &impl) \
        return Code##name;
    FBD_INLINE_OPS(FBD_MATCH)
#undef FBD_MATCH
    return CodeNotInline;
}

int Program::fastLength(const Op &op)
{
    return op.code == CodeTON || op.code == CodeCTU ? 2 : 1;
}

bool Program::readsPrevious(size_t k) const
{
    if (k == 0 || ops[k].code == CodeNotInline || ops[k - 1].code == CodeNotInline)
        return false;
    return ops[k].a >= 0 && ops[k].a == ops[k - 1].out;
}

void Program::encode(size_t k)
{
    const Op &op = ops[k];
    Fast *f = fast.data() + fastAt[k];
    f[0].code = quint32(op.code) + (readsPrevious(k) ? 1 : 0);
    f[0].out = quint32(op.out);
    f[0].a = quint32(op.a);
    // A one-input operation reads a real slot as its second, unused.
    f[0].b = quint32(op.b >= 0 ? op.b : op.a);
    switch (op.code) {
    case CodeNotInline:
        f[0].out = quint32(k);
        break;
    case CodeRTrig:
        f[0].b = quint32(op.state);
        break;
    case CodeCTU:
        f[1].out = quint32(op.out2);
        f[1].a = quint32(op.c);
        f[1].b = quint32(op.state);
        break;
    case CodeTON:
        f[1].out = quint32(op.out2);
        f[1].b = quint32(op.state);
        break;
    default:
        break;
    }
}

// With GCC and Clang each operation ends in its own jump to the next one
// (through a table of label addresses) instead of going back to one
// switch: one taken branch per operation instead of three, and a jump the
// processor predicts from the operation it leaves. Elsewhere a switch.
// The list ends in a stop operation, put in for the end of a partial run,
// so that no operation compares against the end.
// GCC would merge the operations' identical endings into one shared
// jump again (cross-jumping); that alone costs a quarter of the speed.
#if defined(__GNUC__)
#define FBD_THREADED 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#if defined(__GNUC__) && !defined(__clang__)
#define FBD_NO_TAIL_MERGE __attribute__((optimize("no-crossjumping")))
#else
#define FBD_NO_TAIL_MERGE
#endif

// clang-format off
FBD_NO_TAIL_MERGE void Program::execute(size_t from, Word acc)
{
    Word *const s = this->s;
    const qint64 time = *now;
    const Fast *pc = fast.data() + from;
#ifdef FBD_THREADED
    static const void *const labels[] = {
        &&runNotInline,
#define FBD_LABEL(name, impl, field, value) &&run##name, &&run##name##Acc,
        FBD_FAST_OPS(FBD_LABEL)
#undef FBD_LABEL
        &&runStop};
#define FBD_OP(name) run##name:
#define FBD_NEXT(n) pc += (n); goto *labels[pc->code];
    goto *labels[pc->code];
#else
#define FBD_OP(name) case Code##name:
#define FBD_NEXT(n) pc += (n); continue;
    for (;;) {
        switch (pc->code) {
#endif
// The two forms of an operation of n words; x is its first input.
#define FBD_TWICE(name, n, ...) \
    FBD_OP(name) { const Word x = s[pc->a]; __VA_ARGS__; } FBD_NEXT(n) \
    FBD_OP(name##Acc) { const Word x = acc; __VA_ARGS__; } FBD_NEXT(n)
#define FBD_CASE(name, impl, field, value) \
    FBD_TWICE(name, 1, [[maybe_unused]] const Word y = s[pc->b]; acc.field = (value); s[pc->out] = acc)
    FBD_INLINE_OPS(FBD_CASE)
#undef FBD_CASE
    FBD_TWICE(Move, 1, acc = x; s[pc->out] = acc)
    FBD_TWICE(TON, 2,
              acc.i = onDelay(s, time, x.i != 0, pc->b, pc[1].out, pc[1].b); s[pc->out] = acc)
    FBD_TWICE(CTU, 2,
              acc.i = countUp(s, x.i != 0, pc->b, pc[1].a, pc[1].out, pc[1].b); s[pc->out] = acc)
    FBD_TWICE(RTrig, 1, acc.i = risingEdge(s, x.i != 0, pc->b); s[pc->out] = acc)
#undef FBD_TWICE
    FBD_OP(NotInline) { exec(ops[pc->out]); } FBD_NEXT(1)
    FBD_OP(Stop) { return; }
#ifndef FBD_THREADED
        }
    }
#endif
#undef FBD_OP
#undef FBD_NEXT
}
// clang-format on

#ifdef FBD_THREADED
#pragma GCC diagnostic pop
#undef FBD_THREADED
#endif
#undef FBD_NO_TAIL_MERGE

void Program::run(size_t from, size_t to)
{
    // The previous operation's result, for the first one if it reads it.
    Word acc;
    acc.u = 0;
    if (readsPrevious(from))
        acc = s[ops[from - 1].out];
    Fast &stop = fast[fastAt[to]];
    const quint32 code = stop.code;
    stop.code = CodeStop;
    execute(fastAt[from], acc);
    stop.code = code;
}
// NOLINTEND(bugprone-macro-parentheses)

// --- choosing the operation for a type ----------------------------------

template<class F>
Op::Fn numeric(T::Type type)
{
    switch (type) {
    case T::Sint:
        return &F::template fn<qint8>;
    case T::Int:
        return &F::template fn<qint16>;
    case T::Dint:
        return &F::template fn<qint32>;
    case T::Lint:
    case T::Time:
        return &F::template fn<qint64>;
    case T::Usint:
        return &F::template fn<quint8>;
    case T::Uint:
        return &F::template fn<quint16>;
    case T::Udint:
        return &F::template fn<quint32>;
    case T::Ulint:
        return &F::template fn<quint64>;
    case T::Real:
        return &F::template fn<float>;
    case T::Lreal:
        return &F::template fn<double>;
    default:
        break;
    }
    return nullptr;
}

template<class F>
Op::Fn bits(T::Type type)
{
    switch (type) {
    case T::Bool:
        return &F::template fn<bool>;
    case T::Byte:
        return &F::template fn<quint8>;
    case T::Word:
        return &F::template fn<quint16>;
    case T::Dword:
        return &F::template fn<quint32>;
    case T::Lword:
        return &F::template fn<quint64>;
    default:
        break;
    }
    return nullptr;
}

template<class F>
Op::Fn ordered(T::Type type)
{
    if (Op::Fn fn = numeric<F>(type))
        return fn;
    if (Op::Fn fn = bits<F>(type))
        return fn;
    switch (type) {
    case T::Date:
    case T::TimeOfDay:
    case T::DateAndTime:
        return &F::template fn<qint64>;
    case T::String:
        return &F::template fn<QString>;
    default:
        break;
    }
    return nullptr;
}

template<class From>
Op::Fn convertTo(T::Type to)
{
    switch (to) {
    case T::Bool:
        return &opConvert<From, bool>;
    case T::Byte:
    case T::Usint:
        return &opConvert<From, quint8>;
    case T::Word:
    case T::Uint:
        return &opConvert<From, quint16>;
    case T::Dword:
    case T::Udint:
        return &opConvert<From, quint32>;
    case T::Lword:
    case T::Ulint:
        return &opConvert<From, quint64>;
    case T::Sint:
        return &opConvert<From, qint8>;
    case T::Int:
        return &opConvert<From, qint16>;
    case T::Dint:
        return &opConvert<From, qint32>;
    case T::Lint:
    case T::Time:
        return &opConvert<From, qint64>;
    case T::Real:
        return &opConvert<From, float>;
    case T::Lreal:
        return &opConvert<From, double>;
    default:
        break;
    }
    return nullptr;
}

Op::Fn conversion(T::Type from, T::Type to)
{
    switch (from) {
    case T::Bool:
        return convertTo<bool>(to);
    case T::Byte:
    case T::Usint:
        return convertTo<quint8>(to);
    case T::Word:
    case T::Uint:
        return convertTo<quint16>(to);
    case T::Dword:
    case T::Udint:
        return convertTo<quint32>(to);
    case T::Lword:
    case T::Ulint:
        return convertTo<quint64>(to);
    case T::Sint:
        return convertTo<qint8>(to);
    case T::Int:
        return convertTo<qint16>(to);
    case T::Dint:
        return convertTo<qint32>(to);
    case T::Lint:
    case T::Time:
        return convertTo<qint64>(to);
    case T::Real:
        return convertTo<float>(to);
    case T::Lreal:
        return convertTo<double>(to);
    default:
        break;
    }
    return nullptr;
}

// Whether a value of one type goes into another without loss, so that an
// INT may feed a DINT input.
bool widens(T::Type from, T::Type to)
{
    if (from == to)
        return true;
    const int wf = T::bitWidth(from), wt = T::bitWidth(to);
    if (T::isSignedInteger(from) && T::isSignedInteger(to))
        return wf <= wt;
    if (T::isInteger(from) && !T::isSignedInteger(from)) {
        if (T::isSignedInteger(to))
            return wf < wt;
        if (T::isInteger(to))
            return wf <= wt;
    }
    if (T::isBitString(from) && from != T::Bool && T::isBitString(to))
        return wf <= wt;
    if (T::isInteger(from) && to == T::Real)
        return wf <= 16;
    if (T::isInteger(from) && to == T::Lreal)
        return wf <= 32;
    return from == T::Real && to == T::Lreal;
}

} // namespace

// --- the compiler -----------------------------------------------------------

namespace {

const int maxCallDepth = 16;

struct Source
{
    qint64 id = -1;
    int pin = -1;
    bool isValid() const { return id >= 0; }
};

struct Node
{
    const CFBDElement *element = nullptr;
    const CFBDBlockType *library = nullptr;
    // A function or function block of the project.
    bool user = false;
    CFBDDiagram body;
    // A variable element: which variable, or the literal it holds.
    int variable = -1;
    bool literal = false;
    QString literalText;
    // Runs as an operation (blocks, writing variables, negated reads).
    bool runs = false;
    // Resolved sources of the element's inputs.
    QVector<Source> sources;
    // For an instance member (inVariable "T1.Q") or a continuation: the
    // output it stands for.
    Source alias;
    QVector<T::Type> outTypes;
    QVector<int> outSlots;
    QVector<int> inSlots;
    // The member of the generic group the block computes with.
    T::Type group = T::Any;
    int order = -1;
};

bool elementary(T::Type type)
{
    return !T::isGeneric(type);
}

struct Compiler
{
    const CFBDDiagram &diagram;
    const CFBDEngine::Resolver &resolver;
    Program &p;
    int depth;
    // For a function: the caller's return type.
    T::Type returnType = T::Any;
    QString error;
    QMap<qint64, Node> nodes;
    QHash<QString, qint64> connectors;
    QHash<QString, qint64> instances;
    QHash<int, int> defaults;

    Compiler(const CFBDDiagram &d, const CFBDEngine::Resolver &r, Program &program, int level)
        : diagram(d), resolver(r), p(program), depth(level)
    {
    }

    QString where(const CFBDElement &e) const
    {
        QString text;
        switch (e.kind) {
        case CFBDElement::Block:
            text = tr("block %1 (%2)").arg(e.localId).arg(e.typeName);
            break;
        case CFBDElement::InVariable:
        case CFBDElement::OutVariable:
        case CFBDElement::InOutVariable:
            text = tr("variable element %1 (%2)").arg(e.localId).arg(e.name);
            break;
        default:
            text = tr("element %1").arg(e.localId);
            break;
        }
        if (depth > 0 && !diagram.pouName.isEmpty())
            text = tr("%1 in %2").arg(text, diagram.pouName);
        return text;
    }

    bool fail(const CFBDElement &e, const QString &what)
    {
        error = tr("%1: %2").arg(where(e), what);
        return false;
    }

    int variableIndex(const QString &name) const
    {
        return p.variableIndex.value(name.trimmed().toUpper(), -1);
    }

    bool addVariable(const QString &name, T::Type type, CFBDVariable::Section section,
                     const QString &initial)
    {
        Program::Variable v;
        v.name = name;
        v.type = type;
        v.section = section;
        v.slot = p.alloc(type);
        v.scratch = p.alloc(type);
        CFBDValue value = CFBDValue::defaultOf(type);
        if (!initial.trimmed().isEmpty()) {
            QString why;
            if (!CFBDValue::fromLiteral(initial, type, &value, &why)) {
                error = tr("variable %1: initial value %2").arg(name, why);
                return false;
            }
        }
        p.write(v.slot, value);
        p.variableIndex.insert(name.toUpper(), int(p.variables.size()));
        p.variables.push_back(v);
        return true;
    }

    bool variables()
    {
        for (const CFBDVariable &v : diagram.variables) {
            T::Type type;
            if (!CFBDPinType::fromName(v.type, &type) || !elementary(type))
                continue; // instances, and types the engine does not hold
            if (p.variableIndex.contains(v.name.toUpper())) {
                error = tr("variable %1 is declared twice").arg(v.name);
                return false;
            }
            if (!addVariable(v.name, type, v.section, v.initialValue))
                return false;
        }
        // A function's result is the variable named after it.
        if (elementary(returnType) && !diagram.pouName.isEmpty()
            && !p.variableIndex.contains(diagram.pouName.toUpper()))
            return addVariable(diagram.pouName, returnType, CFBDVariable::Output, QString());
        return true;
    }

    bool classify()
    {
        for (const CFBDElement &e : diagram.elements) {
            Node node;
            node.element = &e;
            switch (e.kind) {
            case CFBDElement::Comment:
                continue;
            case CFBDElement::Jump:
            case CFBDElement::Label:
            case CFBDElement::Return:
                return fail(e, tr("jumps, labels and returns cannot be run"));
            case CFBDElement::Connector:
                if (connectors.contains(e.name.toUpper()))
                    return fail(e, tr("a second connector named %1").arg(e.name));
                connectors.insert(e.name.toUpper(), e.localId);
                break;
            case CFBDElement::Continuation:
                break;
            case CFBDElement::Block:
                node.runs = true;
                if (!e.name.isEmpty())
                    instances.insert(e.name.toUpper(), e.localId);
                node.library = CFBDBlockLibrary::find(e.typeName);
                if (node.library && node.library->kind == CFBDBlockType::Variable)
                    node.library = nullptr;
                if (!node.library) {
                    QString reason;
                    if (!resolver || !resolver(e.typeName, &node.body, &reason)) {
                        if (!reason.isEmpty())
                            return fail(e, tr("%1 cannot be run: %2").arg(e.typeName, reason));
                        return fail(e, tr("unknown block type %1").arg(e.typeName));
                    }
                    if (depth + 1 >= maxCallDepth)
                        return fail(e, tr("%1 calls itself too deeply").arg(e.typeName));
                    node.user = true;
                }
                break;
            case CFBDElement::InVariable:
            case CFBDElement::OutVariable:
            case CFBDElement::InOutVariable:
                break;
            }
            for (const CFBDPin &pin : e.inputs) {
                if (pin.foreignRefId >= 0)
                    return fail(e,
                                tr("input %1 comes from element %2, which cannot be run")
                                        .arg(pin.name)
                                        .arg(pin.foreignRefId));
            }
            nodes.insert(e.localId, node);
        }
        return true;
    }

    // Variable elements: which variable or literal each stands for.
    bool variableElements()
    {
        for (Node &node : nodes) {
            const CFBDElement &e = *node.element;
            if (e.kind != CFBDElement::InVariable && e.kind != CFBDElement::OutVariable
                && e.kind != CFBDElement::InOutVariable)
                continue;
            const QString expression = e.name.trimmed();
            node.variable = variableIndex(expression);
            if (node.variable >= 0) {
                const T::Type type = p.variables[size_t(node.variable)].type;
                node.outTypes = QVector<T::Type>(e.outputs.size(), type);
                if (e.kind == CFBDElement::InVariable)
                    node.runs = !e.outputs.isEmpty() && e.outputs.first().negated;
                else
                    node.runs = !e.inputs.isEmpty() && isConnected(e.localId, 0);
                continue;
            }
            T::Type literalType;
            if (e.kind == CFBDElement::InVariable
                && CFBDValue::literalType(expression, &literalType)) {
                node.literal = true;
                node.literalText = expression;
                node.outTypes = QVector<T::Type>(e.outputs.size(), literalType);
                continue;
            }
            const int dot = expression.indexOf(QLatin1Char('.'));
            if (e.kind == CFBDElement::InVariable && dot > 0) {
                const qint64 owner = instances.value(expression.left(dot).toUpper(), -1);
                const Node *block = owner >= 0 ? &nodes[owner] : nullptr;
                if (block) {
                    const QString member = expression.mid(dot + 1);
                    for (int i = 0; i < block->element->outputs.size(); ++i) {
                        if (block->element->outputs.at(i).name.compare(member, Qt::CaseInsensitive)
                            == 0)
                            node.alias = {owner, i};
                    }
                }
                if (node.alias.isValid())
                    continue;
            }
            if (expression.isEmpty())
                return fail(e, tr("no variable given"));
            return fail(e, tr("unknown variable %1").arg(expression));
        }
        return true;
    }

    bool isConnected(qint64 id, int pin) const { return diagram.wireInto(id, pin) >= 0; }

    // Follows continuations and instance members to the output that gives
    // the value.
    bool resolve(Source s, Source *to, int hops = 0)
    {
        while (s.isValid()) {
            if (++hops > 1000) {
                error = tr("connectors lead round in a circle");
                return false;
            }
            const Node &node = nodes[s.id];
            if (node.alias.isValid()) {
                s = node.alias;
                continue;
            }
            if (node.element->kind == CFBDElement::Continuation) {
                const qint64 connector = connectors.value(node.element->name.toUpper(), -1);
                if (connector < 0)
                    return fail(*node.element, tr("no connector named %1").arg(node.element->name));
                const int wire = diagram.wireInto(connector, 0);
                s = wire >= 0
                        ? Source {diagram.wires.at(wire).fromId, diagram.wires.at(wire).fromPin}
                        : Source();
                continue;
            }
            break;
        }
        *to = s;
        return true;
    }

    bool sources()
    {
        for (Node &node : nodes) {
            const CFBDElement &e = *node.element;
            node.sources.resize(e.inputs.size());
            for (int i = 0; i < e.inputs.size(); ++i) {
                const int wire = diagram.wireInto(e.localId, i);
                if (wire < 0)
                    continue;
                const CFBDWire &w = diagram.wires.at(wire);
                if (!nodes.contains(w.fromId))
                    return fail(e,
                                tr("input %1 is wired to element %2, which is not there")
                                        .arg(e.inputs.at(i).name)
                                        .arg(w.fromId));
                if (!resolve({w.fromId, w.fromPin}, &node.sources[i]))
                    return false;
            }
        }
        return true;
    }

    // --- execution order ---

    struct Key
    {
        double y, x;
        qint64 id;
        bool operator<(const Key &o) const
        {
            if (y != o.y)
                return y < o.y;
            if (x != o.x)
                return x < o.x;
            return id < o.id;
        }
        bool operator>(const Key &o) const { return o < *this; }
    };

    Key keyOf(const Node &n) const
    {
        return {n.element->position.y(), n.element->position.x(), n.element->localId};
    }

    std::vector<qint64> order()
    {
        // Explicit execution order ids chain those elements together; data
        // flow orders the rest around them; a loop is cut at the element
        // that comes first by position, whose feedback input then reads
        // the previous scan.
        QHash<qint64, QSet<qint64>> after;
        QHash<qint64, int> pending;
        std::vector<qint64> explicitIds;
        for (const Node &node : nodes) {
            if (!node.runs)
                continue;
            pending.insert(node.element->localId, 0);
            if (node.element->executionOrderId != 0)
                explicitIds.push_back(node.element->localId);
        }
        std::sort(explicitIds.begin(), explicitIds.end(), [&](qint64 a, qint64 b) {
            const CFBDElement &ea = *nodes[a].element, &eb = *nodes[b].element;
            if (ea.executionOrderId != eb.executionOrderId)
                return ea.executionOrderId < eb.executionOrderId;
            return keyOf(nodes[a]) < keyOf(nodes[b]);
        });
        auto link = [&](qint64 from, qint64 to) {
            if (from == to || after[from].contains(to))
                return;
            after[from].insert(to);
            ++pending[to];
        };
        for (size_t i = 1; i < explicitIds.size(); ++i)
            link(explicitIds[i - 1], explicitIds[i]);
        for (const Node &node : nodes) {
            if (!node.runs)
                continue;
            const bool ordered = node.element->executionOrderId != 0;
            for (const Source &s : node.sources) {
                if (!s.isValid() || !pending.contains(s.id))
                    continue;
                if (ordered && nodes[s.id].element->executionOrderId != 0)
                    continue;
                link(s.id, node.element->localId);
            }
        }
        std::priority_queue<Key, std::vector<Key>, std::greater<Key>> ready;
        std::set<Key> waiting;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            if (it.value() == 0)
                ready.push(keyOf(nodes[it.key()]));
            else
                waiting.insert(keyOf(nodes[it.key()]));
        }
        std::vector<qint64> result;
        QSet<qint64> done;
        while (result.size() < size_t(pending.size())) {
            if (ready.empty()) {
                const Key k = *waiting.begin();
                waiting.erase(waiting.begin());
                ready.push(k);
            }
            const Key k = ready.top();
            ready.pop();
            if (done.contains(k.id))
                continue;
            done.insert(k.id);
            waiting.erase(k);
            result.push_back(k.id);
            for (qint64 next : after.value(k.id)) {
                if (done.contains(next))
                    continue;
                if (--pending[next] == 0) {
                    waiting.erase(keyOf(nodes[next]));
                    ready.push(keyOf(nodes[next]));
                }
            }
        }
        return result;
    }

    // --- types ---

    T::Type sourceType(const Source &s) const
    {
        if (!s.isValid())
            return T::Any;
        const Node &n = nodes[s.id];
        return s.pin < n.outTypes.size() ? n.outTypes.at(s.pin) : T::Any;
    }

    bool isLiteral(const Source &s) const { return s.isValid() && nodes[s.id].literal; }

    // The pins that take the block's generic member: those declared with a
    // generic type in the library, and the extra inputs of an extensible
    // block.
    bool genericInput(const Node &n, int i) const
    {
        const int lib = libraryIndex(n, i, false);
        if (lib >= 0)
            return T::isGeneric(n.library->inputs.at(lib).type);
        return n.library->extensible && !isEnPin(n.element->inputs.at(i).name)
                && T::isGeneric(n.library->inputs.last().type);
    }

    static bool isEnPin(const QString &name)
    {
        return name.compare(QLatin1String("EN"), Qt::CaseInsensitive) == 0;
    }
    static bool isEnoPin(const QString &name)
    {
        return name.compare(QLatin1String("ENO"), Qt::CaseInsensitive) == 0;
    }

    int libraryIndex(const Node &n, int i, bool output) const
    {
        const QVector<CFBDPin> &lib = output ? n.library->outputs : n.library->inputs;
        const QString &name = (output ? n.element->outputs : n.element->inputs).at(i).name;
        for (int k = 0; k < lib.size(); ++k) {
            if (lib.at(k).name.compare(name, Qt::CaseInsensitive) == 0)
                return k;
        }
        return -1;
    }

    T::Type family(const Node &n) const
    {
        for (const CFBDPin &pin : n.library->inputs) {
            if (T::isGeneric(pin.type))
                return pin.type;
        }
        return T::Any;
    }

    // The widest of the types, or Any when none takes all the others.
    static T::Type widest(const QVector<T::Type> &types)
    {
        for (T::Type candidate : types) {
            bool all = true;
            for (T::Type other : types)
                all = all && widens(other, candidate);
            if (all)
                return candidate;
        }
        return T::Any;
    }

    void inferForward(Node &n)
    {
        QVector<T::Type> strong, weak;
        for (int i = 0; i < n.sources.size(); ++i) {
            if (!genericInput(n, i))
                continue;
            const T::Type t = sourceType(n.sources.at(i));
            if (!elementary(t))
                continue;
            (isLiteral(n.sources.at(i)) ? weak : strong).append(t);
        }
        if (!strong.isEmpty())
            n.group = widest(strong) != T::Any ? widest(strong) : strong.first();
        else if (!weak.isEmpty() && n.group == T::Any)
            n.group = T::Any; // decided after the backward pass
        setOutTypes(n);
    }

    void setOutTypes(Node &n)
    {
        n.outTypes.resize(n.element->outputs.size());
        for (int i = 0; i < n.element->outputs.size(); ++i) {
            const int lib = libraryIndex(n, i, true);
            if (isEnoPin(n.element->outputs.at(i).name))
                n.outTypes[i] = T::Bool;
            else if (lib >= 0 && !T::isGeneric(n.library->outputs.at(lib).type))
                n.outTypes[i] = n.library->outputs.at(lib).type;
            else
                n.outTypes[i] = n.group;
        }
    }

    // A generic block nothing concrete feeds takes its type from what it
    // feeds.
    void inferBackward(Node &n)
    {
        for (const CFBDWire &w : diagram.wires) {
            if (w.fromId != n.element->localId || !nodes.contains(w.toId))
                continue;
            const Node &to = nodes[w.toId];
            T::Type wanted = T::Any;
            if (to.variable >= 0)
                wanted = p.variables[size_t(to.variable)].type;
            else if (to.library && w.toPin < to.element->inputs.size()) {
                const int lib = libraryIndex(to, w.toPin, false);
                if (lib >= 0 && !T::isGeneric(to.library->inputs.at(lib).type))
                    wanted = to.library->inputs.at(lib).type;
                else if (genericInput(to, w.toPin))
                    wanted = to.group;
            }
            if (elementary(wanted) && T::isMember(wanted, family(n))) {
                n.group = wanted;
                setOutTypes(n);
                return;
            }
        }
    }

    void inferDefault(Node &n)
    {
        QVector<T::Type> weak;
        for (int i = 0; i < n.sources.size(); ++i) {
            if (genericInput(n, i) && isLiteral(n.sources.at(i)))
                weak.append(sourceType(n.sources.at(i)));
        }
        const T::Type fam = family(n);
        if (!weak.isEmpty() && T::isMember(widest(weak), fam))
            n.group = widest(weak);
        else if (T::isMember(T::Dint, fam))
            n.group = T::Dint;
        else if (T::isMember(T::Lreal, fam))
            n.group = T::Lreal;
        else if (T::isMember(T::Time, fam))
            n.group = T::Time;
        else
            n.group = T::Bool;
        setOutTypes(n);
    }

    bool userTypes(Node &n)
    {
        const CFBDElement &e = *n.element;
        n.outTypes.resize(e.outputs.size());
        for (int i = 0; i < e.outputs.size(); ++i) {
            const QString &name = e.outputs.at(i).name;
            T::Type type = e.outputs.at(i).type;
            for (const CFBDVariable &v : n.body.variables) {
                T::Type declared;
                if (v.name.compare(name, Qt::CaseInsensitive) == 0
                    && CFBDPinType::fromName(v.type, &declared))
                    type = declared;
            }
            if (isEnoPin(name))
                type = T::Bool;
            n.outTypes[i] = type;
        }
        return true;
    }

    bool types(const std::vector<qint64> &sequence)
    {
        for (Node &n : nodes) {
            if (n.user)
                userTypes(n);
            else if (n.library)
                setOutTypes(n);
            else if (n.element->kind == CFBDElement::Connector
                     || n.element->kind == CFBDElement::Continuation
                     || (n.alias.isValid() && n.outTypes.isEmpty()))
                n.outTypes = QVector<T::Type>(n.element->outputs.size(), T::Any);
        }
        for (qint64 id : sequence) {
            Node &n = nodes[id];
            if (n.library)
                inferForward(n);
        }
        for (auto it = sequence.crbegin(); it != sequence.crend(); ++it) {
            Node &n = nodes[*it];
            if (n.library && n.group == T::Any)
                inferBackward(n);
        }
        for (qint64 id : sequence) {
            Node &n = nodes[id];
            if (n.library) {
                if (n.group == T::Any)
                    inferForward(n);
                if (n.group == T::Any)
                    inferDefault(n);
                if (!T::isMember(n.group, family(n)) && family(n) != T::Any)
                    return fail(*n.element,
                                tr("takes %1, not %2").arg(T::name(family(n)), T::name(n.group)));
            }
        }
        // Aliases show the type of what they stand for.
        for (Node &n : nodes) {
            if (n.element->kind == CFBDElement::Continuation || (n.alias.isValid() && !n.literal)) {
                Source s;
                resolve({n.element->localId, 0}, &s);
                for (T::Type &t : n.outTypes)
                    t = sourceType(s);
            }
        }
        return true;
    }

    // --- emitting operations ---

    int constant(T::Type type)
    {
        auto it = defaults.constFind(int(type));
        if (it != defaults.constEnd())
            return it.value();
        const int slot = p.alloc(type);
        defaults.insert(int(type), slot);
        return slot;
    }

    int place(Op op, int element)
    {
        op.element = element;
        if (op.a < 0 && op.count > 0)
            op.a = p.args[size_t(op.args)];
        if (op.b < 0 && op.count > 1)
            op.b = p.args[size_t(op.args) + size_t(1)];
        op.code = inlineCode(op);
        p.ops.push_back(op);
        return int(p.ops.size() - 1);
    }

    // The slot an input reads, after conversion, negation and edge
    // detection; -1 with error set when the types do not fit.
    int inputSlot(Node &n, int i, T::Type wanted, int element)
    {
        const CFBDPin &pin = n.element->inputs.at(i);
        const Source s = n.sources.at(i);
        int slot;
        if (!s.isValid()) {
            slot = constant(wanted);
        } else if (isLiteral(s)) {
            CFBDValue value;
            QString why;
            if (!CFBDValue::fromLiteral(nodes[s.id].literalText, wanted, &value, &why)) {
                fail(*n.element, tr("input %1: %2").arg(pin.name, why));
                return -1;
            }
            slot = p.alloc(wanted);
            p.write(slot, value);
        } else {
            const Node &from = nodes[s.id];
            slot = from.outSlots.value(s.pin, -1);
            const T::Type have = sourceType(s);
            if (slot < 0) {
                fail(*n.element, tr("input %1 reads an output that gives no value").arg(pin.name));
                return -1;
            }
            if (have != wanted) {
                if (!widens(have, wanted) || !conversion(have, wanted)) {
                    fail(*n.element,
                         tr("input %1 takes %2, not %3")
                                 .arg(pin.name, T::name(wanted), T::name(have)));
                    return -1;
                }
                Op op;
                op.fn = conversion(have, wanted);
                op.a = slot;
                op.out = p.alloc(wanted);
                place(op, element);
                slot = op.out;
            }
        }
        if (pin.negated) {
            if (!T::isBitString(wanted)) {
                fail(*n.element,
                     tr("input %1 of type %2 cannot be negated").arg(pin.name, T::name(wanted)));
                return -1;
            }
            Op op;
            op.fn = bits<opNotSel>(wanted);
            op.a = slot;
            op.out = p.alloc(wanted);
            place(op, element);
            slot = op.out;
        }
        if (pin.edge != CFBDPin::NoEdge) {
            if (wanted != T::Bool) {
                fail(*n.element,
                     tr("input %1 of type %2 cannot detect edges").arg(pin.name, T::name(wanted)));
                return -1;
            }
            Op op;
            op.fn = pin.edge == CFBDPin::Rising ? &opRising : &opFalling;
            op.a = slot;
            op.out = p.alloc(T::Bool);
            op.state = p.alloc(T::Bool);
            // Like F_TRIG, a falling edge is not seen before the input was
            // TRUE once.
            p.values[size_t(op.state)].i = pin.edge == CFBDPin::Falling;
            place(op, element);
            slot = op.out;
        }
        return slot;
    }

    // Outputs that are negated or stored are written through a raw slot.
    void outputPost(Node &n, int element, const QVector<int> &raw)
    {
        for (int i = 0; i < n.element->outputs.size(); ++i) {
            const CFBDPin &pin = n.element->outputs.at(i);
            int from = raw.at(i);
            if (from == n.outSlots.at(i))
                continue;
            const T::Type type = n.outTypes.at(i);
            if (pin.negated) {
                Op op;
                op.fn = bits<opNotSel>(type);
                op.a = from;
                op.out = pin.storage == CFBDPin::NoStorage ? n.outSlots.at(i) : p.alloc(type);
                place(op, element);
                from = op.out;
            }
            if (pin.storage != CFBDPin::NoStorage) {
                Op op;
                op.fn = pin.storage == CFBDPin::Set ? &opSetIf : &opResetIf;
                op.a = from;
                op.out = n.outSlots.at(i);
                place(op, element);
            }
        }
    }

    bool checkQualifiable(const Node &n)
    {
        for (int i = 0; i < n.element->outputs.size(); ++i) {
            const CFBDPin &pin = n.element->outputs.at(i);
            if ((pin.negated || pin.storage != CFBDPin::NoStorage)
                && !(pin.storage == CFBDPin::NoStorage ? T::isBitString(n.outTypes.at(i))
                                                       : n.outTypes.at(i) == T::Bool))
                return fail(*n.element,
                            tr("output %1 of type %2 cannot be negated or stored")
                                    .arg(pin.name, T::name(n.outTypes.at(i))));
        }
        return true;
    }

    Op::Fn standardFunction(const QString &name, T::Type g) const
    {
        struct Entry
        {
            const char *name;
            Op::Fn (*pick)(T::Type);
        };
        static const Entry table[] = {
                {"AND", &bits<opAndSel>},        {"OR", &bits<opOrSel>},
                {"XOR", &bits<opXorSel>},        {"NOT", &bits<opNotSel>},
                {"ADD", &numeric<opAddSel>},     {"MUL", &numeric<opMulSel>},
                {"SUB", &numeric<opSubSel>},     {"DIV", &numeric<opDivSel>},
                {"MOD", &numeric<opModSel>},     {"ABS", &numeric<opAbsSel>},
                {"GT", &ordered<opGtSel>},       {"GE", &ordered<opGeSel>},
                {"EQ", &ordered<opEqSel>},       {"LE", &ordered<opLeSel>},
                {"LT", &ordered<opLtSel>},       {"NE", &ordered<opNeSel>},
                {"MAX", &ordered<opMaxSel>},     {"MIN", &ordered<opMinSel>},
                {"LIMIT", &ordered<opLimitSel>},
        };
        for (const Entry &entry : table) {
            if (name == QLatin1String(entry.name)) {
                if (name == QLatin1String("MOD") && T::isReal(g))
                    return nullptr;
                return entry.pick(g);
            }
        }
        const bool text = g == T::String;
        if (name == QLatin1String("MOVE"))
            return text ? &opMoveText : &opMove;
        if (name == QLatin1String("SEL"))
            return text ? &opSelText : &opSel;
        if (name == QLatin1String("MUX"))
            return text ? &opMuxText : &opMux;
        if (name == QLatin1String("ADD_TIME"))
            return &opAdd<qint64>;
        if (name == QLatin1String("SUB_TIME"))
            return &opSub<qint64>;
        static const struct
        {
            const char *name;
            Op::Fn fn;
            int state;
        } blocks[] = {{"SR", &fbSR, 0},        {"RS", &fbRS, 0},   {"R_TRIG", &fbRTrig, 1},
                      {"F_TRIG", &fbFTrig, 1}, {"CTU", &fbCTU, 1}, {"CTD", &fbCTD, 1},
                      {"CTUD", &fbCTUD, 2},    {"TP", &fbTP, 3},   {"TON", &fbTON, 3},
                      {"TOF", &fbTOF, 3}};
        for (const auto &entry : blocks) {
            if (name == QLatin1String(entry.name))
                return entry.fn;
        }
        return nullptr;
    }

    static int stateSlots(const QString &name)
    {
        if (name == QLatin1String("R_TRIG") || name == QLatin1String("F_TRIG")
            || name == QLatin1String("CTU") || name == QLatin1String("CTD"))
            return 1;
        if (name == QLatin1String("CTUD"))
            return 2;
        if (name == QLatin1String("TP") || name == QLatin1String("TON")
            || name == QLatin1String("TOF"))
            return 3;
        return 0;
    }

    bool emitLibraryBlock(Node &n, int element)
    {
        const CFBDElement &e = *n.element;
        const QString &name = e.typeName;
        Op op;
        op.fn = standardFunction(name, n.group);
        if (!op.fn && name.contains(QLatin1String("_TO_"))) {
            op.fn = conversion(n.library->inputs.first().type, n.library->outputs.first().type);
        }
        if (!op.fn)
            return fail(e, tr("cannot compute with %1").arg(T::name(n.group)));
        if (!checkQualifiable(n))
            return false;

        // Inputs in the library's order, then the extra ones in the
        // element's; a library input the element lacks reads the default.
        std::vector<int> inputs;
        std::vector<int> taken(size_t(e.inputs.size()), 0);
        auto wantedType = [&](int libIndex) {
            const T::Type t = n.library->inputs.at(libIndex).type;
            return T::isGeneric(t) ? n.group : t;
        };
        for (int k = 0; k < n.library->inputs.size(); ++k) {
            int found = -1;
            for (int i = 0; i < e.inputs.size(); ++i) {
                if (!taken[size_t(i)]
                    && e.inputs.at(i).name.compare(n.library->inputs.at(k).name,
                                                   Qt::CaseInsensitive)
                            == 0)
                    found = i;
            }
            int slot;
            if (found >= 0) {
                taken[size_t(found)] = 1;
                slot = inputSlot(n, found, wantedType(k), element);
                n.inSlots[found] = slot;
            } else {
                slot = constant(wantedType(k));
            }
            if (slot < 0)
                return false;
            inputs.push_back(slot);
        }
        for (int i = 0; i < e.inputs.size(); ++i) {
            if (taken[size_t(i)])
                continue;
            if (isEnPin(e.inputs.at(i).name)) {
                op.en = n.inSlots[i] = inputSlot(n, i, T::Bool, element);
                if (op.en < 0)
                    return false;
                continue;
            }
            if (!n.library->extensible)
                return fail(e, tr("has no input %1").arg(e.inputs.at(i).name));
            const T::Type last = n.library->inputs.last().type;
            const int slot = inputSlot(n, i, T::isGeneric(last) ? n.group : last, element);
            if (slot < 0)
                return false;
            n.inSlots[i] = slot;
            inputs.push_back(slot);
        }

        QVector<int> raw(e.outputs.size(), -1);
        std::vector<int> outputs(size_t(n.library->outputs.size()), -1);
        for (int i = 0; i < e.outputs.size(); ++i) {
            const CFBDPin &pin = e.outputs.at(i);
            raw[i] = pin.negated || pin.storage != CFBDPin::NoStorage ? p.alloc(n.outTypes.at(i))
                                                                      : n.outSlots.at(i);
            if (isEnoPin(pin.name)) {
                op.eno = raw[i];
                continue;
            }
            const int lib = libraryIndex(n, i, true);
            if (lib < 0)
                return fail(e, tr("has no output %1").arg(pin.name));
            outputs[size_t(lib)] = raw[i];
        }
        for (size_t k = 0; k < outputs.size(); ++k) {
            if (outputs[k] < 0)
                outputs[k] = p.alloc(T::isGeneric(n.library->outputs.at(int(k)).type)
                                             ? n.group
                                             : n.library->outputs.at(int(k)).type);
        }
        op.args = int(p.args.size());
        op.count = int(inputs.size());
        p.args.insert(p.args.end(), inputs.begin(), inputs.end());
        op.outs = int(p.args.size());
        p.args.insert(p.args.end(), outputs.begin(), outputs.end());
        op.out = outputs.empty() ? -1 : outputs.front();
        op.c = inputs.size() > 2 ? inputs[2] : -1;
        op.out2 = outputs.size() > 1 ? outputs[1] : -1;
        const int states = stateSlots(name);
        for (int k = 0; k < states; ++k) {
            const int slot = p.alloc(T::Lint);
            if (k == 0)
                op.state = slot;
        }
        if (name == QLatin1String("F_TRIG"))
            p.values[size_t(op.state)].i = 1;
        if (name == QLatin1String("SEL")) {
            // SEL reads IN0 through b and IN1 as the third argument.
            op.b = inputs.at(1);
        }
        if (name == QLatin1String("MUX") || name == QLatin1String("MOVE")
            || name == QLatin1String("NOT") || name == QLatin1String("ABS")
            || name.contains(QLatin1String("_TO_")))
            op.a = inputs.at(0);
        place(op, element);
        outputPost(n, element, raw);
        return true;
    }

    bool emitUserBlock(Node &n, int element)
    {
        const CFBDElement &e = *n.element;
        Call call;
        call.body.reset(new Program);
        call.body->now = p.now;
        call.function = n.body.pouType.compare(QLatin1String("function"), Qt::CaseInsensitive) == 0;
        Compiler inner(n.body, resolver, *call.body, depth + 1);
        if (call.function) {
            for (int i = 0; i < e.outputs.size(); ++i) {
                if (!isEnoPin(e.outputs.at(i).name)) {
                    inner.returnType = n.outTypes.at(i);
                    break;
                }
            }
        }
        if (!inner.run()) {
            error = tr("%1: %2").arg(where(e), inner.error);
            return false;
        }
        if (!checkQualifiable(n))
            return false;
        Op op;
        op.fn = &opCall;
        for (int i = 0; i < e.inputs.size(); ++i) {
            const QString &name = e.inputs.at(i).name;
            if (isEnPin(name)) {
                op.en = n.inSlots[i] = inputSlot(n, i, T::Bool, element);
                if (op.en < 0)
                    return false;
                continue;
            }
            const int v = inner.variableIndex(name);
            if (v < 0
                || (call.body->variables[size_t(v)].section != CFBDVariable::Input
                    && call.body->variables[size_t(v)].section != CFBDVariable::InOut))
                return fail(e, tr("%1 has no input %2").arg(e.typeName, name));
            const Program::Variable &var = call.body->variables[size_t(v)];
            // An unconnected input of a function block keeps its value.
            if (!n.sources.at(i).isValid() && !call.function)
                continue;
            const int slot = inputSlot(n, i, var.type, element);
            if (slot < 0)
                return false;
            n.inSlots[i] = slot;
            call.in.emplace_back(slot, var.slot);
        }
        QVector<int> raw(e.outputs.size(), -1);
        for (int i = 0; i < e.outputs.size(); ++i) {
            const CFBDPin &pin = e.outputs.at(i);
            raw[i] = pin.negated || pin.storage != CFBDPin::NoStorage ? p.alloc(n.outTypes.at(i))
                                                                      : n.outSlots.at(i);
            if (isEnoPin(pin.name)) {
                op.eno = raw[i];
                continue;
            }
            int v = inner.variableIndex(pin.name);
            if (v < 0 && call.function)
                v = inner.variableIndex(n.body.pouName);
            if (v < 0 || call.body->variables[size_t(v)].section == CFBDVariable::Input)
                return fail(e, tr("%1 has no output %2").arg(e.typeName, pin.name));
            call.out.emplace_back(call.body->variables[size_t(v)].slot, raw[i]);
        }
        call.body->finish();
        op.state = int(p.calls.size());
        p.calls.push_back(std::move(call));
        place(op, element);
        outputPost(n, element, raw);
        return true;
    }

    bool emitVariableWrite(Node &n, int element)
    {
        Program::Variable &var = p.variables[size_t(n.variable)];
        const CFBDPin &pin = n.element->inputs.first();
        if (pin.storage != CFBDPin::NoStorage && var.type != T::Bool)
            return fail(*n.element,
                        tr("a %1 variable cannot be set or reset").arg(T::name(var.type)));
        const int from = inputSlot(n, 0, var.type, element);
        if (from < 0)
            return false;
        n.inSlots[0] = from;
        Op op;
        op.a = from;
        op.out = var.slot;
        if (pin.storage == CFBDPin::Set)
            op.fn = &opSetIf;
        else if (pin.storage == CFBDPin::Reset)
            op.fn = &opResetIf;
        else
            op.fn = var.type == T::String ? &opMoveText : &opMove;
        var.writers.push_back(place(op, element));
        return true;
    }

    bool emitAll(const std::vector<qint64> &sequence)
    {
        // Output values first: a feedback input reads one that is written
        // later in the scan.
        for (Node &n : nodes) {
            const CFBDElement &e = *n.element;
            n.inSlots = QVector<int>(e.inputs.size(), -1);
            n.outSlots = QVector<int>(e.outputs.size(), -1);
            if (n.variable >= 0 && !(e.kind == CFBDElement::InVariable && n.runs)) {
                n.outSlots.fill(p.variables[size_t(n.variable)].slot);
            } else if (n.literal) {
                for (int i = 0; i < e.outputs.size(); ++i) {
                    n.outSlots[i] = p.alloc(n.outTypes.at(i));
                    CFBDValue value;
                    CFBDValue::fromLiteral(n.literalText, n.outTypes.at(i), &value);
                    p.write(n.outSlots[i], value);
                }
            } else if (n.runs) {
                for (int i = 0; i < e.outputs.size(); ++i) {
                    if (elementary(n.outTypes.value(i, T::Any)))
                        n.outSlots[i] = p.alloc(n.outTypes.at(i));
                }
            }
        }
        for (Node &n : nodes) {
            if (n.runs || n.literal || n.variable >= 0)
                continue;
            Source s;
            if (!resolve({n.element->localId, 0}, &s))
                return false;
            if (s.isValid() && nodes[s.id].outSlots.size() > s.pin)
                n.outSlots.fill(nodes[s.id].outSlots.at(s.pin));
        }
        for (size_t k = 0; k < sequence.size(); ++k) {
            Node &n = nodes[sequence[k]];
            const int element = int(k);
            const CFBDElement &e = *n.element;
            bool ok = true;
            if (e.kind == CFBDElement::Block)
                ok = n.user ? emitUserBlock(n, element) : emitLibraryBlock(n, element);
            else if (e.kind == CFBDElement::InVariable) {
                const Program::Variable &var = p.variables[size_t(n.variable)];
                if (!T::isBitString(var.type))
                    return fail(e, tr("a %1 variable cannot be negated").arg(T::name(var.type)));
                Op op;
                op.fn = bits<opNotSel>(var.type);
                op.a = var.slot;
                op.out = n.outSlots.first();
                place(op, element);
            } else {
                ok = emitVariableWrite(n, element);
            }
            if (!ok)
                return false;
        }
        p.order = sequence;
        return true;
    }

    bool run()
    {
        if (!variables() || !classify() || !variableElements() || !sources())
            return false;
        const std::vector<qint64> sequence = order();
        return types(sequence) && emitAll(sequence);
    }
};

} // namespace

// --- the engine ---------------------------------------------------------------

struct CFBDEngine::Private
{
    std::unique_ptr<Program> program;
    QMap<qint64, Node> nodes;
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
    std::vector<Word> before;
    std::vector<QString> beforeStrings;
    std::vector<std::pair<CFBDPinRef, int>> outputs;
    // The same, by pin, for a window that asks for every wire.
    QHash<quint64, int> pinSlots;

    static quint64 key(const CFBDPinRef &pin)
    {
        return (quint64(pin.elementId) << 24) | (quint64(pin.output) << 23)
                | (quint64(pin.index) & 0x7fffff);
    }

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

    void begin()
    {
        now = scans * cycle;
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
        inScan = false;
        pc = 0;
        resumeAt = size_t(-1);
        ++scans;
        now = scans * cycle;
        return CFBDEngine::ScanDone;
    }
};

CFBDEngine::CFBDEngine() : d(new Private) { }

CFBDEngine::~CFBDEngine() = default;

bool CFBDEngine::compile(const CFBDDiagram &diagram, QString *error, const Resolver &resolver)
{
    d->program.reset();
    std::unique_ptr<Program> program(new Program);
    program->now = &d->now;
    Compiler compiler(diagram, resolver, *program, 0);
    if (!compiler.run()) {
        if (error)
            *error = compiler.error;
        return false;
    }
    program->finish();
    d->outputs.clear();
    for (const Node &n : compiler.nodes) {
        for (int i = 0; i < n.outSlots.size(); ++i) {
            if (n.outSlots.at(i) >= 0)
                d->outputs.emplace_back(CFBDPinRef {n.element->localId, true, i}, n.outSlots.at(i));
        }
        for (int i = 0; i < n.inSlots.size(); ++i) {
            if (n.inSlots.at(i) >= 0)
                d->outputs.emplace_back(CFBDPinRef {n.element->localId, false, i}, n.inSlots.at(i));
        }
    }
    d->pinSlots.clear();
    d->pinSlots.reserve(int(d->outputs.size()));
    for (const auto &entry : d->outputs)
        d->pinSlots.insert(Private::key(entry.first), entry.second);
    d->program = std::move(program);
    d->forced.clear();
    reset();
    d->updateBreaks();
    return true;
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
    std::function<void(Program &)> restore = [&](Program &p) {
        p.restore();
        for (Call &call : p.calls)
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
        d->now = d->scans * d->cycle;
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
    Program &p = *d->program;
    if (!d->inScan)
        d->begin();
    const size_t count = p.ops.size();
    if (!d->anyBreak) {
        p.run(d->pc, count);
        return d->end();
    }
    for (size_t k = d->pc; k < count; ++k) {
        if (d->breakAt[k] && k != d->resumeAt) {
            d->pc = k;
            d->resumeAt = k;
            return Stopped;
        }
        p.run(k, k + 1);
    }
    return d->end();
}

CFBDEngine::Result CFBDEngine::step()
{
    if (!d->program)
        return NotCompiled;
    Program &p = *d->program;
    if (!d->inScan)
        d->begin();
    const size_t count = p.ops.size();
    size_t k = d->pc;
    if (k < count) {
        const int element = p.ops[k].element;
        const size_t first = k;
        while (k < count && p.ops[k].element == element)
            ++k;
        p.run(first, k);
    }
    if (k >= count)
        return d->end();
    d->pc = k;
    // Stopped here by a step, so a scan() from here runs this element.
    d->resumeAt = k;
    return Stopped;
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

int findVariable(const Program *p, const QString &name, QString *error)
{
    const int index = p ? p->variableIndex.value(name.trimmed().toUpper(), -1) : -1;
    if (index < 0 && error)
        *error = tr("unknown variable %1").arg(name);
    return index;
}

bool fitValue(const Program::Variable &var, const CFBDValue &value, QString *error)
{
    if (value.isValid() && value.type() == var.type)
        return true;
    if (error)
        *error = tr("%1 takes %2, not %3")
                         .arg(var.name, T::name(var.type),
                              value.isValid() ? T::name(value.type()) : tr("no value"));
    return false;
}

} // namespace

bool CFBDEngine::setForced(const QString &variable, const CFBDValue &value, QString *error)
{
    const int index = findVariable(d->program.get(), variable, error);
    if (index < 0)
        return false;
    Program &p = *d->program;
    Program::Variable &var = p.variables[size_t(index)];
    if (!fitValue(var, value, error))
        return false;
    d->forced.insert(index, value);
    for (int op : var.writers)
        p.moveOutput(size_t(op), var.scratch);
    p.write(var.slot, value);
    return true;
}

void CFBDEngine::clearForced(const QString &variable)
{
    const int index = findVariable(d->program.get(), variable, nullptr);
    if (index < 0 || !d->forced.remove(index))
        return;
    Program::Variable &var = d->program->variables[size_t(index)];
    for (int op : var.writers)
        d->program->moveOutput(size_t(op), var.slot);
}

void CFBDEngine::clearAllForced()
{
    if (!d->program)
        return;
    for (const Program::Variable &var : d->program->variables)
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
    const Program::Variable &var = d->program->variables[size_t(index)];
    if (!fitValue(var, value, error))
        return false;
    d->program->write(var.slot, value);
    return true;
}

QStringList CFBDEngine::variableNames() const
{
    QStringList names;
    if (d->program) {
        for (const Program::Variable &var : d->program->variables)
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
    for (const Program::Variable &var : d->program->variables) {
        if (!d->program->same(var.slot, d->before, d->beforeStrings))
            changed.append(var.name);
    }
    return changed;
}
