// The files the editor keeps beside a diagram: its lock and its recovery
// copy, and the temporary files of saves. Whatever another process or user
// puts at their names, opening a diagram neither blocks, nor reads more than
// a record, nor takes what is not the editor's own; and what a killed
// process left behind is taken over or cleaned up.

#include "document/cfbddiagram.h"
#include "files/cfbddiagramlock.h"
#include "files/cfbddiagramstore.h"
#include "files/cfbdfilecalls.h"
#include "files/cfbdprocessrecord.h"
#include "files/cfbdrecoverycopy.h"
#include "files/cfbdsafefile.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsysinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qurl.h>
#include <QtTest/qtest.h>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(FBD_FIXTURES "/") + name;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The id of a process of ours that has ended and been reaped.
qint64 endedPid()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    if (!process.waitForStarted())
        return -1;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

QByteArray record(qint64 pid, const QString &host, quint64 started = 0)
{
    CFBDProcessRecord made;
    made.pid = pid;
    made.host = host;
    made.app = QStringLiteral("other");
    made.user = QStringLiteral("someone");
    made.started = started;
    return made.toBytes();
}

// Takes the lock and waits to be ended by a signal, as a host would be.
int holdLockUntilEnded(const QString &diagram)
{
    CFBDDiagramLock lock;
    if (!lock.acquire(diagram) || !lock.isHeld())
        return 3;
    std::puts("locked");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Starts saving a large diagram and is killed just before the rename.
int getKilledWhileSaving(const QString &path)
{
    CFBDFileCalls::active().beforeRename = [](const QByteArray &) { ::kill(::getpid(), SIGKILL); };
    QString error;
    CFBDSafeFile::write(path, QByteArray(4 * 1024 * 1024, 'x'), &error);
    return 3;
}

enum LockFile { Fifo, LinkToAFile, DanglingLink, Huge, Folder, NoRecord };

} // namespace

Q_DECLARE_METATYPE(LockFile)

class TestLockAndRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lockFilesThatAreNoLocksNeitherBlockNorAreTaken_data();
    void lockFilesThatAreNoLocksNeitherBlockNorAreTaken();
    void lockIsTakenOverOnlyWhenItsProcessIsGone_data();
    void lockIsTakenOverOnlyWhenItsProcessIsGone();
    void lockOfAHostEndedBySigtermIsTakenOver();
    void temporaryFilesOfEndedProcessesAreRemoved();
    void recoveryCopyIsReadOnlyAsThisUsersCopyOfThisDiagram_data();
    void recoveryCopyIsReadOnlyAsThisUsersCopyOfThisDiagram();
    void recoveryCopyIsAsPrivateAsTheDiagram();

private:
    QString diagram() const { return m_dir.filePath(QStringLiteral("plant.xml")); }

    QTemporaryDir m_dir;
};

void TestLockAndRecovery::init()
{
    QVERIFY(m_dir.isValid());
    const QStringList names = QDir(m_dir.path())
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                 | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = m_dir.filePath(name);
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    QVERIFY(QFile::copy(fixture(QStringLiteral("feedback.xml")), diagram()));
}

void TestLockAndRecovery::lockFilesThatAreNoLocksNeitherBlockNorAreTaken_data()
{
    QTest::addColumn<LockFile>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << Fifo << "is a FIFO, not a lock file";
    QTest::newRow("link to a file") << LinkToAFile << "is a symbolic link, not a lock file";
    QTest::newRow("dangling link") << DanglingLink << "is a symbolic link, not a lock file";
    QTest::newRow("3 GB") << Huge << "more than the limit of 4096 bytes";
    QTest::newRow("folder") << Folder << "is a folder, not a lock file";
    QTest::newRow("no record") << NoRecord << "holds no record";
}

