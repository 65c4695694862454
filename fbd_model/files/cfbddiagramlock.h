#ifndef CFBDDIAGRAMLOCK_H
#define CFBDDIAGRAMLOCK_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

#include <memory>

class QLockFile;

// Diagram folders may be shared by several hosts, on one machine or many.
// While a diagram is open for editing a lock file beside it says so, and a
// second editor that finds it held opens the diagram for looking only. A
// lock whose process is gone (same machine) is stale and taken over; a lock
// never goes stale by age alone, since a long editing session is normal.
class FBD_MODEL_EXPORT CFBDDiagramLock
{
public:
    // The lock for PATH is .NAME.lock in the same folder: hidden, so that it
    // is never listed as a diagram.
    static QString lockPathFor(const QString &diagramPath);

    CFBDDiagramLock();
    ~CFBDDiagramLock();
    CFBDDiagramLock(const CFBDDiagramLock &) = delete;
    CFBDDiagramLock &operator=(const CFBDDiagramLock &) = delete;

    // Takes the lock for the diagram at path, letting go of any other held
    // before. False when someone else holds it; holder() then says who.
    // A folder where no lock file can be made is not a reason to refuse.
    bool acquire(const QString &diagramPath);
    void release();
    bool isHeld() const;
    QString diagramPath() const { return m_diagramPath; }

    // Who holds the lock on the diagram at path, for the user ("user on
    // host, process 123 (app)"); empty when nobody does.
    static QString holder(const QString &diagramPath);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_diagramPath;
};

#endif // CFBDDIAGRAMLOCK_H
