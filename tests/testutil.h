#ifndef TESTUTIL_H
#define TESTUTIL_H

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

// QLabel::pixmap() changed from a pointer to a value over Qt 5.15 and 6.
inline QPixmap labelPixmap(const QLabel *label)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return label->pixmap();
#elif QT_VERSION >= QT_VERSION_CHECK(5, 15, 0)
    return label->pixmap(Qt::ReturnByValue);
#else
    return label->pixmap() ? *label->pixmap() : QPixmap();
#endif
}

#endif // TESTUTIL_H
