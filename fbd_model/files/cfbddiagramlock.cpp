#include "files/cfbddiagramlock.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlockfile.h>

QString CFBDDiagramLock::lockPathFor(const QString &diagramPath)
{
    const QFileInfo info(diagramPath);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".lock"));
}

CFBDDiagramLock::CFBDDiagramLock() = default;

CFBDDiagramLock::~CFBDDiagramLock() = default;

bool CFBDDiagramLock::acquire(const QString &diagramPath)
{
    if (m_lock && m_diagramPath == diagramPath && m_lock->isLocked())
        return true;
    release();
    const QString path = lockPathFor(diagramPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // A folder that takes no lock file takes no diagram either: saving
        // will say so. Only a lock someone holds makes the diagram read-only.
        return lock->error() != QLockFile::LockFailedError;
    }
    m_lock = std::move(lock);
    m_diagramPath = diagramPath;
    return true;
}

void CFBDDiagramLock::release()
{
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    m_diagramPath.clear();
}

bool CFBDDiagramLock::isHeld() const
{
    return m_lock && m_lock->isLocked();
}

QString CFBDDiagramLock::holder(const QString &diagramPath)
{
    const QString path = lockPathFor(diagramPath);
    QLockFile probe(path);
    probe.setStaleLockTime(0);
    qint64 pid = 0;
    QString host, app;
    if (!QFileInfo::exists(path) || !probe.getLockInfo(&pid, &host, &app))
        return QString();
    const QString user = QFileInfo(path).owner();
    return QCoreApplication::translate("CFBDDiagramLock", "%1 on %2, process %3 (%4)")
            .arg(user.isEmpty() ? QCoreApplication::translate("CFBDDiagramLock", "someone") : user,
                 host.isEmpty() ? QCoreApplication::translate("CFBDDiagramLock", "an unknown host")
                                : host)
            .arg(pid)
            .arg(app);
}
