// File > Export as Structured Text: the open diagram's project written as
// ST, or refused by name in the status bar without writing anything.

#include "windowfixture.h"

#include <QtCore/qfile.h>

class TestStExportUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theOpenDiagramIsWrittenAsStructuredText();
    void aDiagramWithAJumpIsRefusedByNameAndNothingIsWritten();

private:
    QString exportDiagram(const char *fixture, QString *status);

    QTemporaryDir m_root;
    QString m_folder;
};

void TestStExportUi::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("diagrams"));
    qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_folder));
}

// Opens the fixture, exports it, and gives back the file's text (empty when
// none was written) and the status bar's message.
QString TestStExportUi::exportDiagram(const char *fixture, QString *status)
{
    if (!copyFixtures(m_folder, {fixture}))
        return QStringLiteral("fixture not copied");
    Answers answers;
    std::unique_ptr<CFBDMainWindow> window(showWindow(&answers));
    auto *questions = window->findChild<CFBDQuestions *>(QStringLiteral("questions"));
    const QString target = m_root.filePath(QStringLiteral("out.st"));
    QFile::remove(target);
    questions->askExportFile = [target](const QString &, const QString &, const QString &) {
        return QString(target);
    };
    auto *action = window->findChild<QAction *>(QStringLiteral("actionExportStructuredText"));
    if (!action || action->isEnabled())
        return QStringLiteral("the action is missing or enabled without a diagram");
    window->slotInit(QStringLiteral("Plant"), QString::fromLatin1(fixture));
    QCoreApplication::processEvents();
    action->trigger();
    *status = statusOf(window.get());
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestStExportUi::theOpenDiagramIsWrittenAsStructuredText()
{
    QString status;
    const QString text = exportDiagram("engine_timer", &status);
    QVERIFY2(text.startsWith(QLatin1String("PROGRAM Main\n"))
                     && text.contains(QLatin1String("T1(IN := Start, PT := Preset);")),
             qPrintable(text));
    QVERIFY2(status.contains(QLatin1String("Exported")), qPrintable(status));
}

void TestStExportUi::aDiagramWithAJumpIsRefusedByNameAndNothingIsWritten()
{
    QString status;
    const QString text = exportDiagram("all_elements", &status);
    QVERIFY2(text.isEmpty(), qPrintable(text));
    QVERIFY2(status.contains(QLatin1String("cannot be exported: jump")), qPrintable(status));
}

QTEST_MAIN(TestStExportUi)
#include "tst_stexportui.moc"
