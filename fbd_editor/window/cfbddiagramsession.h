#ifndef CFBDDIAGRAMSESSION_H
#define CFBDDIAGRAMSESSION_H

#include "fbd_editor_global.h"
#include "files/cfbddiagramlock.h"
#include "files/cfbdfilestamp.h"

#include <QtCore/qobject.h>

class CFBDDiagram;
class CFBDDiagramEditor;
class CFBDQuestions;
class QTimer;

// The open diagram's side on disk: which file it is, the lock that keeps a
// second editor to looking, what the file was when read, and the recovery
// copy. Its rule is that unsaved changes are never dropped without the
// user's word: where it can ask (New, Open, closing) it asks Save, Discard
// or Cancel; where it cannot (the host switching diagrams or deleting the
// editor, the process dying) the changes go to the recovery copy, which
// the next opening of the diagram offers to restore. The offer never waits
// for an answer (the host's call that opened the diagram returns at once):
// the window shows it, and the user answers when they like. A failed save
// answered in a question keeps the diagram open with its changes.
class FBD_EDITOR_EXPORT CFBDDiagramSession : public QObject
{
    Q_OBJECT

public:
    CFBDDiagramSession(CFBDDiagramEditor *editor, CFBDQuestions *questions, QObject *parent);

    QString name() const;
    QString path() const { return m_path; }
    bool isStorable() const { return m_storable; }
    bool isModified() const;
    // Someone else holds the diagram's lock, or its lock file is not one:
    // it is open for looking only. holder() says why, as "open for editing
    // by ..." or what is wrong with the lock file.
    bool isLockedOut() const { return !m_holder.isEmpty(); }
    QString holder() const { return m_holder; }
    // False for a project file with no FBD body (only ST or IL, say): its
    // empty diagram is looked at, never edited, and saved as the file was.
    bool hasFbdBody() const;
    void setEditPermission(bool permitted);

    // slotInit: never asks about the open diagram; its changes go to the
    // recovery copy. False when the named file cannot be read.
    bool hostOpen(const QString &businessType, const QString &name);
    void newDiagram();
    void openDiagram();
    // Another body of the same project file in place of the open one,
    // without asking: the open body's changes travel in the new diagram's
    // project, so changesKept says they are still to be saved.
    void showBody(const CFBDDiagram &diagram, bool changesKept);
    bool save();
    bool saveAs();
    // Asks Save, Discard or Cancel when there are unsaved changes; false
    // when the user cancels or the save fails.
    bool settle(const QString &why);
    // Writes the changes to the recovery copy when there are any.
    void keepChanges();
    // The editor is going: keeps the changes and lets go of the diagram.
    void close();

    // The answers to a recovery offer. Restore puts the copy's changes on
    // top of the file as one undoable step; Discard removes the copy.
    bool hasRecoveryOffer() const { return m_offerPending; }
    void restoreRecovery();
    void discardRecovery();
    // What restoring would change, in one line.
    QString recoveryDifferences() const;

signals:
    void message(const QString &text);
    // A diagram was put in place of the last one.
    void opened();
    void aboutToSave();
    void saved(const QString &path);
    void lockChanged();
    // A recovery copy of the open diagram waits for the user's word.
    void recoveryOffered(const QString &text);
    // The offer was answered, set aside or is no longer for the open diagram.
    void recoveryClosed();

private:
    // read: the stamp of the bytes the diagram was read from, if it was.
    void show(const CFBDDiagram &diagram, const CFBDFileStamp *read = nullptr);
    void takeLock();
    void offerRecovery();
    void closeOffer();
    void setRecoveryAside(const QString &why);
    bool readRecovery(CFBDDiagram *recovered, QString *error) const;
    bool refuseSave(const QString &why);
    bool saveTo(const QString &name);
    void reload();

    CFBDDiagramEditor *m_editor;
    CFBDQuestions *m_questions;
    QTimer *m_recoveryTimer;
    QString m_businessType;
    QString m_path;
    bool m_storable = false;
    bool m_permitted = false;
    // While a diagram is being replaced the history empties; that is no
    // reason to drop the recovery copy just written.
    bool m_switching = false;
    // Changes to other bodies of the project, not yet saved.
    bool m_changesKept = false;
    bool m_offerPending = false;
    // The POU the diagram was opened on, which its recovery copy names.
    QString m_openedBody;
    // Why the last save did not happen.
    QString m_saveError;
    CFBDFileStamp m_stamp;
    CFBDDiagramLock m_lock;
    QString m_holder;
};

#endif // CFBDDIAGRAMSESSION_H
