// The canvas's items as a person meets them: every element kind drawn with
// its marks, wires that keep the file's shape, go round blocks and branch
// with dots, segments that move, tooltips under the mouse.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramexporter.h"
#include "canvas/cfbditemgrid.h"
#include "canvas/cfbdwireitem.h"
#include "document/cfbddiagram.h"
#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "layout/cfbdwirejunctions.h"
#include "layout/cfbdwirerouter.h"
#include "routecheck.h"

#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qgraphicsview.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtooltip.h>

#include <algorithm>
#include <memory>

namespace {

CFBDPin pin(const char *name, CFBDPinType::Type type = CFBDPinType::Bool)
{
    CFBDPin p;
    p.name = QLatin1String(name);
    p.type = type;
    return p;
}

CFBDElement element(qint64 id, CFBDElement::Kind kind, const char *name, QPointF at)
{
    CFBDElement e;
    e.localId = id;
    e.kind = kind;
    e.name = QString::fromUtf8(name);
    e.position = at;
    switch (kind) {
    case CFBDElement::InVariable:
    case CFBDElement::Continuation:
        e.outputs = {pin("")};
        break;
    case CFBDElement::OutVariable:
    case CFBDElement::Connector:
    case CFBDElement::Jump:
    case CFBDElement::Return:
        e.inputs = {pin("")};
        break;
    case CFBDElement::InOutVariable:
        e.inputs = {pin("")};
        e.outputs = {pin("")};
        break;
    default:
        break;
    }
    return e;
}

CFBDElement block(qint64 id, const char *type, QPointF at, const QVector<CFBDPin> &inputs,
                  const QVector<CFBDPin> &outputs, const char *instance = "")
{
    CFBDElement e = element(id, CFBDElement::Block, instance, at);
    e.typeName = QLatin1String(type);
    e.inputs = inputs;
    e.outputs = outputs;
    return e;
}

CFBDElement andBlock(qint64 id, QPointF at)
{
    return block(id, "AND", at, {pin("IN1", CFBDPinType::AnyBit), pin("IN2", CFBDPinType::AnyBit)},
                 {pin("OUT", CFBDPinType::AnyBit)});
}

CFBDWire wire(qint64 from, int fromPin, qint64 to, int toPin, const QVector<QPointF> &points = {})
{
    CFBDWire w;
    w.fromId = from;
    w.fromPin = fromPin;
    w.toId = to;
    w.toPin = toPin;
    w.points = points;
    return w;
}

// Every kind of element, wired where it takes wires.
CFBDDiagram allKinds()
{
    CFBDDiagram d;
    d.name = QStringLiteral("all");
    CFBDPin io = pin("IO", CFBDPinType::Int);
    io.inOut = true;
    CFBDPin clk = pin("CLK");
    clk.edge = CFBDPin::Rising;
    CFBDPin neg = pin("R");
    neg.negated = true;
    CFBDPin set = pin("Q");
    set.storage = CFBDPin::Set;
    CFBDElement fb = block(1, "TON", QPointF(200, 60),
                           {pin("EN"), pin("IN"), pin("PT", CFBDPinType::Time)},
                           {pin("ENO"), set, pin("ET", CFBDPinType::Time)}, "Timer1");
    fb.executionOrderId = 3;
    d.elements.insert(1, fb);
    d.elements.insert(2, element(2, CFBDElement::InVariable, "Start", QPointF(40, 100)));
    d.elements.insert(3, element(3, CFBDElement::OutVariable, "Lamp", QPointF(400, 100)));
    d.elements.insert(4, element(4, CFBDElement::InOutVariable, "Count", QPointF(400, 180)));
    d.elements.insert(5, element(5, CFBDElement::Connector, "Carry", QPointF(400, 260)));
    d.elements.insert(6, element(6, CFBDElement::Continuation, "Carry", QPointF(40, 260)));
    CFBDElement comment
            = element(7, CFBDElement::Comment,
                      "A comment long enough to be wrapped onto several lines", QPointF(40, 320));
    comment.size = QSizeF(160, 60);
    d.elements.insert(7, comment);
    d.elements.insert(8, element(8, CFBDElement::Jump, "Done", QPointF(400, 340)));
    d.elements.insert(9, element(9, CFBDElement::Label, "Done", QPointF(40, 420)));
    d.elements.insert(10, element(10, CFBDElement::Return, "", QPointF(400, 420)));
    d.elements.insert(
            11, block(11, "MYSTERY", QPointF(200, 200), {clk, neg, io}, {pin("Q"), io}, "M1"));
    d.insertWire(wire(2, 0, 1, 1));
    d.insertWire(wire(1, 1, 3, 0));
    d.insertWire(wire(6, 0, 11, 0));
    d.insertWire(wire(11, 0, 5, 0));
    d.insertWire(wire(11, 1, 4, 0));
    return d;
}

// A small program for the README's picture: a timer, a counter with an
// edge-triggered input, a negated input, an off-page link and a comment.
CFBDDiagram example()
{
    CFBDDiagram d;
    d.name = QStringLiteral("Pump");
    CFBDElement note = element(1, CFBDElement::Comment,
                               "The pump runs while Start is held and Stop is not, for at most "
                               "10 s; each start is counted.",
                               QPointF(40, 20));
    note.size = QSizeF(300, 50);
    d.elements.insert(1, note);
    d.elements.insert(2, element(2, CFBDElement::InVariable, "Start", QPointF(40, 120)));
    d.elements.insert(3, element(3, CFBDElement::InVariable, "T#10s", QPointF(40, 160)));
    CFBDElement timer
            = block(4, "TOF", QPointF(180, 100), {pin("IN"), pin("PT", CFBDPinType::Time)},
                    {pin("Q"), pin("ET", CFBDPinType::Time)}, "Limit");
    timer.executionOrderId = 1;
    d.elements.insert(4, timer);
    d.elements.insert(5, element(5, CFBDElement::InVariable, "Stop", QPointF(180, 200)));
    CFBDElement gate = andBlock(6, QPointF(360, 100));
    gate.inputs[1].negated = true;
    gate.executionOrderId = 2;
    d.elements.insert(6, gate);
    d.elements.insert(7, element(7, CFBDElement::OutVariable, "Pump", QPointF(520, 120)));
    d.elements.insert(8, element(8, CFBDElement::Connector, "Elapsed", QPointF(360, 240)));
    CFBDPin cu = pin("CU");
    cu.edge = CFBDPin::Rising;
    CFBDElement counter
            = block(9, "CTU", QPointF(180, 300), {cu, pin("R"), pin("PV", CFBDPinType::Int)},
                    {pin("Q"), pin("CV", CFBDPinType::Int)}, "Starts");
    counter.executionOrderId = 3;
    d.elements.insert(9, counter);
    d.elements.insert(10, element(10, CFBDElement::InVariable, "100", QPointF(40, 360)));
    d.elements.insert(11, element(11, CFBDElement::OutVariable, "StartCount", QPointF(360, 340)));
    d.elements.insert(12, element(12, CFBDElement::Continuation, "Elapsed", QPointF(360, 400)));
    d.elements.insert(13, element(13, CFBDElement::OutVariable, "RunTime", QPointF(520, 400)));
    d.insertWire(wire(2, 0, 4, 0));
    d.insertWire(wire(3, 0, 4, 1));
    d.insertWire(wire(4, 0, 6, 0));
    d.insertWire(wire(5, 0, 6, 1));
    d.insertWire(wire(6, 0, 7, 0));
    d.insertWire(wire(4, 1, 8, 0));
    d.insertWire(wire(2, 0, 9, 0));
    d.insertWire(wire(10, 0, 9, 2));
    d.insertWire(wire(9, 1, 11, 0));
    d.insertWire(wire(12, 0, 13, 0));
    return d;
}

// A scene made as the canvas makes it, of a model the test may change.
struct Canvas
{
    explicit Canvas(const CFBDDiagram &diagram)
    {
        model.reset(diagram);
        CFBDDiagramExporter::populate(&scene, &model, CFBDStyle());
        for (QGraphicsItem *item : scene.items()) {
            if (item->type() == CFBDBlockItem::Type)
                blocks.insert(static_cast<CFBDBlockItem *>(item)->localId(),
                              static_cast<CFBDBlockItem *>(item));
            else if (item->type() == CFBDWireItem::Type)
                wires.append(static_cast<CFBDWireItem *>(item));
        }
    }
    CFBDWireItem *wireInto(qint64 to, int pin) const
    {
        for (CFBDWireItem *w : wires) {
            if (w->wire().toId == to && w->wire().toPin == pin)
                return w;
        }
        return nullptr;
    }
    CFBDDiagramModel model;
    QGraphicsScene scene;
    QHash<qint64, CFBDBlockItem *> blocks;
    QVector<CFBDWireItem *> wires;
};

// One element in a model of its own, and its item.
struct Alone
{
    explicit Alone(const CFBDElement &e)
    {
        CFBDDiagram d;
        d.elements.insert(e.localId, e);
        model.reset(d);
        item = std::make_unique<CFBDBlockItem>(&model, e.localId, CFBDStyle());
    }
    CFBDDiagramModel model;
    std::unique_ptr<CFBDBlockItem> item;
};

// One item alone, drawn at actual size, its origin at (40, 40).
QImage picture(const CFBDElement &e)
{
    Alone alone(e);
    alone.item->setPos(0, 0);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(40, 40);
    QStyleOptionGraphicsItem option;
    alone.item->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// The rectangle of pixels that differ, in item coordinates.
QRect difference(const QImage &a, const QImage &b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x - 40, y - 40, 1, 1);
        }
    }
    return changed;
}

