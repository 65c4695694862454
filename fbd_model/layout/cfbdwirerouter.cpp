#include "layout/cfbdwirerouter.h"

#include "layout/cfbdblockgeometry.h"

#include <QtCore/qline.h>
#include <QtCore/qmath.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace {

const qreal grid = CFBDBlockGeometry::grid;
// A bend costs as much as this much length: routes with fewer bends read
// better even when a little longer.
const qreal bendCost = 3 * CFBDBlockGeometry::grid;
// Running along another wire costs as much as a long detour.
const qreal alongCost = 40 * CFBDBlockGeometry::grid;
// More other wires' segments than this near a route are not looked at.
const int maxAvoid = 80;

bool segmentCrosses(const QPointF &a, const QPointF &b, const QRectF &r)
{
    // The inside only: a wire may run along an outline's extension.
    const qreal eps = 0.5;
    if (qFuzzyCompare(a.y() + 1, b.y() + 1)) {
        const qreal y = a.y();
        return y > r.top() + eps && y < r.bottom() - eps && std::max(a.x(), b.x()) > r.left() + eps
                && std::min(a.x(), b.x()) < r.right() - eps;
    }
    if (qFuzzyCompare(a.x() + 1, b.x() + 1)) {
        const qreal x = a.x();
        return x > r.left() + eps && x < r.right() - eps && std::max(a.y(), b.y()) > r.top() + eps
                && std::min(a.y(), b.y()) < r.bottom() - eps;
    }
    // Not at a right angle: judge by the bounding box.
    return QRectF(a, b).normalized().intersects(r.adjusted(eps, eps, -eps, -eps));
}

// Two runs side by side, overlapping, nearer than a grid step but not on
// one line (which runsAlong judges): drawn so, they look like one thick
// wire, or like two wires that should have joined.
bool runsClose(const QLineF &a, const QLineF &b)
{
    auto overlap = [](qreal a1, qreal a2, qreal b1, qreal b2) {
        return std::max(std::min(a1, a2), std::min(b1, b2))
                < std::min(std::max(a1, a2), std::max(b1, b2)) - 0.5;
    };
    auto near = [](qreal a, qreal b) {
        const qreal apart = qAbs(a - b);
        return apart >= 0.5 && apart < grid;
    };
    const bool aFlat = qAbs(a.dy()) < 0.5, bFlat = qAbs(b.dy()) < 0.5;
    const bool aUpright = qAbs(a.dx()) < 0.5, bUpright = qAbs(b.dx()) < 0.5;
    if (aFlat && bFlat && !aUpright && !bUpright)
        return near(a.y1(), b.y1()) && overlap(a.x1(), a.x2(), b.x1(), b.x2());
    if (aUpright && bUpright && !aFlat && !bFlat)
        return near(a.x1(), b.x1()) && overlap(a.y1(), a.y2(), b.y1(), b.y2());
    return false;
}

void addUnique(std::vector<qreal> &values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end(),
                             [](qreal a, qreal b) { return qAbs(a - b) < 0.01; }),
                 values.end());
}

// Where a forward wire steps from its output's row to its input's.
qreal middle(const QPointF &from, const QPointF &to, int lane)
{
    const qreal centre = qRound((from.x() + to.x()) / 2 / grid) * grid - (lane % 3) * grid;
    return std::max(from.x(), std::min(centre, to.x()));
}

int indexOf(const std::vector<qreal> &values, qreal value)
{
    const auto it = std::lower_bound(values.begin(), values.end(), value - 0.01);
    return int(it - values.begin());
}

} // namespace

QVector<QPointF> CFBDWireRouter::simpleRoute(const QPointF &from, const QPointF &to, qreal below,
                                             int lane)
{
    QVector<QPointF> points {from};
    if (to.x() >= from.x() + grid) {
        const qreal step = middle(from, to, lane);
        points << QPointF(step, from.y()) << QPointF(step, to.y());
    } else {
        // Backwards, as feedback runs.
        points << QPointF(from.x() + grid, from.y()) << QPointF(from.x() + grid, below)
               << QPointF(to.x() - grid, below) << QPointF(to.x() - grid, to.y());
    }
    points << to;
    return simplified(points);
}

