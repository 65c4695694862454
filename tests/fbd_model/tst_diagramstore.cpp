// The diagram store against names that leave its folder and disks that
// fight back: a save either replaces the whole file or leaves the old one
// byte for byte and says why, nothing is written through a link, and
// nothing but a regular file is read, without ever blocking.

#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "files/cfbdfilecalls.h"
#include "files/cfbdfilestamp.h"
#include "files/cfbdsafefile.h"
#include "tc6/cfbdtc6reader.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A diagram whose file is some tens of kilobytes: larger than the room a
// nearly full disk has left.
CFBDDiagram bigDiagram(const QString &name)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">"
                     "<fileHeader companyName=\"\" productName=\"test\" productVersion=\"1\""
                     " creationDateTime=\"2024-05-06T07:08:09\"/>"
                     "<contentHeader name=\"big\"><coordinateInfo>"
                     "<fbd><scaling x=\"1\" y=\"1\"/></fbd><ld><scaling x=\"1\" y=\"1\"/></ld>"
                     "<sfc><scaling x=\"1\" y=\"1\"/></sfc></coordinateInfo></contentHeader>"
                     "<types><dataTypes/><pous><pou name=\"Big\" pouType=\"program\"><body><FBD>";
    for (int i = 1; i <= 200; ++i)
        xml += QStringLiteral("<inVariable localId=\"%1\"><position x=\"40\" y=\"%2\"/>"
                              "<connectionPointOut/><expression>Sensor%1</expression>"
                              "</inVariable>")
                       .arg(i)
                       .arg(i * 40)
                       .toUtf8();
    xml += "</FBD></body></pou></pous></types><instances><configurations/></instances></project>";
    CFBDDiagram diagram;
    QString error;
    if (!CFBDTc6Reader::read(xml, &diagram, &error))
        qWarning("%s", qPrintable(error));
    diagram.name = name;
    return diagram;
}

struct Run
{
    int code;
    QString out;
};

Run fbdcheck(const QStringList &args)
{
#ifdef FBD_CHECK_PATH
    QProcess process;
    process.start(QStringLiteral(FBD_CHECK_PATH), args);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("fbdcheck did not finish within 20 s")};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
#else
    Q_UNUSED(args);
    return {-2, QString()};
#endif
}

// A small tmpfs of our own, so that a full disk is real and harms nothing
// else. Needs root.
class Tmpfs
{
public:
    Tmpfs(const QString &path, int kibibytes)
        : m_path(QFile::encodeName(path)),
          m_options(QByteArrayLiteral("size=") + QByteArray::number(kibibytes) + "k")
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("not root");
            return;
        }
        if (::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    m_options.constData())
            != 0) {
            m_why = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~Tmpfs()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs &) = delete;
    Tmpfs &operator=(const Tmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    bool makeReadOnly()
    {
        return ::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                       m_options.constData())
                == 0;
    }
    // Fills the file system but for about `room` bytes.
    bool fill(qint64 room)
    {
        const QByteArray filler = m_path + "/filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
        const bool full = errno == ENOSPC;
        struct stat st;
        const bool shrunk = ::fstat(fd, &st) == 0
                && (room == 0 || ::ftruncate(fd, qMax<qint64>(0, st.st_size - room)) == 0);
        ::close(fd);
        return full && shrunk;
    }

private:
    QByteArray m_path;
    QByteArray m_options;
    QString m_why;
    bool m_mounted = false;
};

enum Fault {
    FullDisk,
    DiskFillsDuringTheWrite,
    ReadOnlyFolder,
    FileWhereTheFolderShouldBe,
    FolderWhereTheFileShouldBe,
    DanglingLink,
    LiveLink,
    LinkSwappedInWhileOpen
};

// Where the writer's system calls are made to fail, or the folder changed
// under it.
enum Injected {
    WriteFails,
    WriteWritesNothing,
    FsyncFails,
    CloseFails,
    RenameFails,
    LinkSwappedInBeforeRename,
    FileReplacedBeforeRename,
    TemporaryReplacedBeforeRename
};

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Injected)