// One variable, Reset, into the first input of fan ANDs in 8 columns.
CFBDDiagram fanDiagram(int fan)
{
    CFBDDiagram d;
    d.elements.insert(1, element(1, CFBDElement::InVariable, "Reset", QPointF(0, 0)));
    for (int i = 0; i < fan; ++i) {
        const qint64 id = i + 2;
        const int column = i % 8, row = i / 8;
        d.elements.insert(id, andBlock(id, QPointF(200 + column * 160, row * 100)));
        d.insertWire(wire(1, 0, id, 0));
    }
    return d;
}

bool inkIn(const QImage &image, const QRect &itemRect)
{
    const QRect area = itemRect.translated(40, 40) & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(CFBDElement)

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void pinPoints_data();
    void pinPoints();
    void everyKindDrawn_data();
    void everyKindDrawn();
    void jumpAndReturnAreDrawnOnThePinRowTheFileGives_data();
    void jumpAndReturnAreDrawnOnThePinRowTheFileGives();
    void qualifierMarks_data();
    void qualifierMarks();
    void marksAroundBlocks();
    void storedPointsKept();
    void routesAroundBlocks();
    void wiresKeepApart();
    void aRouteKeepsAGridStepFromAnotherWiresRun_data();
    void aRouteKeepsAGridStepFromAnotherWiresRun();
    void junctionDots();
    void aFanOutDrawsEveryPartingWithAFewDotsPerWire();
    void aFansLongTrunkIsKeptOnceAWireAndStillFound();
    void takingAFansWiresAwayInAnyOrderLeavesTheRestOnTheOutput_data();
    void takingAFansWiresAwayInAnyOrderLeavesTheRestOnTheOutput();
    void segmentMoves_data();
    void segmentMoves();
    void toolTipsUnderMouse();
    void namesAndTextsAreCutOnlyWhereTheyDoNotFit();
    void theWarningMarkStandsBesideTheInstanceName();
    void lookAtIt();
};