void TestLockAndRecovery::lockFilesThatAreNoLocksNeitherBlockNorAreTaken()
{
    QFETCH(LockFile, kind);
    QFETCH(QString, reason);
    const QString lockPath = CFBDDiagramLock::lockPathFor(diagram());
    const QByteArray name = QFile::encodeName(lockPath);
    const QString target = m_dir.filePath(QStringLiteral("target"));
    QVERIFY(writeBytes(target, record(QCoreApplication::applicationPid(), QStringLiteral("x"))));
    switch (kind) {
    case Fifo:
        QVERIFY(::mkfifo(name.constData(), 0644) == 0);
        break;
    case LinkToAFile:
        QVERIFY(QFile::link(target, lockPath));
        break;
    case DanglingLink:
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("made")), lockPath));
        break;
    case Huge: {
        // Sparse: a reader that reads it all costs gigabytes and seconds.
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(3) * 1024 * 1024 * 1024));
        break;
    }
    case Folder:
        QVERIFY(QDir().mkpath(lockPath));
        break;
    case NoRecord:
        QVERIFY(writeBytes(lockPath, "not a lock\n"));
        break;
    }
    const QByteArray targetBefore = bytesOf(target);

    // A blocking open of the FIFO would never return, and reading the 3 GB
    // file whole would take far longer than the lock's small record: the
    // alarm ends the test, as a failure, instead of hanging it.
    ::alarm(20);
    CFBDDiagramLock lock;
    const bool taken = lock.acquire(diagram());
    ::alarm(0);
    QVERIFY2(!taken && !lock.isHeld(), "what is no lock of ours is not taken");
    QVERIFY2(lock.refusal().contains(reason), qPrintable(lock.refusal()));
    QVERIFY2(lock.refusal().contains(QFileInfo(lockPath).fileName()), qPrintable(lock.refusal()));
    // Nothing there was changed or followed.
    QCOMPARE(bytesOf(target), targetBefore);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("made"))));
    QVERIFY(QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink());
    lock.release();
    QVERIFY(QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink());
}

void TestLockAndRecovery::lockIsTakenOverOnlyWhenItsProcessIsGone_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<bool>("takenOver");
    const QString here = QSysInfo::machineHostName();
    const qint64 ended = endedPid();
    const qint64 self = QCoreApplication::applicationPid();
    bool alive = false;
    const quint64 started = CFBDProcessRecord::startTimeOf(self, &alive);
    QVERIFY(ended > 0 && alive && started > 0);
    QTest::newRow("ended process") << record(ended, here) << true;
    QTest::newRow("earlier versions' lock of an ended process") << QByteArray::number(ended)
                    + "\nolder\n" + here.toUtf8() + "\n" << true;
    QTest::newRow("live process") << record(self, here, started) << false;
    // The id was taken by a later process: the lock's own is gone.
    QTest::newRow("id now of a later process") << record(self, here, started - 1) << true;
    // Nothing tells whether a process of another machine lives.
    QTest::newRow("ended process of another host")
            << record(ended, QStringLiteral("elsewhere.invalid")) << false;
}

void TestLockAndRecovery::lockIsTakenOverOnlyWhenItsProcessIsGone()
{
    QFETCH(QByteArray, held);
    QFETCH(bool, takenOver);
    const QString lockPath = CFBDDiagramLock::lockPathFor(diagram());
    QVERIFY(writeBytes(lockPath, held));
    CFBDDiagramLock lock;
    QCOMPARE(lock.acquire(diagram()), takenOver);
    QCOMPARE(lock.isHeld(), takenOver);
    CFBDProcessRecord now;
    QVERIFY(CFBDProcessRecord::parse(bytesOf(lockPath), &now));
    QCOMPARE(bytesOf(lockPath) == CFBDProcessRecord::current().toBytes(), takenOver);
    if (!takenOver) {
        QVERIFY2(lock.refusal().startsWith(QLatin1String("open for editing by")),
                 qPrintable(lock.refusal()));
        QCOMPARE(bytesOf(lockPath), held);
        return;
    }
    // Let go of, the lock file goes; a second taker in this process waits.
    CFBDDiagramLock second;
    QVERIFY(!second.acquire(diagram()));
    QVERIFY2(second.refusal().contains(QString::number(QCoreApplication::applicationPid())),
             qPrintable(second.refusal()));
    lock.release();
    QVERIFY(!QFileInfo::exists(lockPath));
    QVERIFY(second.acquire(diagram()));
}

