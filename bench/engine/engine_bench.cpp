// Scans per second of the engine on two diagrams, against hand-written C++
// that computes the same values from the same inputs, in one run:
//   chain  10,000 ADD blocks, each adding one of 8 INT inputs to the last
//   mixed  1,000 groups of CTU -> ADD -> MUL -> GT -> TON -> AND
//   st     an ST program summing an array of 1,000 DINT in a FOR loop, and
//          the same loop with an IF around its statement
//   open   compiling 3,000 and 30,000 ANDs fed only literals, whose type
//          nothing but a default settles (time linear in the diagram)
// and fbdcheck --simulate on a small program against the engine's own scans
// of it. Parts named on the command line (chain, mixed, st, open, simulate)
// run alone.
// Prints the rates and their ratio; it asserts nothing.

#include "document/cfbdproject.h"
#include "engine/cfbdengine.h"
#include "files/cfbddiagramstore.h"
#include "rules/cfbdblocklibrary.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtextstream.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using T = CFBDPinType;

// Builds a diagram in memory: the methods that add elements return the new element's id, which
// wire() then takes as an end. Positions serve layout alone here; the hand-written sides never
// look at them. Call finish() once, after the last wire and before handing out d.
struct Builder
{
    CFBDDiagram d;
    // The next free localId. It starts at 1 and never goes back, so an element added later has the
    // higher id, and no insert into d.elements replaces an earlier one.
    qint64 next = 1;

    // Takes the element by value, so the caller's copy keeps its old id and position. The id is
    // set before the insert because it is also the map's key.
    qint64 add(CFBDElement e, double x, double y)
    {
        e.localId = next++;
        e.position = QPointF(x, y);
        d.elements.insert(e.localId, e);
        return e.localId;
    }
    // type must be a name the library finds, since the result of find() is dereferenced straight
    // away.
    qint64 block(const char *type, double x, double y)
    {
        return add(CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(QLatin1String(type))), x,
                   y);
    }
    // Both kinds carry their text in name: a declared variable such as I3 or a literal such as
    // INT#100. Names used here also need a declare(), literals do not.
    qint64 variable(bool input, const QString &expression, double x, double y)
    {
        CFBDElement e = CFBDBlockLibrary::instantiate(*CFBDBlockLibrary::find(
                input ? CFBDBlockLibrary::inVariableName() : CFBDBlockLibrary::outVariableName()));
        e.name = expression;
        return add(e, x, y);
    }
    void declare(const QString &name, const char *type)
    {
        CFBDVariable v;
        v.name = name;
        v.type = QLatin1String(type);
        d.variables.append(v);
    }
    // Pins are counted from 0, separately for outputs (fromPin) and inputs (toPin). One output may
    // feed many inputs; the diagrams below give an input at most one wire. The last field is left
    // empty.
    void wire(qint64 from, int fromPin, qint64 to, int toPin)
    {
        d.wires.append({from, fromPin, to, toPin, {}});
    }
    // Orders the wires by receiving element, then by its input pin: the first AND of openAnds()
    // has id 3, so its wires sort as (3, 0), (3, 1), before those of element 6. std::sort is not
    // stable, so two wires into the same pin would come out in no fixed order.
    void finish()
    {
        std::sort(d.wires.begin(), d.wires.end(), [](const CFBDWire &a, const CFBDWire &b) {
            return a.toId != b.toId ? a.toId < b.toId : a.toPin < b.toPin;
        });
    }
};

// n ANDs, each fed the literals TRUE and FALSE, its output wired nowhere:
// every one of them asks what it feeds before it takes its default.
CFBDDiagram openAnds(int n)
{
    Builder b;
    for (int i = 0; i < n; ++i) {
        const double y = 60.0 * i;
        // The literals are made anew for each gate rather than shared, so n ANDs give 3n elements
        // and 2n wires: 9,000 and 6,000 for n = 3,000. Everything grows by the same factor as n,
        // which is what lets the two compile times be compared.
        const qint64 high = b.variable(true, QStringLiteral("TRUE"), 0, y);
        const qint64 low = b.variable(true, QStringLiteral("FALSE"), 0, y + 20);
        const qint64 gate = b.block("AND", 100, y);
        b.wire(high, 0, gate, 0);
        b.wire(low, 0, gate, 1);
    }
    b.finish();
    return b.d;
}

