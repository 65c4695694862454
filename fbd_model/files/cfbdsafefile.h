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

    // Reads the regular file at path into *bytes, at most maxBytes of it.
    // Refuses links, FIFOs, devices, sockets and folders, and larger files.
    static bool read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error);

    // Replaces the file at path with bytes through a temporary file beside
    // it, renamed into place only once every byte is on disk. A link or
    // anything else that is not a regular file at path is refused.
    static bool write(const QString &path, const QByteArray &bytes, QString *error);
};

#endif // CFBDSAFEFILE_H