void TestCanvas::pinPoints_data()
{
    QTest::addColumn<CFBDElement>("element");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("expected");

    CFBDPin io = pin("IO", CFBDPinType::Int);
    io.inOut = true;
    // EN A IO | ENO IO Q: the in-out pin's output half shares row 2, Q
    // takes the first free row.
    const CFBDElement withInOut
            = block(1, "F", QPointF(), {pin("EN"), pin("A"), io}, {pin("ENO"), io, pin("Q")});
    // Pins the editor lays out lie on the outline.
    const qreal right = CFBDBlockGeometry::size(withInOut).width();
    QTest::newRow("in-out input") << withInOut << false << 2 << QPointF(0, 70);
    QTest::newRow("in-out output, same row") << withInOut << true << 1 << QPointF(right, 70);
    QTest::newRow("output after it") << withInOut << true << 2 << QPointF(right, 50);
    QTest::newRow("ENO on top") << withInOut << true << 0 << QPointF(right, 30);

    CFBDElement sized = element(2, CFBDElement::InVariable, "x", QPointF());
    sized.size = QSizeF(123, 30);
    QTest::newRow("file's size kept") << sized << true << 0 << QPointF(123, 15);
    QTest::newRow("own size") << element(3, CFBDElement::OutVariable, "x", QPointF()) << false << 0
                              << QPointF(0, 10);

    // A block the file made taller than ours: its pins share the height.
    CFBDElement tall = block(4, "F", QPointF(), {pin("A"), pin("B"), pin("C")}, {pin("Q")});
    tall.size = QSizeF(80, 110);
    QTest::newRow("file's height shared") << tall << false << 2 << QPointF(0, 95);
    // Where the file put a pin, even off the outline, is where it is.
    CFBDElement placed = tall;
    placed.inputs[1].relPosition = QPointF(-15, 42);
    placed.inputs[1].placed = true;
    QTest::newRow("file's pin kept") << placed << false << 1 << QPointF(-15, 42);
}

void TestCanvas::pinPoints()
{
    QFETCH(CFBDElement, element);
    QFETCH(bool, output);
    QFETCH(int, index);
    QFETCH(QPointF, expected);
    const QPointF at = output ? CFBDBlockGeometry::outputPoint(element, index)
                              : CFBDBlockGeometry::inputPoint(element, index);
    QVERIFY2(at == expected, qPrintable(routeText({at})));
    QVERIFY2(CFBDBlockGeometry::bounds(element).contains(at), "the pin lies outside the bounds");
    if (!element.size.isEmpty())
        QCOMPARE(CFBDBlockGeometry::size(element), element.size);
    QCOMPARE(CFBDBlockGeometry::rowCount(
                     block(1, "F", QPointF(), {pin("A")}, {pin("Q"), pin("R"), pin("S")})),
             3);
}

void TestCanvas::everyKindDrawn_data()
{
    QTest::addColumn<CFBDElement>("element");
    QTest::addColumn<QRect>("textArea");

    // Where each kind writes its name; the stubs are checked for all.
    QTest::newRow("block") << andBlock(1, QPointF()) << QRect(15, 2, 30, 14);
    QTest::newRow("in variable") << element(1, CFBDElement::InVariable, "Start", QPointF())
                                 << QRect(10, 4, 30, 12);
    QTest::newRow("out variable") << element(1, CFBDElement::OutVariable, "Lamp", QPointF())
                                  << QRect(8, 4, 24, 12);
    QTest::newRow("in-out variable")
            << element(1, CFBDElement::InOutVariable, "Count", QPointF()) << QRect(10, 4, 30, 12);
    QTest::newRow("connector") << element(1, CFBDElement::Connector, "Carry", QPointF())
                               << QRect(8, 4, 30, 12);
    QTest::newRow("continuation") << element(1, CFBDElement::Continuation, "Carry", QPointF())
                                  << QRect(14, 4, 30, 12);
    QTest::newRow("comment") << element(1, CFBDElement::Comment, "Why this is so", QPointF())
                             << QRect(6, 4, 60, 12);
    QTest::newRow("jump") << element(1, CFBDElement::Jump, "Done", QPointF())
                          << QRect(27, 4, 24, 12);
    QTest::newRow("label") << element(1, CFBDElement::Label, "Done", QPointF())
                           << QRect(5, 4, 30, 12);
    QTest::newRow("return") << element(1, CFBDElement::Return, "", QPointF())
                            << QRect(10, 4, 60, 12);
}

void TestCanvas::everyKindDrawn()
{
    QFETCH(CFBDElement, element);
    QFETCH(QRect, textArea);
    const QImage image = picture(element);
    QVERIFY2(inkIn(image, textArea), "no name drawn");
    const int stub = CFBDBlockGeometry::stub;
    for (int i = 0; i < element.inputs.size(); ++i) {
        const QPoint at = CFBDBlockGeometry::inputPoint(element, i).toPoint();
        QVERIFY2(inkIn(image, QRect(at.x() - stub + 2, at.y() - 1, stub - 3, 3)), "no input stub");
    }
    for (int i = 0; i < element.outputs.size(); ++i) {
        const QPoint at = CFBDBlockGeometry::outputPoint(element, i).toPoint();
        QVERIFY2(inkIn(image, QRect(at.x() + 1, at.y() - 1, stub - 3, 3)), "no output stub");
    }
    // Nothing drawn outside what the scene repaints for the item.
    const QRect bounds = CFBDBlockGeometry::bounds(element).toAlignedRect();
    QImage outside = image;
    QPainter(&outside).fillRect(bounds.translated(40, 40), Qt::white);
    QVERIFY2(!inkIn(outside, QRect(-40, -40, 400, 200)), "drawn outside boundingRect()");
}

void TestCanvas::jumpAndReturnAreDrawnOnThePinRowTheFileGives_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("symbol");
    // The double arrow head; the word, across the middle of the box.
    QTest::newRow("jump") << int(CFBDElement::Jump) << QRect(10, -4, 14, 8);
    QTest::newRow("return") << int(CFBDElement::Return) << QRect(10, -4, 60, 8);
}

void TestCanvas::jumpAndReturnAreDrawnOnThePinRowTheFileGives()
{
    QFETCH(int, kind);
    QFETCH(QRect, symbol);
    // A box twice the usual height, its pin near the top.
    CFBDElement e = element(1, CFBDElement::Kind(kind), "Done", QPointF());
    e.size = QSizeF(80, 40);
    QVERIFY(!e.inputs.isEmpty());
    e.inputs[0].relPosition = QPointF(0, 8);
    e.inputs[0].placed = true;
    const QImage image = picture(e);
    QVERIFY2(inkIn(image, symbol.translated(0, 8)), "nothing drawn on the pin's row");
    QVERIFY2(!inkIn(image, symbol.translated(0, 20).adjusted(0, 1, 0, -1)),
             "drawn at mid-height, away from the pin");
}

