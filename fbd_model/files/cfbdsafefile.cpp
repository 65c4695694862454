#include "files/cfbdsafefile.h"

#include "files/cfbdfilecalls.h"
#include "files/cfbdprocessrecord.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qrandom.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsysinfo.h>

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
        return QCoreApplication::translate("CFBDSafeFile", "a symbolic link");
    if (S_ISDIR(mode))
        return QCoreApplication::translate("CFBDSafeFile", "a folder");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("CFBDSafeFile", "a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("CFBDSafeFile", "a device");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("CFBDSafeFile", "a socket");
    return QCoreApplication::translate("CFBDSafeFile", "not a file");
}

QString refusedKind(const QString &kind)
{
    return QCoreApplication::translate("CFBDSafeFile", "refused: %1, not a regular file").arg(kind);
}

// ".NAME.HOSTTAG-PID-RANDOM.tmp": whose it is, so that the temporary file of
// a process killed while saving can be told from one being written.
const QRegularExpression &temporaryPattern()
{
    static const QRegularExpression pattern(
            QStringLiteral("^\\..+\\.([0-9a-f]{8})-([0-9]{1,10})-[0-9a-f]{8}\\.tmp$"));
    return pattern;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

bool CFBDSafeFile::read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error,
                        Owner owner)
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
    if (!sameFile(st, before))
        return fail(error, tr("refused: the file was replaced while it was opened"));
    if (owner == OnlyMine && st.st_uid != ::geteuid())
        return fail(error, tr("refused: the file belongs to another user"));
    if (owner == OnlyMine && st.st_nlink != 1)
        return fail(error,
                    tr("refused: a file with %1 names (a hard link), not one of its own")
                            .arg(qint64(st.st_nlink)));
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

bool CFBDSafeFile::write(const QString &path, const QByteArray &bytes, QString *error,
                         int permissions)
{
    const CFBDFileCalls &calls = CFBDFileCalls::active();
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
    if (permissions < 0 && hadOld)
        permissions = int(old.st_mode & 0777);

    // Beside the file, so that the rename stays on one file system, and
    // hidden, so that no listing of the folder offers it.
    const QString folder = info.path();
    const QString owner = QStringLiteral("%1-%2")
                                  .arg(CFBDProcessRecord::hostTag(QSysInfo::machineHostName()))
                                  .arg(QCoreApplication::applicationPid());
    QByteArray temporaryName;
    int opened = -1;
    for (int attempt = 0; attempt < 100 && opened < 0; ++attempt) {
        temporaryName = QFile::encodeName(
                QStringLiteral("%1/.%2.%3-%4.tmp")
                        .arg(folder, fileName, owner)
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // Never readable by more than the file will be; without a mode to
        // keep, the umask decides, as for any other program's new file.
        opened = openRetrying(temporaryName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              permissions < 0 ? 0666 : mode_t(permissions) & 0600);
        if (opened < 0 && errno != EEXIST)
            return failSystem(error, "cannot write: %1");
    }
    if (opened < 0)
        return fail(error, tr("cannot write: no free temporary name in the folder"));
    Descriptor fd(opened);
    TemporaryName temporary(temporaryName);

    if (hadOld) {
        // The new file takes the old one's place, so also its owner (where
        // allowed).
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
                // Not allowed for an ordinary user; the file is then theirs.
            }
        }
    }
    if (permissions >= 0 && ::fchmod(fd.get(), mode_t(permissions) & 0777) != 0)
        return failSystem(error, "cannot write: %1");

    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t put = calls.write(fd.get(), data, size_t(left));
        if (put < 0)
            return failSystem(error, "cannot write: %1");
        if (put == 0)
            return failSystem(error, "cannot write: %1", ENOSPC);
        data += put;
        left -= put;
    }
    // Some file systems report a lost write only here or on close.
    if (calls.fsync(fd.get()) != 0)
        return failSystem(error, "cannot write: %1");
    struct stat written;
    if (::fstat(fd.get(), &written) != 0)
        return failSystem(error, "cannot write: %1");
    if (calls.close(fd.release()) != 0)
        return failSystem(error, "cannot write: %1");

    calls.beforeRename(finalName);
    // Whatever was put at either name meanwhile is not ours to replace. The
    // rename itself would replace a link, never write through it.
    struct stat now;
    if (::lstat(temporaryName.constData(), &now) != 0 || !sameFile(now, written))
        return fail(error,
                    tr("cannot write: the temporary file was replaced while it was written"));
    if (::lstat(finalName.constData(), &now) == 0) {
        if (!S_ISREG(now.st_mode))
            return fail(error, refusedKind(kindOf(now.st_mode)));
        if (!hadOld || !sameFile(now, old))
            return fail(error, tr("refused: the file was replaced while it was written"));
    } else if (hadOld) {
        return fail(error, tr("refused: the file was removed while it was written"));
    }

    if (calls.rename(temporaryName.constData(), finalName.constData()) != 0)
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

bool CFBDSafeFile::isTemporaryName(const QString &name)
{
    return temporaryPattern().match(name).hasMatch();
}

int CFBDSafeFile::removeStaleTemporaries(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    const QString ours = CFBDProcessRecord::hostTag(QSysInfo::machineHostName());
    const QDir dir(folder);
    int removed = 0;
    const QStringList names
            = dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = temporaryPattern().match(name);
        if (!match.hasMatch() || match.captured(1) != ours)
            continue;
        CFBDProcessRecord maker;
        maker.pid = match.captured(2).toLongLong();
        maker.host = QSysInfo::machineHostName();
        if (maker.pid == QCoreApplication::applicationPid() || !maker.isGone())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat st;
        // Only a file: a link or anything else by that name is left alone.
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)
            && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}
