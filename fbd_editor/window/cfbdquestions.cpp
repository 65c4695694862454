#include "window/cfbdquestions.h"

#include "canvas/cfbddiagramexporter.h"
#include "document/cfbddiagram.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtPrintSupport/qprinter.h>
#include <QtPrintSupport/qprintpreviewdialog.h>
#include <QtWidgets/qfiledialog.h>
#include <QtWidgets/qinputdialog.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qpushbutton.h>

namespace {

QString buttonText(CFBDQuestions::Answer answer)
{
    switch (answer) {
    case CFBDQuestions::Save:
        return CFBDQuestions::tr("&Save");
    case CFBDQuestions::Discard:
        return CFBDQuestions::tr("&Discard");
    case CFBDQuestions::Cancel:
        return CFBDQuestions::tr("Cancel");
    case CFBDQuestions::Reload:
        return CFBDQuestions::tr("&Reload");
    case CFBDQuestions::SaveAs:
        return CFBDQuestions::tr("Save &As...");
    case CFBDQuestions::Overwrite:
        return CFBDQuestions::tr("&Overwrite");
    case CFBDQuestions::Restore:
        return CFBDQuestions::tr("&Restore");
    }
    return QString();
}

// A landscape page, shown in a preview whose own Print button prints; the
// canvas draws the diagram whenever the preview asks for the page. The
// last drawing is the printing, so its failure is the one reported.
bool printWithPreview(const CFBDDiagram &diagram, QWidget *parent, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(diagram.name);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(CFBDQuestions::tr("Print %1").arg(diagram.name));
    QString failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&diagram, &failure](QPrinter *target) {
                         failure.clear();
                         CFBDDiagramExporter::print(diagram, target, &failure);
                     });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (error)
        *error = accepted ? failure : QString();
    return accepted && failure.isEmpty();
}

} // namespace

CFBDQuestions::CFBDQuestions(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("questions"));
    choose = [this](const QString &title, const QString &text, const QList<Answer> &choices) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, m_window);
        box.setTextFormat(Qt::PlainText);
        QHash<QAbstractButton *, Answer> answers;
        for (Answer answer : choices) {
            const QMessageBox::ButtonRole role = answer == Cancel ? QMessageBox::RejectRole
                    : answer == Discard                           ? QMessageBox::DestructiveRole
                                                                  : QMessageBox::AcceptRole;
            answers.insert(box.addButton(buttonText(answer), role), answer);
        }
        box.exec();
        return answers.value(box.clickedButton(), Cancel);
    };
    askText = [this](const QString &title, const QString &label, const QString &suggestion) {
        bool ok = false;
        const QString text
                = QInputDialog::getText(m_window, title, label, QLineEdit::Normal, suggestion, &ok);
        return ok ? text : QString();
    };
    pickItem = [this](const QString &title, const QString &label, const QStringList &items) {
        bool ok = false;
        const QString item = QInputDialog::getItem(m_window, title, label, items, 0, false, &ok);
        return ok ? item : QString();
    };
    askExportFile = [this](const QString &title, const QString &filter, const QString &suggestion) {
        QString selected;
        QString file = QFileDialog::getSaveFileName(m_window, title, suggestion, filter, &selected);
        // A name typed without a suffix takes the chosen filter's, which
        // says the format.
        const QRegularExpressionMatch suffix
                = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(selected);
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty() && suffix.hasMatch())
            file += suffix.captured(1);
        return file;
    };
    printDiagram = [this](const CFBDDiagram &diagram, QString *error) {
        return printWithPreview(diagram, m_window, error);
    };
}