void TestCanvas::qualifierMarks_data()
{
    QTest::addColumn<CFBDElement>("plain");
    QTest::addColumn<CFBDElement>("marked");
    QTest::addColumn<QRect>("where");

    // An AND block of its own size, 70 x 60, which a mark must not change;
    // IN1 and OUT sit at y 30.
    CFBDElement plain = andBlock(1, QPointF());
    plain.size = QSizeF(70, 60);
    CFBDElement e = plain;
    e.inputs[0].negated = true;
    QTest::newRow("negated input: a circle on the outline") << plain << e << QRect(-7, 26, 8, 9);
    e = plain;
    e.outputs[0].negated = true;
    QTest::newRow("negated output") << plain << e << QRect(69, 26, 8, 9);
    e = plain;
    e.inputs[0].edge = CFBDPin::Rising;
    // The mark inside the outline, and the name moved right of it.
    QTest::newRow("rising edge: > inside") << plain << e << QRect(0, 22, 30, 16);
    e = plain;
    e.outputs[0].storage = CFBDPin::Set;
    QTest::newRow("set output: (S) over the stub") << plain << e << QRect(64, 16, 22, 13);
    e = plain;
    e.inputs[1].hidden = true;
    QTest::newRow("hidden pin not drawn") << plain << e << QRect(-11, 40, 40, 20);

    CFBDElement variable = element(2, CFBDElement::InVariable, "x", QPointF());
    e = variable;
    e.outputs[0].negated = true;
    QTest::newRow("negated in variable") << variable << e << QRect(39, 5, 8, 10);
    CFBDElement coil = element(3, CFBDElement::OutVariable, "y", QPointF());
    e = coil;
    e.inputs[0].storage = CFBDPin::Set;
    QTest::newRow("set coil: (S) over its stub") << coil << e << QRect(-16, -3, 22, 13);
}

void TestCanvas::qualifierMarks()
{
    QFETCH(CFBDElement, plain);
    QFETCH(CFBDElement, marked);
    QFETCH(QRect, where);
    const QRect changed = difference(picture(plain), picture(marked));
    QVERIFY2(!changed.isEmpty(), "the qualifier is not drawn");
    QVERIFY2(where.contains(changed),
             qPrintable(QStringLiteral("drawn at %1,%2 %3x%4")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));
    // Rising and falling look different.
    if (marked.inputs.value(0).edge == CFBDPin::Rising) {
        CFBDElement falling = marked;
        falling.inputs[0].edge = CFBDPin::Falling;
        QVERIFY2(!difference(picture(marked), picture(falling)).isEmpty(), "> and < alike");
    }
}

void TestCanvas::marksAroundBlocks()
{
    // The execution order under the block, a warning for an unknown type,
    // a frame for the check's findings; each with its words.
    const CFBDElement plain = andBlock(1, QPointF());
    CFBDElement ordered = plain;
    ordered.executionOrderId = 7;
    const QRect order = difference(picture(plain), picture(ordered));
    QVERIFY2(!order.isEmpty() && order.top() >= 60, "execution order not drawn below");

    CFBDElement unknown = plain;
    unknown.typeName = QStringLiteral("MYSTERY");
    Alone unknownAlone(unknown);
    CFBDBlockItem &item = *unknownAlone.item;
    QVERIFY(item.isUnknownType());
    QVERIFY(!Alone(plain).item->isUnknownType());
    QVERIFY2(inkIn(picture(unknown), QRect(46, -14, 12, 12))
                     && !inkIn(picture(plain), QRect(46, -14, 12, 12)),
             "no warning mark at the top right");
    QVERIFY2(item.toolTipAt(QPointF(30, 10)).contains(QLatin1String("Unknown block type MYSTERY")),
             qPrintable(item.toolTipAt(QPointF(30, 10))));
    QCOMPARE(unknown.inputs.size(), 2); // its pins kept and drawn
    QVERIFY(inkIn(picture(unknown), QRect(-9, 29, 7, 3)));

    // While a wire is drawn: IN1 ringed at its end, IN2 faint.
    Alone hintedAlone(plain);
    CFBDBlockItem &hinted = *hintedAlone.item;
    hinted.setPinHints({CFBDBlockItem::Allowed, CFBDBlockItem::Refused}, {});
    const QImage before = picture(plain);
    QImage after(before.size(), QImage::Format_RGB32);
    after.fill(Qt::white);
    {
        QPainter painter(&after);
        painter.translate(40, 40);
        QStyleOptionGraphicsItem option;
        hinted.paint(&painter, &option, nullptr);
    }
    const QRect ring = difference(before, after) & QRect(-20, 20, 30, 20);
    QVERIFY2(ring.contains(QRect(-3, 27, 7, 7)), "no ring round IN1's end");
    QVERIFY2(!difference(before, after).intersected(QRect(-9, 49, 8, 3)).isEmpty(),
             "IN2 not faint");

    item.setProblems({CFBDProblem {CFBDProblem::Error, 1, QStringLiteral("IN2 is not wired")}});
    QVERIFY(item.toolTipAt(QPointF(30, 10)).contains(QLatin1String("Error: IN2 is not wired")));
}

void TestCanvas::storedPointsKept()
{
    // The file's route dips under the blocks, from pin to pin.
    CFBDDiagram d;
    d.elements.insert(1, andBlock(1, QPointF(0, 0)));
    d.elements.insert(2, andBlock(2, QPointF(200, 0)));
    const QVector<QPointF> stored {QPointF(200, 30),  QPointF(150, 30), QPointF(150, 120),
                                   QPointF(100, 120), QPointF(100, 30), QPointF(70, 30)};
    d.insertWire(wire(1, 0, 2, 0, stored));
    Canvas canvas(d);
    CFBDWireItem *w = canvas.wireInto(2, 0);
    QVERIFY(w);
    QVERIFY(w->followsStoredPoints());
    const QVector<QPointF> expected = CFBDWireItem::storedPoints(stored);
    QVERIFY2(w->route() == expected, qPrintable(routeText(w->route())));

    // An end moves (as in a drag): the file's shape follows it at right
    // angles, its last run bending; back where it was: the file's shape.
    canvas.blocks.value(2)->setPos(200, 100);
    QVERIFY(w->followsStoredPoints());
    const QVector<QPointF> bent {QPointF(70, 30),   QPointF(100, 30),  QPointF(100, 120),
                                 QPointF(150, 120), QPointF(150, 130), QPointF(200, 130)};
    QVERIFY2(w->route() == bent, qPrintable(routeText(w->route())));
    canvas.blocks.value(2)->setPos(200, 0);
    QCOMPARE(w->route(), expected);
    QCOMPARE(w->description(), QStringLiteral("AND.OUT %1 AND.IN1").arg(QChar(0x2192)));
}

