#include "files/cfbdprocessrecord.h"

#include "files/cfbdsafefile.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcryptographichash.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlist.h>
#include <QtCore/qsysinfo.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString userName()
{
    // The account, not $USER, which any caller may set.
    struct passwd entry;
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::geteuid());
}

} // namespace

CFBDProcessRecord CFBDProcessRecord::current()
{
    CFBDProcessRecord record;
    record.pid = QCoreApplication::applicationPid();
    record.host = QSysInfo::machineHostName();
    record.app = QCoreApplication::applicationName();
    if (record.app.isEmpty())
        record.app = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    record.user = userName();
    bool alive = false;
    record.started = startTimeOf(record.pid, &alive);
    return record;
}

QByteArray CFBDProcessRecord::toBytes() const
{
    return "pid=" + QByteArray::number(pid) + "\nhost=" + oneLine(host).toUtf8()
            + "\napp=" + oneLine(app).toUtf8() + "\nuser=" + oneLine(user).toUtf8()
            + "\nstarted=" + QByteArray::number(started) + '\n';
}

bool CFBDProcessRecord::parse(const QByteArray &bytes, CFBDProcessRecord *record)
{
    CFBDProcessRecord read;
    bool havePid = false;
    const QList<QByteArray> lines = bytes.split('\n');
    if (!lines.first().contains('=')) {
        // The lines of earlier versions' locks: pid, application, host.
        read.pid = lines.first().toLongLong(&havePid);
        read.app = QString::fromUtf8(lines.value(1));
        read.host = QString::fromUtf8(lines.value(2));
        if (!havePid || read.pid <= 0)
            return false;
        *record = read;
        return true;
    }
    for (const QByteArray &line : lines) {
        const int equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "pid") {
            read.pid = value.toLongLong(&havePid);
            havePid = havePid && read.pid > 0;
        } else if (key == "host") {
            read.host = QString::fromUtf8(value);
        } else if (key == "app") {
            read.app = QString::fromUtf8(value);
        } else if (key == "user") {
            read.user = QString::fromUtf8(value);
        } else if (key == "started") {
            read.started = value.toULongLong();
        }
    }
    if (!havePid)
        return false;
    *record = read;
    return true;
}

quint64 CFBDProcessRecord::startTimeOf(qint64 pid, bool *alive)
{
    *alive = false;
    if (pid <= 0 || pid > qint64(INT_MAX))
        return 0;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return 0;
    *alive = true;
    QByteArray stat;
    QString error;
    if (!CFBDSafeFile::read(QStringLiteral("/proc/%1/stat").arg(pid), 4096, &stat, &error))
        return 0;
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.value(0) == "Z" || fields.value(0) == "X") {
        *alive = false;
        return 0;
    }
    // Field 22 of the whole line, the 20th after the name.
    return fields.value(19).toULongLong();
}

bool CFBDProcessRecord::isGone() const
{
    if (host != QSysInfo::machineHostName())
        return false;
    bool alive = false;
    const quint64 now = startTimeOf(pid, &alive);
    if (!alive)
        return true;
    return started != 0 && now != 0 && now != started;
}

QString CFBDProcessRecord::describe() const
{
    const auto tr
            = [](const char *text) { return QCoreApplication::translate("CFBDDiagramLock", text); };
    return tr("%1 on %2, process %3 (%4)")
            .arg(user.isEmpty() ? tr("someone") : user,
                 host.isEmpty() ? tr("an unknown host") : host)
            .arg(pid)
            .arg(app);
}

QString CFBDProcessRecord::hostTag(const QString &host)
{
    return QString::fromLatin1(
            QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}
