#ifndef CFBDENGINEWORD_H
#define CFBDENGINEWORD_H

#include <QtCore/qglobal.h>

// One value in a compiled body's array: integers, bit strings, times and
// dates in i (or u), reals in r, a string as the index of its text. Every
// value is one word of the same size, so that an operation names each of
// its inputs and outputs by a number alone and the scan loop can copy any
// value without knowing its type.
union CFBDEngineWord
{
    qint64 i;
    quint64 u;
    double r;
};

#endif // CFBDENGINEWORD_H
