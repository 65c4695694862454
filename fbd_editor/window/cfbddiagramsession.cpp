#include "window/cfbddiagramsession.h"

#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagram.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "files/cfbddiagramdifference.h"
#include "files/cfbddiagramstore.h"
#include "files/cfbdprojectdifference.h"
#include "files/cfbdrecoverycopy.h"
#include "files/cfbdsafefile.h"
#include "tc6/cfbdtc6reader.h"
#include "window/cfbdquestions.h"

#include <QUndoStack>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtimer.h>

namespace {

// A killed process loses at most this much unsaved work.
const int recoveryInterval = 60 * 1000;

} // namespace

CFBDDiagramSession::CFBDDiagramSession(CFBDDiagramEditor *editor, CFBDQuestions *questions,
                                       QObject *parent)
    : QObject(parent), m_editor(editor), m_questions(questions), m_recoveryTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("diagramSession"));
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_recoveryTimer->setInterval(recoveryInterval);
    connect(m_recoveryTimer, &QTimer::timeout, this, &CFBDDiagramSession::keepChanges);
    connect(editor->undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (!clean) {
            // The offered copy would be overwritten by the new changes'
            // copy: it goes aside, still there for the user to look at.
            if (m_offerPending)
                setRecoveryAside(tr("the diagram was changed before it was answered"));
            // A diagram whose name cannot be stored has nowhere to keep a
            // copy either; the status bar already said why.
            if (m_storable)
                m_recoveryTimer->start();
            return;
        }
        m_recoveryTimer->stop();
        // Back where the file is: nothing left to recover.
        if (!m_switching && !m_changesKept)
            CFBDRecoveryCopy(m_path).remove();
    });
}

QString CFBDDiagramSession::name() const
{
    return m_editor->diagram().name;
}

bool CFBDDiagramSession::hasFbdBody() const
{
    const CFBDDiagram &diagram = m_editor->diagram();
    return !diagram.project || diagram.body >= 0;
}

bool CFBDDiagramSession::isModified() const
{
    return m_changesKept || !m_editor->undoStack()->isClean();
}

void CFBDDiagramSession::setEditPermission(bool permitted)
{
    m_permitted = permitted;
    takeLock();
}

void CFBDDiagramSession::takeLock()
{
    const QString before = m_holder;
    m_holder.clear();
    if (!m_storable || (!m_permitted && !isModified())) {
        m_lock.release();
    } else if (!m_lock.acquire(m_path)) {
        m_holder = m_lock.refusal();
        if (m_holder.isEmpty())
            m_holder = tr("open for editing by another editor");
    }
    if (m_holder != before) {
        if (!m_holder.isEmpty())
            emit message(tr("Read-only: %1 is %2").arg(name(), m_holder));
        emit lockChanged();
    }
}

void CFBDDiagramSession::keepChanges()
{
    if (!isModified())
        return;
    QString error;
    if (!m_storable || !CFBDRecoveryCopy(m_path).write(m_editor->diagram(), m_openedBody, &error))
        emit message(tr("Unsaved changes could not be kept: %1")
                             .arg(m_storable ? error : CFBDDiagramStore::checkName(name())));
}

void CFBDDiagramSession::close()
{
    keepChanges();
    // The history empties as the editor goes, which is no reason to drop
    // the copy just written.
    QObject::disconnect(m_editor->undoStack(), nullptr, this, nullptr);
    m_recoveryTimer->stop();
    m_lock.release();
}

void CFBDDiagramSession::show(const CFBDDiagram &diagram, const CFBDFileStamp *read)
{
    const CFBDDiagramStore store;
    closeOffer();
    m_switching = true;
    m_lock.release();
    m_holder.clear();
    m_editor->replaceDiagram(diagram);
    m_changesKept = false;
    m_switching = false;
    m_recoveryTimer->stop();
    m_storable = CFBDDiagramStore::checkName(diagram.name).isEmpty();
    m_path = store.pathFor(diagram.name);
    m_openedBody = diagram.pouName;
    // What saves of killed processes left in the folder goes now.
    if (!m_path.isEmpty())
        CFBDSafeFile::removeStaleTemporaries(QFileInfo(m_path).absolutePath());
    // The stamp of the bytes just read, when they were: no second read.
    m_stamp = read ? *read : CFBDFileStamp::of(m_path);
    takeLock();
    emit opened();
    emit lockChanged();
    offerRecovery();
}

void CFBDDiagramSession::offerRecovery()
{
    const CFBDRecoveryCopy copy(m_path);
    if (!copy.exists())
        return;
    // While another editor holds the diagram, the copy is that editor's
    // live work, not ours to restore or discard.
    if (!m_lock.isHeld()) {
        CFBDDiagramLock probe;
        if (!probe.acquire(m_path))
            return;
    }
    CFBDDiagram recovered;
    QString error;
    if (!readRecovery(&recovered, &error)) {
        setRecoveryAside(error);
        return;
    }
    m_offerPending = true;
    emit recoveryOffered(tr("%1 has unsaved changes from %2.")
                                 .arg(name(), copy.written().toString(Qt::ISODate)));
}