class TestDiagramStore : public QObject
{
    Q_OBJECT

private slots:
    void storeRefusesNamesThatLeaveItsFolder_data();
    void storeRefusesNamesThatLeaveItsFolder();
    void saveReplacesTheWholeFile();
    void diskFaults_data();
    void diskFaults();
    void failingCallsLeaveTheOldFileAndNoTemporary_data();
    void failingCallsLeaveTheOldFileAndNoTemporary();
    void newFileKeepsTheModeItStandsInFor();
    void readRefusesWhatIsNotARegularFile_data();
    void readRefusesWhatIsNotARegularFile();
    void readTakesWholeFilesUpToTheLimit();
    void fbdcheckRefusesAFifoWithoutBlocking();
    void aStampFollowsTheBytesNotTheTimes_data();
    void aStampFollowsTheBytesNotTheTimes();
};

void TestDiagramStore::storeRefusesNamesThatLeaveItsFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../outside";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot dot inside") << "a..b";
    QTest::newRow("slash") << "sub/inner";
    QTest::newRow("absolute") << "/tmp/outside";
    QTest::newRow("backslash") << "sub\\inner";
    QTest::newRow("hidden") << ".hidden";
    QTest::newRow("NUL") << QStringLiteral("out") + QChar(ushort(0)) + QStringLiteral("side");
    QTest::newRow("newline") << "two\nlines";
    QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(ushort(0xdc00));
    QTest::newRow("too long") << QString(300, QLatin1Char('n'));
}

void TestDiagramStore::storeRefusesNamesThatLeaveItsFolder()
{
    QFETCH(QString, name);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("diagrams/inner"));
    QVERIFY(QDir().mkpath(folder));
    // Files the name might reach, were it taken as a path.
    QVERIFY(QFile::copy(fixture(QStringLiteral("negated_pins.xml")),
                        root.filePath(QStringLiteral("diagrams/outside.xml"))));

    const CFBDDiagramStore store(folder);
    QVERIFY(!CFBDDiagramStore::checkName(name).isEmpty());
    QVERIFY(store.pathFor(name).isEmpty());
    QVERIFY(!store.contains(name));
    CFBDDiagram diagram;
    QString error;
    QVERIFY(!store.load(name, &diagram, &error));
    QVERIFY2(error.contains(QLatin1String("refused")), qPrintable(error));
    QVERIFY(diagram.elements.isEmpty());
    diagram.name = name;
    QVERIFY(!store.save(diagram, &error));
    const QStringList everything
            = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(everything, QStringList {QStringLiteral("diagrams")});
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestDiagramStore::saveReplacesTheWholeFile()
{
    QTemporaryDir dir;
    const CFBDDiagramStore store(dir.filePath(QStringLiteral("made/on/save")));
    const CFBDDiagram big = bigDiagram(QStringLiteral("plant"));
    QVERIFY(!big.elements.isEmpty());
    QString error;
    const mode_t oldMask = ::umask(022);
    const bool saved = store.save(big, &error);
    ::umask(oldMask);
    QVERIFY2(saved, qPrintable(error));
    const QString path = store.pathFor(QStringLiteral("plant"));
    QCOMPARE(modeOf(path), 0644);

    // A second name for the old file: a save that truncates and rewrites the
    // file in place shows through it.
    const QString held = dir.filePath(QStringLiteral("held.xml"));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(held).constData()) == 0);
    const QByteArray oldBytes = bytesOf(held);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);

    CFBDDiagram small;
    small.name = QStringLiteral("plant");
    QVERIFY2(store.save(small, &error), qPrintable(error));
    QVERIFY2(bytesOf(held) == oldBytes, "the old file was written over instead of replaced");
    QVERIFY2(bytesOf(path) != oldBytes, "the file was not replaced");
    // The replacement keeps the old file's permissions, not the umask's.
    QCOMPARE(modeOf(path), 0600);

    CFBDDiagram back;
    QVERIFY2(store.load(QStringLiteral("plant"), &back, &error), qPrintable(error));
    QVERIFY2(back.elements.isEmpty(), "the shorter diagram should replace, not overlay");
    QCOMPARE(store.names(), QStringList {QStringLiteral("plant")});
    // No temporary file is left beside it.
    QCOMPARE(QDir(store.folder()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("plant.xml")});
}

