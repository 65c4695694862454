#include "files/cfbdsafefile.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qrandom.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDSafeFile", text);
}

// The system's own words for errno, never a generic "unknown error".
QString systemError(int code)
{
    return qt_error_string(code);
}

QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISLNK(mode))
        return tr("a symbolic link");
    if (S_ISDIR(mode))
        return tr("a folder");
    if (S_ISFIFO(mode))
        return tr("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("a device");
    if (S_ISSOCK(mode))
        return tr("a socket");
    return tr("not a file");
}

QString refusedKind(const QString &kind)
{
    return tr("refused: %1, not a regular file").arg(kind);
}

// Closes on every path out of a function; the result of a close that
// matters is checked where it is made.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Removes the temporary file unless it was renamed into place.
class TemporaryName
{
public:
    explicit TemporaryName(const QByteArray &path) : m_path(path) { }
    ~TemporaryName()
    {
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;

    void keep() { m_path.clear(); }

private:
    QByteArray m_path;
};

int openRetrying(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// errno is taken before anything else can change it.
bool failSystem(QString *error, const char *format, int code = errno)
{
    return fail(error, tr(format).arg(systemError(code)));
}

} // namespace

QString CFBDSafeFile::irregularKind(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return kindOf(st.st_mode);
}

bool CFBDSafeFile::read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // A QByteArray holds less than 2 GiB under Qt 5.
    maxBytes = qBound(qint64(0), maxBytes, qint64(INT_MAX - 1));

    // Looked at before opening, so that opening a device has no effect on it.
    struct stat before;
    if (::lstat(name.constData(), &before) != 0)
        return failSystem(error, "cannot open: %1");
    if (!S_ISREG(before.st_mode))
        return fail(error, refusedKind(kindOf(before.st_mode)));

    // Without O_NONBLOCK a FIFO swapped in after the look would stall the
    // host until someone writes to it.
    const Descriptor fd(openRetrying(name.constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int code = errno;
        if (code == ELOOP)
            return fail(error, refusedKind(tr("a symbolic link")));
        return failSystem(error, "cannot open: %1", code);
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return failSystem(error, "cannot open: %1");
    if (!S_ISREG(st.st_mode))
        return fail(error, refusedKind(kindOf(st.st_mode)));
    if (st.st_dev != before.st_dev || st.st_ino != before.st_ino)
        return fail(error, tr("refused: the file was replaced while it was opened"));
    if (st.st_size > maxBytes)
        return fail(error,
                    tr("refused: %1 bytes, more than the limit of %2 bytes")
                            .arg(qint64(st.st_size))
                            .arg(maxBytes));

    // The file may grow while it is read: read one byte more than allowed
    // to see that.
    QByteArray data;
    data.resize(int(qMin<qint64>(maxBytes + 1, qMax<qint64>(st.st_size + 1, 4096))));
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled > maxBytes)
                break;
            data.resize(int(qMin<qint64>(maxBytes + 1, qint64(data.size()) * 2)));
        }
        const ssize_t got = ::read(fd.get(), data.data() + filled, size_t(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failSystem(error, "cannot read: %1");
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        return fail(error, tr("refused: more than the limit of %1 bytes").arg(maxBytes));
    data.resize(int(filled));
    *bytes = data;
    return true;
}

bool CFBDSafeFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    if (fileName.isEmpty())
        return fail(error, tr("cannot write: the path names no file"));
    const QByteArray finalName = QFile::encodeName(path);

    struct stat old;
    bool hadOld = false;
    if (::lstat(finalName.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return fail(error, refusedKind(kindOf(old.st_mode)));
        hadOld = true;
    } else if (errno != ENOENT) {
        return failSystem(error, "cannot write: %1");
    }

    // Beside the file, so that the rename stays on one file system, and
    // hidden, so that no listing of the folder offers it.
    const QString folder = info.path();
    QByteArray temporaryName;
    int opened = -1;
    for (int attempt = 0; attempt < 100 && opened < 0; ++attempt) {
        temporaryName = QFile::encodeName(
                QStringLiteral("%1/.%2.%3")
                        .arg(folder, fileName)
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // 0666 lets the umask decide for a new file, as any other program's would.
        opened = openRetrying(temporaryName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (opened < 0 && errno != EEXIST)
            return failSystem(error, "cannot write: %1");
    }
    if (opened < 0)
        return fail(error, tr("cannot write: no free temporary name in the folder"));
    Descriptor fd(opened);
    TemporaryName temporary(temporaryName);

    if (hadOld) {
        // The new file takes the old one's place, so also its owner (where
        // allowed) and permissions.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
                // Not allowed for an ordinary user; the file is then theirs.
            }
        }
        if (::fchmod(fd.get(), old.st_mode & 0777) != 0)
            return failSystem(error, "cannot write: %1");
    }

    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t put = ::write(fd.get(), data, size_t(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return failSystem(error, "cannot write: %1");
        }
        if (put == 0)
            return failSystem(error, "cannot write: %1", ENOSPC);
        data += put;
        left -= put;
    }
    // Some file systems report a lost write only here or on close.
    if (::fsync(fd.get()) != 0)
        return failSystem(error, "cannot write: %1");
    if (::close(fd.release()) != 0)
        return failSystem(error, "cannot write: %1");

    // Whatever was put at the path meanwhile is not ours to replace. The
    // rename itself would replace a link, never write through it.
    struct stat now;
    if (::lstat(finalName.constData(), &now) == 0 && !S_ISREG(now.st_mode))
        return fail(error, refusedKind(kindOf(now.st_mode)));

    if (::rename(temporaryName.constData(), finalName.constData()) != 0)
        return failSystem(error, "cannot replace the file: %1");
    temporary.keep();

    // So that the new name, too, survives a power cut. The content is in
    // place either way; a folder that cannot be synced changes nothing the
    // caller could act on.
    const Descriptor directory(openRetrying(QFile::encodeName(folder).constData(),
                                            O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0 && ::fsync(directory.get()) != 0) {
        // Nothing to undo: see above.
    }
    return true;
}
