#ifndef ROUTECHECK_H
#define ROUTECHECK_H

// What the suites that look at wire routes say about one.

#include <QtCore/qpoint.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

// "(x,y) (x,y) ...", for a failure's message.
inline QString routeText(const QVector<QPointF> &points)
{
    QStringList parts;
    for (const QPointF &p : points)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

// Every segment horizontal or vertical.
inline bool orthogonal(const QVector<QPointF> &route)
{
    for (int i = 1; i < route.size(); ++i) {
        if (route.at(i - 1).x() != route.at(i).x() && route.at(i - 1).y() != route.at(i).y())
            return false;
    }
    return true;
}

#endif // ROUTECHECK_H
