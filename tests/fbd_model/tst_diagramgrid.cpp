// The grid a file's diagram was drawn on: the file's scaling where it
// gives one, else what its positions share.

#include "document/cfbddiagram.h"
#include "layout/cfbddiagramgrid.h"
#include "tc6/cfbdtc6reader.h"

#include <QtTest/qtest.h>

#include <cmath>

namespace {

// A project whose body holds one label at each of the positions.
QByteArray project(const QString &scaling, const QVector<QPointF> &positions)
{
    QString body;
    for (int i = 0; i < positions.size(); ++i)
        body += QStringLiteral("<label localId=\"%1\" label=\"L%1\" width=\"30\" height=\"20\">"
                               "<position x=\"%2\" y=\"%3\"/></label>")
                        .arg(i + 1)
                        .arg(positions.at(i).x())
                        .arg(positions.at(i).y());
    return QStringLiteral("<?xml version=\"1.0\"?>"
                          "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">"
                          "<fileHeader companyName=\"\" productName=\"p\" productVersion=\"1\" "
                          "creationDateTime=\"2024-01-01T00:00:00\"/>"
                          "<contentHeader name=\"g\"><coordinateInfo>%1"
                          "<ld><scaling x=\"1\" y=\"1\"/></ld><sfc><scaling x=\"1\" y=\"1\"/></sfc>"
                          "</coordinateInfo></contentHeader><types><dataTypes/><pous>"
                          "<pou name=\"P\" pouType=\"program\"><body><FBD>%2</FBD></body></pou>"
                          "</pous></types><instances><configurations/></instances></project>")
            .arg(scaling, body)
            .toUtf8();
}

} // namespace

class TestDiagramGrid : public QObject
{
    Q_OBJECT

private slots:
    void theGridIsTheFilesOrWhatItsPositionsShare_data();
    void theGridIsTheFilesOrWhatItsPositionsShare();
};

void TestDiagramGrid::theGridIsTheFilesOrWhatItsPositionsShare_data()
{
    QTest::addColumn<QString>("scaling");
    QTest::addColumn<QVector<QPointF>>("positions");
    QTest::addColumn<QSizeF>("grid");
    const QString none = QStringLiteral("<fbd><scaling x=\"0\" y=\"0\"/></fbd>");
    const QString ones = QStringLiteral("<fbd><scaling x=\"1\" y=\"1\"/></fbd>");
    const QVector<QPointF> eights {QPointF(16, 24), QPointF(40, 8), QPointF(120, 64)};
    QTest::newRow("the file's scaling") << QStringLiteral("<fbd><scaling x=\"8\" y=\"8\"/></fbd>")
                                        << QVector<QPointF> {QPointF(13, 7)} << QSizeF(8, 8);
    QTest::newRow("drawn on 8") << none << eights << QSizeF(8, 8);
    QTest::newRow("scaling 1 says nothing") << ones << eights << QSizeF(8, 8);
    QTest::newRow("drawn on 5 across, 10 down")
            << none << QVector<QPointF> {QPointF(105, 30), QPointF(40, 90)} << QSizeF(5, 10);
    // Shared steps of 20 or 40: the editor's own 10 keeps them on it.
    QTest::newRow("steps of 40") << none << QVector<QPointF> {QPointF(40, 80), QPointF(120, 0)}
                                 << QSizeF(10, 10);
    QTest::newRow("no grid") << none << QVector<QPointF> {QPointF(13, 7), QPointF(40, 90)}
                             << QSizeF(0, 0);
    QTest::newRow("fractions") << none << QVector<QPointF> {QPointF(12.5, 30)} << QSizeF(0, 10);
    QTest::newRow("empty: the editor's") << QString() << QVector<QPointF>() << QSizeF(10, 10);
}

void TestDiagramGrid::theGridIsTheFilesOrWhatItsPositionsShare()
{
    QFETCH(QString, scaling);
    QFETCH(QVector<QPointF>, positions);
    QFETCH(QSizeF, grid);
    CFBDDiagram diagram;
    QString error;
    QVERIFY2(CFBDTc6Reader::read(project(scaling, positions), &diagram, &error), qPrintable(error));
    QCOMPARE(diagram.grid, grid);
    // Nothing read is moved onto it.
    for (int i = 0; i < positions.size(); ++i)
        QCOMPARE(diagram.element(i + 1)->position, positions.at(i));
    // What is dragged lands on it.
    if (grid.width() > 0)
        QCOMPARE(std::fmod(CFBDDiagramGrid::snap(QPointF(101.3, 57.9), grid).x(), grid.width()),
                 0.0);
}

QTEST_MAIN(TestDiagramGrid)
#include "tst_diagramgrid.moc"
