#include "files/cfbdrecoverycopy.h"

#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

CFBDRecoveryCopy::CFBDRecoveryCopy(const QString &diagramPath)
{
    if (diagramPath.isEmpty())
        return;
    const QFileInfo info(diagramPath);
    m_path = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".recovery"));
}

bool CFBDRecoveryCopy::exists() const
{
    return !m_path.isEmpty() && QFileInfo(m_path).isFile();
}

QDateTime CFBDRecoveryCopy::written() const
{
    return QFileInfo(m_path).lastModified();
}

bool CFBDRecoveryCopy::write(const CFBDDiagram &diagram, QString *error) const
{
    if (m_path.isEmpty()) {
        *error = QStringLiteral("no place for a recovery copy");
        return false;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return CFBDDiagramStore::saveFile(m_path, diagram, error);
}

bool CFBDRecoveryCopy::read(CFBDDiagram *diagram, QString *error) const
{
    return CFBDDiagramStore::loadFile(m_path, diagram, error);
}

void CFBDRecoveryCopy::remove() const
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}
