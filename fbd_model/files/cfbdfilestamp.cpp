#include "files/cfbdfilestamp.h"

#include "files/cfbddiagramstore.h"
#include "files/cfbdsafefile.h"

#include <QtCore/qfile.h>
#include <QtCore/qhash.h>

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

CFBDFileStamp CFBDFileStamp::before(const QString &path)
{
    CFBDFileStamp stamp;
    struct stat st
    {
    };
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.m_exists = true;
    stamp.m_statSize = qint64(st.st_size);
    stamp.m_modified = nanoseconds(st.st_mtim);
    stamp.m_changed = nanoseconds(st.st_ctim);
    stamp.m_inode = quint64(st.st_ino);
    stamp.m_device = quint64(st.st_dev);
    return stamp;
}

void CFBDFileStamp::take(const QByteArray &bytes)
{
    m_size = bytes.size();
    m_digest = QByteArray::number(
            quint64(qHashBits(bytes.constData(), size_t(bytes.size()), 0x5bd1e995U)), 16);
}

CFBDFileStamp CFBDFileStamp::of(const QString &path)
{
    CFBDFileStamp stamp = before(path);
    if (!stamp.m_exists)
        return stamp;
    // Read as the store reads: a FIFO or a device swapped in at the path
    // would otherwise stall the host's thread here, before the store could
    // refuse it. What cannot be read stamps as its reason, which no file's
    // digest equals, so a save sees the change and the store says why.
    QByteArray bytes;
    QString error;
    if (!CFBDSafeFile::read(path, CFBDDiagramStore::largestFile, &bytes, &error)) {
        stamp.m_size = -1;
        stamp.m_digest = error.toUtf8();
        return stamp;
    }
    stamp.take(bytes);
    return stamp;
}

bool CFBDFileStamp::sameTimes(const CFBDFileStamp &other) const
{
    return m_exists == other.m_exists && m_statSize == other.m_statSize
            && m_modified == other.m_modified && m_changed == other.m_changed
            && m_inode == other.m_inode && m_device == other.m_device;
}

bool CFBDFileStamp::isCurrent(const QString &path) const
{
    const CFBDFileStamp now = before(path);
    if (now.m_exists != m_exists)
        return false;
    if (!m_exists)
        return true;
    if (m_size >= 0 && now.m_statSize != m_size)
        return false;
    if (m_size >= 0 && sameTimes(now))
        return true;
    return of(path) == *this;
}
