// No work is lost and no file is overwritten behind someone's back: every
// way of leaving a changed diagram (New, Open, closing, the host switching
// diagrams or deleting the editor, the process being killed), restoring
// what was kept, two editors on one folder, and a file changed on disk.

#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "files/cfbddiagramlock.h"
#include "files/cfbddiagramstore.h"
#include "files/cfbdfilecalls.h"
#include "files/cfbdprocessrecord.h"
#include "files/cfbdrecoverycopy.h"
#include "window/cfbddiagramsession.h"
#include "window/cfbdrecoverybar.h"
#include "windowfixture.h"

#include <QUndoStack>
#include <QtCore/qprocess.h>
#include <QtCore/qsysinfo.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qpushbutton.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// three_input_block.xml: Total, element 5, is what each test renames.
const qint64 total = 5;
const char *const changed = "Sum";

enum Leave {
    NewDiagram,
    OpenDiagram,
    CloseWindow,
    HostSwitches,
    HostDeletes,
    ProcessKilled,
    ProcessTerminated
};

// How a save answered in a question fails.
enum SaveFault { RenameFails, FsyncFails, NoEditPermission };

// The name element 5 has in the diagram file at path; empty when unreadable.
QString totalIn(const QString &path)
{
    CFBDDiagram diagram;
    QString error;
    if (!CFBDDiagramStore::loadFile(path, &diagram, &error) || !diagram.element(total))
        return QString();
    return diagram.element(total)->name;
}

CFBDDiagramEditor *editorOf(const CFBDMainWindow *window)
{
    return window->findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
}

// The editor in a process of its own, which changes the diagram, waits for
// the recovery copy to be written and is then killed by the signal.
int changeAndGetKilled(int argc, char **argv, int signal)
{
    QApplication app(argc, argv);
    CFBDMainWindow window;
    window.slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    window.slotSetEditPermission(true);
    window.findChild<QTimer *>(QStringLiteral("recoveryTimer"))->setInterval(20);
    if (!editorOf(&window)->renameElement(total, QLatin1String(changed)))
        return 3;
    QTimer::singleShot(400, [signal] { ::kill(::getpid(), signal); });
    return app.exec();
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(SaveFault)
Q_DECLARE_METATYPE(CFBDQuestions::Answer)

class TestFBDSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unsavedChangesAreNeverDropped_data();
    void unsavedChangesAreNeverDropped();
    void keptChangesAreOfferedOnTheNextOpening_data();
    void keptChangesAreOfferedOnTheNextOpening();
    void modifiedDiagramIsMarked();
    void secondEditorOpensReadOnlyAndSaysWhoHoldsIt();
    void fileChangedOnDiskIsNotOverwrittenUnasked_data();
    void fileChangedOnDiskIsNotOverwrittenUnasked();
    void fifoSwappedInNeitherStallsNorIsWritten();
    void saveAsKeepsToTheFolderAndItsNameRules();
    void openWithoutPermissionIsReadOnly();
    void failedSaveInAQuestionStaysWithTheChanges_data();
    void failedSaveInAQuestionStaysWithTheChanges();
    void lockFileThatIsNoLockLeavesTheDiagramReadOnlyAndSaysWhy();
    void offeredCopyWaitsWhileTheDiagramIsLookedAt();
    void refusedRecoveryCopyIsSetAsideNotOffered();
    void openingADiagramRemovesTemporariesOfKilledSaves();

private:
    QString file(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    CFBDMainWindow *openChanged();

    QTemporaryDir m_root;
    QString m_folder;
    Answers m_answers;
    CFBDMainWindow *m_window = nullptr;
};

void TestFBDSafety::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("diagrams"));
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_folder));
}

void TestFBDSafety::init()
{
    QDir(m_folder).removeRecursively();
    QVERIFY(copyFixtures(m_folder, {"three_input_block", "feedback"}));
    m_answers = Answers();
}

void TestFBDSafety::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