void TestCanvas::routesAroundBlocks()
{
    // A -> C with B in the way, and C's output back into A: neither runs
    // through a block.
    CFBDDiagram d;
    d.elements.insert(1, andBlock(1, QPointF(0, 100)));
    d.elements.insert(2, andBlock(2, QPointF(150, 80)));
    d.elements.insert(3, andBlock(3, QPointF(300, 100)));
    d.elements.insert(4, andBlock(4, QPointF(150, 200)));
    d.insertWire(wire(1, 0, 3, 0));
    d.insertWire(wire(3, 0, 1, 1));
    d.insertWire(wire(4, 0, 4, 0));
    Canvas canvas(d);
    for (CFBDWireItem *w : qAsConst(canvas.wires)) {
        const QVector<QPointF> route = w->route();
        QVERIFY2(orthogonal(route), qPrintable(routeText(route)));
        QCOMPARE(route.first(), canvas.blocks.value(w->wire().fromId)->pinScenePos(true, 0));
        QCOMPARE(route.last(),
                 canvas.blocks.value(w->wire().toId)->pinScenePos(false, w->wire().toPin));
        for (CFBDBlockItem *b : qAsConst(canvas.blocks)) {
            QVERIFY2(!CFBDWireRouter::crosses(route, b->sceneBody()),
                     qPrintable(QStringLiteral("%1 through block %2")
                                        .arg(routeText(route))
                                        .arg(b->localId())));
        }
    }
    // B out of the way: A -> C runs straight; B back, and it goes round.
    CFBDWireItem *across = canvas.wireInto(3, 0);
    canvas.blocks.value(2)->setPos(150, 400);
    across->updatePath();
    QCOMPARE(across->route().size(), 2);
    canvas.blocks.value(2)->setPos(150, 80);
    across->updatePath();
    QVERIFY(CFBDWireRouter::crosses(
            CFBDWireRouter::simpleRoute(across->route().first(), across->route().last(), 0),
            canvas.blocks.value(2)->sceneBody()));
    QVERIFY2(!CFBDWireRouter::crosses(across->route(), canvas.blocks.value(2)->sceneBody()),
             qPrintable(routeText(across->route())));
    QCOMPARE(CFBDBlockItem::itemsIn(&canvas.scene, QRectF(140, 70, 100, 100)).size(), 1);

    // Just under the straight line, B's instance name would be crossed
    // out: the wire goes round it too.
    CFBDElement named = andBlock(2, QPointF(150, 140));
    named.name = QStringLiteral("Gate");
    d.elements.insert(2, named);
    Canvas labelled(d);
    CFBDWireItem *over = labelled.wireInto(3, 0);
    const QRectF name = labelled.blocks.value(2)->sceneBody().adjusted(0, -16, 0, -60);
    QVERIFY(CFBDWireRouter::crosses({over->route().first(), over->route().last()}, name));
    QVERIFY2(!CFBDWireRouter::crosses(over->route(), name), qPrintable(routeText(over->route())));
    // Out of the scene, out of the grid.
    canvas.scene.removeItem(canvas.blocks.value(2));
    QVERIFY(CFBDBlockItem::itemsIn(&canvas.scene, QRectF(140, 70, 100, 100)).isEmpty());
    canvas.scene.addItem(canvas.blocks.value(2));
    QCOMPARE(CFBDBlockItem::itemsIn(&canvas.scene, QRectF(140, 70, 100, 100)).size(), 1);
    CFBDWireItem *loop = canvas.wireInto(4, 0);
    canvas.wires.removeOne(loop);
    canvas.blocks.value(4)->detach(loop);
    delete loop;
    delete canvas.blocks.take(4);
    QVERIFY(CFBDBlockItem::itemsIn(&canvas.scene, QRectF(150, 200, 10, 10)).isEmpty());

    QVector<QRectF> many(CFBDWireRouter::maxObstacles + 1, QRectF(100, 0, 20, 20));
    QVERIFY(CFBDWireRouter::route(QPointF(0, 10), QPointF(300, 10), many).isEmpty());
}

void TestCanvas::wiresKeepApart()
{
    // In the example, ET's wire and the wire into the AND's IN2 meet rows
    // that another wire uses; routed one after the other, no two wires
    // from different outputs run along one line, where they would read as
    // one wire.
    Canvas canvas(example());
    for (const CFBDWireItem *a : qAsConst(canvas.wires)) {
        for (const CFBDWireItem *b : qAsConst(canvas.wires)) {
            if (a->fromItem() == b->fromItem() && a->wire().fromPin == b->wire().fromPin)
                continue;
            for (int i = 1; i < a->route().size(); ++i) {
                for (int j = 1; j < b->route().size(); ++j) {
                    const QLineF ra(a->route().at(i - 1), a->route().at(i));
                    const QLineF rb(b->route().at(j - 1), b->route().at(j));
                    QVERIFY2(!CFBDWireRouter::runsAlong(ra, rb),
                             qPrintable(QStringLiteral("%1 along %2")
                                                .arg(a->description(), b->description())));
                }
            }
        }
    }
}

void TestCanvas::aRouteKeepsAGridStepFromAnotherWiresRun_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QLineF>("other");
    // The step down would run 3 px beside another wire's upright run.
    QTest::newRow("upright") << QPointF(0, 100) << QPointF(200, 140) << QLineF(103, 60, 103, 180);
    // A straight wire would run 3 px beside another wire's flat run.
    QTest::newRow("flat") << QPointF(0, 100) << QPointF(300, 100) << QLineF(60, 103, 240, 103);
}