bool CFBDWireRouter::crosses(const QVector<QPointF> &route, const QRectF &obstacle)
{
    for (int i = 1; i < route.size(); ++i) {
        if (segmentCrosses(route.at(i - 1), route.at(i), obstacle))
            return true;
    }
    return false;
}

QVector<QPointF> CFBDWireRouter::simplified(const QVector<QPointF> &route)
{
    QVector<QPointF> out;
    out.reserve(route.size());
    for (const QPointF &point : route) {
        if (!out.isEmpty() && QLineF(out.last(), point).length() < 0.01)
            continue;
        if (out.size() >= 2) {
            const QPointF &a = out.at(out.size() - 2);
            const QPointF &b = out.last();
            const bool straight = (qAbs(a.x() - b.x()) < 0.01 && qAbs(b.x() - point.x()) < 0.01)
                    || (qAbs(a.y() - b.y()) < 0.01 && qAbs(b.y() - point.y()) < 0.01);
            if (straight)
                out.removeLast();
        }
        out.append(point);
    }
    return out;
}

bool CFBDWireRouter::runsAlong(const QLineF &a, const QLineF &b)
{
    const qreal reach = 2 * grid;
    auto overlap = [reach](qreal a1, qreal a2, qreal b1, qreal b2) {
        return std::max(std::min(a1, a2), std::min(b1, b2) - reach)
                < std::min(std::max(a1, a2), std::max(b1, b2) + reach) - 0.5;
    };
    const bool aFlat = qAbs(a.dy()) < 0.5, bFlat = qAbs(b.dy()) < 0.5;
    const bool aUpright = qAbs(a.dx()) < 0.5, bUpright = qAbs(b.dx()) < 0.5;
    if (aFlat && bFlat && !aUpright && !bUpright)
        return qAbs(a.y1() - b.y1()) < 0.5 && overlap(a.x1(), a.x2(), b.x1(), b.x2());
    if (aUpright && bUpright && !aFlat && !bFlat)
        return qAbs(a.x1() - b.x1()) < 0.5 && overlap(a.y1(), a.y2(), b.y1(), b.y2());
    return false;
}