void TestLockAndRecovery::lockOfAHostEndedBySigtermIsTakenOver()
{
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock"), diagram()});
    QVERIFY(host.waitForReadyRead(20000));
    QCOMPARE(host.readAll().trimmed(), QByteArray("locked"));
    CFBDDiagramLock lock;
    QVERIFY2(!lock.acquire(diagram()), "held by the live host");
    QVERIFY(::kill(pid_t(host.processId()), SIGTERM) == 0);
    QVERIFY(host.waitForFinished(20000));
    QCOMPARE(host.exitStatus(), QProcess::CrashExit);
    QVERIFY2(QFileInfo::exists(CFBDDiagramLock::lockPathFor(diagram())), "the lock outlives it");
    QVERIFY2(lock.acquire(diagram()) && lock.isHeld(), qPrintable(lock.refusal()));
}

void TestLockAndRecovery::temporaryFilesOfEndedProcessesAreRemoved()
{
    QProcess saver;
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--get-killed-while-saving"), diagram()});
    QVERIFY(saver.waitForFinished(20000));
    QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
    const QDir dir(m_dir.path());
    const auto temporaries = [&dir]() {
        return dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
    };
    QCOMPARE(temporaries().size(), 1);
    QVERIFY(CFBDSafeFile::isTemporaryName(temporaries().first()));
    QVERIFY(QFileInfo(dir.filePath(temporaries().first())).size() >= qint64(4) * 1024 * 1024);

    // Those a live process or another machine may still be writing stay.
    const QString tag = CFBDProcessRecord::hostTag(QSysInfo::machineHostName());
    const QStringList kept
            = {QStringLiteral(".plant.xml.%1-%2-0123abcd.tmp")
                       .arg(tag)
                       .arg(QCoreApplication::applicationPid()),
               QStringLiteral(".plant.xml.%1-%2-0123abcd.tmp")
                       .arg(CFBDProcessRecord::hostTag(QStringLiteral("elsewhere.invalid")))
                       .arg(endedPid()),
               QStringLiteral(".plant.xml.%1-%2-0123abcd.tmp").arg(tag).arg(::getppid()),
               QStringLiteral(".plant.xml.0123abcd.tmp")};
    for (const QString &name : kept)
        QVERIFY(writeBytes(dir.filePath(name), "x"));
    QCOMPARE(CFBDSafeFile::removeStaleTemporaries(dir.path()), 1);
    QStringList left = temporaries();
    QStringList expected = kept;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(QFileInfo::exists(diagram()));
}

void TestLockAndRecovery::recoveryCopyIsReadOnlyAsThisUsersCopyOfThisDiagram_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("its own") << "own"
                             << "";
    QTest::newRow("symbolic link") << "link"
                                   << "refused: a symbolic link";
    QTest::newRow("hard link") << "hard link"
                               << "refused: a file with 2 names (a hard link)";
    QTest::newRow("FIFO") << "fifo"
                          << "refused: a FIFO";
    QTest::newRow("another diagram's") << "other diagram"
                                       << "refused: it belongs to another diagram";
    QTest::newRow("another body's") << "other body"
                                    << "refused: it belongs to another body";
    QTest::newRow("another user's") << "other user"
                                    << "refused: it belongs to another user";
    QTest::newRow("a plain diagram") << "no record"
                                     << "refused: it does not say whose it is";
}

