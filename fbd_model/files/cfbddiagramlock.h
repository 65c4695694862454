#ifndef CFBDDIAGRAMLOCK_H
#define CFBDDIAGRAMLOCK_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

// Diagram folders may be shared by several hosts, on one machine or many.
// While a diagram is open for editing a lock file beside it says so, and a
// second editor that finds it held opens the diagram for looking only. A
// lock whose process is gone (same machine) is stale and taken over; a lock
// never goes stale by age alone, since a long editing session is normal.
// The lock file is made and read as the store reads diagrams: never through
// a link, never blocking on a FIFO, never more than a record's few bytes; a
// lock file that is none of these is not ours and keeps the diagram
// read-only, with the reason.
class FBD_MODEL_EXPORT CFBDDiagramLock
{
public:
    // The lock for PATH is .NAME.lock in the same folder: hidden, so that it
    // is never listed as a diagram.
    static QString lockPathFor(const QString &diagramPath);
    // A lock record is a few lines; anything larger is not a lock.
    static constexpr qint64 largestRecord = 4096;

    CFBDDiagramLock();
    ~CFBDDiagramLock();
    CFBDDiagramLock(const CFBDDiagramLock &) = delete;
    CFBDDiagramLock &operator=(const CFBDDiagramLock &) = delete;

    // Takes the lock for the diagram at path, letting go of any other held
    // before. False when someone else holds it or the lock file cannot be
    // one; refusal() then says which. A folder where no lock file can be
    // made is not a reason to refuse.
    bool acquire(const QString &diagramPath);
    void release();
    bool isHeld() const { return m_held; }
    QString diagramPath() const { return m_diagramPath; }
    // Why the last acquire() failed, to follow "NAME is": "open for editing
    // by user on host, process 123 (app)", or what is wrong with the file.
    QString refusal() const { return m_refusal; }

    // Who holds the lock on the diagram at path, for the user ("user on
    // host, process 123 (app)"); empty when nobody does.
    static QString holder(const QString &diagramPath);

private:
    QString m_diagramPath;
    QString m_lockPath;
    QString m_refusal;
    bool m_held = false;
    // The lock file made, so that release never removes another's.
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

#endif // CFBDDIAGRAMLOCK_H
