#include "files/cfbddiagramlock.h"

#include "files/cfbdprocessrecord.h"
#include "files/cfbdsafefile.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDDiagramLock", text);
}

// What is at a lock path: nothing, a record, or something no editor made.
enum class Found { Nothing, Record, NotALock };

Found inspect(const QString &lockPath, CFBDProcessRecord *record, struct stat *seen,
              QByteArray *bytes, QString *why)
{
    const QByteArray name = QFile::encodeName(lockPath);
    if (::lstat(name.constData(), seen) != 0)
        return Found::Nothing;
    const QString kind = CFBDSafeFile::irregularKind(lockPath);
    const QString file = QFileInfo(lockPath).fileName();
    if (!kind.isEmpty()) {
        *why = QCoreApplication::translate("CFBDDiagramLock",
                                           "not lockable: %1 is %2, not a lock file")
                       .arg(file, kind);
        return Found::NotALock;
    }
    QString error;
    if (!CFBDSafeFile::read(lockPath, CFBDDiagramLock::largestRecord, bytes, &error)) {
        if (!QFileInfo::exists(lockPath) && !QFileInfo(lockPath).isSymLink())
            return Found::Nothing; // let go of meanwhile
        *why = QCoreApplication::translate("CFBDDiagramLock",
                                           "not lockable: %1 is not a lock file (%2)")
                       .arg(file, error);
        return Found::NotALock;
    }
    if (!CFBDProcessRecord::parse(*bytes, record)) {
        // Possibly a lock being written this moment: held, by whom unknown.
        *why = QCoreApplication::translate(
                       "CFBDDiagramLock",
                       "open for editing by another editor (%1 holds no record of it)")
                       .arg(file);
        return Found::NotALock;
    }
    return Found::Record;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, data, size_t(left));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        left -= put;
    }
    return true;
}

} // namespace

QString CFBDDiagramLock::lockPathFor(const QString &diagramPath)
{
    const QFileInfo info(diagramPath);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

CFBDDiagramLock::CFBDDiagramLock() = default;

CFBDDiagramLock::~CFBDDiagramLock()
{
    release();
}

bool CFBDDiagramLock::acquire(const QString &diagramPath)
{
    if (m_held && m_diagramPath == diagramPath)
        return true;
    release();
    m_refusal.clear();
    const QString path = lockPathFor(diagramPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    // Once more after taking over a stale lock, and once more should another
    // editor have let go of its lock meanwhile.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd;
        do {
            fd = ::open(name.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            struct stat st;
            const bool written
                    = writeAll(fd, CFBDProcessRecord::current().toBytes()) && ::fstat(fd, &st) == 0;
            if (::close(fd) != 0 || !written) {
                // A folder that takes no lock file takes no diagram either:
                // saving will say so.
                ::unlink(name.constData());
                return true;
            }
            m_held = true;
            m_diagramPath = diagramPath;
            m_lockPath = path;
            m_device = quint64(st.st_dev);
            m_inode = quint64(st.st_ino);
            return true;
        }
        if (errno != EEXIST)
            return true; // see above: only a lock someone holds refuses
        CFBDProcessRecord record;
        struct stat seen;
        QByteArray stale;
        switch (inspect(path, &record, &seen, &stale, &m_refusal)) {
        case Found::Nothing:
            continue;
        case Found::NotALock:
            return false;
        case Found::Record:
            break;
        }
        if (!record.isGone()) {
            m_refusal = tr("open for editing by %1").arg(record.describe());
            return false;
        }
        // The process that made it is gone: take it over, unless another
        // editor took it over first (a new file, or new content in a file
        // that took the old one's inode).
        struct stat now;
        CFBDProcessRecord again;
        QByteArray still;
        QString ignored;
        if (inspect(path, &again, &now, &still, &ignored) == Found::Record
            && now.st_dev == seen.st_dev && now.st_ino == seen.st_ino && still == stale)
            ::unlink(name.constData());
    }
    m_refusal = tr("not lockable: %1 keeps changing").arg(QFileInfo(path).fileName());
    return false;
}

void CFBDDiagramLock::release()
{
    if (m_held) {
        const QByteArray name = QFile::encodeName(m_lockPath);
        struct stat st;
        if (::lstat(name.constData(), &st) == 0 && quint64(st.st_dev) == m_device
            && quint64(st.st_ino) == m_inode)
            ::unlink(name.constData());
    }
    m_held = false;
    m_diagramPath.clear();
    m_lockPath.clear();
}

QString CFBDDiagramLock::holder(const QString &diagramPath)
{
    CFBDProcessRecord record;
    struct stat seen;
    QByteArray bytes;
    QString why;
    if (inspect(lockPathFor(diagramPath), &record, &seen, &bytes, &why) != Found::Record)
        return QString();
    return record.describe();
}