void TestLockAndRecovery::recoveryCopyIsReadOnlyAsThisUsersCopyOfThisDiagram()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    CFBDDiagram changed;
    QString error;
    QVERIFY2(CFBDDiagramStore::loadFile(diagram(), &changed, &error), qPrintable(error));
    const QString body = changed.pouName;
    QVERIFY(!body.isEmpty());
    changed.elements.first().name = QStringLiteral("Restored");
    const CFBDRecoveryCopy copy(diagram());
    const QString outside = m_dir.filePath(QStringLiteral("outside.xml"));
    const QByteArray fifo = QFile::encodeName(copy.path());
    if (kind == QLatin1String("other diagram")) {
        const QString other = m_dir.filePath(QStringLiteral("other.xml"));
        QVERIFY(CFBDRecoveryCopy(other).write(changed, body, &error));
        QVERIFY(QFile::rename(CFBDRecoveryCopy(other).path(), copy.path()));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    } else if (kind == QLatin1String("no record")) {
        QVERIFY(QFile::copy(fixture(QStringLiteral("feedback.xml")), copy.path()));
    } else {
        QVERIFY2(copy.write(changed, body, &error), qPrintable(error));
    }
    if (kind == QLatin1String("link") || kind == QLatin1String("hard link")) {
        // Elsewhere, a file that passes for the copy.
        QVERIFY(QFile::rename(copy.path(), outside));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(outside, copy.path()));
        else
            QVERIFY(::link(QFile::encodeName(outside).constData(), fifo.constData()) == 0);
    } else if (kind == QLatin1String("other user")) {
        QByteArray bytes = bytesOf(copy.path());
        const QByteArray user
                = "user=\"" + QUrl::toPercentEncoding(CFBDProcessRecord::current().user) + '"';
        QVERIFY(bytes.contains(user));
        QVERIFY(writeBytes(copy.path(), bytes.replace(user, "user=\"mallory\"")));
    }

    QVERIFY(copy.exists());
    CFBDDiagram read;
    const bool loaded = copy.read(
            kind == QLatin1String("other body") ? QStringLiteral("Other") : body, &read, &error);
    if (reason.isEmpty()) {
        QVERIFY2(loaded, qPrintable(error));
        QCOMPARE(read.elements.first().name, QStringLiteral("Restored"));
        // Still a file every reader of diagrams takes.
        QVERIFY2(CFBDDiagramStore::loadFile(copy.path(), &read, &error), qPrintable(error));
        return;
    }
    QVERIFY2(!loaded, "should be refused");
    QVERIFY2(error.startsWith(reason), qPrintable(error));

    // Set aside: the name moves, whatever it names stays as it was.
    const QByteArray outsideBefore = bytesOf(outside);
    const QString aside = copy.setAside();
    QVERIFY(!aside.isEmpty());
    QVERIFY(!copy.exists());
    QVERIFY(QFileInfo(aside).fileName().startsWith(QFileInfo(copy.path()).fileName()));
    QVERIFY(QFileInfo::exists(aside) || QFileInfo(aside).isSymLink());
    QCOMPARE(bytesOf(outside), outsideBefore);
}

void TestLockAndRecovery::recoveryCopyIsAsPrivateAsTheDiagram()
{
    CFBDDiagram changed;
    QString error;
    QVERIFY(CFBDDiagramStore::loadFile(diagram(), &changed, &error));
    const CFBDRecoveryCopy copy(diagram());
    for (const int mode : {0600, 0640}) {
        QVERIFY(::chmod(QFile::encodeName(diagram()).constData(), mode_t(mode)) == 0);
        QVERIFY2(copy.write(changed, changed.pouName, &error), qPrintable(error));
        struct stat st;
        QVERIFY(::lstat(QFile::encodeName(copy.path()).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), mode);
    }
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        return holdLockUntilEnded(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--get-killed-while-saving") == 0) {
        QCoreApplication app(argc, argv);
        return getKilledWhileSaving(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestLockAndRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lockandrecovery.moc"
