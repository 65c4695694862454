#include "canvas/cfbddiagramexporter.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdwireitem.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "files/cfbdsafefile.h"
#include "style/cfbdstyle.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qpagelayout.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpdfwriter.h>
#include <QtPrintSupport/qprinter.h>
#include <QtSvg/qsvggenerator.h>
#include <QtWidgets/qgraphicsscene.h>

#include <limits>

namespace {

const qreal margin = 20;
const int pdfResolution = 600;

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDDiagramExporter", text);
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The scene's picture into target, fitted and centred.
void render(QGraphicsScene &scene, QPainter *painter, const QRectF &target)
{
    const QRectF source = CFBDDiagramExporter::pictureRect(scene);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    scene.render(painter, target, source, Qt::KeepAspectRatio);
}

} // namespace

bool CFBDDiagramExporter::formatFor(const QString &fileName, Format *format)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        *format = Png;
    else if (suffix == QLatin1String("svg"))
        *format = Svg;
    else if (suffix == QLatin1String("pdf"))
        *format = Pdf;
    else
        return false;
    return true;
}

QString CFBDDiagramExporter::fileFilter()
{
    return tr("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
}

void CFBDDiagramExporter::populate(QGraphicsScene *scene, const CFBDDiagram &diagram)
{
    // A child of the scene: it goes after the scene's items.
    auto *model = new CFBDDiagramModel(scene);
    model->reset(diagram);
    populate(scene, model, CFBDStyle());
}

void CFBDDiagramExporter::populate(QGraphicsScene *scene, const CFBDDiagramModel *model,
                                   const CFBDStyle &style)
{
    const CFBDDiagram &diagram = model->diagram();
    QHash<qint64, CFBDBlockItem *> items;
    for (auto it = diagram.elements.cbegin(); it != diagram.elements.cend(); ++it) {
        auto *item = new CFBDBlockItem(model, it.key(), style);
        if (diagram.project && diagram.project->blockType(it->typeName))
            item->setProjectType(true);
        scene->addItem(item);
        items.insert(it.key(), item);
    }
    // A fixed scene rect, as the canvas has: while it grows with each item
    // the scene re-indexes everything for each wire's look at its
    // surroundings.
    const QRectF sceneRect = scene->sceneRect();
    scene->setSceneRect(scene->itemsBoundingRect());
    for (const CFBDWire &wire : diagram.wires) {
        CFBDBlockItem *from = items.value(wire.fromId);
        CFBDBlockItem *to = items.value(wire.toId);
        if (!from || !to)
            continue;
        auto *item = new CFBDWireItem(wire, from, to);
        scene->addItem(item);
        from->attach(item);
        if (to != from)
            to->attach(item);
    }
    scene->setSceneRect(sceneRect.united(scene->itemsBoundingRect()));
}

QRectF CFBDDiagramExporter::pictureRect(const QGraphicsScene &scene)
{
    QRectF used = scene.itemsBoundingRect();
    if (used.isEmpty())
        used = QRectF(0, 0, 200, 100);
    return used.adjusted(-margin, -margin, margin, margin);
}

QImage CFBDDiagramExporter::toImage(const CFBDDiagram &diagram, qreal scale)
{
    QGraphicsScene scene;
    populate(&scene, diagram);
    const QRectF source = pictureRect(scene);
    const QSize size = (source.size() * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(CFBDStyle().colour(CFBDStyle::Sheet));
    QPainter painter(&image);
    render(scene, &painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

bool CFBDDiagramExporter::write(const CFBDDiagram &diagram, QIODevice *device, Format format,
                                QString *error)
{
    switch (format) {
    case Png: {
        const QImage image = toImage(diagram);
        if (!image.save(device, "PNG")) {
            setError(error, tr("The PNG image could not be written"));
            return false;
        }
        return true;
    }
    case Svg: {
        QGraphicsScene scene;
        populate(&scene, diagram);
        const QRectF source = pictureRect(scene);
        QSvgGenerator generator;
        generator.setOutputDevice(device);
        generator.setSize(source.size().toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), source.size()));
        generator.setTitle(diagram.name);
        generator.setDescription(tr("Function block diagram %1").arg(diagram.name));
        QPainter painter;
        if (!painter.begin(&generator)) {
            setError(error, tr("The SVG drawing could not be written"));
            return false;
        }
        painter.fillRect(QRectF(QPointF(0, 0), source.size()),
                         CFBDStyle().colour(CFBDStyle::Sheet));
        render(scene, &painter, QRectF(QPointF(0, 0), source.size()));
        painter.end();
        return true;
    }
    case Pdf: {
        QGraphicsScene scene;
        populate(&scene, diagram);
        const QRectF source = pictureRect(scene);
        QPdfWriter writer(device);
        writer.setTitle(diagram.name);
        writer.setCreator(QStringLiteral("FBD editor"));
        writer.setResolution(pdfResolution);
        // One page the size of the picture, at 96 units an inch.
        const QSizeF points = source.size() * 72.0 / 96.0;
        writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            setError(error, tr("The PDF document could not be written"));
            return false;
        }
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        render(scene, &painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
        painter.end();
        return true;
    }
    }
    return false;
}

bool CFBDDiagramExporter::write(const CFBDDiagram &diagram, const QString &fileName, QString *error)
{
    Format format;
    if (!formatFor(fileName, &format)) {
        setError(error,
                 tr("%1: not a picture format the editor writes (PNG, SVG, PDF)")
                         .arg(QFileInfo(fileName).fileName()));
        return false;
    }
    // Drawn in memory first: a picture writer says nothing of a full disk,
    // and the safe file never writes through a link.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(diagram, &buffer, format, error))
        return false;
    buffer.close();
    return CFBDSafeFile::write(fileName, bytes, error);
}

bool CFBDDiagramExporter::print(const CFBDDiagram &diagram, QPrinter *printer, QString *error)
{
    // A printer that writes a file writes it wherever its name leads, links
    // included, and says nothing of a full disk: it writes into a private
    // folder instead, and the file is put in place as a picture is.
    const QString target = printer->outputFormat() == QPrinter::PdfFormat
            ? printer->outputFileName()
            : QString();
    QTemporaryDir privateFolder;
    if (!target.isEmpty()) {
        if (!privateFolder.isValid()) {
            setError(error, tr("cannot print to a file: %1").arg(privateFolder.errorString()));
            return false;
        }
        printer->setOutputFileName(privateFolder.filePath(QStringLiteral("printed.pdf")));
    }
    QGraphicsScene scene;
    populate(&scene, diagram);
    bool printed = false;
    {
        QPainter painter;
        if (painter.begin(printer)) {
            const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
            render(scene, &painter, QRectF(QPointF(0, 0), page.size()));
            printed = painter.end();
        }
    }
    if (target.isEmpty()) {
        if (!printed)
            setError(error, tr("The printer could not print the diagram"));
        return printed;
    }
    const QString temporary = printer->outputFileName();
    printer->setOutputFileName(target);
    if (!printed) {
        setError(error, tr("The PDF document could not be written"));
        return false;
    }
    // A print preview draws on its own pages and writes no file.
    if (!QFileInfo::exists(temporary))
        return true;
    QByteArray bytes;
    QString failure;
    if (CFBDSafeFile::read(temporary, std::numeric_limits<qint64>::max(), &bytes, &failure)
        && CFBDSafeFile::write(target, bytes, &failure))
        return true;
    setError(error, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), failure));
    return false;
}
