#include "layout/cfbdwirejunctions.h"

#include <QtCore/qline.h>

#include <algorithm>
#include <vector>

namespace {

// One straight run of a route, in whole hundredths: its direction as a unit
// vector and its length. Integers, so that comparing two routes is exact
// and the sort below has a consistent order.
struct Run
{
    qint64 dx, dy;
    qint64 length;
    bool sameWay(const Run &o) const { return dx == o.dx && dy == o.dy; }
    bool before(const Run &o) const { return dx != o.dx ? dx < o.dx : dy < o.dy; }
};

std::vector<Run> runsOf(const QVector<QPointF> &route)
{
    std::vector<Run> runs;
    for (int i = 1; i < route.size(); ++i) {
        const QLineF line(route.at(i - 1), route.at(i));
        const qreal length = line.length();
        if (length < 0.01)
            continue;
        const Run run {qRound64(line.dx() / length * 1e4), qRound64(line.dy() / length * 1e4),
                       qRound64(length * 100)};
        if (!runs.empty() && runs.back().sameWay(run))
            runs.back().length += run.length;
        else
            runs.push_back(run);
    }
    return runs;
}

// The routes as strings of unit steps, compared letter by letter; a route
// that ends is before one that goes on.
int compare(const std::vector<Run> &a, const std::vector<Run> &b)
{
    size_t i = 0, j = 0;
    qint64 leftA = a.empty() ? 0 : a.front().length;
    qint64 leftB = b.empty() ? 0 : b.front().length;
    for (;;) {
        if (i == a.size() || j == b.size())
            return i == a.size() ? (j == b.size() ? 0 : -1) : 1;
        if (!a[i].sameWay(b[j]))
            return a[i].before(b[j]) ? -1 : 1;
        const qint64 step = std::min(leftA, leftB);
        leftA -= step;
        leftB -= step;
        if (leftA == 0 && ++i < a.size())
            leftA = a[i].length;
        if (leftB == 0 && ++j < b.size())
            leftB = b[j].length;
    }
}

void addDot(QVector<QPointF> *dots, const QPointF &start, const QPointF &at)
{
    // Parting at the pin itself reads as two wires on one pin.
    if (QLineF(at, start).length() < 0.5)
        return;
    for (const QPointF &dot : qAsConst(*dots)) {
        if (QLineF(dot, at).length() < 0.5)
            return;
    }
    dots->append(at);
}

} // namespace

QPointF CFBDWireJunctions::divergence(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    if (a.isEmpty() || b.isEmpty())
        return QPointF();
    QPointF at = a.first();
    int ai = 1, bi = 1;
    while (ai < a.size() && bi < b.size()) {
        const QLineF la(at, a.at(ai)), lb(at, b.at(bi));
        if (la.length() < 0.01) {
            ++ai;
            continue;
        }
        if (lb.length() < 0.01) {
            ++bi;
            continue;
        }
        const QPointF da = (a.at(ai) - at) / la.length();
        const QPointF db = (b.at(bi) - at) / lb.length();
        if (QLineF(da, db).length() > 0.01)
            break;
        const qreal step = std::min(la.length(), lb.length());
        at += da * step;
        if (la.length() <= step + 0.01)
            ++ai;
        if (lb.length() <= step + 0.01)
            ++bi;
    }
    return at;
}

QVector<QVector<QPointF>> CFBDWireJunctions::dots(const QVector<QVector<QPointF>> &routes)
{
    QVector<QVector<QPointF>> result(routes.size());
    std::vector<int> order;
    std::vector<std::vector<Run>> runs(size_t(routes.size()));
    for (int i = 0; i < routes.size(); ++i) {
        if (routes.at(i).isEmpty())
            continue;
        runs[size_t(i)] = runsOf(routes.at(i));
        order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&runs](int a, int b) {
        const int c = compare(runs[size_t(a)], runs[size_t(b)]);
        return c != 0 ? c < 0 : a < b;
    });
    for (size_t k = 1; k < order.size(); ++k) {
        const QVector<QPointF> &a = routes.at(order[k - 1]);
        const QVector<QPointF> &b = routes.at(order[k]);
        const QPointF at = divergence(a, b);
        addDot(&result[order[k - 1]], a.first(), at);
        addDot(&result[order[k]], b.first(), at);
    }
    return result;
}