QVector<QPointF> CFBDWireRouter::route(const QPointF &from, const QPointF &to,
                                       const QVector<QRectF> &obstacles, int lane,
                                       const QVector<QLineF> &allAvoid)
{
    if (obstacles.size() > maxObstacles)
        return {};
    const QVector<QLineF> avoid = allAvoid.mid(0, maxAvoid);
    auto along = [&avoid](const QPointF &a, const QPointF &b) {
        const QLineF step(a, b);
        return std::any_of(avoid.cbegin(), avoid.cend(), [&step](const QLineF &other) {
            return runsAlong(step, other) || runsClose(step, other);
        });
    };
    // The common case needs no search.
    if (to.x() >= from.x() + grid) {
        const QVector<QPointF> simple = simpleRoute(from, to, 0, lane);
        bool clear = std::none_of(obstacles.cbegin(), obstacles.cend(),
                                  [&](const QRectF &r) { return crosses(simple, r); });
        for (int i = 1; clear && i < simple.size(); ++i)
            clear = !along(simple.at(i - 1), simple.at(i));
        if (clear)
            return simple;
    }

    std::vector<qreal> xs {from.x(), to.x()};
    std::vector<qreal> ys {from.y(), to.y(), qRound((from.y() + to.y()) / 2 / grid) * grid};
    // Steps to choose from between the two ends, when wires are in the way.
    for (int k = -3; k <= 3; ++k)
        xs.push_back(middle(from, to, lane) + k * grid);
    for (const QLineF &other : avoid) {
        if (qAbs(other.dx()) < 0.5) {
            xs.push_back(other.x1() - 2 * grid);
            xs.push_back(other.x1() + 2 * grid);
        } else {
            ys.push_back(other.y1() - 2 * grid);
            ys.push_back(other.y1() + 2 * grid);
        }
    }
    for (const QRectF &r : obstacles) {
        xs.push_back(r.left() - grid);
        xs.push_back(r.right() + grid);
        ys.push_back(r.top() - grid);
        ys.push_back(r.bottom() + grid);
    }
    addUnique(xs);
    addUnique(ys);
    const int nx = int(xs.size());
    const int ny = int(ys.size());
    auto node = [nx](int ix, int iy) { return iy * nx + ix; };

    // Whether the step from a node to its right (h) or lower (v) neighbour
    // is free.
    std::vector<char> hFree(size_t(nx * ny), 0), vFree(size_t(nx * ny), 0);
    std::vector<char> hAlong(size_t(nx * ny), 0), vAlong(size_t(nx * ny), 0);
    for (int iy = 0; iy < ny; ++iy) {
        for (int ix = 0; ix < nx; ++ix) {
            const QPointF p(xs[size_t(ix)], ys[size_t(iy)]);
            auto freeTo = [&](const QPointF &q) {
                return std::none_of(obstacles.cbegin(), obstacles.cend(),
                                    [&](const QRectF &r) { return segmentCrosses(p, q, r); });
            };
            const size_t n = size_t(node(ix, iy));
            if (ix + 1 < nx) {
                const QPointF q(xs[size_t(ix) + 1], p.y());
                hFree[n] = freeTo(q);
                hAlong[n] = hFree[n] && along(p, q);
            }
            if (iy + 1 < ny) {
                const QPointF q(p.x(), ys[size_t(iy) + 1]);
                vFree[n] = freeTo(q);
                vAlong[n] = vFree[n] && along(p, q);
            }
        }
    }

    // Dijkstra over (node, heading): right, left, down, up.
    const int dx[] = {1, -1, 0, 0};
    const int dy[] = {0, 0, 1, -1};
    const int states = nx * ny * 4;
    std::vector<qreal> cost(size_t(states), std::numeric_limits<qreal>::infinity());
    std::vector<int> previous(size_t(states), -1);
    using Entry = std::pair<qreal, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int startX = indexOf(xs, from.x()), startY = indexOf(ys, from.y());
    const int endX = indexOf(xs, to.x()), endY = indexOf(ys, to.y());
    // The wire leaves the output heading right.
    const int start = node(startX, startY) * 4;
    cost[size_t(start)] = 0;
    open.push({0, start});
    int best = -1;
    qreal bestCost = std::numeric_limits<qreal>::infinity();
    while (!open.empty()) {
        const auto [c, state] = open.top();
        open.pop();
        if (c > cost[size_t(state)] || c >= bestCost)
            continue;
        const int heading = state % 4;
        const int n = state / 4;
        const int ix = n % nx, iy = n / nx;
        if (ix == endX && iy == endY) {
            // It should enter the input heading right; from above or below
            // costs a bend, from the right is through the block.
            if (heading == 1)
                continue;
            const qreal total = c + (heading == 0 ? 0 : bendCost);
            if (total < bestCost) {
                bestCost = total;
                best = state;
            }
            continue;
        }
        for (int h = 0; h < 4; ++h) {
            if ((heading ^ 1) == h && heading / 2 == h / 2)
                continue; // no turning back
            const int jx = ix + dx[h], jy = iy + dy[h];
            if (jx < 0 || jy < 0 || jx >= nx || jy >= ny)
                continue;
            const bool free = h == 0 ? hFree[size_t(node(ix, iy))]
                    : h == 1         ? hFree[size_t(node(jx, jy))]
                    : h == 2         ? vFree[size_t(node(ix, iy))]
                                     : vFree[size_t(node(jx, jy))];
            if (!free)
                continue;
            const size_t edge = size_t(h == 0 || h == 2 ? node(ix, iy) : node(jx, jy));
            const bool alongOther = h < 2 ? hAlong[edge] : vAlong[edge];
            const qreal length
                    = qAbs(xs[size_t(jx)] - xs[size_t(ix)]) + qAbs(ys[size_t(jy)] - ys[size_t(iy)]);
            const qreal next
                    = c + length + (h == heading ? 0 : bendCost) + (alongOther ? alongCost : 0);
            const int to4 = node(jx, jy) * 4 + h;
            if (next < cost[size_t(to4)]) {
                cost[size_t(to4)] = next;
                previous[size_t(to4)] = state;
                open.push({next, to4});
            }
        }
    }
    if (best < 0)
        return {};
    QVector<QPointF> points;
    for (int state = best; state >= 0; state = previous[size_t(state)]) {
        const int n = state / 4;
        points.prepend(QPointF(xs[size_t(n % nx)], ys[size_t(n / nx)]));
    }
    return simplified(points);
}