void TestCanvas::aRouteKeepsAGridStepFromAnotherWiresRun()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QLineF, other);
    const QVector<QPointF> route = CFBDWireRouter::route(from, to, {}, 0, {other});
    QVERIFY2(route.size() >= 2 && route.first() == from && route.last() == to,
             qPrintable(routeText(route)));
    const bool upright = qAbs(other.dx()) < 0.5;
    for (int i = 1; i < route.size(); ++i) {
        const QLineF run(route.at(i - 1), route.at(i));
        const bool parallel = upright ? qAbs(run.dx()) < 0.5 : qAbs(run.dy()) < 0.5;
        if (!parallel)
            continue;
        const qreal apart = upright ? qAbs(run.x1() - other.x1()) : qAbs(run.y1() - other.y1());
        const qreal low = upright ? std::max(std::min(run.y1(), run.y2()), other.y1())
                                  : std::max(std::min(run.x1(), run.x2()), other.x1());
        const qreal high = upright ? std::min(std::max(run.y1(), run.y2()), other.y2())
                                   : std::min(std::max(run.x1(), run.x2()), other.x2());
        QVERIFY2(high <= low || apart >= CFBDBlockGeometry::grid,
                 qPrintable(QStringLiteral("a run %1 px beside the other wire: %2")
                                    .arg(apart)
                                    .arg(routeText(route))));
    }
}

void TestCanvas::junctionDots()
{
    // One output into two inputs further right at other heights: the
    // wires share the first run and part at a dot.
    CFBDDiagram d;
    d.elements.insert(1, element(1, CFBDElement::InVariable, "Start", QPointF(0, 100)));
    d.elements.insert(2, andBlock(2, QPointF(200, 20)));
    d.elements.insert(3, andBlock(3, QPointF(300, 160)));
    d.insertWire(wire(1, 0, 2, 0));
    d.insertWire(wire(1, 0, 3, 1));
    Canvas canvas(d);
    CFBDWireItem *up = canvas.wireInto(2, 0);
    CFBDWireItem *down = canvas.wireInto(3, 1);
    QCOMPARE(up->junctions().size(), 1);
    QCOMPARE(down->junctions(), up->junctions());
    const QPointF dot = up->junctions().first();
    QVERIFY2(dot != up->route().first(), "a dot on the pin itself");
    QCOMPARE(dot, CFBDWireJunctions::divergence(up->route(), down->route()));

    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.scene.render(&painter, QRectF(0, 0, 600, 300), QRectF(0, 0, 600, 300));
    painter.end();
    // A dot covers more than the lines meeting there.
    int ink = 0;
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x)
            ink += qGray(image.pixel(dot.toPoint() + QPoint(x, y))) < 128;
    }
    QVERIFY2(ink >= 24, qPrintable(QStringLiteral("%1 dark pixels at the dot").arg(ink)));

    // Once one of them goes, the other has nobody to part from.
    canvas.blocks.value(1)->detach(down);
    canvas.blocks.value(3)->detach(down);
    QVERIFY(up->junctions().isEmpty());
}

void TestCanvas::aFanOutDrawsEveryPartingWithAFewDotsPerWire()
{
    // One variable into the first input of 60 blocks in a grid: the wires
    // share runs and part at many places along them. A wire holding every
    // place it parts from any other would hold dozens (and opening a large
    // fan would cost n squared of them); each draws only the partings it
    // shares with its neighbours, and together they still draw every one.
    CFBDDiagram d;
    d.elements.insert(1, element(1, CFBDElement::InVariable, "Reset", QPointF(0, 0)));
    for (int i = 0; i < 60; ++i) {
        const qint64 id = i + 2;
        const int column = i % 6, row = i / 6;
        d.elements.insert(id, andBlock(id, QPointF(200 + column * 160, row * 100)));
        d.insertWire(wire(1, 0, id, 0));
    }
    Canvas canvas(d);
    QVector<const CFBDWireItem *> fan;
    for (int i = 0; i < 60; ++i)
        fan.append(canvas.wireInto(i + 2, 0));
    QVector<QPointF> drawn;
    for (const CFBDWireItem *w : qAsConst(fan)) {
        QVERIFY2(w->junctions().size() <= 2,
                 qPrintable(QStringLiteral("%1 draws %2 dots")
                                    .arg(w->description())
                                    .arg(w->junctions().size())));
        drawn += w->junctions();
    }
    int partings = 0;
    for (const CFBDWireItem *a : qAsConst(fan)) {
        for (const CFBDWireItem *b : qAsConst(fan)) {
            const QPointF at = CFBDWireJunctions::divergence(a->route(), b->route());
            if (a == b || QLineF(at, a->route().first()).length() < 0.5)
                continue;
            ++partings;
            const bool shown = std::any_of(drawn.cbegin(), drawn.cend(), [&at](const QPointF &dot) {
                return QLineF(dot, at).length() < 0.5;
            });
            QVERIFY2(shown,
                     qPrintable(QStringLiteral("%1 and %2 part at (%3, %4) with no dot")
                                        .arg(a->description(), b->description())
                                        .arg(at.x())
                                        .arg(at.y())));
        }
    }
    QVERIFY2(partings > 0, "the wires never part away from the output");
}

void TestCanvas::aFansLongTrunkIsKeptOnceAWireAndStillFound()
{
    // One variable into 1,600 blocks in 8 columns: every wire runs down the
    // fan's trunk to its row, up to 50 cells of the wire grid. Entered cell
    // by cell that is tens of entries a wire, and the square of the fan in
    // all; kept on its column, a few.
    const int fan = 1600;
    const CFBDDiagram d = fanDiagram(fan);
    Canvas canvas(d);
    const int entries = CFBDItemGrid::entryCount(&canvas.scene, CFBDItemGrid::Wires);
    QVERIFY2(entries > 0 && entries <= 8 * fan,
             qPrintable(QStringLiteral("%1 entries for %2 wires").arg(entries).arg(fan)));
    // Half way down, the trunk is found by anything but the fan's own wires.
    const CFBDWireItem *last = canvas.wireInto(fan + 1, 0);
    const QPointF mid = last->route().at(last->route().size() / 2);
    const QRectF probe(QPointF(0, 10000), QPointF(mid.x() + 50, 10050));
    const QVector<QGraphicsItem *> found
            = CFBDItemGrid::near(&canvas.scene, CFBDItemGrid::Wires, probe);
    QVERIFY2(found.contains(const_cast<CFBDWireItem *>(last)), "the longest wire is on the trunk");
    QCOMPARE(QSet<QGraphicsItem *>(found.cbegin(), found.cend()).size(), found.size());
    const CFBDItemGrid::Group ownFan(canvas.blocks.value(1), 0);
    QVERIFY2(CFBDItemGrid::near(&canvas.scene, CFBDItemGrid::Wires, probe, INT_MAX, ownFan)
                     .isEmpty(),
             "the fan's own wires leave each other out");
    // Taken away, a wire is not found there again.
    canvas.blocks.value(1)->detach(const_cast<CFBDWireItem *>(last));
    canvas.blocks.value(fan + 1)->detach(const_cast<CFBDWireItem *>(last));
    delete last;
    const QVector<QGraphicsItem *> after
            = CFBDItemGrid::near(&canvas.scene, CFBDItemGrid::Wires, probe);
    QCOMPARE(after.size(), found.size() - 1);
}