void TestDiagramStore::diskFaults_data()
{
    QTest::addColumn<Fault>("fault");
    // What the store tells the user, and what fbdcheck --resave prints.
    QTest::addColumn<QString>("storeMessage");
    QTest::addColumn<QString>("checkMessage");
    // Whether opening the diagram is refused too.
    QTest::addColumn<bool>("loadRefused");

    const QString noSpace = QStringLiteral("^Cannot save plant\\.xml: cannot write: No space left "
                                           "on device$");
    QTest::newRow("full disk") << FullDisk << noSpace << noSpace << false;
    QTest::newRow("disk fills during the write")
            << DiskFillsDuringTheWrite << noSpace << noSpace << false;
    // As root, permissions do not stop a write; a read-only mount does.
    const QString readOnly = QStringLiteral(
            "^Cannot save plant\\.xml: cannot write: (Read-only file system|Permission denied)$");
    QTest::newRow("read-only folder") << ReadOnlyFolder << readOnly << readOnly << false;
    QTest::newRow("file where the folder should be")
            << FileWhereTheFolderShouldBe << QStringLiteral("^Cannot make the diagram folder ")
            << QStringLiteral("^Cannot save plant\\.xml: cannot write: Not a directory$") << false;
    QTest::newRow("folder where the file should be")
            << FolderWhereTheFileShouldBe
            << QStringLiteral("^Diagram name refused: plant\\.xml is a folder, not a plain file")
            << QStringLiteral("^Cannot save plant\\.xml: refused: a folder, not a regular file$")
            << true;
    const QString linkRefused = QStringLiteral(
            "^Diagram name refused: plant\\.xml is a symbolic link, not a plain file");
    const QString linkRefusedByCheck = QStringLiteral(
            "^Cannot save plant\\.xml: refused: a symbolic link, not a regular file$");
    QTest::newRow("dangling link") << DanglingLink << linkRefused << linkRefusedByCheck << true;
    QTest::newRow("live link") << LiveLink << linkRefused << linkRefusedByCheck << true;
    QTest::newRow("link swapped in while open")
            << LinkSwappedInWhileOpen << linkRefused << linkRefusedByCheck << true;
}