CFBDMainWindow *TestFBDSafety::openChanged()
{
    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    if (!editorOf(m_window)->renameElement(total, QLatin1String(changed)))
        qWarning("the change was refused");
    return m_window;
}

void TestFBDSafety::unsavedChangesAreNeverDropped_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<CFBDQuestions::Answer>("answer");
    // Where the change is afterwards.
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("inRecovery");
    QTest::addColumn<bool>("stillOpen");
    const struct
    {
        const char *name;
        Leave leave;
    } asking[] = {{"new", NewDiagram}, {"open", OpenDiagram}, {"close", CloseWindow}};
    for (const auto &path : asking) {
        QTest::addRow("%s, cancel", path.name)
                << path.leave << CFBDQuestions::Cancel << false << false << true;
        QTest::addRow("%s, discard", path.name)
                << path.leave << CFBDQuestions::Discard << false << false << false;
        QTest::addRow("%s, save", path.name)
                << path.leave << CFBDQuestions::Save << true << false << false;
    }
    // The host's paths cannot ask: the change is kept aside.
    QTest::newRow("slotInit elsewhere")
            << HostSwitches << CFBDQuestions::Cancel << false << true << false;
    QTest::newRow("widget deleted")
            << HostDeletes << CFBDQuestions::Cancel << false << true << false;
    QTest::newRow("process killed")
            << ProcessKilled << CFBDQuestions::Cancel << false << true << false;
    QTest::newRow("process terminated")
            << ProcessTerminated << CFBDQuestions::Cancel << false << true << false;
}

void TestFBDSafety::unsavedChangesAreNeverDropped()
{
    QFETCH(Leave, leave);
    QFETCH(CFBDQuestions::Answer, answer);
    QFETCH(bool, inFile);
    QFETCH(bool, inRecovery);
    QFETCH(bool, stillOpen);
    const QString path = file(QStringLiteral("three_input_block.xml"));
    m_answers.answer = answer;
    m_answers.text = QStringLiteral("fresh");
    m_answers.item = QStringLiteral("feedback");

    if (leave == ProcessKilled || leave == ProcessTerminated) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--change-and-get-killed"),
                     leave == ProcessKilled ? QStringLiteral("KILL") : QStringLiteral("TERM")});
        QVERIFY2(child.waitForFinished(20000), "the editor process should end");
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Its lock outlived it; the next editor takes it over.
        QVERIFY(QFileInfo::exists(CFBDDiagramLock::lockPathFor(path)));
        m_window = showWindow(&m_answers);
        m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
        m_window->slotSetEditPermission(true);
        QVERIFY2(editorOf(m_window)->isReadWrite(), qPrintable(statusOf(m_window)));
    } else {
        openChanged();
        switch (leave) {
        case NewDiagram:
            m_window->findChild<QAction *>(QStringLiteral("actionNew"))->trigger();
            break;
        case OpenDiagram:
            m_window->findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
            break;
        case CloseWindow:
            QCOMPARE(m_window->close(), !stillOpen);
            break;
        case HostSwitches:
            m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("feedback"));
            QCOMPARE(editorOf(m_window)->diagram().name, QStringLiteral("feedback"));
            break;
        case HostDeletes:
            delete m_window;
            m_window = nullptr;
            break;
        case ProcessKilled:
        case ProcessTerminated:
            break;
        }
        const bool asks = leave == NewDiagram || leave == OpenDiagram || leave == CloseWindow;
        QVERIFY2(asks == !m_answers.asked.isEmpty()
                         && (!asks || m_answers.asked.first().contains(QLatin1String("unsaved"))),
                 qPrintable(m_answers.asked.join(QLatin1Char('|'))));
    }

    QCOMPARE(totalIn(path) == QLatin1String(changed), inFile);
    const CFBDRecoveryCopy copy(path);
    QCOMPARE(copy.exists(), inRecovery);
    if (inRecovery)
        QCOMPARE(totalIn(copy.path()), QLatin1String(changed));
    if (m_window && leave != CloseWindow) {
        const CFBDDiagram &open = editorOf(m_window)->diagram();
        const bool changeOpen
                = open.element(total) && open.element(total)->name == QLatin1String(changed);
        QCOMPARE(changeOpen, stillOpen);
    }
    // Kept aside, never shown as a diagram of the folder.
    QCOMPARE(CFBDDiagramStore(m_folder).names(),
             QStringList({QStringLiteral("feedback"), QStringLiteral("three_input_block")}));
}