// The best of three compiles, in milliseconds.
double compileMs(const CFBDDiagram &diagram)
{
    // Negative means no time yet; the caller sees -1 only when a compile failed.
    double best = -1;
    for (int round = 0; round < 3; ++round) {
        // A new engine each round, so no round can profit from what an earlier one compiled. The
        // diagram comes in ready built and its making is not in the time.
        CFBDEngine engine;
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!engine.compile(diagram, &error))
            return -1;
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

const int chainLength = 10000;
// Sizes both the declared inputs I0 to I7 and the array of HandChain. It divides chainLength
// evenly, so each input is added exactly 10000 / 8 = 1250 times.
const int chainInputs = 8;

CFBDDiagram chainDiagram()
{
    Builder b;
    std::vector<qint64> inputs;
    for (int i = 0; i < chainInputs; ++i) {
        b.declare(QStringLiteral("I%1").arg(i), "INT");
        inputs.push_back(b.variable(true, QStringLiteral("I%1").arg(i), 0, 40.0 * i));
    }
    b.declare(QStringLiteral("Y"), "INT");
    // The chain starts from I0, and block 0 adds I0 again, so I0 counts once more than the others:
    // Y = I0 + 1250 * (I0 + ... + I7), wrapped to 16 bits. HandChain::scan() starts from in[0] for
    // the same reason.
    qint64 last = inputs[0];
    for (int k = 0; k < chainLength; ++k) {
        const qint64 add = b.block("ADD", 100.0 * (k + 1), 0);
        b.wire(last, 0, add, 0);
        b.wire(inputs[size_t(k % chainInputs)], 0, add, 1);
        last = add;
    }
    b.wire(last, 0, b.variable(false, QStringLiteral("Y"), 100.0 * (chainLength + 1), 0), 0);
    b.finish();
    return b.d;
}

// The same chain by hand; it keeps every block's output, as the engine
// does so that the window can show each wire.
struct HandChain
{
    int16_t in[chainInputs] = {};
    std::vector<int16_t> wire = std::vector<int16_t>(chainLength);
    int16_t y = 0;

    void scan()
    {
        int16_t x = in[0];
        for (int k = 0; k < chainLength; ++k) {
            // The sum is made from unsigned halves and cut back to 16 bits, so it wraps as INT
            // does: 32767 + 1 becomes -32768.
            x = int16_t(uint16_t(x) + uint16_t(in[k % chainInputs]));
            // Storing each step is part of the work being compared; without it the loop could be
            // folded into far less than one addition per block.
            wire[size_t(k)] = x;
        }
        y = x;
    }
};

// Also the range of the offsets INT#0 to INT#999, and the number of groups HandMixed keeps; both
// sides must use the same count for their outputs to agree.
const int groups = 1000;

// Group g: CTU(CU = Pulse, PV = 100) -> ADD(CV, g) -> MUL(_, 3) -> GT(_, 150)
// -> TON(IN, PT = T#500ms) -> AND(Q, previous group's AND) -> Out.
CFBDDiagram mixedDiagram()
{
    Builder b;
    b.declare(QStringLiteral("Pulse"), "BOOL");
    b.declare(QStringLiteral("Out"), "BOOL");
    // The pulse and the constants are made once and fan out to all groups; the offset is the one
    // input element made per group.
    const qint64 pulse = b.variable(true, QStringLiteral("Pulse"), 0, 0);
    const qint64 pv = b.variable(true, QStringLiteral("INT#100"), 0, 40);
    const qint64 three = b.variable(true, QStringLiteral("INT#3"), 0, 80);
    const qint64 limit = b.variable(true, QStringLiteral("INT#150"), 0, 120);
    const qint64 pt = b.variable(true, QStringLiteral("T#500ms"), 0, 160);
    const qint64 yes = b.variable(true, QStringLiteral("TRUE"), 0, 200);
    // The first group has no AND before it, so it takes TRUE, which leaves its result to its own
    // timer. HandMixed::scan() starts its chain with true to match.
    qint64 chain = yes;
    for (int g = 0; g < groups; ++g) {
        const double y = 300.0 * (g + 1);
        const qint64 ctu = b.block("CTU", 100, y);
        b.wire(pulse, 0, ctu, 0);
        // Input 1 of the CTU, its reset, stays unwired, so the counter never goes back to 0. The
        // ADD below reads output 1, the count, not output 0, which is Q.
        b.wire(pv, 0, ctu, 2);
        const qint64 offset = b.variable(true, QStringLiteral("INT#%1").arg(g), 100, y + 100);
        const qint64 add = b.block("ADD", 200, y);
        b.wire(ctu, 1, add, 0);
        b.wire(offset, 0, add, 1);
        const qint64 mul = b.block("MUL", 300, y);
        b.wire(add, 0, mul, 0);
        b.wire(three, 0, mul, 1);
        const qint64 gt = b.block("GT", 400, y);
        b.wire(mul, 0, gt, 0);
        b.wire(limit, 0, gt, 1);
        const qint64 ton = b.block("TON", 500, y);
        b.wire(gt, 0, ton, 0);
        b.wire(pt, 0, ton, 1);
        const qint64 gate = b.block("AND", 600, y);
        b.wire(ton, 0, gate, 0);
        b.wire(chain, 0, gate, 1);
        chain = gate;
    }
    // Out is the AND of all 1,000 timers, so it turns true only once the slowest group's timer has
    // run out.
    b.wire(chain, 0, b.variable(false, QStringLiteral("Out"), 700, 0), 0);
    b.finish();
    return b.d;
}

// The mixed diagram by hand, with the blocks' outputs kept per group. Counters, edges and timers
// carry over from scan to scan, so two runs can be compared only when both begin with a new object
// and get the same inputs in the same order.
struct HandMixed
{
    struct Ctu
    {
        // False at the start, so a pulse that is already true on the first scan counts as a rising
        // edge.
        bool previous = false;
        int16_t cv = 0;
        bool q = false;
    };
    struct Ton
    {
        bool running = false;
        // The value of now, in milliseconds, at the scan where the input rose; it means something
        // only while running is true.
        int64_t start = 0;
        int64_t et = 0;
        bool q = false;
    };
    struct Group
    {
        Ctu ctu;
        int16_t add = 0, mul = 0;
        bool gt = false;
        Ton ton;
        bool gate = false;
    };
    std::vector<Group> g = std::vector<Group>(groups);
    bool pulse = false;
    bool out = false;
    // The clock in milliseconds. scan() reads it but does not move it: the caller adds 100 after
    // each scan, so the first scan runs at time 0.
    int64_t now = 0;

    void scan()
    {
        bool chain = true;
        for (int i = 0; i < groups; ++i) {
            Group &x = g[size_t(i)];
            // The edge is taken before previous is overwritten; in the other order rose would
            // never be true. A pulse alternating between false and true therefore counts once in
            // two scans.
            const bool rose = pulse && !x.ctu.previous;
            x.ctu.previous = pulse;
            // The count stops at the top of INT instead of wrapping to a negative number.
            if (rose && x.ctu.cv < 32767)
                ++x.ctu.cv;
            x.ctu.q = x.ctu.cv >= 100;
            x.add = int16_t(uint16_t(x.ctu.cv) + uint16_t(i));
            // Multiplied unsigned and cut to 16 bits: an add of 10922 gives 32766, while 10923
            // gives 32769, which wraps to -32767 and makes the comparison below false.
            x.mul = int16_t(uint16_t(x.add) * 3u);
            x.gt = x.mul > 150;
            // A false input clears the timer at once, elapsed time included, so the next rise
            // waits the full 500 ms again.
            if (!x.gt) {
                x.ton.running = false;
                x.ton.et = 0;
                x.ton.q = false;
            } else {
                if (!x.ton.running) {
                    x.ton.running = true;
                    x.ton.start = now;
                }
                // On the scan where the input rises this is 0. At 100 ms a scan, q turns true five
                // scans later, and the elapsed time then stays at 500.
                x.ton.et = std::min<int64_t>(now - x.ton.start, 500);
                x.ton.q = x.ton.et >= 500;
            }
            x.gate = x.ton.q && chain;
            chain = x.gate;
        }
        out = chain;
    }
};

// Elements run from 0 to arrayLength - 1; the ST bounds are inclusive at both ends, hence the "-
// 1" in the declaration and in the FOR.
const int arrayLength = 1000;

// The summing loop; body, when given, replaces its one statement.
CFBDDiagram stSumProgram(const QString &body = QString())
{
    CFBDDiagram d;
    d.pouName = QStringLiteral("Sum");
    d.pouType = QStringLiteral("program");
    d.language = QStringLiteral("ST");
    CFBDVariable a, i, sum;
    a.name = QStringLiteral("A");
    a.type = QStringLiteral("ARRAY [0..%1] OF DINT").arg(arrayLength - 1);
    i.name = QStringLiteral("I");
    i.type = QStringLiteral("INT");
    sum.name = QStringLiteral("Total");
    sum.type = QStringLiteral("DINT");
    d.variables = {a, i, sum};
    // Gives "Total := 0;", then "FOR I := 0 TO 999 DO" around the statement. Total is cleared
    // first because a variable keeps its value between scans, and the sums would otherwise pile
    // up.
    d.text = QStringLiteral("Total := 0;\nFOR I := 0 TO %1 DO\n  %2\nEND_FOR;")
                     .arg(arrayLength - 1)
                     .arg(body.isEmpty() ? QStringLiteral("Total := Total + A[I];") : body);
    return d;
}

// The same loop as C++, DINT wrapping as the engine's does; the compiler
// turns it into vector code. scalarScan() is the loop kept one element at
// a time, for what interpreting costs beside the vector units.
#if defined(__GNUC__) && !defined(__clang__)
#define FBD_SCALAR __attribute__((optimize("no-tree-vectorize")))
#else
#define FBD_SCALAR
#endif
// The three scans share a and total, and each overwrites total, so a result has to be compared
// before the next scan is called.
struct HandSum
{
    int32_t a[arrayLength] = {};
    int32_t total = 0;

    void scan()
    {
        // Summed unsigned, where overflow wraps by the language's rules; a signed sum that
        // overflowed would be undefined behaviour.
        uint32_t sum = 0;
        for (int i = 0; i < arrayLength; ++i)
            sum += uint32_t(a[i]);
        total = int32_t(sum);
    }
    FBD_SCALAR void scalarScan()
    {
        uint32_t sum = 0;
        for (int i = 0; i < arrayLength; ++i)
            sum += uint32_t(a[i]);
        total = int32_t(sum);
    }
    // The counterpart of the program with an IF in its loop: elements that are 0 or negative are
    // passed over.
    FBD_SCALAR void positiveScan()
    {
        uint32_t sum = 0;
        for (int i = 0; i < arrayLength; ++i) {
            if (a[i] > 0)
                sum += uint32_t(a[i]);
        }
        total = int32_t(sum);
    }
};
#undef FBD_SCALAR

// Scans per second of one loop body, over at least the given time.
double rateOnce(const std::function<void()> &scan, qint64 minimumMs)
{
    // Unmeasured scans first, so cold caches and first-touch costs stay out of the rate.
    for (int i = 0; i < 20; ++i)
        scan();
    QElapsedTimer timer;
    timer.start();
    qint64 scans = 0;
    while (timer.elapsed() < minimumMs) {
        // The clock is read once in 50 scans to keep its cost out of short ones. The run may so
        // exceed minimumMs, which is why the rate divides by the time actually passed: 200 scans
        // in 400 ms give 200 * 1e9 / 4e8 = 500 per second.
        for (int i = 0; i < 50; ++i)
            scan();
        scans += 50;
    }
    return double(scans) * 1e9 / double(timer.nsecsElapsed());
}

// The machine is shared: the two sides are measured in turns, three
// rounds, and each keeps its best.
void rates(const std::function<void()> &engine, const std::function<void()> &hand,
           double *engineRate, double *handRate)
{
    *engineRate = *handRate = 0;
    // State carries over between rounds, as the same two callables run on. One call takes at least
    // 3 * 2 * 400 ms = 2.4 s. The best is kept because other load on the machine can only slow a
    // round down.
    for (int round = 0; round < 3; ++round) {
        *engineRate = std::max(*engineRate, rateOnce(engine, 400));
        *handRate = std::max(*handRate, rateOnce(hand, 400));
    }
}

#ifdef FBD_CHECK_PATH
// The best of ten runs of fbdcheck FILE --simulate scans, in seconds.
double simulateSeconds(qint64 scans)
{
    double best = 1e9;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        // The time covers the whole life of the process, from its start to its end;
        // simulateFigure() takes the fixed part away again.
        process.start(QStringLiteral(FBD_CHECK_PATH),
                      {QStringLiteral(FBD_SIMULATE_PROGRAM), QStringLiteral("--simulate"),
                       QString::number(scans)});
        // -1 waits without a limit; the default would give up after 30 seconds and cut a long run
        // short.
        process.waitForFinished(-1);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

// What fbdcheck --simulate's scans cost beyond a run of one scan (starting,
// loading, compiling), against the engine's own scans of the same program
// loaded in this process; at 100,000 scans (a few milliseconds) and at
// 10,000,000, where the start no longer blurs the figure.
bool simulateFigure(QTextStream &out)
{
    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(QStringLiteral(FBD_SIMULATE_PROGRAM), &diagram, &error))
        return false;
    const CFBDProject project = CFBDProject::of(diagram);
    // A negative index means there is no body to run. Otherwise the reader puts that body into
    // diagram, replacing what the file load left there, and the engine compiles it.
    const int body = project.runnableBody(QString());
    CFBDEngine engine;
    if (body < 0 || !CFBDTc6Reader::diagram(project, body, &diagram, &error)
        || !engine.compile(diagram, &error))
        return false;
    // One scan costs next to nothing, so this is the price of starting, loading and compiling,
    // subtracted from the longer runs below.
    const double one = simulateSeconds(1);
    out << "fbdcheck --simulate on tests/fbd_model/fixtures/engine_timer.xml (a run of one scan: "
        << one * 1e3 << " ms)\n";
    for (const qint64 scans : {qint64(100000), qint64(10000000)}) {
        double engineSeconds = 1e9;
        for (int run = 0; run < 5; ++run) {
            // Each run starts from the same state, as a new fbdcheck process does; the reset is
            // outside the time.
            engine.reset();
            QElapsedTimer timer;
            timer.start();
            for (qint64 scan = 0; scan < scans; ++scan)
                engine.scan();
            engineSeconds = std::min(engineSeconds, double(timer.nsecsElapsed()) / 1e9);
        }
        const double whole = simulateSeconds(scans);
        // With one = 20 ms, whole = 26 ms and an engine time of 4 ms the ratio would be 1.5. Noise
        // can make a short run quicker than the run of one scan, so the difference is held at 0 or
        // above.
        out << "  " << scans << " scans: engine " << engineSeconds * 1e3 << " ms, fbdcheck "
            << whole * 1e3 << " ms, ratio of the scans "
            << std::max(0.0, whole - one) / engineSeconds << "x\n";
    }
    return true;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    // Named parts (chain, mixed, st, open, simulate) run alone; none, all.
    const std::vector<std::string> parts(argv + 1, argv + argc);
    // A name that matches no part selects nothing, and the run then prints just the closing line.
    const auto wanted = [&parts](const char *part) {
        return parts.empty() || std::find(parts.cbegin(), parts.cend(), part) != parts.cend();
    };
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    // Gathers the comparisons of all parts that run and decides the closing line and the exit
    // code.
    bool agree = true;

    if (wanted("chain")) {
        CFBDEngine engine;
        QString error;
        QElapsedTimer compileTimer;
        compileTimer.start();
        if (!engine.compile(chainDiagram(), &error)) {
            out << "chain: " << error << '\n';
            return 1;
        }
        const double compileMs = double(compileTimer.nsecsElapsed()) / 1e6;
        HandChain hand;
        // Each side has a counter of its own, since the faster one gets through more scans in the
        // same time.
        qint64 k = 0, h = 0;
        double engineRate, handRate;
        // I3 walks through -3 to 3, so the sums from the fourth block on change with each scan. Y
        // stays within 1250 * 3 = 3750 of zero, far from wrapping.
        rates(
                [&] {
                    engine.setVariable(QStringLiteral("I3"),
                                       CFBDValue::ofInt(T::Int, (k++ % 7) - 3));
                    engine.scan();
                },
                [&] {
                    hand.in[3] = int16_t((h++ % 7) - 3);
                    hand.scan();
                },
                &engineRate, &handRate);
        // The two sides stopped at different inputs, so both get the same one before they are
        // compared. The chain has no memory, so one scan is enough: with I3 = 2 and the rest 0, Y
        // is 1250 * 2 = 2500.
        engine.setVariable(QStringLiteral("I3"), CFBDValue::ofInt(T::Int, 2));
        engine.scan();
        hand.in[3] = 2;
        hand.scan();
        const bool chainAgrees = engine.variable(QStringLiteral("Y")).toInt() == hand.y;
        if (!chainAgrees)
            out << "chain: engine " << engine.variable(QStringLiteral("Y")).toInt() << ", by hand "
                << hand.y << '\n';
        agree = agree && chainAgrees;
        // Switched on after the main figure has been taken, so that its cost shows in trackedRate
        // alone.
        engine.setTrackChanges(true);
        const double trackedRate = rateOnce(
                [&] {
                    engine.setVariable(QStringLiteral("I3"),
                                       CFBDValue::ofInt(T::Int, (k++ % 7) - 3));
                    engine.scan();
                    engine.changedOutputs();
                },
                700);
        out << "chain of " << chainLength << " ADD blocks (compiled in " << compileMs << " ms)\n"
            << "  engine        " << engineRate << " scans/s\n"
            << "  hand-written  " << handRate << " scans/s\n"
            << "  ratio         " << handRate / engineRate << "x\n"
            << "  engine with change tracking and the changed-pin list: " << trackedRate
            << " scans/s\n";
    }
    if (wanted("mixed")) {
        CFBDEngine engine;
        QString error;
        if (!engine.compile(mixedDiagram(), &error)) {
            out << "mixed: " << error << '\n';
            return 1;
        }
        HandMixed hand;
        qint64 k = 0, h = 0;
        double engineRate, handRate;
        rates(
                [&] {
                    engine.setVariable(QStringLiteral("Pulse"), CFBDValue::ofBool(k++ % 2));
                    engine.scan();
                },
                [&] {
                    hand.pulse = h++ % 2;
                    hand.scan();
                    // The clock moves after the scan, in step with the check below.
                    hand.now += 100;
                },
                &engineRate, &handRate);
        // Same inputs from the start for the check: a fresh run of both.
        CFBDEngine check;
        check.compile(mixedDiagram(), &error);
        HandMixed fresh;
        // Group 0 is the slowest: its count must reach 51, as 3 * 51 = 153 is the first product
        // above 150. The pulse rises on odd scans, so that is scan 101; its timer runs out at scan
        // 106, when Out turns true. The 400 scans thus compare Out in both states. They agree only
        // if the engine's clock also moves 100 ms a scan.
        for (int scan = 0; scan < 400; ++scan) {
            check.setVariable(QStringLiteral("Pulse"), CFBDValue::ofBool(scan % 2));
            check.scan();
            fresh.pulse = scan % 2;
            fresh.scan();
            fresh.now += 100;
            if (check.variable(QStringLiteral("Out")).toBool() != fresh.out && agree) {
                out << "mixed: scan " << scan << " differs\n";
                agree = false;
            }
        }
        out << "mixed: " << groups << " groups of CTU, ADD, MUL, GT, TON, AND ("
            << engine.executionOrder().size() << " elements run)\n"
            << "  engine        " << engineRate << " scans/s\n"
            << "  hand-written  " << handRate << " scans/s\n"
            << "  ratio         " << handRate / engineRate << "x\n";
    }
    if (wanted("st")) {
        CFBDEngine engine;
        QString error;
        if (!engine.compile(stSumProgram(), &error)) {
            out << "st: " << error << '\n';
            return 1;
        }
        HandSum hand;
        for (int i = 0; i < arrayLength; ++i) {
            engine.setVariable(QStringLiteral("A[%1]").arg(i),
                               CFBDValue::ofInt(T::Dint, qint64(i) * 7));
            hand.a[i] = i * 7;
        }
        // Built once, so formatting the name is not timed along with the scans.
        const QString changing = QStringLiteral("A[3]");
        qint64 k = 0, h = 0;
        double engineRate, handRate;
        rates(
                [&] {
                    engine.setVariable(changing, CFBDValue::ofInt(T::Dint, k++ % 1000));
                    engine.scan();
                },
                [&] {
                    hand.a[3] = int32_t(h++ % 1000);
                    hand.scan();
                },
                &engineRate, &handRate);
        // Both sides get A[3] = 5 again; the total is then 7 * 499500 - 21 + 5 = 3496484.
        engine.setVariable(changing, CFBDValue::ofInt(T::Dint, 5));
        engine.scan();
        hand.a[3] = 5;
        hand.scan();
        double unused, scalarRate;
        // The vector loop runs again only to take turns with the scalar one; its rate is dropped.
        rates(
                [&] {
                    hand.a[3] = int32_t(h++ % 1000);
                    hand.scan();
                },
                [&] {
                    hand.a[3] = int32_t(h++ % 1000);
                    hand.scalarScan();
                },
                &unused, &scalarRate);
        // The last rounds changed hand.a[3] but left the engine alone, which still holds the total
        // for 5. The scalar result is compared before scan() overwrites it, and then the vector
        // result.
        hand.a[3] = 5;
        hand.scalarScan();
        const bool scalarAgrees = engine.variable(QStringLiteral("Total")).toInt() == hand.total;
        hand.scan();
        const bool sumAgrees
                = scalarAgrees && engine.variable(QStringLiteral("Total")).toInt() == hand.total;
        if (!sumAgrees)
            out << "st: engine " << engine.variable(QStringLiteral("Total")).toInt() << ", by hand "
                << hand.total << '\n';
        agree = agree && sumAgrees;
        out << "st: FOR loop summing an ARRAY of " << arrayLength << " DINT\n"
            << "  engine        " << engineRate << " scans/s\n"
            << "  hand-written  " << handRate << " scans/s (vector code)\n"
            << "  ratio         " << handRate / engineRate << "x\n"
            << "  hand-written  " << scalarRate << " scans/s (one element at a time)\n"
            << "  ratio         " << scalarRate / engineRate << "x\n";
    }
    if (wanted("st")) {
        // A body the loop instruction does not take: every pass is
        // interpreted (load and test, branch, add, step).
        CFBDEngine engine;
        QString error;
        if (!engine.compile(
                    stSumProgram(QStringLiteral("IF A[I] > 0 THEN Total := Total + A[I]; END_IF;")),
                    &error)) {
            out << "st: " << error << '\n';
            return 1;
        }
        HandSum hand;
        for (int i = 0; i < arrayLength; ++i) {
            // The values go -i, 0, i in turn: 0, 0, 2, -3, 0, 5 and so on, so about a third pass
            // the test and the branch goes both ways.
            engine.setVariable(QStringLiteral("A[%1]").arg(i),
                               CFBDValue::ofInt(T::Dint, qint64(i % 3 - 1) * i));
            hand.a[i] = (i % 3 - 1) * i;
        }
        qint64 k = 0, h = 0;
        double engineRate, handRate;
        rates(
                [&] {
                    engine.setVariable(QStringLiteral("A[3]"),
                                       CFBDValue::ofInt(T::Dint, k++ % 1000));
                    engine.scan();
                },
                [&] {
                    hand.a[3] = int32_t(h++ % 1000);
                    hand.positiveScan();
                },
                &engineRate, &handRate);
        // The positive elements 2, 5, ... 998 add up to 333 * 500 = 166500, and A[3] = 5 makes it
        // 166505.
        engine.setVariable(QStringLiteral("A[3]"), CFBDValue::ofInt(T::Dint, 5));
        engine.scan();
        hand.a[3] = 5;
        hand.positiveScan();
        const bool sumAgrees = engine.variable(QStringLiteral("Total")).toInt() == hand.total;
        if (!sumAgrees)
            out << "st, IF: engine " << engine.variable(QStringLiteral("Total")).toInt()
                << ", by hand " << hand.total << '\n';
        agree = agree && sumAgrees;
        out << "st: the same loop summing only the elements above 0 (an IF in the body)\n"
            << "  engine        " << engineRate << " scans/s\n"
            << "  hand-written  " << handRate << " scans/s (one element at a time)\n"
            << "  ratio         " << handRate / engineRate << "x\n";
    }
    if (wanted("open")) {
        // Ten times the blocks should take about ten times as long if compiling is linear; a ratio
        // near 100 would point to quadratic work.
        const double small = compileMs(openAnds(3000)), large = compileMs(openAnds(30000));
        if (small < 0 || large < 0) {
            out << "open: the ANDs do not compile\n";
            return 1;
        }
        out << "open: compiling ANDs fed only literals\n"
            << "  3,000 ANDs    " << small << " ms\n"
            << "  30,000 ANDs   " << large << " ms (" << large / small << "x for 10x the blocks)\n";
    }
#ifdef FBD_CHECK_PATH
    // A program that cannot be loaded or compiled is reported here but leaves the exit code as it
    // is.
    if (wanted("simulate") && !simulateFigure(out))
        out << "fbdcheck --simulate: the program does not run\n";
#endif
    out << (agree ? "engine and hand-written code agree\n"
                  : "MISMATCH: engine and hand-written code disagree\n");
    // A disagreement ends in exit code 1, as does a part whose diagram does not compile, so a
    // script can tell without reading the output.
    return agree ? 0 : 1;
}