void TestDiagramStore::diskFaults()
{
    QFETCH(Fault, fault);
    QFETCH(QString, storeMessage);
    QFETCH(QString, checkMessage);
    QFETCH(bool, loadRefused);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("diagrams"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString victim = outside + QStringLiteral("/victim.xml");
    QVERIFY(QFile::copy(fixture(QStringLiteral("feedback.xml")), victim));
    QVERIFY(QDir().mkpath(folder));
    const CFBDDiagramStore store(folder);
    const QString path = folder + QStringLiteral("/plant.xml");
    // What fbdcheck loads and writes: as big as what the store saves.
    const QString source = root.filePath(QStringLiteral("source.xml"));
    CFBDDiagram diagram = bigDiagram(QStringLiteral("plant"));
    QString error;
    QVERIFY2(CFBDDiagramStore::saveFile(source, diagram, &error), qPrintable(error));
    const auto putOldFile
            = [&]() { return QFile::copy(fixture(QStringLiteral("negated_pins.xml")), path); };

    std::unique_ptr<Tmpfs> tmpfs;
    if (fault == FullDisk || fault == DiskFillsDuringTheWrite
        || (fault == ReadOnlyFolder && ::geteuid() == 0)) {
        tmpfs.reset(new Tmpfs(folder, 256));
        if (!tmpfs->mounted())
            QSKIP(qPrintable(QStringLiteral("mounting a small tmpfs needs root (CI runs as "
                                            "root): %1")
                                     .arg(tmpfs->why())));
    }
    // The file whose bytes must come through unchanged.
    QString guarded = path;
    switch (fault) {
    case FullDisk:
    case DiskFillsDuringTheWrite:
        QVERIFY(putOldFile());
        QVERIFY(tmpfs->fill(fault == FullDisk ? 0 : 8192));
        break;
    case ReadOnlyFolder:
        QVERIFY(putOldFile());
        if (tmpfs)
            QVERIFY2(tmpfs->makeReadOnly(), std::strerror(errno));
        else
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        break;
    case FileWhereTheFolderShouldBe:
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::copy(fixture(QStringLiteral("negated_pins.xml")), folder));
        guarded = folder;
        break;
    case FolderWhereTheFileShouldBe:
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        guarded = QString();
        break;
    case DanglingLink:
        QVERIFY(QFile::link(outside + QStringLiteral("/made.xml"), path));
        guarded = QString();
        break;
    case LiveLink:
        QVERIFY(QFile::link(victim, path));
        guarded = victim;
        break;
    case LinkSwappedInWhileOpen:
        QVERIFY(putOldFile());
        QVERIFY2(store.load(QStringLiteral("plant"), &diagram, &error), qPrintable(error));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(victim, path));
        guarded = victim;
        break;
    }
    const QByteArray guardedBytes = guarded.isEmpty() ? QByteArray() : bytesOf(guarded);
    QVERIFY(guarded.isEmpty() || !guardedBytes.isEmpty());
    const QString linkTarget = QFileInfo(path).symLinkTarget();
    const auto listing = [&]() {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                      | QDir::System);
    };
    const QStringList before = listing();
    const auto unharmed = [&](const char *after) {
        if (!guarded.isEmpty() && bytesOf(guarded) != guardedBytes)
            return QStringLiteral("%1 changed after %2").arg(guarded, QLatin1String(after));
        if (QFileInfo(path).symLinkTarget() != linkTarget)
            return QStringLiteral("the link was replaced by %1").arg(QLatin1String(after));
        if (QFileInfo::exists(outside + QStringLiteral("/made.xml")))
            return QStringLiteral("%1 wrote through the link").arg(QLatin1String(after));
        if (listing() != before)
            return QStringLiteral("%1 left %2 behind")
                    .arg(QLatin1String(after), listing().join(QLatin1Char(' ')));
        return QString();
    };

    if (loadRefused) {
        // Seen as there, so that opening it is refused rather than starting
        // a new diagram a save would write through the link.
        QVERIFY2(store.contains(QStringLiteral("plant")), "the refused file should be seen");
        QVERIFY(!store.names().contains(QStringLiteral("plant")));
        CFBDDiagram loaded;
        QVERIFY(!store.load(QStringLiteral("plant"), &loaded, &error));
        QVERIFY2(QRegularExpression(storeMessage).match(error).hasMatch(), qPrintable(error));
    }

    QVERIFY2(!store.save(diagram, &error), "a failed save should say so");
    QVERIFY2(QRegularExpression(storeMessage).match(error).hasMatch(), qPrintable(error));
    QString harm = unharmed("the save");
    QVERIFY2(harm.isEmpty(), qPrintable(harm));

#ifdef FBD_CHECK_PATH
    const Run run = fbdcheck({source, QStringLiteral("--resave"), path});
    QVERIFY2(run.code == 1, qPrintable(QStringLiteral("exit %1: %2").arg(run.code).arg(run.out)));
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    QVERIFY2(lines.size() > 1 && lines.at(1).startsWith(path + QStringLiteral(": error: ")),
             qPrintable(run.out));
    const QString checkError = lines.at(1).mid(path.size() + 9);
    QVERIFY2(QRegularExpression(checkMessage).match(checkError).hasMatch(), qPrintable(run.out));
    harm = unharmed("fbdcheck");
    QVERIFY2(harm.isEmpty(), qPrintable(harm));
