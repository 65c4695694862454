// A project another tool drew, opened in the window: drawn as its author
// drew it, left alone by what only looks at it, and saved with what the
// user changed and nothing else.

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "routecheck.h"
#include "tc6/cfbdtc6reader.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>

namespace {

// tall_block.xml, drawn on a 5-unit grid: variables 2..6 feed the five
// inputs of block 10, 90 apart; 10 feeds Pump, 11; 1 is a comment.
const qint64 block = 10, pump = 11;

QPointF pinPoint(const CFBDDiagram &diagram, qint64 id, bool output, int index)
{
    const CFBDElement *element = diagram.element(id);
    const CFBDPin &pin = output ? element->outputs.at(index) : element->inputs.at(index);
    return element->position + pin.relPosition;
}

} // namespace

class TestFidelity : public WindowSuite
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pinsAndWireEndsAreWhereTheFilePutsThem_data();
    void pinsAndWireEndsAreWhereTheFilePutsThem();
    void lookingAtTheDiagramChangesNothing();
    void aDraggedBlockLandsOnTheFilesGridAndItsWiresAreSavedAsDrawn();
    void savingKeepsTheProjectsName();
    void pastedWiresKeepTheirShapeOnTheirPins();

private:
    QByteArray saved() const
    {
        QFile file(m_folder + QStringLiteral("/tall_block.xml"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    CFBDDiagram savedDiagram() const
    {
        CFBDDiagram diagram;
        QString error;
        if (!CFBDTc6Reader::read(saved(), &diagram, &error))
            qWarning("%s", qPrintable(error));
        return diagram;
    }
    bool modified() const { return headingOf(m_window).endsWith(QLatin1Char('*')); }
};

void TestFidelity::initTestCase()
{
    useOwnFolder();
}

void TestFidelity::init()
{
    openWindow("tall_block", CFBDQuestions::Cancel);
}

void TestFidelity::cleanup()
{
    closeWindow();
}

void TestFidelity::pinsAndWireEndsAreWhereTheFilePutsThem_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("output");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("expected");
    // The file's position + relPosition of each pin.
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("input %d of the tall block", i)
                << block << false << i << QPointF(245, 160 + 90 * i);
        QTest::addRow("variable %d", i + 2)
                << qint64(i + 2) << true << 0 << QPointF(165, 150 + 90 * i);
    }
    QTest::newRow("the block's output") << block << true << 0 << QPointF(360, 160);
    QTest::newRow("Pump's input") << pump << false << 0 << QPointF(440, 160);
}

void TestFidelity::pinsAndWireEndsAreWhereTheFilePutsThem()
{
    QFETCH(qint64, id);
    QFETCH(bool, output);
    QFETCH(int, index);
    QFETCH(QPointF, expected);
    CFBDDiagramScene *scene = sceneOf(m_window);
    const CFBDBlockItem *item = scene->itemFor(id);
    QVERIFY(item);
    QCOMPARE(item->pos(), m_editor->diagram().element(id)->position);
    QCOMPARE(item->pinScenePos(output, index), expected);
    if (id == block)
        QCOMPARE(item->sceneBody(), QRectF(245, 115, 115, 470));
    // Every wire at this pin ends on it.
    for (const CFBDWireItem *wire : item->wires()) {
        const bool here = output ? wire->wire().fromId == id && wire->wire().fromPin == index
                                 : wire->wire().toId == id && wire->wire().toPin == index;
        if (!here)
            continue;
        const QPointF end = output ? wire->route().first() : wire->route().last();
        QVERIFY2(end == expected, qPrintable(routeText(wire->route())));
    }
}

void TestFidelity::lookingAtTheDiagramChangesNothing()
{
    const CFBDDiagram before = m_editor->diagram();
    const int steps = m_editor->undoStack()->count();
    QWidget *view = viewport();
    const CFBDBlockItem *item = sceneOf(m_window)->itemFor(block);
    // Inside the outline, away from pins and names.
    const QPoint inside = viewPos(item->sceneBody().center());
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(item->isSelected());
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, inside);
    // A click on another element, the hand trembling a few pixels.
    const QPoint variable = viewPos(sceneOf(m_window)->itemFor(3)->sceneBody().center());
    sendMouse(view, QEvent::MouseButtonPress, variable, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, variable + QPoint(3, 3), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, variable + QPoint(3, 3), Qt::NoButton);
    action("actionSelectAll")->trigger();
    action("actionCheck")->trigger();
    action("actionRun")->trigger();
    action("actionStop")->trigger();
    QCoreApplication::processEvents();
    QVERIFY2(!modified(), qPrintable(headingOf(m_window)));
    QCOMPARE(m_editor->undoStack()->count(), steps);
    QVERIFY(m_editor->diagram().sameContent(before));
    for (const CFBDElement &element : before.elements)
        QCOMPARE(sceneOf(m_window)->itemFor(element.localId)->pos(), element.position);

    // Saving what was not changed keeps every coordinate.
    action("actionSave")->trigger();
    const CFBDDiagram written = savedDiagram();
    for (const CFBDElement &element : before.elements)
        QCOMPARE(written.element(element.localId)->position, element.position);
    for (const CFBDWire &wire : before.wires)
        QCOMPARE(written.wires.at(written.wireInto(wire.toId, wire.toPin)).points, wire.points);
    QVERIFY(!modified());
}

