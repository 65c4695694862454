#ifndef BENCHUTIL_H
#define BENCHUTIL_H

// Measuring and printing shared by the benchmark programs. Samples of the
// two sides of a figure alternate (ABAB, then BABA) so that whatever else the
// machine does lands on both; figures are medians.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QTextStream>

#ifdef FBD_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

namespace fbdbench {

[[noreturn]] inline void fail(const QString &message)
{
    std::fprintf(stderr, "fbd_bench: %s\n", qPrintable(message));
    std::exit(2);
}

using Clock = std::chrono::steady_clock;

struct Op
{
    // Runs before each sample, outside the clock.
    std::function<void()> prepare;
    std::function<void()> run;
};

struct Stats
{
    double median = 0;
    double p25 = 0;
    double p75 = 0;
};

inline Stats statsOf(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) {
        return v[static_cast<size_t>(std::lround(q * double(v.size() - 1)))];
    };
    s.median = at(0.5);
    s.p25 = at(0.25);
    s.p75 = at(0.75);
    return s;
}

struct Comparison
{
    Stats a;
    Stats b;
    double ratio = 0; // median(a) / median(b)
    double paired = 0; // median of a/b over neighbouring samples
};

inline double timeOnce(const Op &op, int batch)
{
    if (op.prepare)
        op.prepare();
    const auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i)
        op.run();
    const auto t1 = Clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / batch;
}

// Nanoseconds per operation of a against b.
inline Comparison compare(const Op &a, const Op &b, int reps, int batch, int warmup)
{
    for (int i = 0; i < warmup; ++i) {
        timeOnce(a, batch);
        timeOnce(b, batch);
    }
    std::vector<double> sa, sb, ratios;
    sa.reserve(size_t(reps));
    sb.reserve(size_t(reps));
    for (int i = 0; i < reps; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = timeOnce(a, batch);
            tb = timeOnce(b, batch);
        } else {
            tb = timeOnce(b, batch);
            ta = timeOnce(a, batch);
        }
        sa.push_back(ta);
        sb.push_back(tb);
        ratios.push_back(ta / tb);
    }
    Comparison c;
    c.a = statsOf(sa);
    c.b = statsOf(sb);
    c.ratio = c.a.median / c.b.median;
    c.paired = statsOf(ratios).median;
    return c;
}

struct Memory
{
    qint64 heap = 0; // bytes handed out by malloc, mmapped chunks included
    qint64 rss = 0;
};

inline Memory memoryNow()
{
    // Returns freed pages to the system, so that RSS follows the heap.
    malloc_trim(0);
    Memory m;
    const struct mallinfo2 mi = mallinfo2();
    m.heap = qint64(mi.uordblks) + qint64(mi.hblkhd);
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    m.rss = qint64(resident) * sysconf(_SC_PAGESIZE);
    return m;
}

inline QString formatTime(double ns)
{
    if (ns >= 1e6)
        return QString::number(ns / 1e6, 'f', 3) + QStringLiteral(" ms");
    if (ns >= 1e3)
        return QString::number(ns / 1e3, 'f', 2) + QStringLiteral(" us");
    return QString::number(ns, 'f', 0) + QStringLiteral(" ns");
}