bool CFBDDiagramSession::readRecovery(CFBDDiagram *recovered, QString *error) const
{
    const CFBDRecoveryCopy copy(m_path);
    const int body = m_editor->diagram().body;
    if (!m_editor->diagram().project || body < 0)
        return copy.read(m_openedBody, recovered, error);
    // The open body out of the copy's project, which carries every other
    // body as it was left.
    CFBDProject project;
    if (!copy.readProject(m_openedBody, &project, error))
        return false;
    if (body >= project.bodies().size() || !project.isFbd(body)) {
        *error = tr("refused: it holds another project");
        return false;
    }
    return CFBDTc6Reader::diagram(project, body, recovered, error);
}

void CFBDDiagramSession::closeOffer()
{
    if (!m_offerPending)
        return;
    m_offerPending = false;
    emit recoveryClosed();
}

void CFBDDiagramSession::setRecoveryAside(const QString &why)
{
    closeOffer();
    const CFBDRecoveryCopy copy(m_path);
    const QString aside = copy.setAside();
    if (aside.isEmpty()) {
        emit message(tr("Unsaved changes of %1 not offered (%2); they could not be moved aside")
                             .arg(name(), why));
        return;
    }
    emit message(tr("Unsaved changes of %1 not offered (%2); kept aside as %3")
                         .arg(name(), why, QFileInfo(aside).fileName()));
}

void CFBDDiagramSession::restoreRecovery()
{
    if (!m_offerPending)
        return;
    CFBDDiagram recovered;
    QString error;
    // Read again: the copy may have been replaced since it was offered.
    if (!readRecovery(&recovered, &error)) {
        setRecoveryAside(error);
        return;
    }
    closeOffer();
    recovered.name = name();
    recovered.businessType = m_businessType;
    m_editor->restoreChanges(recovered);
    takeLock();
    emit message(tr("Unsaved changes restored; save to keep them"));
}

void CFBDDiagramSession::discardRecovery()
{
    if (!m_offerPending)
        return;
    closeOffer();
    CFBDRecoveryCopy(m_path).remove();
    emit message(tr("Unsaved changes of %1 discarded").arg(name()));
}

QString CFBDDiagramSession::recoveryDifferences() const
{
    CFBDDiagram recovered;
    QString error;
    if (!readRecovery(&recovered, &error))
        return error;
    const CFBDDiagram &open = m_editor->diagram();
    QString summary = CFBDDiagramDifference::between(open, recovered).summary();
    if (!open.project || !recovered.project)
        return summary;
    CFBDProject current = *open.project;
    current.setDiagram(open);
    const QStringList others
            = CFBDProjectDifference::changedParts(current, *recovered.project, open.body);
    if (others.isEmpty())
        return summary;
    return tr("%1; also changed: %2").arg(summary, others.join(QStringLiteral(", ")));
}

bool CFBDDiagramSession::hostOpen(const QString &businessType, const QString &name)
{
    const QString refusal = CFBDDiagramStore::checkName(name);
    const CFBDDiagramStore store;
    CFBDDiagram diagram;
    CFBDFileStamp stamp;
    const bool stored = refusal.isEmpty() && store.contains(name);
    if (stored) {
        QString error;
        if (!store.load(name, &diagram, &error, &stamp)) {
            // The file may be a good diagram of a newer tool: neither replace
            // what is open nor let a save overwrite the file.
            emit message(error);
            return false;
        }
    }
    keepChanges();
    diagram.name = name;
    diagram.businessType = businessType;
    m_businessType = businessType;
    show(diagram, stored ? &stamp : nullptr);
    if (!refusal.isEmpty())
        emit message(tr("Diagram name refused: %1; this diagram cannot be saved").arg(refusal));
    return true;
}

void CFBDDiagramSession::showBody(const CFBDDiagram &diagram, bool changesKept)
{
    m_switching = true;
    m_editor->showBody(diagram);
    m_switching = false;
    m_changesKept = changesKept;
    if (changesKept)
        m_recoveryTimer->start();
    emit opened();
    emit lockChanged();
}

bool CFBDDiagramSession::settle(const QString &why)
{
    if (!isModified())
        return true;
    const CFBDQuestions::Answer answer = m_questions->choose(
            why, tr("%1 has unsaved changes. Save them first?").arg(name()),
            {CFBDQuestions::Save, CFBDQuestions::Discard, CFBDQuestions::Cancel});
    if (answer == CFBDQuestions::Save) {
        m_saveError.clear();
        if (save())
            return true;
        // Nothing moves on: the diagram stays, with its changes.
        emit message(
                tr("%1 stays open with its unsaved changes: %2")
                        .arg(name(), m_saveError.isEmpty() ? tr("it was not saved") : m_saveError));
        return false;
    }
    if (answer == CFBDQuestions::Discard) {
        CFBDRecoveryCopy(m_path).remove();
        return true;
    }
    return false;
}

