#ifndef CFBDDIAGRAMEXPORTER_H
#define CFBDDIAGRAMEXPORTER_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qrect.h>
#include <QtGui/qimage.h>

class CFBDDiagramModel;
class CFBDStyle;
class QGraphicsScene;
class QIODevice;
class QPrinter;

// Pictures of a diagram for documents and reviews: PNG, SVG and PDF files
// and printer pages, drawn by the canvas's own items so that they look as
// the editor shows the diagram, without the sheet, the selection or a window.
// Pictures are for paper: they are drawn in the light style whatever the
// window's palette. It only draws: asking where to, and the print preview,
// are the window's.
class FBD_EDITOR_EXPORT CFBDDiagramExporter
{
public:
    enum Format { Png, Svg, Pdf };

    // From the file name's suffix (.png, .svg, .pdf, any case); false for
    // any other.
    static bool formatFor(const QString &fileName, Format *format);
    // For a file dialog: "PNG image (*.png);;...".
    static QString fileFilter();

    // Adds an item for every element and wire, as the canvas makes them,
    // drawn in the light style; the items read a model that the scene owns.
    static void populate(QGraphicsScene *scene, const CFBDDiagram &diagram);
    // The same for a model that outlives the scene's items.
    static void populate(QGraphicsScene *scene, const CFBDDiagramModel *model,
                         const CFBDStyle &style);
    // What the items cover, with a margin: the area every picture shows.
    static QRectF pictureRect(const QGraphicsScene &scene);

    // One scene unit is scale pixels.
    static QImage toImage(const CFBDDiagram &diagram, qreal scale = 1);
    static bool write(const CFBDDiagram &diagram, QIODevice *device, Format format,
                      QString *error = nullptr);
    // The format from the suffix; the file is replaced only when the whole
    // picture was written, never through a link, and a failure says the
    // system's reason.
    static bool write(const CFBDDiagram &diagram, const QString &fileName,
                      QString *error = nullptr);

    // The diagram on one page of the printer, fitted and centred. A printer
    // that prints to a file replaces it as write() does.
    static bool print(const CFBDDiagram &diagram, QPrinter *printer, QString *error = nullptr);
};

#endif // CFBDDIAGRAMEXPORTER_H
