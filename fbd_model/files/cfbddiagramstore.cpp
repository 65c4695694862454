#include "files/cfbddiagramstore.h"

#include "document/cfbddiagram.h"
#include "files/cfbdfilestamp.h"
#include "files/cfbdsafefile.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstandardpaths.h>

#include <utility>

namespace {

const int longestName = 200; // bytes, so that NAME.xml fits every file system

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDDiagramStore", text);
}

QString suffix()
{
    return QStringLiteral(".xml");
}

QString refusedFile(const QString &name, const QString &kind)
{
    return QCoreApplication::translate(
                   "CFBDDiagramStore",
                   "Diagram name refused: %1 is %2, not a plain file in the diagram folder")
            .arg(name + suffix(), kind);
}

} // namespace

QString CFBDDiagramStore::defaultFolder()
{
    QString fromEnvironment = QString::fromLocal8Bit(qgetenv("FBD_DIAGRAM_DIR"));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/diagrams");
}

CFBDDiagramStore::CFBDDiagramStore(const QString &folder) : m_folder(folder) { }

QString CFBDDiagramStore::checkName(const QString &name)
{
    if (name.isEmpty())
        return tr("the name is empty");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return tr("a name cannot hold a path separator");
    if (name.contains(QLatin1String("..")))
        return tr("a name cannot hold \"..\"");
    if (name.startsWith(QLatin1Char('.')))
        return tr("a name cannot start with a dot");
    for (const QChar ch : name) {
        if (ch.unicode() == 0)
            return tr("a name cannot hold a NUL character");
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            return tr("a name cannot hold control characters");
    }
    const QByteArray encoded = QFile::encodeName(name);
    // A name the file system would see differently could reach another file.
    if (QFile::decodeName(encoded) != name)
        return tr("the name cannot be written as a file name");
    if (encoded.size() > longestName)
        return tr("the name is too long");
    return QString();
}

QString CFBDDiagramStore::pathFor(const QString &name) const
{
    if (!checkName(name).isEmpty() || m_folder.isEmpty())
        return QString();
    return QDir(m_folder).absoluteFilePath(name + suffix());
}

bool CFBDDiagramStore::contains(const QString &name) const
{
    const QString path = pathFor(name);
    // Anything by that name counts, a dangling link too: it is the load
    // that refuses it, rather than a new diagram that a save would write
    // through the link.
    return !path.isEmpty() && (QFileInfo(path).exists() || QFileInfo(path).isSymLink());
}

QStringList CFBDDiagramStore::names() const
{
    QStringList found;
    const QStringList files
            = QDir(m_folder).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks,
                                       QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        const QString name = file.left(file.size() - suffix().size());
        if (checkName(name).isEmpty())
            found.append(name);
    }
    return found;
}

bool CFBDDiagramStore::load(const QString &name, CFBDDiagram *diagram, QString *error,
                            CFBDFileStamp *stamp) const
{
    const QString reason = checkName(name);
    if (!reason.isEmpty()) {
        *error = tr("Diagram name refused: %1").arg(reason);
        return false;
    }
    const QString path = pathFor(name);
    // A link could lead out of the folder.
    const QString irregular = CFBDSafeFile::irregularKind(path);
    if (!irregular.isEmpty()) {
        *error = refusedFile(name, irregular);
        return false;
    }
    CFBDDiagram loaded;
    QString why;
    if (!loadFile(path, &loaded, &why, stamp)) {
        *error = tr("%1: %2").arg(name + suffix(), why);
        return false;
    }
    loaded.name = name;
    *diagram = loaded;
    return true;
}

bool CFBDDiagramStore::save(const CFBDDiagram &diagram, QString *error, CFBDFileStamp *stamp) const
{
    const QString reason = checkName(diagram.name);
    if (!reason.isEmpty()) {
        *error = tr("Diagram name refused: %1").arg(reason);
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        *error = tr("Cannot make the diagram folder %1").arg(m_folder);
        return false;
    }
    const QString path = pathFor(diagram.name);
    // Checked again just before the rename; this gives the user's reason.
    const QString irregular = CFBDSafeFile::irregularKind(path);
    if (!irregular.isEmpty()) {
        *error = refusedFile(diagram.name, irregular);
        return false;
    }
    return saveFile(path, diagram, error, stamp);
}

bool CFBDDiagramStore::loadFile(const QString &path, CFBDDiagram *diagram, QString *error,
                                CFBDFileStamp *stamp)
{
    // Before the read: a change while reading then shows as a change.
    CFBDFileStamp read = CFBDFileStamp::before(path);
    QByteArray bytes;
    if (!CFBDSafeFile::read(path, largestFile, &bytes, error))
        return false;
    // Stamped first: the reader parses the bytes where they are.
    if (stamp)
        read.take(bytes);
    if (!CFBDTc6Reader::read(std::move(bytes), diagram, error))
        return false;
    if (stamp)
        *stamp = read;
    return true;
}

bool CFBDDiagramStore::saveFile(const QString &path, const CFBDDiagram &diagram, QString *error,
                                CFBDFileStamp *stamp)
{
    QString why;
    const QByteArray bytes = CFBDTc6Writer::toByteArray(diagram, &why);
    if (bytes.isEmpty() || !CFBDSafeFile::write(path, bytes, &why)) {
        *error = tr("Cannot save %1: %2").arg(QFileInfo(path).fileName(), why);
        return false;
    }
    CFBDTc6Writer::keepAsSaved(diagram, bytes);
    if (stamp) {
        *stamp = CFBDFileStamp::before(path);
        stamp->take(bytes);
    }
    return true;
}