void CFBDDiagramSession::newDiagram()
{
    if (!m_editor->isReadWrite() || !settle(tr("New Diagram")))
        return;
    const QString name = m_questions->askText(tr("New Diagram"), tr("Diagram name:"), QString());
    if (name.isNull())
        return;
    const QString reason = CFBDDiagramStore::checkName(name);
    if (!reason.isEmpty()) {
        emit message(tr("Diagram name refused: %1").arg(reason));
        return;
    }
    if (CFBDDiagramStore().contains(name)) {
        emit message(tr("There is a diagram called %1 already; open it instead").arg(name));
        return;
    }
    CFBDDiagram diagram;
    diagram.name = name;
    diagram.businessType = m_businessType;
    show(diagram);
}

void CFBDDiagramSession::openDiagram()
{
    const CFBDDiagramStore store;
    const QStringList names = store.names();
    if (names.isEmpty()) {
        emit message(tr("No diagrams in %1").arg(store.folder()));
        return;
    }
    if (!settle(tr("Open Diagram")))
        return;
    const QString name = m_questions->pickItem(tr("Open Diagram"), tr("Diagram:"), names);
    if (name.isNull())
        return;
    CFBDDiagram diagram;
    CFBDFileStamp stamp;
    QString error;
    if (!store.load(name, &diagram, &error, &stamp)) {
        emit message(error);
        return;
    }
    diagram.businessType = m_businessType;
    emit message(m_editor->isReadWrite() ? QString() : tr("Opened read-only: no edit permission"));
    show(diagram, &stamp);
}

void CFBDDiagramSession::reload()
{
    CFBDDiagram diagram;
    CFBDFileStamp stamp;
    QString error;
    if (!CFBDDiagramStore().load(name(), &diagram, &error, &stamp)) {
        emit message(error);
        return;
    }
    diagram.businessType = m_businessType;
    CFBDRecoveryCopy(m_path).remove();
    show(diagram, &stamp);
    emit message(tr("Reloaded %1 from disk").arg(name()));
}

bool CFBDDiagramSession::refuseSave(const QString &why)
{
    m_saveError = why;
    emit message(why);
    return false;
}

bool CFBDDiagramSession::save()
{
    if (!m_editor->isReadWrite())
        return refuseSave(isLockedOut() ? tr("Not saved: %1 is %2").arg(name(), m_holder)
                                        : tr("Not saved: no edit permission"));
    if (!m_storable)
        return refuseSave(tr("Not saved: %1").arg(CFBDDiagramStore::checkName(name())));
    if (!m_stamp.isCurrent(m_path)) {
        const CFBDQuestions::Answer answer = m_questions->choose(
                tr("Save Diagram"),
                tr("%1 was changed on disk since it was opened, by another editor or tool.")
                        .arg(name()),
                {CFBDQuestions::Reload, CFBDQuestions::SaveAs, CFBDQuestions::Overwrite,
                 CFBDQuestions::Cancel});
        if (answer == CFBDQuestions::Reload) {
            reload();
            return false;
        }
        if (answer == CFBDQuestions::SaveAs)
            return saveAs();
        if (answer != CFBDQuestions::Overwrite)
            return refuseSave(tr("Not saved: %1 was changed on disk").arg(name()));
    }
    return saveTo(name());
}

bool CFBDDiagramSession::saveTo(const QString &name)
{
    emit aboutToSave();
    const CFBDDiagramStore store;
    CFBDDiagram diagram = m_editor->diagram();
    diagram.name = name;
    QString error;
    CFBDFileStamp written;
    if (!store.save(diagram, &error, &written))
        return refuseSave(error);
    const QString oldPath = m_path;
    if (name != this->name()) {
        m_editor->model()->setName(name);
        m_path = store.pathFor(name);
    }
    m_stamp = written;
    m_changesKept = false;
    m_editor->markSaved();
    // A copy still offered is older work than what was saved: it stays for
    // the user to answer.
    if (!m_offerPending) {
        CFBDRecoveryCopy(oldPath).remove();
        CFBDRecoveryCopy(m_path).remove();
    }
    emit saved(m_path);
    return true;
}

bool CFBDDiagramSession::saveAs()
{
    if (!m_editor->isReadWrite())
        return false;
    const QString name = m_questions->askText(tr("Save Diagram As"), tr("Diagram name:"),
                                              m_storable ? this->name() : QString());
    if (name.isNull()) {
        m_saveError = tr("Save As was cancelled");
        return false;
    }
    const QString reason = CFBDDiagramStore::checkName(name);
    if (!reason.isEmpty())
        return refuseSave(tr("Not saved: %1").arg(reason));
    const CFBDDiagramStore store;
    const QString path = store.pathFor(name);
    if (path == m_path)
        return saveTo(name);
    CFBDDiagramLock lock;
    if (!lock.acquire(path))
        return refuseSave(tr("Not saved: %1 is %2").arg(name, lock.refusal()));
    lock.release();
    if (store.contains(name)
        && m_questions->choose(tr("Save Diagram As"),
                               tr("There is a diagram called %1 already. Replace it?").arg(name),
                               {CFBDQuestions::Overwrite, CFBDQuestions::Cancel})
                != CFBDQuestions::Overwrite) {
        m_saveError = tr("%1 was not to be replaced").arg(name);
        return false;
    }
    if (!saveTo(name))
        return false;
    m_storable = true;
    takeLock();
    return true;
}
