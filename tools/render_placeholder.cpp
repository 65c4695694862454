// Renders the stand-in editor window into the picture the module shows in
// edit mode, with the demo's diagram open (copied to "Every element.xml"):
//   QT_QPA_PLATFORM=offscreen render_placeholder --diagram "DIR/Every element.xml"
//   resources/editMode.png
// and at twice the resolution, for high-density screens:
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 render_placeholder --diagram ...
//   resources/editMode@2x.png
// or with no diagram, or with one element selected, as the README's
// picture of a drawn diagram:
//   QT_QPA_PLATFORM=offscreen render_placeholder --diagram FILE.xml --select ID docs/diagram.png

#include "canvas/cfbddiagramscene.h"
#include "cfbdmainwindow.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstylefactory.h>

namespace {

const int pictureWidth = 1348;
const int pictureHeight = 844;
const int dotsPerMeter = 3780; // 96 dpi

} // namespace

int main(int argc, char *argv[])
{
    // The picture must not depend on the desktop it is made on.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments();
    QString diagram;
    qint64 selected = -1;
    while (args.size() > 3 && args.at(1).startsWith(QLatin1String("--"))) {
        if (args.at(1) == QLatin1String("--diagram"))
            diagram = args.at(2);
        else if (args.at(1) == QLatin1String("--select"))
            selected = args.at(2).toLongLong();
        else
            break;
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    if (args.size() != 2) {
        err << "usage: render_placeholder [--diagram FILE.xml [--select ID]] OUTPUT.png\n";
        return 2;
    }

    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }

    CFBDMainWindow window;
    // The picture stands for the editor in edit mode, so its tools are live.
    window.slotSetEditPermission(true);
    window.resize(pictureWidth, pictureHeight);
    window.show();
    QCoreApplication::processEvents();
    if (!diagram.isEmpty()) {
        // Opened as a host would: by name, from the file's own folder.
        const QFileInfo file(diagram);
        qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(file.absolutePath()));
        window.slotInit(QStringLiteral("Demo plant"), file.completeBaseName());
        if (auto *scene = window.findChild<CFBDDiagramScene *>())
            scene->selectElements({selected});
        QCoreApplication::processEvents();
    }

    // Under QT_SCALE_FACTOR=2 the window is drawn at twice the resolution:
    // the picture for high-density screens.
    const qreal ratio = window.devicePixelRatioF();
    const QSize expected = (QSizeF(pictureWidth, pictureHeight) * ratio).toSize();
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (image.size() != expected) {
        err << "rendered " << image.width() << " x " << image.height() << ", expected "
            << expected.width() << " x " << expected.height() << '\n';
        return 1;
    }
    image.setDotsPerMeterX(qRound(dotsPerMeter * ratio));
    image.setDotsPerMeterY(qRound(dotsPerMeter * ratio));

    QImageWriter writer(args.at(1), QByteArrayLiteral("png"));
    if (!writer.write(image)) {
        err << "cannot write " << args.at(1) << ": " << writer.errorString() << '\n';
        return 1;
    }
    return 0;
}