void TestFBDSafety::keptChangesAreOfferedOnTheNextOpening_data()
{
    QTest::addColumn<CFBDQuestions::Answer>("answer");
    QTest::newRow("restore") << CFBDQuestions::Restore;
    QTest::newRow("discard") << CFBDQuestions::Discard;
    QTest::newRow("not now") << CFBDQuestions::Cancel;
}

void TestFBDSafety::keptChangesAreOfferedOnTheNextOpening()
{
    QFETCH(CFBDQuestions::Answer, answer);
    const QString path = file(QStringLiteral("three_input_block.xml"));
    openChanged();
    delete m_window;
    m_window = nullptr;
    QVERIFY(CFBDRecoveryCopy(path).exists());

    m_answers.answer = answer;
    m_window = showWindow(&m_answers);
    // The host's call returns without a question: the offer waits in a bar.
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QVERIFY2(m_answers.asked.isEmpty(), qPrintable(m_answers.asked.join(QLatin1Char('|'))));
    const CFBDRecoveryBar *bar = m_window->findChild<CFBDRecoveryBar *>();
    QVERIFY2(bar && bar->isVisible(), "the offer should be shown");
    QVERIFY(bar->text().contains(QLatin1String("unsaved changes")));
    CFBDDiagramEditor *editor = editorOf(m_window);
    QCOMPARE(editor->diagram().element(total)->name, QStringLiteral("Total"));

    const char *const button = answer == CFBDQuestions::Restore ? "recoveryRestore"
            : answer == CFBDQuestions::Discard                  ? "recoveryDiscard"
                                                                : nullptr;
    if (button)
        QTest::mouseClick(bar->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    const bool restored = answer == CFBDQuestions::Restore;
    QCOMPARE(bar->isVisible(), button == nullptr);
    QCOMPARE(editor->diagram().element(total)->name, QLatin1String(restored ? changed : "Total"));
    QCOMPARE(CFBDRecoveryCopy(path).exists(), answer != CFBDQuestions::Discard);
    QCOMPARE(headingOf(m_window).endsWith(QLatin1Char('*')), restored);
    if (!restored)
        return;
    // Restored as a change on top of the file: undoable, and saved as any.
    m_window->slotSetEditPermission(true);
    QVERIFY(editor->undo());
    QCOMPARE(editor->diagram().element(total)->name, QStringLiteral("Total"));
    QVERIFY(editor->redo());
    m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    QCOMPARE(totalIn(path), QLatin1String(changed));
    QVERIFY2(!CFBDRecoveryCopy(path).exists(), "saved changes need no recovery copy");
}

void TestFBDSafety::modifiedDiagramIsMarked()
{
    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    QCOMPARE(headingOf(m_window), QStringLiteral("three_input_block"));
    CFBDDiagramEditor *editor = editorOf(m_window);
    QVERIFY(editor->renameElement(total, QLatin1String(changed)));
    QCOMPARE(headingOf(m_window), QStringLiteral("three_input_block*"));
    QVERIFY(editor->undo());
    QCOMPARE(headingOf(m_window), QStringLiteral("three_input_block"));
    QVERIFY(editor->redo());
    QTest::keySequence(viewOf(m_window)->viewport(), QKeySequence::Save);
    QCOMPARE(headingOf(m_window), QStringLiteral("three_input_block"));
}

void TestFBDSafety::secondEditorOpensReadOnlyAndSaysWhoHoldsIt()
{
    const QString path = file(QStringLiteral("three_input_block.xml"));
    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    QVERIFY(editorOf(m_window)->isReadWrite());
    QVERIFY(QFileInfo::exists(CFBDDiagramLock::lockPathFor(path)));
    QVERIFY2(!QDir(m_folder)
                      .entryList(QDir::Files)
                      .contains(QStringLiteral(".three_input_block.xml.lock")),
             "the lock is hidden");

    // The first editor's unsaved work is in its recovery copy by now.
    m_window->findChild<QTimer *>(QStringLiteral("recoveryTimer"))->setInterval(10);
    QVERIFY(editorOf(m_window)->renameElement(total, QLatin1String(changed)));
    QTRY_VERIFY(CFBDRecoveryCopy(path).exists());

    Answers secondAnswers;
    secondAnswers.answer = CFBDQuestions::Discard;
    std::unique_ptr<CFBDMainWindow> second(showWindow(&secondAnswers));
    second->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QVERIFY2(secondAnswers.asked.isEmpty(), "another editor's live work is not offered");
    QVERIFY(CFBDRecoveryCopy(path).exists());
    second->slotSetEditPermission(true);
    QVERIFY2(!editorOf(second.get())->isReadWrite(), "the second editor may only look");
    QVERIFY(!second->findChild<QAction *>(QStringLiteral("actionSave"))->isEnabled());
    const QString said = statusOf(second.get());
    QVERIFY2(said.contains(QLatin1String("Read-only")) && said.contains(QSysInfo::machineHostName())
                     && said.contains(QString::number(QCoreApplication::applicationPid())),
             qPrintable(said));
    // Looking stays possible.
    QVERIFY(second->findChild<QAction *>(QStringLiteral("actionCopy"))->isEnabled());

    // Once the first lets go, the second may edit.
    m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    delete m_window;
    m_window = nullptr;
    second->slotSetEditPermission(true);
    QVERIFY(editorOf(second.get())->isReadWrite());
    QVERIFY(editorOf(second.get())->renameElement(total, QLatin1String(changed)));
}

void TestFBDSafety::fileChangedOnDiskIsNotOverwrittenUnasked_data()
{
    QTest::addColumn<CFBDQuestions::Answer>("answer");
    QTest::addColumn<QString>("inFile");
    QTest::addColumn<QString>("inCopy");
    QTest::addColumn<QString>("open");
    QTest::newRow("cancel") << CFBDQuestions::Cancel << "Outside"
                            << "" << changed;
    QTest::newRow("overwrite") << CFBDQuestions::Overwrite << changed << "" << changed;
    QTest::newRow("reload") << CFBDQuestions::Reload << "Outside"
                            << ""
                            << "Outside";
    QTest::newRow("save as") << CFBDQuestions::SaveAs << "Outside" << changed << changed;
}

void TestFBDSafety::fileChangedOnDiskIsNotOverwrittenUnasked()
{
    QFETCH(CFBDQuestions::Answer, answer);
    QFETCH(QString, inFile);
    QFETCH(QString, inCopy);
    QFETCH(QString, open);
    const QString path = file(QStringLiteral("three_input_block.xml"));
    m_answers.answer = answer;
    m_answers.text = QStringLiteral("mine");
    openChanged();
    // Another tool writes the file meanwhile.
    CFBDDiagram outside;
    QString error;
    QVERIFY(CFBDDiagramStore::loadFile(path, &outside, &error));
    outside.elements[total].name = QStringLiteral("Outside");
    QVERIFY(CFBDDiagramStore::saveFile(path, outside, &error));

    m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    QVERIFY2(m_answers.asked.value(0).contains(QLatin1String("changed on disk")),
             qPrintable(m_answers.asked.join(QLatin1Char('|'))));
    QCOMPARE(totalIn(path), inFile);
    QCOMPARE(totalIn(file(QStringLiteral("mine.xml"))), inCopy);
    QCOMPARE(editorOf(m_window)->diagram().element(total)->name, open);

    // Once saved or reloaded, what is on disk is what was read: no question.
    if (answer != CFBDQuestions::Cancel) {
        m_answers.asked.clear();
        QVERIFY(editorOf(m_window)->renameElement(total, QStringLiteral("Again")));
        m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
        QVERIFY2(m_answers.asked.isEmpty(), qPrintable(m_answers.asked.join(QLatin1Char('|'))));
    }
}

void TestFBDSafety::fifoSwappedInNeitherStallsNorIsWritten()
{
    // Another process puts a FIFO where the open diagram's file was: the
    // save must neither block on it nor claim to have written.
    openChanged();
    const QString path = file(QStringLiteral("three_input_block.xml"));
    QVERIFY(QFile::remove(path));
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        QSKIP("cannot make a FIFO here");
    m_answers.answer = CFBDQuestions::Overwrite;
    m_window->findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
    QVERIFY2(m_answers.asked.value(0).contains(QLatin1String("changed on disk")),
             qPrintable(m_answers.asked.join(QLatin1Char('\n'))));
    QVERIFY(!editorOf(m_window)->undoStack()->isClean());
    QVERIFY2(statusOf(m_window).contains(QLatin1String("FIFO")), qPrintable(statusOf(m_window)));
    QVERIFY(QFileInfo(path).isFile() == false);
}

void TestFBDSafety::saveAsKeepsToTheFolderAndItsNameRules()
{
    openChanged();
    const QStringList rootBefore = QDir(m_root.path()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const char *bad : {"../outside", "/tmp/elsewhere", ".hidden", ""}) {
        m_answers.text = QLatin1String(bad);
        m_window->findChild<QAction *>(QStringLiteral("actionSaveAs"))->trigger();
        QVERIFY2(statusOf(m_window).contains(QLatin1String("Not saved")),
                 qPrintable(statusOf(m_window)));
    }
    QCOMPARE(QDir(m_root.path()).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
    QVERIFY(!editorOf(m_window)->undoStack()->isClean());

    // A name in use is replaced only when the user says so.
    m_answers.text = QStringLiteral("feedback");
    m_answers.answer = CFBDQuestions::Cancel;
    m_window->findChild<QAction *>(QStringLiteral("actionSaveAs"))->trigger();
    QVERIFY(totalIn(file(QStringLiteral("feedback.xml"))) != QLatin1String(changed));

    m_answers.text = QStringLiteral("copy");
    m_window->findChild<QAction *>(QStringLiteral("actionSaveAs"))->trigger();
    QCOMPARE(totalIn(file(QStringLiteral("copy.xml"))), QLatin1String(changed));
    QCOMPARE(totalIn(file(QStringLiteral("three_input_block.xml"))), QStringLiteral("Total"));
    QCOMPARE(headingOf(m_window), QStringLiteral("copy"));
    // The lock moves with the diagram.
    QVERIFY(QFileInfo::exists(CFBDDiagramLock::lockPathFor(file(QStringLiteral("copy.xml")))));
    QVERIFY(!QFileInfo::exists(
            CFBDDiagramLock::lockPathFor(file(QStringLiteral("three_input_block.xml")))));
}

void TestFBDSafety::openWithoutPermissionIsReadOnly()
{
    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QAction *open = m_window->findChild<QAction *>(QStringLiteral("actionOpen"));
    QVERIFY(open->isEnabled());
    m_answers.item = QStringLiteral("feedback");
    QTest::keySequence(viewOf(m_window)->viewport(), QKeySequence::Open);
    QCOMPARE(editorOf(m_window)->diagram().name, QStringLiteral("feedback"));
    QVERIFY(!editorOf(m_window)->isReadWrite());
    QVERIFY2(statusOf(m_window).contains(QLatin1String("read-only")),
             qPrintable(statusOf(m_window)));
    // A viewer holds no lock.
    QVERIFY(!QFileInfo::exists(CFBDDiagramLock::lockPathFor(file(QStringLiteral("feedback.xml")))));
}

void TestFBDSafety::failedSaveInAQuestionStaysWithTheChanges_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<QString>("why");
    const QString eio = qt_error_string(EIO);
    const QString enospc = qt_error_string(ENOSPC);
    for (const auto &leave :
         {std::make_pair("new", NewDiagram), std::make_pair("open", OpenDiagram),
          std::make_pair("close", CloseWindow)}) {
        QTest::addRow("%s, rename fails", leave.first) << leave.second << RenameFails << eio;
        QTest::addRow("%s, disk full", leave.first) << leave.second << FsyncFails << enospc;
    }
    // Opening needs no permission; saving does.
    QTest::newRow("open, no edit permission")
            << OpenDiagram << NoEditPermission << QStringLiteral("no edit permission");
}

void TestFBDSafety::failedSaveInAQuestionStaysWithTheChanges()
{
    QFETCH(Leave, leave);
    QFETCH(SaveFault, fault);
    QFETCH(QString, why);
    const QString path = file(QStringLiteral("three_input_block.xml"));
    const QString fileBefore = totalIn(path);
    m_answers.answer = CFBDQuestions::Save;
    m_answers.text = QStringLiteral("fresh");
    m_answers.item = QStringLiteral("feedback");
    openChanged();
    struct Restore
    {
        ~Restore() { CFBDFileCalls::reset(); }
    } restore;
    CFBDFileCalls &calls = CFBDFileCalls::active();
    switch (fault) {
    case RenameFails:
        calls.rename = [](const char *, const char *) {
            errno = EIO;
            return -1;
        };
        break;
    case FsyncFails:
        calls.fsync = [](int) {
            errno = ENOSPC;
            return -1;
        };
        break;
    case NoEditPermission:
        m_window->slotSetEditPermission(false);
        break;
    }

    switch (leave) {
    case NewDiagram:
        QTest::keySequence(viewOf(m_window)->viewport(), QKeySequence::New);
        break;
    case OpenDiagram:
        QTest::keySequence(viewOf(m_window)->viewport(), QKeySequence::Open);
        break;
    default:
        QVERIFY2(!m_window->close(), "the window should stay");
        break;
    }
    QVERIFY2(m_answers.asked.value(0).contains(QLatin1String("unsaved")),
             qPrintable(m_answers.asked.join(QLatin1Char('|'))));
    // Nothing after the question was asked: no name, no diagram to pick.
    QCOMPARE(m_answers.asked.size(), 1);
    QVERIFY(m_window->isVisible());
    CFBDDiagramEditor *editor = editorOf(m_window);
    QCOMPARE(editor->diagram().name, QStringLiteral("three_input_block"));
    QCOMPARE(editor->diagram().element(total)->name, QLatin1String(changed));
    QVERIFY(!editor->undoStack()->isClean());
    QCOMPARE(headingOf(m_window), QStringLiteral("three_input_block*"));
    QCOMPARE(totalIn(path), fileBefore);
    const QString said = statusOf(m_window);
    QVERIFY2(said.contains(QLatin1String("stays open with its unsaved changes"))
                     && said.contains(why),
             qPrintable(said));
}

void TestFBDSafety::lockFileThatIsNoLockLeavesTheDiagramReadOnlyAndSaysWhy()
{
    const QString path = file(QStringLiteral("three_input_block.xml"));
    const QString lock = CFBDDiagramLock::lockPathFor(path);
    if (::mkfifo(QFile::encodeName(lock).constData(), 0644) != 0)
        QSKIP("cannot make a FIFO here");
    m_window = showWindow(&m_answers);
    // A blocking open of the FIFO would hold the host's call for ever.
    ::alarm(20);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    ::alarm(0);
    QVERIFY(!editorOf(m_window)->isReadWrite());
    const QString said = statusOf(m_window);
    QVERIFY2(said.contains(QLatin1String("Read-only")) && said.contains(QLatin1String("FIFO")),
             qPrintable(said));
    QVERIFY(QFileInfo(lock).exists());
}

void TestFBDSafety::offeredCopyWaitsWhileTheDiagramIsLookedAt()
{
    const QString path = file(QStringLiteral("three_input_block.xml"));
    openChanged();
    delete m_window;
    m_window = nullptr;

    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    m_window->slotSetEditPermission(true);
    CFBDRecoveryBar *bar = m_window->findChild<CFBDRecoveryBar *>();
    QVERIFY(bar->isVisible());
    QTest::mouseClick(bar->findChild<QPushButton *>(QStringLiteral("recoveryShowDifferences")),
                      Qt::LeftButton);
    const QString differences
            = bar->findChild<QLabel *>(QStringLiteral("recoveryDifferences"))->text();
    QVERIFY2(differences == QLatin1String("1 element(s) changed"), qPrintable(differences));
    QVERIFY2(m_answers.asked.isEmpty(), "shown in the bar, not asked");

    // A change made before answering would overwrite the copy: it goes aside.
    QVERIFY(editorOf(m_window)->renameElement(total, QStringLiteral("Newer")));
    QVERIFY(!bar->isVisible());
    QVERIFY2(statusOf(m_window).contains(QLatin1String("kept aside")),
             qPrintable(statusOf(m_window)));
    const QStringList aside = QDir(m_folder).entryList({QStringLiteral(".*.aside-*")},
                                                       QDir::Files | QDir::Hidden);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(totalIn(m_folder + QLatin1Char('/') + aside.first()), QLatin1String(changed));
    QVERIFY(!CFBDRecoveryCopy(path).exists());
}

void TestFBDSafety::refusedRecoveryCopyIsSetAsideNotOffered()
{
    const QString path = file(QStringLiteral("three_input_block.xml"));
    openChanged();
    delete m_window;
    m_window = nullptr;
    // The copy's only name outside, and a hard link to it at the copy's.
    const CFBDRecoveryCopy copy(path);
    const QString outside = m_root.filePath(QStringLiteral("outside.xml"));
    QVERIFY(QFile::rename(copy.path(), outside));
    QVERIFY(::link(QFile::encodeName(outside).constData(),
                   QFile::encodeName(copy.path()).constData())
            == 0);

    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QVERIFY(!m_window->findChild<CFBDRecoveryBar *>()->isVisible());
    QVERIFY(m_answers.asked.isEmpty());
    const QString said = statusOf(m_window);
    QVERIFY2(said.contains(QLatin1String("hard link"))
                     && said.contains(QLatin1String("kept aside")),
             qPrintable(said));
    QVERIFY(!copy.exists());
    QCOMPARE(editorOf(m_window)->diagram().element(total)->name, QStringLiteral("Total"));
    QCOMPARE(totalIn(outside), QLatin1String(changed));
}

void TestFBDSafety::openingADiagramRemovesTemporariesOfKilledSaves()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString tag = CFBDProcessRecord::hostTag(QSysInfo::machineHostName());
    const QString stale
            = file(QStringLiteral(".feedback.xml.%1-%2-00c0ffee.tmp").arg(tag).arg(pid));
    QFile made(stale);
    QVERIFY(made.open(QIODevice::WriteOnly) && made.write(QByteArray(1 << 20, 'x')) == 1 << 20);
    made.close();
    m_window = showWindow(&m_answers);
    m_window->slotInit(QStringLiteral("Plant"), QStringLiteral("three_input_block"));
    QVERIFY2(!QFileInfo::exists(stale), "left by a process that is gone");
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--change-and-get-killed") == 0)
        return changeAndGetKilled(argc, argv, qstrcmp(argv[2], "TERM") == 0 ? SIGTERM : SIGKILL);
    QApplication app(argc, argv);
    TestFBDSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fbdsafety.moc"