void TestCanvas::takingAFansWiresAwayInAnyOrderLeavesTheRestOnTheOutput_data()
{
    QTest::addColumn<int>("fan");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("fromTheBack");
    // A few wires are searched for; a wide fan's are looked up by wire.
    QTest::newRow("narrow fan, every other from the front") << 8 << 2 << false;
    QTest::newRow("narrow fan, all from the back") << 8 << 1 << true;
    QTest::newRow("wide fan, every third from the front") << 80 << 3 << false;
    QTest::newRow("wide fan, all but one from the back") << 80 << 1 << true;
    QTest::newRow("wide fan, every other from the back") << 80 << 2 << true;
}

void TestCanvas::takingAFansWiresAwayInAnyOrderLeavesTheRestOnTheOutput()
{
    QFETCH(int, fan);
    QFETCH(int, step);
    QFETCH(bool, fromTheBack);
    const CFBDDiagram d = fanDiagram(fan);
    Canvas canvas(d);
    CFBDBlockItem *source = canvas.blocks.value(1);
    QSet<const CFBDWireItem *> left;
    QVector<CFBDWireItem *> taken;
    for (int i = 0; i < fan; ++i) {
        CFBDWireItem *w = canvas.wireInto(fromTheBack ? fan + 1 - i : i + 2, 0);
        // The last wire of "all" stays, so that one is left to check.
        if (i % step == 0 && !(step == 1 && i == fan - 1))
            taken.append(w);
        else
            left.insert(w);
    }
    for (CFBDWireItem *w : qAsConst(taken)) {
        source->detach(w);
        canvas.blocks.value(w->wire().toId)->detach(w);
        // A second detach of the same wire changes nothing.
        source->detach(w);
    }
    const QVector<CFBDWireItem *> &held = source->wires();
    const QSet<const CFBDWireItem *> kept(held.cbegin(), held.cend());
    QVERIFY2(held.size() == left.size() && kept == left,
             qPrintable(QStringLiteral("the output holds %1 wires, %2 expected")
                                .arg(held.size())
                                .arg(left.size())));
    for (CFBDWireItem *w : qAsConst(taken))
        QVERIFY2(canvas.blocks.value(w->wire().toId)->wires().isEmpty(),
                 qPrintable(w->description() + QStringLiteral(" still hangs on its block")));
    // What is left settles its dots among itself.
    if (left.size() == 1)
        QVERIFY2((*left.cbegin())->junctions().isEmpty(), "a wire alone draws a dot");
}

void TestCanvas::segmentMoves_data()
{
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QPointF>("mouse");
    QTest::addColumn<QVector<QPointF>>("expected");

    // Output at (70,30); the input at (200,90) or (200,30); routed with
    // the step at x 140.
    QTest::newRow("middle step sideways") << QPointF(200, 60) << 1 << QPointF(163, 70)
                                          << QVector<QPointF> {QPointF(70, 30), QPointF(160, 30),
                                                               QPointF(160, 90), QPointF(200, 90)};
    QTest::newRow("first run down: the pin keeps a stub")
            << QPointF(200, 60) << 0 << QPointF(100, 52)
            << QVector<QPointF> {QPointF(70, 30),  QPointF(80, 30),  QPointF(80, 50),
                                 QPointF(140, 50), QPointF(140, 90), QPointF(200, 90)};
    QTest::newRow("straight wire: both pins keep a stub")
            << QPointF(200, 0) << 0 << QPointF(120, 8)
            << QVector<QPointF> {QPointF(70, 30),  QPointF(80, 30),  QPointF(80, 10),
                                 QPointF(190, 10), QPointF(190, 30), QPointF(200, 30)};
}

void TestCanvas::segmentMoves()
{
    QFETCH(QPointF, target);
    QFETCH(int, segment);
    QFETCH(QPointF, mouse);
    QFETCH(QVector<QPointF>, expected);
    CFBDDiagram d;
    d.elements.insert(1, andBlock(1, QPointF(0, 0)));
    d.elements.insert(2, andBlock(2, target));
    d.insertWire(wire(1, 0, 2, 0));
    Canvas canvas(d);
    CFBDWireItem *w = canvas.wireInto(2, 0);

    // Grab the segment at its middle, as the mouse would.
    const QPointF middle = (w->route().at(segment) + w->route().at(segment + 1)) / 2;
    QCOMPARE(w->segmentAt(middle + QPointF(2, 2)), segment);
    QCOMPARE(w->segmentAt(middle + QPointF(-300, -300)), -1);
    const QVector<QPointF> moved = w->routeWithSegmentMoved(segment, mouse);
    QVERIFY2(moved == expected, qPrintable(routeText(moved)));

    const QRectF before = w->boundingRect();
    w->setPreview(moved);
    QVERIFY(w->boundingRect().contains(before));
    for (const QPointF &point : moved)
        QVERIFY2(w->boundingRect().contains(point), "the preview is not repainted");
    w->clearPreview();

    // What the model stores (input end first) draws the same route.
    const QVector<QPointF> stored = CFBDWireItem::storedPoints(moved);
    QCOMPARE(stored.first(), moved.last());
    canvas.model.setWirePoints(w->wire(), stored);
    w->refresh();
    QVERIFY(w->followsStoredPoints());
    QCOMPARE(w->route(), moved);
}

