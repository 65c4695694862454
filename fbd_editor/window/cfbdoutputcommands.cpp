#include "window/cfbdoutputcommands.h"

#include "canvas/cfbddiagramexporter.h"
#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "export/cfbdstwriter.h"
#include "window/cfbdactionset.h"
#include "window/cfbdquestions.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qsavefile.h>
#include <QtWidgets/qaction.h>

CFBDOutputCommands::CFBDOutputCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                                       CFBDQuestions *questions, CFBDActionSet *actions,
                                       QObject *parent)
    : QObject(parent), m_editor(editor), m_scene(scene), m_questions(questions)
{
    connect(actions->action(CFBDActionSet::Id::Export), &QAction::triggered, this,
            &CFBDOutputCommands::exportPicture);
    connect(actions->action(CFBDActionSet::Id::ExportStructuredText), &QAction::triggered, this,
            &CFBDOutputCommands::exportStructuredText);
    connect(actions->action(CFBDActionSet::Id::Print), &QAction::triggered, this,
            &CFBDOutputCommands::printDiagram);
}

void CFBDOutputCommands::exportPicture()
{
    if (!m_scene->hasSheet())
        return;
    const CFBDDiagram &diagram = m_editor->diagram();
    const QDir folder(m_exportFolder.isEmpty() ? QDir::homePath() : m_exportFolder);
    const QString file
            = m_questions->askExportFile(tr("Export Diagram"), CFBDDiagramExporter::fileFilter(),
                                         folder.filePath(diagram.name + QStringLiteral(".png")));
    if (file.isEmpty())
        return;
    QString error;
    if (!CFBDDiagramExporter::write(diagram, file, &error)) {
        emit message(tr("Not exported to %1: %2").arg(QDir::toNativeSeparators(file), error));
        return;
    }
    m_exportFolder = QFileInfo(file).absolutePath();
    emit message(tr("Exported %1 to %2").arg(diagram.name, QDir::toNativeSeparators(file)));
}

void CFBDOutputCommands::exportStructuredText()
{
    if (!m_scene->hasSheet())
        return;
    const CFBDDiagram &diagram = m_editor->diagram();
    QString text, error;
    if (!CFBDStWriter::write(diagram, &text, &error)) {
        emit message(tr("Not exported: %1").arg(error));
        return;
    }
    const QDir folder(m_exportFolder.isEmpty() ? QDir::homePath() : m_exportFolder);
    const QString file = m_questions->askExportFile(
            tr("Export as Structured Text"), tr("Structured Text (*.st)"),
            folder.filePath(diagram.name + QStringLiteral(".st")));
    if (file.isEmpty())
        return;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit()) {
        emit message(tr("Not exported to %1: %2")
                             .arg(QDir::toNativeSeparators(file), out.errorString()));
        return;
    }
    m_exportFolder = QFileInfo(file).absolutePath();
    emit message(tr("Exported %1 to %2").arg(diagram.name, QDir::toNativeSeparators(file)));
}

void CFBDOutputCommands::printDiagram()
{
    if (!m_scene->hasSheet())
        return;
    QString error;
    if (m_questions->printDiagram(m_editor->diagram(), &error))
        emit message(tr("Printed %1").arg(m_editor->diagram().name));
    else if (!error.isEmpty())
        emit message(tr("Not printed: %1").arg(error));
}
