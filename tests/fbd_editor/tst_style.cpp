// The canvas in its window's colours: a light palette keeps the look the
// canvas always had, a dark one gives a dark sheet with text that reads; a
// style set outright wins over either; a palette change at run time reaches
// the canvas; items draw what the model holds; styles read back from JSON;
// the problem list and the live values of a run follow the style too.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdwireitem.h"
#include "cfbdmainwindow.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "panels/cfbdproblemmodel.h"
#include "run/cfbdlivevalueitem.h"
#include "run/cfbdsimulationcontroller.h"
#include "style/cfbdstyle.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpalette.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qtreeview.h>
#include <QtWidgets/qtreewidget.h>

namespace {

QPalette darkPalette(const QColor &base, const QColor &text)
{
    QPalette palette;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, base.lighter(130));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, base.lighter(110));
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

CFBDPin boolPin(const char *name)
{
    CFBDPin pin;
    pin.name = QLatin1String(name);
    pin.type = CFBDPinType::Bool;
    return pin;
}

// Start (1) into AND (2) IN1, AND's OUT into Lamp (3).
CFBDDiagram fixture()
{
    CFBDDiagram d;
    CFBDElement start;
    start.localId = 1;
    start.kind = CFBDElement::InVariable;
    start.name = QStringLiteral("Start");
    start.outputs = {boolPin("")};
    start.position = QPointF(60, 100);
    CFBDElement gate;
    gate.localId = 2;
    gate.kind = CFBDElement::Block;
    gate.typeName = QStringLiteral("AND");
    gate.inputs = {boolPin("IN1"), boolPin("IN2")};
    gate.outputs = {boolPin("OUT")};
    gate.position = QPointF(240, 80);
    CFBDElement lamp = start;
    lamp.localId = 3;
    lamp.kind = CFBDElement::OutVariable;
    lamp.name = QStringLiteral("Lamp");
    lamp.inputs = lamp.outputs;
    lamp.outputs.clear();
    lamp.position = QPointF(420, 80);
    for (const CFBDElement &e : {start, gate, lamp})
        d.elements.insert(e.localId, e);
    CFBDWire in;
    in.fromId = 1;
    in.toId = 2;
    CFBDWire out;
    out.fromId = 2;
    out.toId = 3;
    d.insertWire(in);
    d.insertWire(out);
    return d;
}

// The fixture on a canvas, as the window makes one.
struct Canvas
{
    Canvas() : scene(&editor)
    {
        editor.replaceDiagram(fixture());
        editor.setReadWrite(true);
    }
    // The sheet at one pixel a scene unit, without antialiasing, so that a
    // line's pixels are its pen's colour.
    QImage render()
    {
        const QRectF sheet = scene.sheet()->rect();
        QImage image(sheet.size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), sheet.size()), sheet);
        return image;
    }
    QColor at(const QImage &image, const QPointF &scenePos) const
    {
        return image.pixelColor((scenePos - scene.sheet()->rect().topLeft()).toPoint());
    }
    // The middle of the first run of the wire into AND's IN1.
    QPointF onWire() const
    {
        const QVector<QPointF> route = scene.wireItemInto(2, 0)->route();
        return (route.at(0) + route.at(1)) / 2;
    }
    // The block's type name: the colour furthest from the fill there.
    QColor titleInk(const QImage &image, const QColor &fill) const
    {
        const QPointF origin = scene.itemFor(2)->scenePos() - scene.sheet()->rect().topLeft();
        const QSizeF size = CFBDBlockGeometry::size(*editor.model()->diagram().element(2));
        const QRect title = QRectF(origin + QPointF(0, 2), QSizeF(size.width(), 16)).toRect();
        QColor ink = fill;
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (CFBDStyle::contrast(pixel, fill) > CFBDStyle::contrast(ink, fill))
                    ink = pixel;
            }
        }
        return ink;
    }

    CFBDDiagramEditor editor;
    CFBDDiagramScene scene;
};

QString rgb(const QColor &colour)
{
    return colour.name();
}

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void theCanvasTakesTheColoursOfThePalette_data();
    void theCanvasTakesTheColoursOfThePalette();
    void aStyleSetOutrightWinsOverThePalette();
    void aPaletteChangeOfTheWindowReachesItsCanvas();
    void theHostSetsTheWindowsStyleAndWarningsReadInEitherPalette_data();
    void theHostSetsTheWindowsStyleAndWarningsReadInEitherPalette();
    void theInspectorIsShadedForTheWindowsPalette();
    void itemsDrawWhatTheModelHolds();
    void problemsReadOnTheListInEitherPalette_data();
    void problemsReadOnTheListInEitherPalette();
    void aLiveLabelIsMeasuredAgainWhenTheFontChangesDuringARun();
};

