#include "files/cfbdfilestamp.h"

#include "files/cfbddiagramstore.h"
#include "files/cfbdsafefile.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qfileinfo.h>

CFBDFileStamp CFBDFileStamp::of(const QString &path)
{
    CFBDFileStamp stamp;
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return stamp;
    stamp.m_exists = true;
    // Read as the store reads: a FIFO or a device swapped in at the path
    // would otherwise stall the host's thread here, before the store could
    // refuse it. What cannot be read stamps as its reason, which no file's
    // hash equals, so a save sees the change and the store says why.
    QByteArray bytes;
    QString error;
    if (!CFBDSafeFile::read(path, CFBDDiagramStore::largestFile, &bytes, &error)) {
        stamp.m_size = -1;
        stamp.m_hash = error.toUtf8();
        return stamp;
    }
    stamp.m_size = bytes.size();
    stamp.m_hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return stamp;
}
