// Renders the stand-in editor window, with no diagram open, into the picture
// the module shows in edit mode:
//   QT_QPA_PLATFORM=offscreen render_placeholder resources/editMode.png

#include "cfbdmainwindow.h"

#include <QtCore/qcoreapplication.h>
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

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: render_placeholder OUTPUT.png\n";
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

    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (image.size() != QSize(pictureWidth, pictureHeight)) {
        err << "rendered " << image.width() << " x " << image.height() << ", expected "
            << pictureWidth << " x " << pictureHeight << '\n';
        return 1;
    }
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    QImageWriter writer(args.at(1), QByteArrayLiteral("png"));
    if (!writer.write(image)) {
        err << "cannot write " << args.at(1) << ": " << writer.errorString() << '\n';
        return 1;
    }
    return 0;
}