#else
    Q_UNUSED(checkMessage);
#endif
    if (fault == ReadOnlyFolder && !tmpfs)
        ::chmod(QFile::encodeName(folder).constData(), 0755);
}

void TestDiagramStore::failingCallsLeaveTheOldFileAndNoTemporary_data()
{
    QTest::addColumn<Injected>("injected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The system's own words for the code, after what failed.
    const auto says = [](const char *what, int code) {
        return QLatin1Char('^') + QLatin1String(what)
                + QRegularExpression::escape(qt_error_string(code)) + QLatin1Char('$');
    };
    QTest::newRow("write: EIO") << WriteFails << EIO << says("cannot write: ", EIO);
    QTest::newRow("write: ENOSPC") << WriteFails << ENOSPC << says("cannot write: ", ENOSPC);
    QTest::newRow("write puts nothing")
            << WriteWritesNothing << 0 << says("cannot write: ", ENOSPC);
    QTest::newRow("fsync: EIO") << FsyncFails << EIO << says("cannot write: ", EIO);
    QTest::newRow("fsync: ENOSPC") << FsyncFails << ENOSPC << says("cannot write: ", ENOSPC);
    QTest::newRow("close: EIO") << CloseFails << EIO << says("cannot write: ", EIO);
    QTest::newRow("rename: EIO") << RenameFails << EIO << says("cannot replace the file: ", EIO);
    QTest::newRow("rename: ENOSPC")
            << RenameFails << ENOSPC << says("cannot replace the file: ", ENOSPC);
    QTest::newRow("link swapped in before the rename")
            << LinkSwappedInBeforeRename << 0
            << QStringLiteral("^refused: a symbolic link, not a regular file$");
    QTest::newRow("file replaced before the rename")
            << FileReplacedBeforeRename << 0 << QStringLiteral("^refused: the file was replaced");
    QTest::newRow("temporary replaced before the rename")
            << TemporaryReplacedBeforeRename << 0
            << QStringLiteral("^cannot write: the temporary file was replaced");
}

void TestDiagramStore::failingCallsLeaveTheOldFileAndNoTemporary()
{
    QFETCH(Injected, injected);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plant.xml"));
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QVERIFY(QFile::copy(fixture(QStringLiteral("feedback.xml")), path));
    QVERIFY(QFile::copy(fixture(QStringLiteral("negated_pins.xml")), victim));
    const QByteArray before = bytesOf(path);
    const QByteArray victimBefore = bytesOf(victim);

    struct Restore
    {
        ~Restore() { CFBDFileCalls::reset(); }
    } restore;
    CFBDFileCalls &calls = CFBDFileCalls::active();
    const CFBDFileCalls plain = CFBDFileCalls::system();
    const auto failing = [code](int result) {
        errno = code;
        return result;
    };
    // What the writer must not leave behind: its temporary name, whatever
    // is at it by then.
    QString temporary;
    calls.beforeRename = [&](const QByteArray &) {
        const QStringList names = QDir(dir.path())
                                          .entryList({QStringLiteral(".plant.xml.*.tmp")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
        temporary = names.isEmpty() ? QString() : dir.filePath(names.first());
        if (injected == LinkSwappedInBeforeRename) {
            QFile::remove(path);
            QFile::link(victim, path);
        } else if (injected == FileReplacedBeforeRename) {
            // Made before the old one goes, so that it cannot take its inode.
            const QString other = dir.filePath(QStringLiteral("other"));
            QFile::copy(fixture(QStringLiteral("feedback.xml")), other);
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData());
        } else if (injected == TemporaryReplacedBeforeRename && !temporary.isEmpty()) {
            const QString other = dir.filePath(QStringLiteral("other"));
            QFile::link(victim, other);
            ::rename(QFile::encodeName(other).constData(),
                     QFile::encodeName(temporary).constData());
        }
    };
    switch (injected) {
    case WriteFails:
        calls.write = [&](int, const void *, size_t) { return ssize_t(failing(-1)); };
        break;
    case WriteWritesNothing:
        calls.write = [](int, const void *, size_t) { return ssize_t(0); };
        break;
    case FsyncFails:
        calls.fsync = [&](int) { return failing(-1); };
        break;
    case CloseFails:
        // Closed all the same, as the system does when close reports EIO.
        calls.close = [&](int fd) {
            plain.close(fd);
            return failing(-1);
        };
        break;
    case RenameFails:
        calls.rename = [&](const char *, const char *) { return failing(-1); };
        break;
    default:
        break;
    }

    QString error;
    QVERIFY2(!CFBDSafeFile::write(path, QByteArray("<new/>"), &error),
             "a failed write should say so");
    QVERIFY2(QRegularExpression(message).match(error).hasMatch(), qPrintable(error));
    if (injected != LinkSwappedInBeforeRename && injected != FileReplacedBeforeRename)
        QVERIFY2(bytesOf(path) == before, "the old file should be as it was");
    if (injected == LinkSwappedInBeforeRename)
        QVERIFY2(QFileInfo(path).isSymLink(), "the link is not ours to replace");
    QVERIFY2(bytesOf(victim) == victimBefore, "nothing is written through a link");
    const QStringList left = QDir(dir.path())
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                | QDir::NoDotAndDotDot);
    QVERIFY2(left.size() == 2, qPrintable(left.join(QLatin1Char(' '))));
    QVERIFY2(temporary.isEmpty() || !QFileInfo(temporary).exists(), qPrintable(temporary));
}

void TestDiagramStore::newFileKeepsTheModeItStandsInFor()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("private.xml"));
    QString error;
    QVERIFY2(CFBDSafeFile::write(path, "a", &error, 0600), qPrintable(error));
    QCOMPARE(modeOf(path), 0600);
    // The old file's mode wins over the umask's.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QVERIFY2(CFBDSafeFile::write(path, "b", &error), qPrintable(error));
    QCOMPARE(modeOf(path), 0640);
    QVERIFY2(CFBDSafeFile::write(path, "c", &error, 0600), qPrintable(error));
    QCOMPARE(modeOf(path), 0600);
}

