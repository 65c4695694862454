#ifndef CFBDFILESTAMP_H
#define CFBDFILESTAMP_H

#include "fbd_model_global.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// What a file was when the editor read or wrote it, so that a save can tell
// whether another host or tool changed it since. Size and time alone miss a
// rewrite within the file system's time resolution, so the bytes' hash
// decides.
class FBD_MODEL_EXPORT CFBDFileStamp
{
public:
    // A stamp of a missing file is valid too: the file did not exist.
    static CFBDFileStamp of(const QString &path);

    bool exists() const { return m_exists; }
    bool operator==(const CFBDFileStamp &other) const
    {
        return m_exists == other.m_exists && m_size == other.m_size && m_hash == other.m_hash;
    }
    bool operator!=(const CFBDFileStamp &other) const { return !(*this == other); }

private:
    bool m_exists = false;
    qint64 m_size = 0;
    QByteArray m_hash;
};

#endif // CFBDFILESTAMP_H