inline QString formatBytes(double bytes)
{
    const double a = bytes < 0 ? -bytes : bytes;
    if (a >= 1024.0 * 1024.0)
        return QString::number(bytes / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MiB");
    if (a >= 1024.0)
        return QString::number(bytes / 1024.0, 'f', 1) + QStringLiteral(" KiB");
    return QString::number(bytes, 'f', 0) + QStringLiteral(" B");
}

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

struct RatioRow
{
    QString figure;
    Comparison c;
    double goal; // 0: none
};

inline QString verdict(double ratio, double goal)
{
    if (goal <= 0)
        return QStringLiteral("-");
    return ratio <= goal ? QStringLiteral("holds") : QStringLiteral("**misses**");
}

inline QString goalCell(double ratio, double goal)
{
    if (goal <= 0)
        return QStringLiteral("-");
    return QStringLiteral("<= %1 %2").arg(goal, 0, 'f', 2).arg(verdict(ratio, goal));
}

inline void printRatioTable(const std::vector<RatioRow> &rows)
{
    out() << "| figure | module (median) | module p25-p75 | baseline (median) | baseline p25-p75 "
             "| ratio | paired ratio | goal |\n"
          << "|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const RatioRow &r : rows) {
        out() << "| " << r.figure << " | " << formatTime(r.c.a.median) << " | "
              << formatTime(r.c.a.p25) << "-" << formatTime(r.c.a.p75) << " | "
              << formatTime(r.c.b.median) << " | " << formatTime(r.c.b.p25) << "-"
              << formatTime(r.c.b.p75) << " | " << QString::number(r.c.ratio, 'f', 3) << " | "
              << QString::number(r.c.paired, 'f', 3) << " | " << goalCell(r.c.ratio, r.goal)
              << " |\n";
    }
    out() << "\n";
    out().flush();
}

#ifdef FBD_HAVE_CALLGRIND_H

// Counts only the operations: collection is off at start and toggled around
// each one; every side ends in a dump of its own, which zeroes the counters.
inline void countSide(const QString &label, const Op &op, int count)
{
    for (int i = 0; i < count; ++i) {
        if (op.prepare)
            op.prepare();
        CALLGRIND_TOGGLE_COLLECT;
        op.run();
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS_AT(label.toUtf8().constData());
}

struct CountedPair
{
    QString figure;
    QString a, b;
    int count;
    double goal;
};

inline void countPair(std::vector<CountedPair> &pairs, const QString &figure, const QString &key,
                      const Op &a, const Op &b, int count, double goal, bool warmUp = true)
{
    // Once each first, uncounted, so that one-off work (relocations, caches
    // of Qt's own) does not land on whichever side goes first.
    if (warmUp) {
        for (const Op *op : {&a, &b}) {
            if (op->prepare)
                op->prepare();
            op->run();
        }
    }
    const QString la = QStringLiteral("fbd-%1-module-x%2").arg(key).arg(count);
    const QString lb = QStringLiteral("fbd-%1-baseline-x%2").arg(key).arg(count);
    countSide(la, a, count);
    countSide(lb, b, count);
    pairs.push_back({figure, la, lb, count, goal});
}

// label -> Ir of each dump in the folder.
inline QMap<QString, qint64> readDumps(const QString &dir)
{
    QMap<QString, qint64> result;
    const QRegularExpression desc(QStringLiteral("^desc: Trigger: Client Request: (\\S+)"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpression total(QStringLiteral("^(?:summary|totals): (\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files);
    for (const QFileInfo &fi : files) {
        QFile file(fi.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpressionMatch d = desc.match(text);
        const QRegularExpressionMatch t = total.match(text);
        if (d.hasMatch() && t.hasMatch())
            result.insert(d.captured(1), t.captured(1).toLongLong());
    }
    return result;
}

inline void printCounts(const QString &dir, const std::vector<CountedPair> &pairs,
                        const QString &baselineName = QStringLiteral("baseline"))
{
    const QMap<QString, qint64> counts = readDumps(dir);
    out() << "| figure | module | " << baselineName
          << " | ratio | goal |\n|---|---:|---:|---:|---|\n";
    for (const CountedPair &p : pairs) {
        if (!counts.contains(p.a) || !counts.contains(p.b))
            fail(QStringLiteral("no callgrind dump for %1 in %2").arg(p.a, dir));
        const double a = double(counts.value(p.a)) / p.count;
        const double b = double(counts.value(p.b)) / p.count;
        out() << "| " << p.figure << " | " << QString::number(a, 'f', 0) << " | "
              << QString::number(b, 'f', 0) << " | " << QString::number(a / b, 'f', 3) << " | "
              << goalCell(a / b, p.goal) << " |\n";
    }
    out() << "\nDumps, one per side, for callgrind_annotate: " << dir << "\n\n";
    out().flush();
}

#endif // FBD_HAVE_CALLGRIND_H

} // namespace fbdbench

#endif // BENCHUTIL_H