void TestDiagramStore::readRefusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("link to a good diagram")
            << "link" << QStringLiteral("^refused: a symbolic link, not a regular file$");
    QTest::newRow("FIFO") << "fifo" << QStringLiteral("^refused: a FIFO, not a regular file$");
    QTest::newRow("folder") << "folder"
                            << QStringLiteral("^refused: a folder, not a regular file$");
    QTest::newRow("device") << "device"
                            << QStringLiteral("^refused: a device, not a regular file$");
    QTest::newRow("missing") << "missing"
                             << QStringLiteral("^cannot open: No such file or directory$");
    QTest::newRow("larger than the limit")
            << "large"
            << QStringLiteral("^refused: %1 bytes, more than the limit of %2 bytes$")
                       .arg(CFBDDiagramStore::largestFile + 1)
                       .arg(CFBDDiagramStore::largestFile);
}

void TestDiagramStore::readRefusesWhatIsNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("plant.xml"));
    const QByteArray name = QFile::encodeName(path);
    int writer = -1;
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(fixture(QStringLiteral("feedback.xml")), path));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        // Held open by us, so that a reader that takes the FIFO for a file
        // blocks in read() until we give up on it, rather than in open().
        writer = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    } else if (kind == QLatin1String("large")) {
        // Sparse: the size is what counts, and it is refused unread.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(CFBDDiagramStore::largestFile + 1));
    }

    CFBDDiagram diagram;
    QString error;
    auto loading = std::async(std::launch::async,
                              [&]() { return CFBDDiagramStore::loadFile(path, &diagram, &error); });
    const bool finished = loading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // The last writer gone, a blocked read ends.
    if (writer >= 0)
        ::close(writer);
    const bool loaded = loading.get();
    QVERIFY2(finished, "reading blocked");
    QVERIFY2(!loaded, "should be refused");
    QVERIFY2(QRegularExpression(message).match(error).hasMatch(), qPrintable(error));
    QVERIFY(diagram.elements.isEmpty());
}