void TestFidelity::aDraggedBlockLandsOnTheFilesGridAndItsWiresAreSavedAsDrawn()
{
    QCOMPARE(m_editor->diagram().grid, QSizeF(5, 5));
    CFBDDiagramScene *scene = sceneOf(m_window);
    const QPointF grab = scene->itemFor(block)->sceneBody().center();
    QWidget *view = viewport();
    sendMouse(view, QEvent::MouseButtonPress, viewPos(grab), Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, viewPos(grab + QPointF(6, 4)), Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, viewPos(grab + QPointF(13, 48)), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, viewPos(grab + QPointF(13, 48)), Qt::NoButton);
    // On the file's 5-unit grid, not the editor's 10.
    const QPointF at = m_editor->diagram().element(block)->position;
    QVERIFY2(at == QPointF(260, 165) || at == QPointF(255, 165) || at == QPointF(260, 160),
             qPrintable(routeText({at})));
    QVERIFY(modified());
    // Only the dragged block moved.
    QCOMPARE(m_editor->diagram().element(2)->position, QPointF(100, 135));

    action("actionSave")->trigger();
    const CFBDDiagram written = savedDiagram();
    QCOMPARE(written.element(block)->position, at);
    for (const CFBDWire &wire : written.wires) {
        const QVector<QPointF> route(wire.points.crbegin(), wire.points.crend());
        QVERIFY2(orthogonal(route), qPrintable(routeText(route)));
        QCOMPARE(route.first(), pinPoint(written, wire.fromId, true, wire.fromPin));
        QCOMPARE(route.last(), pinPoint(written, wire.toId, false, wire.toPin));
        // What the file holds is what the canvas draws.
        const CFBDWireItem *item = scene->wireItemInto(wire.toId, wire.toPin);
        QVERIFY2(item->route() == route,
                 qPrintable(routeText(item->route()) + QStringLiteral(" / ") + routeText(route)));
    }
}

void TestFidelity::savingKeepsTheProjectsName()
{
    const QRegularExpression name(QStringLiteral("<contentHeader name=\"([^\"]*)\""));
    QCOMPARE(name.match(QString::fromUtf8(saved())).captured(1), QStringLiteral("Tank plant"));
    QVERIFY(m_editor->nudge({2}, QPointF(5, 0)));
    action("actionSave")->trigger();
    QVERIFY2(!modified(), qPrintable(statusOf(m_window)));
    QCOMPARE(name.match(QString::fromUtf8(saved())).captured(1), QStringLiteral("Tank plant"));

    // A new diagram is named as it is made, and keeps the name.
    m_answers.text = QStringLiteral("Fresh");
    action("actionNew")->trigger();
    QVERIFY(m_editor->placeBlock(QStringLiteral("AND"), QPointF(100, 100)) >= 0);
    action("actionSave")->trigger();
    QVERIFY(m_editor->placeBlock(QStringLiteral("OR"), QPointF(300, 100)) >= 0);
    action("actionSave")->trigger();
    QFile fresh(m_folder + QStringLiteral("/Fresh.xml"));
    QVERIFY2(fresh.open(QIODevice::ReadOnly), qPrintable(statusOf(m_window)));
    const QString text = QString::fromUtf8(fresh.readAll());
    QVERIFY(text.contains(QLatin1String("typeName=\"OR\"")));
    QCOMPARE(name.match(text).captured(1), QStringLiteral("Fresh"));
}

void TestFidelity::pastedWiresKeepTheirShapeOnTheirPins()
{
    QList<qint64> pasted;
    QVERIFY(m_editor->paste(m_editor->copy({2, block}), QPointF(400, 0), &pasted));
    QCOMPARE(pasted.size(), 2);
    const CFBDDiagram &diagram = m_editor->diagram();
    const qint64 copy = diagram.element(pasted.at(0))->kind == CFBDElement::Block ? pasted.at(0)
                                                                                  : pasted.at(1);
    const CFBDWire &wire = diagram.wires.at(diagram.wireInto(copy, 0));
    const QVector<QPointF> route(wire.points.crbegin(), wire.points.crend());
    QVERIFY2(route.size() == 4, qPrintable(routeText(route)));
    QCOMPARE(route.first(), pinPoint(diagram, wire.fromId, true, 0));
    QCOMPARE(route.last(), pinPoint(diagram, copy, false, 0));
}

QTEST_MAIN(TestFidelity)
#include "tst_fidelity.moc"