void TestStyle::theCanvasTakesTheColoursOfThePalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << QApplication::palette() << false;
    QTest::newRow("dark") << darkPalette(QColor(0x2a, 0x2a, 0x2a), Qt::white) << true;
    // Grey text on near black: the style must brighten it to read.
    QTest::newRow("dark, dim text")
            << darkPalette(QColor(0x12, 0x12, 0x12), QColor(0x70, 0x70, 0x70)) << true;
}

void TestStyle::theCanvasTakesTheColoursOfThePalette()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    Canvas canvas;
    canvas.scene.setPalette(palette);
    const CFBDStyle &style = canvas.scene.canvasStyle();
    if (!dark)
        QVERIFY2(style == CFBDStyle(canvas.scene.font()), "the light palette changed the look");
    const QImage image = canvas.render();

    const QColor sheet = canvas.at(image, QPointF(1000, 700));
    QCOMPARE(rgb(sheet), rgb(palette.color(QPalette::Base)));
    QVERIFY2(dark == (qGray(sheet.rgb()) < 80), qPrintable(rgb(sheet)));
    QCOMPARE(rgb(canvas.at(image, canvas.onWire())), rgb(style.colour(CFBDStyle::Wire)));
    QVERIFY2(CFBDStyle::contrast(style.colour(CFBDStyle::Wire), sheet) >= 3,
             "the wires do not stand out from the sheet");

    const QColor fill = style.colour(CFBDStyle::BlockFill);
    const QPointF inBlock = canvas.scene.itemFor(2)->scenePos() + QPointF(4, 40);
    QCOMPARE(rgb(canvas.at(image, inBlock)), rgb(fill));
    const QColor title = canvas.titleInk(image, fill);
    QVERIFY2(CFBDStyle::contrast(title, fill) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2: %3:1")
                                .arg(rgb(title), rgb(fill))
                                .arg(CFBDStyle::contrast(title, fill))));

    // Every text on what it is drawn on, drawn or not in this picture.
    const QVector<QPair<CFBDStyle::Colour, CFBDStyle::Colour>> pairs {
            {CFBDStyle::Text, CFBDStyle::BlockFill},
            {CFBDStyle::Text, CFBDStyle::VariableFill},
            {CFBDStyle::Text, CFBDStyle::LinkFill},
            {CFBDStyle::Text, CFBDStyle::CommentFill},
            {CFBDStyle::Text, CFBDStyle::Sheet},
            {CFBDStyle::Quiet, CFBDStyle::Sheet},
            {CFBDStyle::ValueText, CFBDStyle::ValueFill},
            {CFBDStyle::ValueText, CFBDStyle::LiveTrueFill},
            {CFBDStyle::ValueText, CFBDStyle::LiveFalseFill},
            {CFBDStyle::ForcedText, CFBDStyle::ValueFill}};
    for (const auto &pair : pairs) {
        const qreal ratio
                = CFBDStyle::contrast(style.colour(pair.first), style.colour(pair.second));
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("colour %1 on colour %2: %3:1")
                                    .arg(int(pair.first))
                                    .arg(int(pair.second))
                                    .arg(ratio)));
    }
}

void TestStyle::aStyleSetOutrightWinsOverThePalette()
{
    Canvas canvas;
    CFBDStyle own;
    own.setColour(CFBDStyle::Sheet, QColor(0x40, 0x10, 0x40));
    own.setColour(CFBDStyle::Wire, QColor(0xff, 0x80, 0x00));
    own.setColour(CFBDStyle::LiveTrue, QColor(0x00, 0xff, 0xff));
    canvas.scene.setCanvasStyle(own);
    const QPalette dark = darkPalette(QColor(0x2a, 0x2a, 0x2a), Qt::white);
    canvas.scene.setPalette(dark);
    QVERIFY2(canvas.scene.canvasStyle() == own, "the palette replaced the style set");
    QVERIFY(canvas.scene.itemFor(2)->style() == own);

    const QImage image = canvas.render();
    QCOMPARE(rgb(canvas.at(image, QPointF(1000, 700))), QStringLiteral("#401040"));
    QCOMPARE(rgb(canvas.at(image, canvas.onWire())), QStringLiteral("#ff8000"));
    CFBDLiveValueItem live(CFBDLiveValueItem::WireValue, canvas.scene.wireItemInto(2, 0));
    live.setValue(CFBDValue::ofBool(true), false);
    QCOMPARE(rgb(live.colour()), QStringLiteral("#00ffff"));

    canvas.scene.followPalette();
    QVERIFY(canvas.scene.canvasStyle() == CFBDStyle::fromPalette(dark, canvas.scene.font()));
    QCOMPARE(rgb(canvas.at(canvas.render(), QPointF(1000, 700))), QStringLiteral("#2a2a2a"));
}

