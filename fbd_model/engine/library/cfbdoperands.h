#ifndef CFBDOPERANDS_H
#define CFBDOPERANDS_H

#include "engine/cfbdprogram.h"

#include <type_traits>

// An operation's inputs and outputs as the C++ type it computes with
// (qint16 for INT, double for LREAL, QString for STRING). Each family
// writes an operation once, as a template over that type, and
// CFBDTypePicker instantiates it for every type the block takes; this is
// how all of them read and write the words of CFBDProgram::values.
template<class V>
struct CFBDOperands
{
    static V get(const CFBDProgram &p, int slot)
    {
        if constexpr (std::is_same<V, QString>::value)
            return p.strings[size_t(p.s[slot].i)];
        else if constexpr (std::is_same<V, bool>::value)
            return p.s[slot].i != 0;
        else if constexpr (std::is_floating_point<V>::value)
            return V(p.s[slot].r);
        else if constexpr (std::is_signed<V>::value)
            return V(p.s[slot].i);
        else
            return V(p.s[slot].u);
    }

    static void put(CFBDProgram &p, int slot, const V &v)
    {
        if constexpr (std::is_same<V, QString>::value)
            p.strings[size_t(p.s[slot].i)] = v;
        else if constexpr (std::is_same<V, bool>::value)
            p.s[slot].i = v ? 1 : 0;
        else if constexpr (std::is_floating_point<V>::value)
            p.s[slot].r = double(v);
        else if constexpr (std::is_signed<V>::value)
            p.s[slot].i = qint64(v); // NOLINT(bugprone-signed-char-misuse): SINT is a number
        else
            p.s[slot].u = quint64(v);
    }

    // The block's input k, counting from its first.
    static V input(const CFBDProgram &p, const CFBDOperation &op, int k)
    {
        return get(p, p.args[size_t(op.args) + size_t(k)]);
    }

    // Integers wrap to their width: the arithmetic is done on 64 bits
    // without a sign, where overflow is defined, and cut down.
    static V wrap(quint64 x) { return V(x); }

    // IN1 F IN2 F IN3 ...: an extensible function over all its inputs.
    template<class F>
    static bool fold(CFBDProgram &p, const CFBDOperation &op)
    {
        V acc = F::apply(get(p, op.a), get(p, op.b));
        for (int k = 2; k < op.count; ++k)
            acc = F::apply(acc, input(p, op, k));
        put(p, op.out, acc);
        return true;
    }
};

#endif // CFBDOPERANDS_H
