#ifndef CFBDARRAYTYPE_H
#define CFBDARRAYTYPE_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

// An array declaration, ARRAY [1..3, 0..4] OF INT, read once for whoever
// lays its elements out: the ST compiler gives them consecutive slots, the
// run declarations unroll an array of structures into its members. Both
// name an element as the body writes it, A[2, 0], and count the elements
// row by row, the last subscript fastest.
class FBD_MODEL_EXPORT CFBDArrayType
{
public:
    struct Dimension
    {
        qint64 lower = 0;
        qint64 upper = 0;
        qint64 length() const { return upper - lower + 1; }
    };

    // False when text is no array declaration (or a bound is no integer).
    static bool parse(const QString &text, CFBDArrayType *array);

    QVector<Dimension> dimensions;
    QString elementType;

    // The count of all elements; 0 when a dimension is empty or the count
    // passes limit.
    qint64 elementCount(qint64 limit) const;
    // "A[2, 0]": the name of the element at a place counted row by row.
    QString elementName(const QString &array, qint64 place) const;
    // The declaration again, for another element type.
    QString text(const QString &element) const;
};

#endif // CFBDARRAYTYPE_H