void TestStyle::aPaletteChangeOfTheWindowReachesItsCanvas()
{
    CFBDMainWindow window;
    window.resize(900, 600);
    auto *view = window.findChild<CFBDDiagramView *>(QStringLiteral("diagramView"));
    QVERIFY(view);
    auto *scene = qobject_cast<CFBDDiagramScene *>(view->scene());
    QVERIFY(scene);
    const QColor lightSurround = CFBDStyle().colour(CFBDStyle::Surround);
    QCOMPARE(rgb(view->backgroundBrush().color()), rgb(lightSurround));

    const QPalette dark = darkPalette(QColor(0x2a, 0x2a, 0x2a), Qt::white);
    window.setPalette(dark);
    QVERIFY2(scene->canvasStyle() == CFBDStyle::fromPalette(dark, view->font()),
             "the canvas kept its light style");
    const QColor surround = scene->canvasStyle().colour(CFBDStyle::Surround);
    QVERIFY2(qGray(surround.rgb()) < 60, qPrintable(rgb(surround)));
    const QImage shown = view->viewport()->grab().toImage();
    QCOMPARE(rgb(shown.pixelColor(2, 2)), rgb(surround));

    window.setPalette(QPalette());
    QCOMPARE(rgb(view->backgroundBrush().color()), rgb(lightSurround));
}

void TestStyle::theHostSetsTheWindowsStyleAndWarningsReadInEitherPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::palette();
    QTest::newRow("dark") << darkPalette(QColor(0x2a, 0x2a, 0x2a), Qt::white);
}

void TestStyle::theHostSetsTheWindowsStyleAndWarningsReadInEitherPalette()
{
    QFETCH(QPalette, palette);
    CFBDMainWindow window;
    auto *scene = window.findChild<CFBDDiagramScene *>(QStringLiteral("diagramScene"));
    QVERIFY(scene);
    CFBDStyle own;
    own.setColour(CFBDStyle::Sheet, QColor(0x40, 0x10, 0x40));
    window.setCanvasStyle(own);
    window.setPalette(palette);
    QVERIFY2(scene->canvasStyle() == own, "a palette change replaced the host's style");

    window.followPalette();
    const CFBDStyle &style = scene->canvasStyle();
    QVERIFY2(style == CFBDStyle::fromPalette(palette, scene->font()),
             "the window does not follow its palette again");
    const QColor sheet = style.colour(CFBDStyle::Sheet);
    for (CFBDStyle::Colour text : {CFBDStyle::Warning, CFBDStyle::Error, CFBDStyle::Text}) {
        const qreal ratio = CFBDStyle::contrast(style.colour(text), sheet);
        QVERIFY2(ratio >= 4.5,
                 qPrintable(
                         QStringLiteral("colour %1 on the sheet: %2:1").arg(int(text)).arg(ratio)));
    }
}

void TestStyle::theInspectorIsShadedForTheWindowsPalette()
{
    // With nothing selected the inspector is shaded; on a dark window the
    // shade must stay dark, or the panel glares and its text cannot be read.
    CFBDMainWindow window;
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("propertyTree"));
    QVERIFY(tree);
    QVERIFY2(tree->palette().color(QPalette::Base).lightness() > 200, "light by default");
    window.setPalette(darkPalette(QColor(0x2a, 0x2a, 0x2a), Qt::white));
    // The inspector is filled again as the permission changes.
    window.slotSetEditPermission(true);
    const QColor idle = tree->palette().color(QPalette::Base);
    QVERIFY2(idle.lightness() < 100, qPrintable(rgb(idle)));
    QVERIFY2(idle != QColor(0x2a, 0x2a, 0x2a), "the idle shade should differ from the ground");
}

