#ifndef CFBDPROCESSRECORD_H
#define CFBDPROCESSRECORD_H

#include "fbd_model_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// Which process made a file that outlives it when the process is killed: a
// diagram's lock, a temporary file of a save. Written into the file or its
// name, it lets the next editor tell a file of a live process (keep off)
// from one of a dead one (take over, clean up). A process id alone could
// name a newer process that took the same number; its start time tells
// them apart.
class FBD_MODEL_EXPORT CFBDProcessRecord
{
public:
    qint64 pid = 0;
    QString host;
    QString app;
    QString user;
    // Clock ticks after boot when the process started; 0 when unknown.
    quint64 started = 0;

    // This process.
    static CFBDProcessRecord current();
    // As a lock file holds it: one "key=value" line each.
    QByteArray toBytes() const;
    // False for anything that is not such a record with a process id.
    static bool parse(const QByteArray &bytes, CFBDProcessRecord *record);

    // Known to be gone: made on this machine by a process that has ended
    // (or whose id now belongs to a later one). A process of another
    // machine is never known to be gone.
    bool isGone() const;
    // "user on host, process 123 (app)", for the user.
    QString describe() const;

    // A short, file-name-safe mark of the host name, for temporary names.
    static QString hostTag(const QString &host);
    // Start time of a live process of this machine; 0 when it is gone or a
    // zombie, or cannot be told.
    static quint64 startTimeOf(qint64 pid, bool *alive);
};

#endif // CFBDPROCESSRECORD_H
