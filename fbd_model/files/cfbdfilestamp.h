#ifndef CFBDFILESTAMP_H
#define CFBDFILESTAMP_H

#include "fbd_model_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// What a file was when the editor read or wrote it, so that a save can tell
// whether another host or tool changed it since. It is made from the bytes
// the editor already holds, and checked against the file's size, times and
// inode first, which a rewrite changes: only when those differ are the
// bytes read again, and their digest decides, so that a file touched or
// copied back unchanged is no change. The digest is a quick one, not a
// cryptographic one: it tells a change from none, and whoever can write
// the file has no need to fool it.
class FBD_MODEL_EXPORT CFBDFileStamp
{
public:
    // Reads the file. A stamp of a missing file is valid too: the file did
    // not exist.
    static CFBDFileStamp of(const QString &path);
    // The file's size and times as they are now; taken just before the file
    // is read, or just after it is written, and completed by taking the
    // bytes read or written.
    static CFBDFileStamp before(const QString &path);
    void take(const QByteArray &bytes);

    // Whether the file at path is still what was stamped; reads it only when
    // its size, times or inode moved.
    bool isCurrent(const QString &path) const;

    bool exists() const { return m_exists; }
    bool operator==(const CFBDFileStamp &other) const
    {
        return m_exists == other.m_exists && m_size == other.m_size && m_digest == other.m_digest;
    }
    bool operator!=(const CFBDFileStamp &other) const { return !(*this == other); }

private:
    bool sameTimes(const CFBDFileStamp &other) const;

    bool m_exists = false;
    qint64 m_size = 0;
    QByteArray m_digest;
    // From stat(); a rewrite moves at least one of them.
    qint64 m_statSize = -1;
    qint64 m_modified = 0;
    qint64 m_changed = 0;
    quint64 m_inode = 0;
    quint64 m_device = 0;
};

#endif // CFBDFILESTAMP_H