void TestStyle::itemsDrawWhatTheModelHolds()
{
    Canvas canvas;
    CFBDBlockItem *gate = canvas.scene.itemFor(2);
    QVERIFY2(&gate->element() == canvas.editor.model()->diagram().element(2),
             "the item keeps a copy of its element");

    // A drag as the scene reports it: the model moves the element, the
    // item and its wires follow.
    QVERIFY(canvas.editor.moveElements({{2, QPointF(240, 200)}}));
    QCOMPARE(gate->pos(), QPointF(240, 200));
    QCOMPARE(canvas.scene.wireItemInto(2, 0)->route().last(), gate->pinScenePos(false, 0));
    QCOMPARE(canvas.scene.wireItemInto(3, 0)->route().first(), gate->pinScenePos(true, 0));
    QVERIFY(canvas.editor.undo());
    QCOMPARE(gate->pos(), QPointF(240, 80));
    QCOMPARE(canvas.scene.wireItemInto(2, 0)->route().last(), gate->pinScenePos(false, 0));
}

void TestStyle::problemsReadOnTheListInEitherPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QPalette grey = QApplication::palette();
    grey.setColor(QPalette::Base, QColor(0xe0, 0xe0, 0xe0));
    QTest::newRow("light") << QApplication::palette();
    QTest::newRow("light, grey base") << grey;
    QTest::newRow("dark") << darkPalette(QColor(0x2a, 0x2a, 0x2a), Qt::white);
    QTest::newRow("dark, dim text")
            << darkPalette(QColor(0x12, 0x12, 0x12), QColor(0x70, 0x70, 0x70));
}

void TestStyle::problemsReadOnTheListInEitherPalette()
{
    QFETCH(QPalette, palette);
    Canvas canvas;
    // An unknown type is a warning, a wire from nowhere an error.
    CFBDDiagram diagram = fixture();
    diagram.elements[2].typeName = QStringLiteral("NoSuchBlock");
    CFBDWire loose;
    loose.fromId = 9;
    loose.toId = 2;
    loose.toPin = 1;
    diagram.insertWire(loose);
    canvas.editor.replaceDiagram(diagram);
    QTreeView view;
    CFBDProblemModel problems(canvas.editor.model(), &view);
    view.setModel(&problems);
    problems.check();
    // Read once in the application's palette: the view's new one must
    // still reach the rows.
    (void)problems.index(0, CFBDProblemModel::SeverityColumn).data(Qt::ForegroundRole);
    view.setPalette(palette);

    const QColor &base = palette.color(QPalette::Base);
    QSet<QString> seen;
    for (int row = 0; row < problems.rowCount(); ++row) {
        const QModelIndex index = problems.index(row, CFBDProblemModel::SeverityColumn);
        const QColor ink = index.data(Qt::ForegroundRole).value<QColor>();
        const qreal ratio = CFBDStyle::contrast(ink, base);
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1 in %2 on %3: %4:1")
                                    .arg(index.data().toString(), rgb(ink), rgb(base))
                                    .arg(ratio)));
        seen.insert(index.data().toString());
    }
    QVERIFY2(seen.contains(QStringLiteral("Error")) && seen.contains(QStringLiteral("Warning")),
             "the fixture gives no error or no warning");
}

void TestStyle::aLiveLabelIsMeasuredAgainWhenTheFontChangesDuringARun()
{
    Canvas canvas;
    CFBDDiagram diagram = fixture();
    auto declared = [](const char *name, CFBDVariable::Section section) {
        CFBDVariable variable;
        variable.name = QLatin1String(name);
        variable.section = section;
        variable.type = QStringLiteral("BOOL");
        return variable;
    };
    diagram.variables
            = {declared("Start", CFBDVariable::Input), declared("Lamp", CFBDVariable::Output)};
    canvas.editor.replaceDiagram(diagram);
    CFBDSimulationController run(&canvas.scene, {});
    QString error;
    QVERIFY2(run.start(canvas.editor.model()->diagram(), {}, &error), qPrintable(error));
    run.stepScan();
    CFBDLiveValueItem *label = run.pinValueItem(1, 0);
    QVERIFY2(label && !label->text().isEmpty(), "Start shows no value");
    const qreal before = label->boundingRect().width();

    QFont wide = canvas.scene.font();
    wide.setBold(true);
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    canvas.scene.setFont(wide);
    const QFontMetricsF metrics(canvas.scene.canvasStyle().font(CFBDStyle::ValueFont));
    const qreal needed = metrics.horizontalAdvance(label->text());
    QVERIFY2(needed > before, "the new font is no wider");
    QVERIFY2(label->boundingRect().width() >= needed,
             qPrintable(QStringLiteral("%1 drawn %2 wide in an outline %3 wide")
                                .arg(label->text())
                                .arg(needed)
                                .arg(label->boundingRect().width())));
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