void TestDiagramStore::readTakesWholeFilesUpToTheLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data"));
    QString error;
    for (const QByteArray &content :
         {QByteArray(), QByteArray("x"), QByteArray(70000, 'a') + QByteArray("end")}) {
        QVERIFY(CFBDSafeFile::write(path, content, &error));
        QByteArray read("left over");
        QVERIFY2(CFBDSafeFile::read(path, content.size(), &read, &error), qPrintable(error));
        QCOMPARE(read, content);
        if (content.isEmpty())
            continue;
        QVERIFY2(!CFBDSafeFile::read(path, content.size() - 1, &read, &error),
                 "one byte over the limit should be refused");
        QVERIFY2(error.contains(QLatin1String("more than the limit")), qPrintable(error));
        QCOMPARE(read, content);
    }
}

void TestDiagramStore::fbdcheckRefusesAFifoWithoutBlocking()
{
#ifndef FBD_CHECK_PATH
    QSKIP("fbdcheck is not built");
#endif
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("plant.xml"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const Run run = fbdcheck({fifo});
    QVERIFY2(run.code == 1, qPrintable(QStringLiteral("exit %1: %2").arg(run.code).arg(run.out)));
    QVERIFY2(run.out.contains(QLatin1String(": error: refused: a FIFO, not a regular file")),
             qPrintable(run.out));
}

void TestDiagramStore::aStampFollowsTheBytesNotTheTimes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("current");
    QTest::newRow("untouched") << "none" << true;
    QTest::newRow("touched, the same bytes") << "touch" << true;
    QTest::newRow("replaced by a copy of the same bytes") << "copy" << true;
    QTest::newRow("other bytes of the same size, the time put back") << "same size" << false;
    QTest::newRow("one byte more") << "longer" << false;
    QTest::newRow("removed") << "remove" << false;
}

void TestDiagramStore::aStampFollowsTheBytesNotTheTimes()
{
    QFETCH(QString, change);
    QFETCH(bool, current);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plant.xml"));
    CFBDDiagram diagram;
    QString error;
    QVERIFY(CFBDDiagramStore::loadFile(fixture(QStringLiteral("feedback.xml")), &diagram, &error));
    CFBDFileStamp written;
    QVERIFY2(CFBDDiagramStore::saveFile(path, diagram, &error, &written), qPrintable(error));
    CFBDFileStamp read;
    QVERIFY(CFBDDiagramStore::loadFile(path, &diagram, &error, &read));
    QVERIFY2(read == written && read == CFBDFileStamp::of(path),
             "the stamps of the bytes read, written and on disk agree");

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    struct stat before
    {
    };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
    auto rewrite = [&](const QByteArray &with) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(with), qint64(with.size()));
    };
    if (change == QLatin1String("touch")) {
        const timespec later[2] = {{before.st_atim.tv_sec + 5, 0}, {before.st_mtim.tv_sec + 5, 0}};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0) == 0);
    } else if (change == QLatin1String("copy")) {
        // A new file, so a new inode and new times.
        QVERIFY(QFile::remove(path));
        rewrite(bytes);
    } else if (change == QLatin1String("same size")) {
        bytes[bytes.indexOf("localId=\"") + 9]
                = bytes.at(bytes.indexOf("localId=\"") + 9) == '1' ? '2' : '1';
        rewrite(bytes);
        const timespec back[2] = {before.st_atim, before.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), back, 0) == 0);
    } else if (change == QLatin1String("longer")) {
        rewrite(bytes + ' ');
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    }
    QVERIFY2(read.isCurrent(path) == current,
             current ? "the file still holds the bytes read" : "the file changed");
}

QTEST_GUILESS_MAIN(TestDiagramStore)
#include "tst_diagramstore.moc"
