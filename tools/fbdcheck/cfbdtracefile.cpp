#include "cfbdtracefile.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qrandom.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty for a regular file; what else the path is, its last part not
// followed.
QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    return QStringLiteral("not a regular file");
}

bool refuse(QString *error, const QString &kind)
{
    *error = QStringLiteral("refused: %1, not a regular file").arg(kind);
    return false;
}

bool failWith(QString *error, const char *what, int code)
{
    *error = QStringLiteral("%1: %2").arg(QLatin1String(what), qt_error_string(code));
    return false;
}

} // namespace

CFBDTraceFile::~CFBDTraceFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

bool CFBDTraceFile::open(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) {
        *error = QStringLiteral("cannot write: the path names no file");
        return false;
    }
    m_path = QFile::encodeName(path);
    struct stat old;
    const bool hadOld = ::lstat(m_path.constData(), &old) == 0;
    if (hadOld && !S_ISREG(old.st_mode))
        return refuse(error, kindOf(old.st_mode));
    if (!hadOld && errno != ENOENT)
        return failWith(error, "cannot write", errno);

    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const QByteArray name = QFile::encodeName(
                QStringLiteral("%1/.%2.%3")
                        .arg(info.path(), info.fileName())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        do {
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd >= 0)
            m_temporary = name;
        else if (errno != EEXIST)
            return failWith(error, "cannot write", errno);
    }
    if (m_fd < 0) {
        *error = QStringLiteral("cannot write: no free temporary name in the folder");
        return false;
    }
    if (hadOld && ::fchmod(m_fd, old.st_mode & 0777) != 0)
        return failWith(error, "cannot write", errno);
    return true;
}

void CFBDTraceFile::flush()
{
    const char *data = m_buffer.constData();
    qint64 left = m_buffer.size();
    while (left > 0 && !m_failure) {
        const ssize_t put = ::write(m_fd, data, size_t(left));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            m_failure = put < 0 ? errno : ENOSPC;
            break;
        }
        data += put;
        left -= put;
    }
    m_buffer.clear();
}

bool CFBDTraceFile::commit(QString *error)
{
    flush();
    if (m_failure)
        return failWith(error, "cannot write", m_failure);
    if (::fsync(m_fd) != 0)
        return failWith(error, "cannot write", errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return failWith(error, "cannot write", errno);
    // What was put at the path while the scans ran is not ours to replace.
    struct stat now;
    if (::lstat(m_path.constData(), &now) == 0 && !S_ISREG(now.st_mode))
        return refuse(error, kindOf(now.st_mode));
    if (::rename(m_temporary.constData(), m_path.constData()) != 0)
        return failWith(error, "cannot replace the file", errno);
    m_temporary.clear();
    return true;
}