void TestCanvas::toolTipsUnderMouse()
{
    CFBDDiagram d;
    d.elements.insert(1, element(1, CFBDElement::InVariable, "Start", QPointF(0, 20)));
    CFBDElement andGate = andBlock(2, QPointF(150, 0));
    andGate.inputs[1].negated = true;
    d.elements.insert(2, andGate);
    d.insertWire(wire(1, 0, 2, 0));
    Canvas canvas(d);
    QGraphicsView view(&canvas.scene);
    view.setSceneRect(-20, -20, 300, 200);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto tipAt = [&view](const QPointF &scenePos) {
        const QPoint at = view.mapFromScene(scenePos);
        QTest::mouseMove(view.viewport(), at);
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &help);
        QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    };
    // The negated IN2's stub; then the wire's middle run.
    const QPointF in2 = canvas.blocks.value(2)->pinScenePos(false, 1) + QPointF(4, 0);
    QCOMPARE(tipAt(in2), QStringLiteral("IN2: ANY_BIT (negated)"));
    const QVector<QPointF> route = canvas.wireInto(2, 0)->route();
    QCOMPARE(route.size(), 2);
    QCOMPARE(tipAt((route.at(0) + route.at(1)) / 2),
             QStringLiteral("Start %1 AND.IN1").arg(QChar(0x2192)));
}

void TestCanvas::namesAndTextsAreCutOnlyWhereTheyDoNotFit()
{
    // A long input name with no output on its row takes the block's width.
    CFBDElement wide = block(1, "TankControl", QPointF(), {pin("LEVEL"), pin("PeriodSeconds")},
                             {pin("OUT")});
    wide.size = QSizeF(115, 120);
    Alone wideAlone(wide);
    QCOMPARE(wideAlone.item->shownPinName(false, 1), QStringLiteral("PeriodSeconds"));
    QCOMPARE(wideAlone.item->shownPinName(false, 0), QStringLiteral("LEVEL"));
    // Beside an output, in a narrow block, it is cut, and its tooltip
    // gives it whole.
    CFBDElement narrow = wide;
    narrow.size = QSizeF(60, 60);
    narrow.inputs = {pin("PeriodSeconds")};
    Alone narrowAlone(narrow);
    const QString shown = narrowAlone.item->shownPinName(false, 0);
    QVERIFY2(shown != QStringLiteral("PeriodSeconds") && shown.endsWith(QChar(0x2026)),
             qPrintable(shown));
    const QPointF onName(8, CFBDBlockGeometry::inputPoint(narrow, 0).y());
    QVERIFY2(narrowAlone.item->toolTipAt(onName).contains(QLatin1String("PeriodSeconds")),
             qPrintable(narrowAlone.item->toolTipAt(onName)));

    // A comment the file sized for one line shows that line; one too small
    // for its text says it whole in its tooltip; one the editor makes grows.
    CFBDElement oneLine = element(2, CFBDElement::Comment, "Fills the tank", QPointF());
    oneLine.size = QSizeF(265, 20);
    QVERIFY2(inkIn(picture(oneLine), QRect(4, 2, 60, 14)), "the line is not shown");
    QVERIFY(Alone(oneLine).item->toolTipAt(QPointF(50, 10)).isEmpty());
    CFBDElement crowded = oneLine;
    crowded.name = QStringLiteral("Fills the tank to LEVEL; the pump runs for PeriodSeconds at "
                                  "most, then rests until the level falls again.");
    QCOMPARE(Alone(crowded).item->toolTipAt(QPointF(50, 10)), crowded.name);
    CFBDElement own = crowded;
    own.size = QSizeF();
    QVERIFY(CFBDBlockGeometry::size(own).height() > 60);
    QVERIFY2(Alone(own).item->toolTipAt(QPointF(50, 10)).isEmpty(), "the editor's own is cut");

    // A tab in a comment moves to the next tab stop, as the author typed it
    // to line words up, not a single space.
    CFBDElement spaced = oneLine;
    spaced.name = QStringLiteral("I I");
    CFBDElement tabbed = oneLine;
    tabbed.name = QStringLiteral("I\tI");
    const QRect afterSpace(12, 2, 14, 14);
    QVERIFY2(inkIn(picture(spaced), afterSpace), "the second word follows one space");
    QVERIFY2(!inkIn(picture(tabbed), afterSpace), "the tab was drawn as one space");
}

void TestCanvas::theWarningMarkStandsBesideTheInstanceName()
{
    const CFBDElement known
            = block(1, "AND", QPointF(), {pin("IN1"), pin("IN2")}, {pin("OUT")}, "Tank1Control");
    CFBDElement unknown = known;
    unknown.typeName = QStringLiteral("MYSTERY");
    const QImage named = picture(known);
    const QImage marked = picture(unknown);
    // Above the title row, which the type name changes.
    QRect name, mark;
    for (int y = -18; y < -2; ++y) {
        for (int x = -40; x < 160; ++x) {
            const QRgb before = named.pixel(x + 40, y + 40);
            if (qGray(before) < 128)
                name |= QRect(x, y, 1, 1);
            if (marked.pixel(x + 40, y + 40) != before)
                mark |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!name.isEmpty(), "no instance name drawn");
    QVERIFY2(!mark.isEmpty(), "no warning mark");
    QVERIFY2(!mark.intersects(name) && mark.left() > name.right(),
             qPrintable(QStringLiteral("mark %1..%2, name %3..%4")
                                .arg(mark.left())
                                .arg(mark.right())
                                .arg(name.left())
                                .arg(name.right())));
}

void TestCanvas::lookAtIt()
{
    // FBD_CANVAS_PICTURE=all.png: every kind drawn; =example.svg: the
    // README's picture (docs/diagram-example.svg).
    const QString out = QString::fromLocal8Bit(qgetenv("FBD_CANVAS_PICTURE"));
    if (out.isEmpty())
        QSKIP("set FBD_CANVAS_PICTURE=file.png or file.svg to look at the drawing");
    QString error;
    if (out.endsWith(QLatin1String(".svg")))
        QVERIFY2(CFBDDiagramExporter::write(example(), out, &error), qPrintable(error));
    else
        QVERIFY(CFBDDiagramExporter::toImage(allKinds(), 2).save(out));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
