#ifndef CFBDSAFEFILE_H
#define CFBDSAFEFILE_H

#include "fbd_model_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// Reading and replacing whole files where the editor runs inside a host's
// process. A read never blocks on a FIFO or a device and never follows a
// link; a write either puts the complete new content in place or leaves the
// old file as it was, and says which with the system's own reason. QFile
// follows links and QSaveFile (Qt 5) renames after a failed flush, so
// neither is enough here.
class FBD_MODEL_EXPORT CFBDSafeFile
{
public:
    // Empty when the path names nothing or a regular file; otherwise what it
    // is ("a symbolic link", "a folder", ...). The path's last part is not
    // followed.
    static QString irregularKind(const QString &path);

    // Whose files a read takes. A file kept for this user alone (a copy of
    // unsaved work) must be theirs and have one name only: a hard link
    // would let its other name, anywhere on the file system, be read as it.
    enum Owner { AnyOwner, OnlyMine };

    // Reads the regular file at path into *bytes, at most maxBytes of it.
    // Refuses links, FIFOs, devices, sockets and folders, and larger files.
    static bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error,
                     Owner owner = AnyOwner);

    // Replaces the file at path with bytes through a temporary file beside
    // it, renamed into place only once every byte is on disk. A link or
    // anything else that is not a regular file at path is refused, as is a
    // path something else was put at while the new content was written.
    // The new file takes the old one's permissions, or permissions when
    // that is not negative (the mode of the file it stands in for).
    static bool write(const QString &path, const QByteArray &bytes, QString *error,
                      int permissions = -1);

    // Removes the temporary files that saves of processes of this machine,
    // since ended, left in folder (killed while writing); returns how many.
    static int removeStaleTemporaries(const QString &folder);
    // Whether name is one of those temporary files, of any process.
    static bool isTemporaryName(const QString &name);
};

#endif // CFBDSAFEFILE_H
